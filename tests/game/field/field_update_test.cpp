// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/field_update.h"
#include "game/field/landing.h"
#include "game/field/pair_control.h"

#include <cmath>
#include <vector>

#include "support/game_fixture.h"

namespace {

// Runs the play field frame by frame and checks falling, landing, the order of work within a frame
// and the top-out test. Tests place objects with the fixture's helpers, set their height, speed or
// state by hand, then call UpdatePlayField for a whole frame or a single rule such as LandBlock or
// UpdateBlockCommon. The board, the object list and the recorded kit calls are shared state, so
// loops over cases reset the blocks first. Many positions are compared exactly, because landing
// sets a height instead of approaching it.
class FieldUpdateTest : public GameFixture {
protected:
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) UpdatePlayField(PairControlFromInput());
    }

    static void ExpectAtRest(const CBlock& o, double y) {
        // Exact comparison is intended: a landed object takes the resting height itself, so no
        // rounding from the fall may remain.
        EXPECT_EQ(o.y, y);
        EXPECT_EQ(o.state, STATE_REST);
        EXPECT_FALSE(o.falling);
        EXPECT_EQ(o.fallSpeed, 0.0);
    }
};

// A board object whose own step only counts, so that the field step's order
// can be seen without any kind's rules.
class CountingBlock : public CBlock {
public:
    void Update() override {
        ++updates;
        // The state is noted at the moment of the call, since later parts of the frame or later
        // frames may change it.
        stateSeen.push_back(state);
    }
    void PlayPushSound() override {}
    int updates = 0;
    std::vector<int> stateSeen;
};

TEST_F(FieldUpdateTest, FreeFallGrowsByTheFactorPlusThePushInThatOrder) {
    // The push per frame is 0.02 + months / 1200, so these values give 0.02, about 0.0258 and
    // 0.0575.
    for (int months : {0, 7, 45}) {
        SCOPED_TRACE(months);
        ResetAllBlocks();
        game.monthsElapsed = months;
        CNuts& nut = PlaceNut(2, 5);
        // First frame: nothing below, so the nut only starts to fall.
        UpdatePlayField(PairControlFromInput());
        EXPECT_TRUE(nut.falling);
        // The frame that notices the missing support sets the flag without moving the nut, so the
        // speed formula applies from the next frame on.
        EXPECT_EQ(nut.y, RowY(5));
        double speed = 0;
        double y = RowY(5);
        for (int frame = 0; frame < 20; ++frame) {
            UpdatePlayField(PairControlFromInput());
            // The two products are kept apart because the checks below are exact: factoring out
            // 1.1 can round differently in the last bit. At month 0 the first speeds are 0.022 and
            // 0.022 + 0.0242 = 0.0462.
            speed = 1.1 * (0.02 + months / 1200.0) + 1.1 * speed;
            y = y + speed;
            ASSERT_EQ(nut.fallSpeed, speed) << "frame " << frame;
            ASSERT_EQ(nut.y, y) << "frame " << frame;
        }
    }
}

TEST_F(FieldUpdateTest, FreeFallSpeedsStartAsListedAtMonthZero) {
    CNuts& nut = PlaceNut(0, 3);
    UpdatePlayField(PairControlFromInput());
    const double expected[] = {0.022, 0.0462, 0.0728};
    for (double speed : expected) {
        UpdatePlayField(PairControlFromInput());
        EXPECT_NEAR(nut.fallSpeed, speed, 1e-4);  // the listed figures are rounded
    }
}

