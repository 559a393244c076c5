// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/ice_score.h"

#include <vector>

#include "game/field/field_update.h"
#include "game/field/pair_control.h"
#include "game/field/play_step.h"
#include "support/game_fixture.h"

namespace {

// Checks how full rows of ice are found and cleared, how points feed the score and the combo
// gauge, and how ice crushes squirrels. PlayFrame drives the whole chain through StepPlay, while
// other tests call single stages such as FindFullIceRow, ClearIceRow, RemoveIceBlock or
// AwardPoints to set exact starting values. The stages meet in the shared game state: score,
// gauge, combo count and the pools of ice, nuts, sparks and popups. Loops over cases therefore
// reset the blocks or effects they depend on.
class IceScoreTest : public GameFixture {
protected:
    // The rules of one play frame, as the play scene runs them.
    void PlayFrame() { StepPlay(PairControlFromInput()); }

    int ActiveSparks() const {
        int count = 0;
        for (const EffectRecord& e : game.sparkPool) count += e.active;
        return count;
    }
};

TEST_F(IceScoreTest, SixIceOfAnyMixClearInOneFrameLeavingTheirNuts) {
    // Columns 1 and 4 hold nuts, which shows that both kinds of ice count towards the same row.
    for (int column = 0; column < 6; ++column) PlaceIce(column, 0, column == 1 || column == 4);
    game.comboGauge = 101;  // 100 after the frame's drain
    game.comboCount = 3;

    PlayFrame();

    // Ice pays 5000 a block, and the combo of 3 does not multiply it: 6 * 5000 = 30000.
    EXPECT_EQ(game.score, 30000);
    // Block by block: 100 -> 150 (+50), then +25 for each of the other five.
    EXPECT_EQ(game.comboGauge, 275);
    // Clearing ice fills the gauge but does not lengthen the combo, unlike AwardPoints.
    EXPECT_EQ(game.comboCount, 3);
    for (const CIce& ice : game.icePool) EXPECT_FALSE(ice.active);
    std::vector<const CNuts*> nuts;
    for (const CNuts& nut : game.nutPool)
        if (nut.active) nuts.push_back(&nut);
    ASSERT_EQ(nuts.size(), 2u);
    // The blocks were placed from left to right, so the nut from column 1 takes an earlier pool
    // record than the one from column 4.
    EXPECT_EQ(nuts[0]->x, ColumnX(1));
    EXPECT_EQ(nuts[1]->x, ColumnX(4));
    for (const CNuts* nut : nuts) {
        EXPECT_EQ(nut->y, RowY(0));
        EXPECT_EQ(nut->state, STATE_REST);
        EXPECT_EQ(nut->claimCount, 0);
    }
    int freeze = kit.SoundHandle("sound/freeze10.wav");
    int freezeCount = 0;
    for (const KitCall& call : kit.Calls("PlaySound")) freezeCount += call.args[0] == freeze;
    EXPECT_EQ(freezeCount, 6);
    EXPECT_EQ(ActiveSparks(), 6 * 15);
}

TEST_F(IceScoreTest, FullRowSearch) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> ice;  // column, row
        std::vector<std::pair<int, int>> nuts;
        int expected;
    };
    auto fullRow = [](int row) {
        std::vector<std::pair<int, int>> cells;
        for (int c = 0; c < 6; ++c) cells.push_back({c, row});
        return cells;
    };
    // The first list is taken by value, so it can be extended without touching the caller's cells.
    auto join = [](std::vector<std::pair<int, int>> a, const std::vector<std::pair<int, int>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // In the case with two full rows, the ice of row 3 is placed before that of row 1. The answer
    // 1 therefore comes from the height of the row and not from the order in the pool.
    const Case cases[] = {
        {"empty board", {}, {}, -1},
        {"six ice in row 0", fullRow(0), {}, 0},
        {"five ice and a nut", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{5, 0}}, -1},
        {"row 9 is the highest that clears", fullRow(9), {}, 9},
        {"row 10 never clears", fullRow(10), {}, -1},
        {"row 11 never clears", fullRow(11), {}, -1},
        {"two full rows: the lower one", join(fullRow(3), fullRow(1)), {}, 1},
        {"six spread over two rows", {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAllBlocks();
        for (auto [column, row] : c.ice) PlaceIce(column, row);
        for (auto [column, row] : c.nuts) PlaceNut(column, row);
        EXPECT_EQ(FindFullIceRow(), c.expected);
    }
}

TEST_F(IceScoreTest, RowMembershipToleratesLessThanAThirdOfAPixelAbove) {
    // Counting needs STATE_REST (falling included) and y on the line or less
    // than 0.38 pixel above it; clearing needs y exactly on the line.
    struct Case {
        double offset;  // added to the sixth block's y
        int state;
        bool falling;
        int expected;
    };
    const Case cases[] = {
        {-0.3, STATE_REST, false, 0},
        {-0.37, STATE_REST, true, 0},
        {-0.4, STATE_REST, false, -1},
        {-1.0, STATE_REST, false, -1},
        {0.0, STATE_CONTROLLED, false, -1},
        {0.0, STATE_REST, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        ResetAllBlocks();
        for (int column = 0; column < 5; ++column) PlaceIce(column, 0);
        CIce& sixth = PlaceIce(5, 0);
        // The other five blocks lie exactly on the line, so the sixth alone decides between row 0
        // and -1.
        sixth.y += c.offset;
        sixth.state = c.state;
        sixth.falling = c.falling;
        EXPECT_EQ(FindFullIceRow(), c.expected);
    }

    ResetAllBlocks();
    for (int column = 0; column < 5; ++column) PlaceIce(column, 0);
    CIce& high = PlaceIce(5, 0);
    // At 408.7 the block is near enough to be counted but not on the line, so it makes the row
    // full without being cleared itself.
    high.y -= 0.3;
    game.score = 0;
    ASSERT_EQ(FindFullIceRow(), 0);
    ClearIceRow(0);
    EXPECT_TRUE(high.active);
    // Five blocks were cleared at 5000 each; the raised one brings nothing.
    EXPECT_EQ(game.score, 25000);
}

TEST_F(IceScoreTest, OnlyTheLowerOfTwoFullRowsClearsInAFrame) {
    for (int column = 0; column < 6; ++column) {
        PlaceIce(column, 0);
        PlaceIce(column, 1);
    }
    PlayFrame();
    EXPECT_EQ(game.score, 30000);
    int left = 0;
    for (const CIce& ice : game.icePool) {
        if (!ice.active) continue;
        ++left;
        // A smaller y is higher up, so the six that remain belong to the upper row.
        EXPECT_LT(ice.y, RowY(0));
    }
    EXPECT_EQ(left, 6);
    // The upper row comes down on its own and clears once it rests on the floor.
    for (int frame = 0; frame < 200 && game.score == 30000; ++frame) PlayFrame();
    EXPECT_EQ(game.score, 60000);
}

TEST_F(IceScoreTest, RemovedIceBurstsWithTheSizeDrawnOnceAndTripled) {
    // 3 * r / 100.0 and r / 100.0 * 3 differ in the last bit for some r:
    // seed the source so that the first draw is such an r.
    uint32_t seed = 1;
    double expected = 0;
    // 3 * r is an exact whole number and the division rounds once, while r / 100.0 is rounded
    // before it is multiplied and rounded again. The loop stops at the first seed whose draw tells
    // the two apart.
    for (;; ++seed) {
        SeedRandom(seed);
        int r = RandomUpTo(50);
        expected = 0.1 + 3 * r / 100.0;
        if (expected != 0.1 + r / 100.0 * 3) break;
    }
    CIce& ice = PlaceIce(2, 0, true);
    // The offsets give 308.7 and 408.8, which truncate to 308 and 408. Both the sparks and the nut
    // must use these whole pixels.
    ice.x += 0.7;
    ice.y -= 0.2;
    // The search has used up draws, so the source is seeded again to make the first draw in
    // RemoveIceBlock the value found above.
    SeedRandom(seed);
    RemoveIceBlock(ice);

    EXPECT_FALSE(ice.active);
    EXPECT_EQ(ActiveSparks(), 15);
    double lowestVy = 0;
    for (int i = 0; i < 15; ++i) {
        const EffectRecord& spark = game.sparkPool[i];
        EXPECT_EQ(spark.x, ColumnX(2));
        EXPECT_EQ(spark.y, RowY(0) - 1);  // trunc(408.8)
        // One size serves the whole burst: a fresh draw for each spark would give differing
        // scales. The comparison is exact so that the order of the arithmetic matters.
        EXPECT_EQ(spark.scale, expected);
        if (spark.vy < lowestVy) lowestVy = spark.vy;
    }
    EXPECT_LT(lowestVy, -8.0);  // spread 2.0 upward: beyond what a spread of 1.0 reaches
    const CNuts& nut = game.nutPool[0];
    EXPECT_TRUE(nut.active);
    EXPECT_EQ(nut.x, ColumnX(2));
    EXPECT_EQ(nut.y, RowY(0) - 1);
}

TEST_F(IceScoreTest, AwardsMultiplyUpToOneHundredAndRefillTheGauge) {
    struct Case {
        int comboCount, gauge, points;
        int gained, gaugeAfter;
    };
    // The gain is the points times the combo count, the latter taken as at most 100. A gauge below
    // 150 rises by 120 and one from 150 up by 60, with 600 as the limit: 149 becomes 269, 150
    // becomes 210, and 590 stops at 600.
    const Case cases[] = {
        {1, 0, 100, 100, 120},
        {99, 10, 100, 9900, 130},
        {100, 149, 100, 10000, 269},
        {150, 150, 100, 10000, 210},   // the multiplier stops at 100
        {5, 260, 1000, 5000, 320},
        {3, 590, 10, 30, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comboCount);
        // Frees the popup records and the balloon list, so the popup of this case is again in
        // record 0 and its balloon is the sole entry in the list.
        ResetEffectsForNewPlay();
        // A score other than zero shows that points are added and do not replace it.
        game.score = 7;
        game.comboCount = c.comboCount;
        game.comboGauge = c.gauge;

        AwardPoints(c.points, 300, 200, 1.0);

        EXPECT_EQ(game.score, 7 + c.gained);
        EXPECT_EQ(game.comboGauge, c.gaugeAfter);
        EXPECT_EQ(game.comboCount, c.comboCount + 1);
        const EffectRecord& popup = game.popupPool[0];
        EXPECT_TRUE(popup.active);
        EXPECT_EQ(popup.picture, SCORE_MARK);
        EXPECT_EQ(popup.value, c.gained);
        EXPECT_EQ(popup.x, 296);
        EXPECT_EQ(popup.y, 200);
        ASSERT_EQ(game.balloonList.size(), 1u);
        // The balloon shows the count used for this award, before it is raised: in the first case
        // it shows 1 while the count becomes 2.
        EXPECT_EQ(game.popupPool[game.balloonList.front()].value, c.comboCount);
    }
}

TEST_F(IceScoreTest, GaugeRisesFrom140To260To320) {
    // The first award starts below 150 and adds 120; the second starts at 260 and adds 60.
    game.comboGauge = 140;
    AwardPoints(100, 0, 0, 1.0);
    EXPECT_EQ(game.comboGauge, 260);
    AwardPoints(100, 0, 0, 1.0);
    EXPECT_EQ(game.comboGauge, 320);
}

TEST_F(IceScoreTest, AwardWithoutAFreePopupIsDroppedWhole) {
    // The popup is claimed before anything is counted. With no record free, the score, combo and
    // gauge must stay untouched.
    for (EffectRecord& e : game.popupPool) e.active = true;
    game.score = 50;
    game.comboCount = 4;
    game.comboGauge = 30;

    AwardPoints(100, 216, 409, 1.0);

    EXPECT_EQ(game.score, 50);
    EXPECT_EQ(game.comboCount, 4);
    EXPECT_EQ(game.comboGauge, 30);
    EXPECT_TRUE(game.balloonList.empty());

    // One free record is enough for the award; its balloon then finds no room.
    game.popupPool[500].active = false;
    AwardPoints(100, 216, 409, 1.0);
    // The award is 4 * 100 on top of 50. It takes the one free record, so the balloon is left out
    // while the points still count.
    EXPECT_EQ(game.score, 450);
    EXPECT_EQ(game.comboCount, 5);
    EXPECT_EQ(game.comboGauge, 150);
    EXPECT_EQ(game.popupPool[500].value, 400);
    EXPECT_TRUE(game.balloonList.empty());
}

TEST_F(IceScoreTest, GaugeLimits) {
    struct Case {
        int gauge, count, delta;
        int gaugeAfter, countAfter;
    };
    // The combo ends when the sum falls below zero, not when it reaches zero: 1 - 1 = 0 keeps the
    // count of 6, while 1 - 3 = -2 sets the gauge to 0 and the count to 1. At the top, 599 + 120 =
    // 719 is cut to 600.
    const Case cases[] = {
        {10, 6, -1, 9, 6},
        {1, 6, -1, 0, 6},
        {0, 6, -1, 0, 1},     // an empty gauge ends the combo
        {1, 6, -3, 0, 1},     // slow fall held with the last frame of combo
        {0, 1, -3, 0, 1},
        {599, 6, 120, 600, 6},
        {100, 6, 2000, 600, 6},
        {0, 6, 0, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gauge << " + " << c.delta);
        game.comboGauge = c.gauge;
        game.comboCount = c.count;
        AddToComboGauge(c.delta);
        EXPECT_EQ(game.comboGauge, c.gaugeAfter);
        EXPECT_EQ(game.comboCount, c.countAfter);
    }
}

TEST_F(IceScoreTest, IceCrushesOnlyIdleSquirrelsStandingSideways) {
    struct Case {
        const char* what;
        Kind kind;
        int state;
        bool busy;
        bool crushed;
    };
    // The walking case is also busy, so the last case keeps the squirrel in its resting state to
    // show that the busy flag alone protects it.
    const Case cases[] = {
        {"facing left", KIND_RIS_LEFT, STATE_REST, false, true},
        {"facing right", KIND_RIS_RIGHT, STATE_REST, false, true},
        {"facing front", KIND_RIS_FRONT, STATE_REST, false, false},
        {"walking", KIND_RIS_RIGHT, STATE_WALK, true, false},
        {"busy", KIND_RIS_LEFT, STATE_REST, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAllBlocks();
        CRis& ris = PlaceRis(2, 0, c.kind);
        ris.state = c.state;
        ris.busy = c.busy;
        CIce& ice = PlaceIce(2, 1);
        // Only the ice takes its step, so a crushed state can come from nothing but the ice's own
        // rule.
        ice.Update();
        EXPECT_EQ(ris.state == STATE_CRUSHED, c.crushed);
        // The ice starts to fall exactly when it crushes something; over a squirrel it may not
        // crush it stays at rest.
        EXPECT_EQ(ice.falling, c.crushed);
    }

    // A squirrel one column aside, or level with the ice, is not under it.
    ResetAllBlocks();
    // Both squirrels stand sideways and idle, so their position is the one thing that spares them.
    CRis& aside = PlaceRis(3, 0, KIND_RIS_LEFT);
    CRis& level = PlaceRis(1, 1, KIND_RIS_RIGHT);
    CIce& ice = PlaceIce(2, 1);
    ice.Update();
    EXPECT_EQ(aside.state, STATE_REST);
    EXPECT_EQ(level.state, STATE_REST);
    EXPECT_FALSE(ice.falling);
}

}  // namespace
