/*
 * Checks the object list, the box-contact test, the neighbour queries, pool allocation and block
 * drawing against the shared game state that the fixture provides. Tests place or allocate
 * objects, then nudge their coordinates or flip their active flag directly to reach edge cases.
 * The queries and the allocator both take the first suitable entry, so list and slot order are
 * part of the expected results.
 */
#include "field/objects.h"

#include "support/game_fixture.h"

namespace {

class ObjectsTest : public GameFixture {};

TEST_F(ObjectsTest, ListHoldsNutsThenSquirrelsThenIceWithSerialsInListOrder) {
    ASSERT_EQ(objectListCount, 300);
    EXPECT_EQ(objectList[0], &game.nutPool[0]);
    // Each kind fills 100 consecutive entries, so nuts end at index 99 and ice ends at 299.
    EXPECT_EQ(objectList[100], &game.risPool[0]);
    EXPECT_EQ(objectList[299], &game.icePool[99]);
    // SetUp reset the list once after the program-start values: serials 0..299.
    EXPECT_EQ(game.nutPool[0].serial, 0);
    EXPECT_EQ(game.icePool[99].serial, 299);
}

TEST_F(ObjectsTest, NeighbouringCellsTouchOnSharedEdges) {
    CNuts& a = PlaceNut(0, 0);
    CNuts& right = PlaceNut(1, 0);
    CNuts& above = PlaceNut(0, 1);
    CNuts& far = PlaceNut(2, 0);
    EXPECT_TRUE(BoxesTouch(a, right));
    EXPECT_TRUE(BoxesTouch(a, above));
    EXPECT_FALSE(BoxesTouch(a, far));
}

TEST_F(ObjectsTest, EdgesAreTruncatedTowardZeroBeforeComparing) {
    CNuts& lower = PlaceNut(0, 0);
    CNuts& upper = PlaceNut(0, 1);
    lower.y += 0.9;  // sunk by less than a pixel: still touching
    EXPECT_TRUE(BoxesTouch(upper, lower));
    lower.y = RowY(0);
    // The lower edge drops from a whole number to half a pixel less, and truncation turns that
    // into a full pixel gap.
    upper.y -= 0.5;  // lower edge a fraction above the top edge of the lower one
    EXPECT_FALSE(BoxesTouch(upper, lower));
    // Near zero, truncation toward zero (not flooring) decides.
    upper.y = -19.5;  // top edge -38.5 -> -38, bottom edge -0.5 -> 0
    CNuts& other = PlaceNut(0, 0);
    other.y = 19.0;  // top edge 0
    EXPECT_TRUE(BoxesTouch(upper, other));
}

TEST_F(ObjectsTest, QueriesReturnTheFirstMatchInListOrder) {
    CRis& ris = PlaceRis(0, 0);
    CNuts& nut = PlaceNut(1, 0);
    CRis& other = PlaceRis(1, 0);
    EXPECT_EQ(FindRight(ris, 0), &nut);  // nuts come before squirrels
    // Inactive objects stay in the list but are skipped, so the squirrel in the same cell is found
    // next.
    nut.active = false;
    EXPECT_EQ(FindRight(ris, 0), &other);
    EXPECT_EQ(FindLeft(other, 0), &ris);
    // The second argument is an inclusive vertical tolerance: an offset of 30 matches at 30, while
    // 31 does not.
    other.y = RowY(0) - 30;
    EXPECT_EQ(FindLeft(other, 0), nullptr);
    EXPECT_EQ(FindLeft(other, 30), &ris);
    other.y = RowY(0) - 31;
    EXPECT_EQ(FindLeft(other, 30), nullptr);
}

TEST_F(ObjectsTest, AllocationTakesTheFirstFreeAndDoesNothingWhenFull) {
    for (int i = 0; i < POOL_SIZE; ++i) AllocPieceNut(216);
    int before = game.nextSerial;
    AllocPieceNut(262);
    EXPECT_EQ(game.nextSerial, before);
    // Slot 42 is now the only free one, so the next allocation must land there.
    game.nutPool[42].active = false;
    AllocRestingNut(308, 409);
    EXPECT_TRUE(game.nutPool[42].active);
    EXPECT_EQ(game.nutPool[42].state, STATE_REST);
    EXPECT_EQ(game.nutPool[42].x, 308);
}

TEST_F(ObjectsTest, ControlledNutIsDrawnWithItsGlow) {
    AllocPieceNut(216);
    DrawBlock(game.nutPool[0]);
    game.nutPool[0].state = STATE_REST;
    DrawBlock(game.nutPool[0]);
    auto draws = kit.Calls("DrawImageRotated");
    // The controlled nut takes two draws, glow first and nut on top; the resting nut takes one.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].args[4], assets.images.nutsLight[0]);
    EXPECT_EQ(draws[0].args[1], -24);  // trunc(-25 + 1)
    EXPECT_DOUBLE_EQ(draws[0].args[2], 1.0);  // 1 + 0.1 sin(0)
    EXPECT_EQ(draws[1].args[4], assets.images.nuts);
    EXPECT_EQ(draws[2].args[4], assets.images.nuts);
}

}  // namespace