TEST_F(FieldUpdateTest, FreeFallLandsExactlyOnTheFloorOrExactly38AboveARestingObject) {
    struct Case {
        const char* name;
        bool objectBelow;
        double startY;
        double startSpeed;
        double endY;
    };
    // An object on the floor rests at 409 and one on top of it at 409 - 38 = 371. In the
    // overshooting case the first frame's speed is 0.022 + 66 = 66.022, which would carry the nut
    // from 380 to 446.022, so the landing has to pull it back up.
    const Case cases[] = {
        {"floor, slow", false, 408.9, 0.0, 409},
        {"floor, overshooting", false, 380.0, 60.0, 409},
        {"on a nut, just touching", true, 370.9, 0.0, 371},
        {"on a nut, deep overlap", true, 350.0, 50.0, 371},
        {"on a nut, from a height", true, 100.0, 35.0, 371},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAllBlocks();
        if (c.objectBelow) PlaceNut(3, 0);
        CNuts& faller = PlaceNut(3, 4);
        faller.y = c.startY;
        faller.falling = true;
        faller.fallSpeed = c.startSpeed;
        kit.Clear();
        // The frame limit keeps a nut that fails to land from hanging the test; ExpectAtRest then
        // reports it.
        for (int frame = 0; frame < 200 && faller.falling; ++frame) UpdatePlayField(PairControlFromInput());
        ExpectAtRest(faller, c.endY);
        // The landing sound, once.
        auto sounds = kit.Calls("PlaySound");
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].args[0], kit.SoundHandle("sound/02.mp3"));
        EXPECT_EQ(sounds[0].args[1], PLAY_ONCE);
        EXPECT_EQ(sounds[0].args[2], 1);
    }
}

TEST_F(FieldUpdateTest, LandingBurstsSparksBelowTheCentreExceptForAFrontFacingSquirrel) {
    CNuts& nut = PlaceNut(1, 2);
    nut.y = 200.7;
    LandBlock(nut);
    int sparks = 0;
    for (const EffectRecord& spark : game.sparkPool) {
        if (!spark.active) continue;
        ++sparks;
        EXPECT_EQ(spark.x, 262);
        EXPECT_EQ(spark.y, 238);  // trunc(200.7 + 38)
    }
    EXPECT_EQ(sparks, 25);

    // The nut's 25 sparks would otherwise still be active and be taken for sparks of the squirrel.
    ResetEffects();
    CRis& ris = PlaceRis(2, 2, KIND_RIS_FRONT);
    ris.falling = true;
    ris.fallSpeed = 3;
    LandBlock(ris);
    for (const EffectRecord& spark : game.sparkPool) EXPECT_FALSE(spark.active);
    EXPECT_FALSE(ris.falling);
    EXPECT_EQ(ris.fallSpeed, 0.0);
}

// A falling object catching up with a falling one below rests on it, then
// falls again only once the lower one has left it by a whole pixel.
TEST_F(FieldUpdateTest, FallingObjectTrailsAFallingObjectBelowWithoutPassingThrough) {
    CNuts& lower = PlaceNut(4, 6);
    CNuts& upper = PlaceNut(4, 7);
    // Setting both flags by hand skips the frame in which an unsupported object only starts to
    // fall.
    lower.falling = true;
    upper.falling = true;
    upper.fallSpeed = 5;  // faster than the lower one: it catches up at once
    int restsInTheAir = 0;
    // The upper nut can rest in mid-air, so the falling flags alone do not mark the end. The loop
    // also waits until the lower nut is on the floor.
    for (int frame = 0; frame < 400 && (lower.falling || upper.falling || lower.y < FLOOR_Y); ++frame) {
        UpdatePlayField(PairControlFromInput());
        // The small slack allows for rounding in the summed heights. Any real overlap would bring
        // the gap below 38.
        ASSERT_GE(lower.y - upper.y, 38.0 - 1e-9) << "frame " << frame;
        if (!upper.falling && lower.falling) ++restsInTheAir;
    }
    // Without this check the test would also pass if the upper nut never caught up, and the
    // resting in the air would go untested.
    EXPECT_GT(restsInTheAir, 0);
    RunFrames(200);
    ExpectAtRest(lower, 409);
    ExpectAtRest(upper, 371);
}

