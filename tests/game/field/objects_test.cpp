// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/objects.h"

#include <cmath>
#include <vector>

#include "support/game_fixture.h"

namespace {

// Checks the object pools and the list over them, the box and neighbour queries, allocation, reset
// and drawing. The queries and the allocations take the first match in a fixed order, so the order
// of pools and records is part of the behaviour tested. Reset and allocation share the work of
// preparing a record: the first restores the common fields and gives a new serial, the second sets
// the position, state and kind and clears the fields a kind keeps for itself. Drawing is read back
// from the calls recorded by the kit.
class ObjectsTest : public GameFixture {};

TEST_F(ObjectsTest, ListHoldsNutsThenSquirrelsThenIceWithSerialsInListOrder) {
    // Three pools of 100 follow one another: nuts from 0, squirrels from 100 and ice from 200.
    ASSERT_EQ(objectListCount, 300);
    EXPECT_EQ(objectList[0], &game.nutPool[0]);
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
    // Cells are 46 wide, so the first ends at 216 + 23 = 239 and its neighbour begins at 262 - 23
    // = 239. An equal edge counts as touching; two columns over, the edge is at 285.
    EXPECT_TRUE(BoxesTouch(a, right));
    EXPECT_TRUE(BoxesTouch(a, above));
    EXPECT_FALSE(BoxesTouch(a, far));
}

TEST_F(ObjectsTest, EdgesAreTruncatedTowardZeroBeforeComparing) {
    CNuts& lower = PlaceNut(0, 0);
    CNuts& upper = PlaceNut(0, 1);
    // The lower nut's top edge is 390.9, truncated to 390, the same pixel as the lower edge of the
    // nut above it.
    lower.y += 0.9;  // sunk by less than a pixel: still touching
    EXPECT_TRUE(BoxesTouch(upper, lower));
    lower.y = RowY(0);
    // The upper nut's lower edge is now 389.5, truncated to 389, one pixel short of 390. The same
    // kind of fraction that is forgiven when sinking therefore opens a gap when rising.
    upper.y -= 0.5;  // lower edge a fraction above the top edge of the lower one
    EXPECT_FALSE(BoxesTouch(upper, lower));
    // Near zero, truncation toward zero (not flooring) decides.
    upper.y = -19.5;  // top edge -38.5 -> -38, bottom edge -0.5 -> 0
    CNuts& other = PlaceNut(0, 0);
    other.y = 19.0;  // top edge 0
    // The upper nut's lower edge of -0.5 becomes 0 and meets the other's top edge. Flooring would
    // give -1 and miss it.
    EXPECT_TRUE(BoxesTouch(upper, other));
}

TEST_F(ObjectsTest, QueriesReturnTheFirstMatchInListOrder) {
    CRis& ris = PlaceRis(0, 0);
    CNuts& nut = PlaceNut(1, 0);
    // It shares a cell with the nut, so both match the search to the right and the list order has
    // to decide.
    CRis& other = PlaceRis(1, 0);
    EXPECT_EQ(FindRight(ris, 0), &nut);  // nuts come before squirrels
    nut.active = false;
    EXPECT_EQ(FindRight(ris, 0), &other);
    EXPECT_EQ(FindLeft(other, 0), &ris);
    // The second argument is the height difference allowed: 30 pixels fail with 0, pass with 30,
    // and 31 no longer pass.
    other.y = RowY(0) - 30;
    EXPECT_EQ(FindLeft(other, 0), nullptr);
    EXPECT_EQ(FindLeft(other, 30), &ris);
    other.y = RowY(0) - 31;
    EXPECT_EQ(FindLeft(other, 30), nullptr);
}

TEST_F(ObjectsTest, AllocationTakesTheFirstFreeAndDoesNothingWhenFull) {
    for (int i = 0; i < POOL_SIZE; ++i) AllocPieceNut(216);
    // An allocation that succeeds uses up a serial, so an unchanged counter shows that the call on
    // the full pool stopped before touching a record.
    int before = game.nextSerial;
    AllocPieceNut(262);
    EXPECT_EQ(game.nextSerial, before);
    // This leaves exactly one free record, in the middle of the pool, which the next allocation
    // has to find.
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
    ASSERT_EQ(draws.size(), 3u);
    // The glow is drawn first so that it lies beneath the nut. At rest the nut takes a single
    // draw, which makes three in all.
    EXPECT_EQ(draws[0].args[4], assets.images.nutsLight[0]);
    EXPECT_EQ(draws[0].args[1], -24);  // trunc(-25 + 1)
    EXPECT_DOUBLE_EQ(draws[0].args[2], 1.0);  // 1 + 0.1 sin(0)
    EXPECT_EQ(draws[1].args[4], assets.images.nuts);
    EXPECT_EQ(draws[2].args[4], assets.images.nuts);
}

TEST_F(ObjectsTest, ResetWritesTheDefaultsAndLeavesTheKindsOwnFields) {
    CRis& ris = game.risPool[3];
    ris.active = true;
    ris.state = STATE_WALK;
    ris.age = 40;
    ris.x = 300.5;
    ris.y = 100.25;
    ris.fallSpeed = 2;
    ris.minX = 1;
    ris.maxX = 2;
    ris.extentLeft = ris.extentRight = ris.extentUp = ris.extentDown = 5;
    ris.scale = 0.5;
    ris.kind = KIND_RIS_LEFT;
    ris.frame = 6;
    ris.falling = true;
    // These fields belong to the squirrel kind. They must outlast the reset, so whoever reuses the
    // record has to clear them, as AllocPieceRis does.
    ris.crushProgress = 55;
    ris.heartCount = 3;
    ris.busy = true;
    game.nutPool[0].claimCount = 9;
    // Each reset takes the next serial, so the order of the two calls below fixes which object
    // gets which number.
    int serial = game.nextSerial;
    ResetBlock(ris);
    ResetBlock(game.nutPool[0]);
    EXPECT_EQ(ris.serial, serial);
    EXPECT_EQ(game.nutPool[0].serial, serial + 1);
    EXPECT_EQ(game.nextSerial, serial + 2);
    EXPECT_FALSE(ris.active);
    EXPECT_EQ(ris.state, STATE_REST);
    EXPECT_EQ(ris.age, 0);
    EXPECT_EQ(ris.x, 0);
    EXPECT_EQ(ris.y, 0);
    EXPECT_EQ(ris.fallSpeed, 0);
    // The limits are the centres of the outer columns: 216 and 216 + 5 * 46 = 446.
    EXPECT_EQ(ris.minX, 216);
    EXPECT_EQ(ris.maxX, 446);
    EXPECT_EQ(ris.extentLeft, 23);
    EXPECT_EQ(ris.extentRight, 23);
    EXPECT_EQ(ris.extentUp, 19);
    EXPECT_EQ(ris.extentDown, 19);
    EXPECT_EQ(ris.scale, 1.0);
    // Even a squirrel gets the nut kind back, so an allocation must set its own kind after the
    // reset.
    EXPECT_EQ(ris.kind, KIND_NUT);
    EXPECT_EQ(ris.frame, 0);
    EXPECT_FALSE(ris.falling);
    EXPECT_EQ(ris.crushProgress, 55);
    EXPECT_EQ(ris.heartCount, 3);
    EXPECT_TRUE(ris.busy);
    EXPECT_EQ(game.nutPool[0].claimCount, 9);
}

TEST_F(ObjectsTest, EachAllocationSetsItsFieldsOnAFreshObject) {
    // Values left over from earlier use are put in by hand, since on an untouched record a missing
    // reset would not show.
    game.nutPool[0].claimCount = 4;
    game.nutPool[0].age = 12;
    AllocPieceNut(262);
    EXPECT_EQ(game.nutPool[0].claimCount, 0);
    EXPECT_EQ(game.nutPool[0].age, 0);
    EXPECT_EQ(game.nutPool[0].state, STATE_CONTROLLED);
    EXPECT_EQ(game.nutPool[0].y, -25);

    AllocPieceIce(216, true);
    AllocPieceIce(308, false);
    EXPECT_EQ(game.icePool[0].kind, KIND_ICE_NUT);
    EXPECT_EQ(game.icePool[1].kind, KIND_ICE);
    EXPECT_EQ(game.icePool[1].x, 308);
    EXPECT_EQ(game.icePool[1].state, STATE_CONTROLLED);

    CRis& ris = game.risPool[0];
    // Reset alone would keep these values, so the zeros and false flags below prove that the
    // allocation clears them.
    ris.crushProgress = 80;
    ris.heartCount = 2;
    ris.meeting = true;
    ris.busy = true;
    ris.frame = 5;
    AllocPieceRis(446);
    EXPECT_TRUE(ris.active);
    EXPECT_EQ(ris.kind, KIND_RIS_FRONT);
    EXPECT_EQ(ris.crushProgress, 0);
    EXPECT_EQ(ris.heartCount, 0);
    EXPECT_FALSE(ris.meeting);
    EXPECT_FALSE(ris.busy);
    EXPECT_EQ(ris.frame, 0);
    EXPECT_EQ(ris.x, 446);
    EXPECT_EQ(ris.y, -25);
}

TEST_F(ObjectsTest, FindBelowWantsATouchingActiveOtherObjectLowerAndWithin26) {
    CNuts& a = PlaceNut(2, 3);
    EXPECT_EQ(FindBelow(a), nullptr);  // never itself
    CIce& below = PlaceIce(2, 2);
    EXPECT_EQ(FindBelow(a), &below);
    below.x = ColumnX(2) + 25.5;
    // The sideways limit is strict: 25.5 still counts as below, 26 does not.
    EXPECT_EQ(FindBelow(a), &below);
    below.x = ColumnX(2) + 26;
    EXPECT_EQ(FindBelow(a), nullptr);
    below.x = ColumnX(2);
    below.y = a.y;  // level with it: not below
    EXPECT_EQ(FindBelow(a), nullptr);
    // Half a pixel lower is enough, although the boxes then overlap almost entirely.
    below.y = a.y + 0.5;
    EXPECT_EQ(FindBelow(a), &below);
    below.active = false;
    EXPECT_EQ(FindBelow(a), nullptr);
    // The two boxes meet at a corner, so touching alone would accept this nut; the distance of 46
    // rules it out.
    CNuts& beside = PlaceNut(3, 2);  // diagonally below, one column over: touching but 46 away
    EXPECT_TRUE(BoxesTouch(a, beside));
    EXPECT_EQ(FindBelow(a), nullptr);
}

TEST_F(ObjectsTest, FindRisUnderCollectsTouchingSquirrelsBelowInPoolOrder) {
    CIce& ice = PlaceIce(2, 1);
    CRis& under = PlaceRis(2, 0);
    CRis& aside = PlaceRis(3, 0);  // touches at a corner, but 46 away
    CRis& level = PlaceRis(1, 1);  // beside, same height
    CRis& nearUnder = PlaceRis(5, 0);
    // A squirrel 45 aside still counts, so this search reaches further sideways than FindBelow
    // with its limit of 26.
    nearUnder.x = ColumnX(2) - 45;
    // Sized for the whole pool, so there is room even if every squirrel were found.
    CRis* found[POOL_SIZE];
    int count = FindRisUnder(ice, found);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(found[0], &under);
    EXPECT_EQ(found[1], &nearUnder);
    (void)aside;
    (void)level;
    // An inactive squirrel is passed over and the remaining one moves up to the first place.
    under.active = false;
    EXPECT_EQ(FindRisUnder(ice, found), 1);
}

TEST_F(ObjectsTest, DrawBlockTruncatesThePositionAndUsesFrameScaleAndGlowPulse) {
    CIce& ice = PlaceIce(1, 0, true);
    // Truncation turns 262.9 into 262 and -3.7 into -3; flooring would give -4 for the second.
    ice.x = 262.9;
    ice.y = -3.7;
    ice.frame = 3;
    ice.scale = 0.75;
    DrawBlock(ice);
    AllocPieceNut(216);
    CNuts& nut = game.nutPool[0];
    // The glow's size follows the age: 1 + 0.1 * sin(0.7) is about 1.064. An age of 0 would give
    // plain 1 and hide the pulse.
    nut.age = 7;
    nut.y = -24.5;  // glow centre trunc(-23.5) = -23, toward zero
    DrawBlock(nut);
    auto draws = kit.Calls("DrawImageRotated");
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].args, (std::vector<double>{262, -3, 0.75, 0, double(assets.images.iceNuts[3]), 1, 0, 0}));
    EXPECT_EQ(draws[1].args,
              (std::vector<double>{216, -23, 1 + 0.1 * std::sin(0.1 * 7), 0, double(assets.images.nutsLight[0]), 1, 0, 0}));
    // The nut itself does not pulse. Its -24.5 truncates to -24, one pixel above the glow's
    // centre.
    EXPECT_EQ(draws[2].args, (std::vector<double>{216, -24, 1.0, 0, double(assets.images.nuts), 1, 0, 0}));
}

}  // namespace