TEST_F(FieldUpdateTest, StackWithoutItsBottomFallsWholeAndTheUpperWaitsForAWholePixel) {
    CNuts& bottom = PlaceNut(5, 0);
    CNuts& middle = PlaceNut(5, 1);
    CNuts& top = PlaceNut(5, 2);
    // With the stack complete, a few frames must leave it at rest; this rules out a fall that
    // begins before the bottom is taken away.
    RunFrames(3);
    EXPECT_FALSE(middle.falling);
    EXPECT_FALSE(top.falling);

    // The nut keeps its position and merely becomes inactive, so the nut above falls only if
    // inactive objects do not count as support.
    bottom.active = false;
    UpdatePlayField(PairControlFromInput());
    EXPECT_TRUE(middle.falling);
    EXPECT_FALSE(top.falling);
    // The top one stays while the middle one's top edge truncates to the
    // same pixel as its own bottom edge (middle y < 372).
    int frame = 0;
    while (!top.falling) {
        // The top nut's lower edge is 333 + 19 = 352. With the middle one at 371.9 its upper edge
        // is 352.9, truncated to 352, and they still touch; at 372 it is 353 and they part.
        // Checking before each frame also shows that the top nut starts in the very frame in which
        // the middle one gets there.
        ASSERT_LT(middle.y, 372.0);
        ASSERT_EQ(top.y, RowY(2));
        UpdatePlayField(PairControlFromInput());
        ASSERT_LT(++frame, 200);
    }
    EXPECT_GE(middle.y, 372.0);
    EXPECT_GT(frame, 1);  // not simply one frame after the one below

    RunFrames(300);
    ExpectAtRest(middle, 409);
    ExpectAtRest(top, 371);
}

TEST_F(FieldUpdateTest, OnlyARestingSquirrelStartsToFallAndThenFacesFront) {
    struct Case {
        int state;
        Kind kind;
        bool falls;
        Kind kindAfter;
    };
    const Case cases[] = {
        {STATE_REST, KIND_RIS_LEFT, true, KIND_RIS_FRONT},
        {STATE_REST, KIND_RIS_RIGHT, true, KIND_RIS_FRONT},
        {STATE_WALK, KIND_RIS_LEFT, false, KIND_RIS_LEFT},
        {STATE_CRUSHED, KIND_RIS_RIGHT, false, KIND_RIS_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ResetAllBlocks();
        CRis& ris = PlaceRis(2, 1, c.kind);
        ris.state = c.state;
        // The common step is called on its own so that exactly one step of one object is seen,
        // without the rest of the frame.
        UpdateBlockCommon(ris);
        EXPECT_EQ(ris.falling, c.falls);
        EXPECT_EQ(ris.kind, c.kindAfter);
        // The age goes up even in the states that may not start to fall.
        EXPECT_EQ(ris.age, 1);
    }
    // A nut keeps its kind when it starts to fall.
    ResetAllBlocks();
    CNuts& nut = PlaceNut(0, 1);
    UpdateBlockCommon(nut);
    EXPECT_TRUE(nut.falling);
    EXPECT_EQ(nut.kind, KIND_NUT);
}

TEST_F(FieldUpdateTest, IceShimmersEveryFourthFrameWhateverItsState) {
    CIce& ice = PlaceIce(0, 0, true);
    CIce& piece = PlaceIce(3, 5);
    piece.state = STATE_CONTROLLED;
    piece.y = 100;
    std::vector<int> frames;
    std::vector<int> pieceFrames;
    for (int i = 0; i < 10; ++i) {
        UpdateBlockCommon(ice);
        UpdateBlockCommon(piece);
        frames.push_back(ice.frame);
        pieceFrames.push_back(piece.frame);
    }
    // The picture moves on in the calls that begin with age 0, 4 and 8, so the first call already
    // shows picture 1. The steered piece gives the same sequence as the resting block.
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3}));
    EXPECT_EQ(pieceFrames, frames);
    // Age 16 is again a multiple of four, and picture 3 is the last, so this step wraps around to
    // 0.
    ice.age = 16;
    ice.frame = 3;
    UpdateBlockCommon(ice);
    EXPECT_EQ(ice.frame, 0);
}

TEST_F(FieldUpdateTest, KindStepRunsAfterGravityAndNotForAPieceInTheFrameItLands) {
    CountingBlock resting;
    CountingBlock piece;
    for (CountingBlock* block : {&resting, &piece}) {
        block->active = true;
        block->x = ColumnX(1);
    }
    // The resting block stands in the same column and is the support that the piece meets in the
    // first frame.
    resting.y = FLOOR_Y;
    piece.state = STATE_CONTROLLED;
    piece.y = RowY(1) - 0.2;  // lands on the resting block in this frame
    piece.age = 5;
    // In place of the last ice blocks of the list, which stay unused here.
    objectList[297] = &resting;
    objectList[298] = &piece;

    UpdatePlayField(PairControlFromInput());
    EXPECT_EQ(resting.updates, 1);
    // The piece's own step is left out in the frame in which it lands and starts with the next
    // one.
    EXPECT_EQ(piece.updates, 0);
    EXPECT_EQ(piece.state, STATE_REST);
    EXPECT_EQ(piece.y, RowY(1));
    EXPECT_FALSE(game.spawnRequested);  // SpawnPieces ran and cleared it
    // The landing asks for new pieces and the same frame supplies them, so the request is already
    // cleared when UpdatePlayField returns.
    EXPECT_EQ(game.piecesSpawned, 1);

    UpdatePlayField(PairControlFromInput());
    EXPECT_EQ(piece.updates, 1);
    EXPECT_EQ(resting.age, 2);
    // The common step counted the piece's age in both frames, 5 to 7, including the landing frame
    // in which its own step was left out.
    EXPECT_EQ(piece.age, 7);

    // A falling object that lands in its gravity step is already at rest in
    // its own step of the same frame.
    CountingBlock faller;
    faller.active = true;
    faller.x = ColumnX(4);
    // The next speed is 0.022 + 1.1 = 1.122, which takes the block past 409, so it lands in this
    // one frame.
    faller.y = 408.5;
    faller.falling = true;
    faller.fallSpeed = 1;
    objectList[299] = &faller;
    UpdatePlayField(PairControlFromInput());
    // Unlike the steered piece, an object that lands from free fall still gets its own step in
    // that frame.
    ASSERT_EQ(faller.updates, 1);
    EXPECT_EQ(faller.stateSeen[0], STATE_REST);
    EXPECT_FALSE(faller.falling);
}

TEST_F(FieldUpdateTest, TopOutTakesTheFirstUnsteeredObjectAboveTheTopLine) {
    struct Case {
        const char* name;
        int state;
        bool falling;
        double y;
        bool topsOut;
    };
    // Rows are 38 apart, so row 10 lies at 409 - 380 = 29 and row 11 at -9. The line is at 13 and
    // the comparison is strict: 13 itself stays in play.
    const Case cases[] = {
        {"row 10 rests", STATE_REST, false, 29, false},
        {"row 11 rests", STATE_REST, false, -9, true},
        {"just below the line", STATE_REST, false, 13, false},
        {"just above the line", STATE_REST, false, 12.999, true},
        {"falling above the line", STATE_REST, true, 5, true},
        {"walking squirrel above the line", STATE_WALK, false, 5, true},
        {"steered piece above the line", STATE_CONTROLLED, false, -25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAllBlocks();
        CRis& o = PlaceRis(2, 0);
        o.state = c.state;
        o.falling = c.falling;
        o.y = c.y;
        EXPECT_EQ(TopOutTest(), c.topsOut);
        // The height is left unchanged, so this shows that an inactive object cannot end the game,
        // wherever it lies.
        o.active = false;
        EXPECT_FALSE(TopOutTest());
    }
}

TEST_F(FieldUpdateTest, AColumnOfElevenStaysInPlayAndTheTwelfthEndsIt) {
    // Rows 0 to 10 make eleven nuts, the highest at y 29. The nut added later in row 11 lies at
    // -9, above the line.
    for (int row = 0; row <= 10; ++row) PlaceNut(0, row);
    RunFrames(3);
    EXPECT_FALSE(TopOutTest());
    PlaceNut(0, 11);
    RunFrames(1);
    EXPECT_TRUE(TopOutTest());
}

TEST_F(FieldUpdateTest, ClampToFloorOnlyAtOrBelowTheFloor) {
    CNuts& nut = PlaceNut(0, 0);
    // A hundredth of a pixel above the floor is still above it: the nut is neither clamped nor
    // rounded.
    nut.y = 408.99;
    EXPECT_FALSE(ClampToFloor(nut));
    EXPECT_EQ(nut.y, 408.99);
    nut.y = 415.5;
    EXPECT_TRUE(ClampToFloor(nut));
    EXPECT_EQ(nut.y, 409);
}

}  // namespace
