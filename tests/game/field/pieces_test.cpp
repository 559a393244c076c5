// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/pieces.h"

#include <random>
#include <vector>

#include "game/field/field_update.h"
#include "game/field/pair_control.h"
#include "support/game_fixture.h"

namespace {

// Checks how a falling pair enters, is steered and lands. The tests write state and keys straight
// into the shared game object and then call one stage: SpawnPieces brings in the waiting kinds and
// chooses the next ones, PairControlFromInput turns the keys into a control that ControlPieces
// applies to the steered pieces, and FallPiece moves one piece down and settles it. A landing asks
// for the next pair through game.spawnRequested; the last two tests run UpdatePlayField, where the
// landing and the spawn meet in one step. Nothing advances the key arrays between calls, so a test
// must set the keys of each frame itself.
constexpr int KEY_LEFT = 203;
constexpr int KEY_RIGHT = 205;
constexpr int KEY_UP = 200;
constexpr int KEY_DOWN = 208;
constexpr int KEY_SWAP_CODE = 57;

class PiecesTest : public GameFixture {
protected:
    // The tests press keys by code, so the bindings must hold the same codes as the constants
    // above, or PairControlFromInput would not see the presses.
    void SetUp() override {
        GameFixture::SetUp();
        game.keyBindings.left = KEY_LEFT;
        game.keyBindings.right = KEY_RIGHT;
        game.keyBindings.up = KEY_UP;
        game.keyBindings.down = KEY_DOWN;
        game.keyBindings.swap = KEY_SWAP_CODE;
    }

    // Key went down this frame.
    static void Press(int code) {
        game.keyNow[code] = 1;
        game.keyPrev[code] = 0;
    }
    // Key down this frame and the one before.
    static void Hold(int code) {
        game.keyNow[code] = 1;
        game.keyPrev[code] = 1;
    }
    // Press and Hold leave their key down until it is cleared here, so a test that runs several
    // cases must call this between them. Key codes index arrays of 256 entries.
    static void ReleaseAll() {
        for (int i = 0; i < 256; ++i) game.keyNow[i] = game.keyPrev[i] = 0;
    }

    // A steered nut at a column and y, old enough to request the next pair.
    CNuts& PlacePiece(int column, double y, int age = 5) {
        // Row 0 is just a starting place: the y given by the caller replaces it, so a piece can
        // hang at any height, also between two rows.
        CNuts& nut = PlaceNut(column, 0);
        nut.state = STATE_CONTROLLED;
        nut.y = y;
        nut.age = age;
        return nut;
    }

    // Counts over the list of all objects and not over one pool, so an extra object from the wrong
    // pool shows up as well.
    int ActiveCount() const {
        int count = 0;
        for (int i = 0; i < objectListCount; ++i) count += objectList[i]->active ? 1 : 0;
        return count;
    }
};

// --- the next pair --------------------------------------------------------

TEST_F(PiecesTest, FirstPairOfAFreshProgramIsTwoNutsAtTheEntry) {
    // SpawnPieces is called directly here, so the flag is set by hand to show that spawning clears
    // it.
    game.spawnRequested = true;
    SpawnPieces();
    EXPECT_EQ(ActiveCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const CNuts& nut = game.nutPool[i];
        EXPECT_TRUE(nut.active);
        EXPECT_EQ(nut.state, STATE_CONTROLLED);
        EXPECT_EQ(nut.kind, KIND_NUT);
        EXPECT_EQ(nut.x, i == 0 ? 216 : 262);
        EXPECT_EQ(nut.y, -25);
    }
    // The counter goes up by one for the two nuts: it counts pairs, not single pieces.
    EXPECT_EQ(game.piecesSpawned, 1);
    EXPECT_FALSE(game.spawnRequested);
}

// Ice and ice with a nut share the ice pool; the kind field tells them apart. The two kinds in
// each row come from different pools, so after a reset both objects are expected at index 0.
TEST_F(PiecesTest, EachKindEntersFromItsPoolAndNoneBringsNothing) {
    struct Case {
        Kind first;
        Kind second;
        CBlock* firstObject;
        CBlock* secondObject;  // nullptr: a single piece
    };
    const Case cases[] = {
        {KIND_ICE, KIND_NONE, &game.icePool[0], nullptr},
        {KIND_ICE_NUT, KIND_RIS_FRONT, &game.icePool[0], &game.risPool[0]},
        {KIND_RIS_FRONT, KIND_ICE, &game.risPool[0], &game.icePool[0]},
        {KIND_NUT, KIND_ICE_NUT, &game.nutPool[0], &game.icePool[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first * 10 + c.second);
        ResetAllBlocks();
        // These fields hold the pair that waits. SpawnPieces puts it on the field first and then
        // overwrites both fields with the following choice, so they must be set again for each
        // case.
        game.nextFirstKind = c.first;
        game.nextSecondKind = c.second;
        SpawnPieces();
        EXPECT_EQ(ActiveCount(), c.secondObject ? 2 : 1);
        EXPECT_EQ(c.firstObject->kind, c.first);
        EXPECT_EQ(c.firstObject->x, 216);
        EXPECT_EQ(c.firstObject->state, STATE_CONTROLLED);
        if (c.secondObject) {
            EXPECT_EQ(c.secondObject->kind, c.second);
            EXPECT_EQ(c.secondObject->x, 262);
            EXPECT_EQ(c.secondObject->y, -25);
        }
    }
}

// The frame modulo 100 is compared with running sums of the odds. Spring's 33 / 14 / 33 / 20 give
// the limits 33, 47 and 80, so frame 46 is ice with a nut and 47 a squirrel; frame 1247 leaves 47
// and gives a squirrel too. The rows sit on both sides of the limits, where a wrong comparison
// would show.
TEST_F(PiecesTest, FirstKindComesFromThePlayFrameByTheSeasonsOdds) {
    struct Case {
        int year;
        int season;
        int sceneFrame;
        Kind expected;
    };
    const Case cases[] = {
        // spring 33 / 14 / 33 / 20
        {1, 0, 0, KIND_NUT}, {1, 0, 32, KIND_NUT}, {1, 0, 33, KIND_ICE_NUT}, {1, 0, 46, KIND_ICE_NUT},
        {1, 0, 47, KIND_RIS_FRONT}, {1, 0, 79, KIND_RIS_FRONT}, {1, 0, 80, KIND_ICE}, {1, 0, 99, KIND_ICE},
        {1, 0, 1232, KIND_NUT}, {1, 0, 1247, KIND_RIS_FRONT},
        // summer 33 / 17 / 33 / 17
        {2, 1, 49, KIND_ICE_NUT}, {2, 1, 50, KIND_RIS_FRONT}, {2, 1, 82, KIND_RIS_FRONT}, {2, 1, 83, KIND_ICE},
        // autumn 50 / 13 / 30 / 7
        {3, 2, 49, KIND_NUT}, {3, 2, 50, KIND_ICE_NUT}, {3, 2, 62, KIND_ICE_NUT}, {3, 2, 63, KIND_RIS_FRONT},
        {3, 2, 92, KIND_RIS_FRONT}, {3, 2, 93, KIND_ICE},
        // winter 20 / 25 / 20 / 35
        {1, 3, 19, KIND_NUT}, {1, 3, 20, KIND_ICE_NUT}, {1, 3, 44, KIND_ICE_NUT}, {1, 3, 45, KIND_RIS_FRONT},
        {1, 3, 64, KIND_RIS_FRONT}, {1, 3, 65, KIND_ICE},
        // year 4, whatever the season: 75 / 0 / 25 / 0
        {4, 0, 74, KIND_NUT}, {4, 0, 75, KIND_RIS_FRONT}, {4, 3, 99, KIND_RIS_FRONT}, {4, 2, 80, KIND_RIS_FRONT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "year " << c.year << " season " << c.season << " frame " << c.sceneFrame);
        game.year = c.year;
        game.season = c.season;
        game.sceneFrame = c.sceneFrame;
        // There are more than ten cases, so without this the counter would reach ten on the way
        // and the calendar would advance in the middle of the table.
        game.piecesSpawned = 0;
        SpawnPieces();
        EXPECT_EQ(game.nextFirstKind, c.expected);
    }
}

// The second piece: whether it comes (RandomUpTo(1) or RandomUpTo(2), or no
// draw at all) and its kind from RandomUpTo(1000) against the thresholds
// times ten. Our own twister replays the draws the game must make.
TEST_F(PiecesTest, SecondPieceComesFromTheRandomSourceByTheSeasonsOdds) {
    struct Row {
        const char* name;
        int year;
        int season;
        int nut, iceWithNut, squirrel;
        // RandomUpTo includes its upper end. With 1 the draw is 0 or 1 and a second piece comes
        // half of the time; with 2 it is 0, 1 or 2 and one comes two times in three.
        int chanceDraw;  // -1: always; otherwise RandomUpTo(chanceDraw) < chanceDraw brings one
    };
    const Row rows[] = {
        {"spring", 1, 0, 33, 14, 33, 1},
        {"summer", 1, 1, 33, 17, 33, 2},
        {"autumn", 1, 2, 50, 13, 30, -1},
        {"winter", 1, 3, 20, 25, 20, 2},
        {"year 4", 4, 1, 75, 0, 25, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SeedRandom(1234);
        // The same seed keeps both generators in step only while they make the same number of
        // draws in the same order. The first kind comes from the frame and takes no draw; one
        // extra draw in the game would shift all later results.
        std::mt19937 twin(1234);
        auto draw = [&twin](int n) { return static_cast<int>(twin() % static_cast<unsigned>(n + 1)); };
        game.year = row.year;
        game.season = row.season;
        int singles = 0;
        int boundaryHits = 0;
        for (int i = 0; i < 5000; ++i) {
            game.piecesSpawned = 0;  // keep the calendar where it is
            SpawnPieces();
            Kind expected = KIND_NONE;
            // The order matters: for a row of -1 the test stops at the first half and takes no
            // draw from the twin, just as the game takes none.
            bool comes = row.chanceDraw < 0 || draw(row.chanceDraw) < row.chanceDraw;
            if (comes) {
                // The kind is drawn only when a piece comes, so a single piece uses up one number
                // and not two. The draw has 1001 values, 0 to 1000; in spring 329 is a nut, 330
                // ice with a nut, 470 a squirrel and 800 plain ice.
                int r2 = draw(1000);
                int n = 10 * row.nut, ni = 10 * (row.nut + row.iceWithNut), nis = 10 * (row.nut + row.iceWithNut + row.squirrel);
                if (r2 == n - 1 || r2 == n || r2 == ni || r2 == nis - 1 || r2 == nis || r2 == 1000) ++boundaryHits;
                expected = r2 < n ? KIND_NUT : r2 < ni ? KIND_ICE_NUT : r2 < nis ? KIND_RIS_FRONT : KIND_ICE;
            } else {
                ++singles;
            }
            // Stops at the first mismatch, since after a lost or extra draw the later spawns would
            // compare unrelated numbers.
            ASSERT_EQ(game.nextSecondKind, expected) << "spawn " << i;
        }
        EXPECT_EQ(singles > 0, row.chanceDraw >= 0);
        // Without a draw on or next to a limit, the run could not tell a less-than from a
        // less-or-equal.
        EXPECT_GT(boundaryHits, 0);
    }
}

// The year 4 odds 75 / 0 / 25 add up to 100, which puts the last limit at 1000. The first kind
// uses a remainder of at most 99 and never gets past its limit of 100, but the second draw can be
// exactly 1000 and then falls through to plain ice.
TEST_F(PiecesTest, YearFourBringsPlainIceOnlyOnTheExtremeDraw) {
    game.year = 4;
    SeedRandom(77);
    std::mt19937 twin(77);
    bool sawExtreme = false;
    for (int i = 0; i < 6000; ++i) {
        game.piecesSpawned = 0;
        game.sceneFrame = i;
        SpawnPieces();
        // One twin draw for each spawn is right here because in year 4 the second piece comes
        // without a chance draw.
        bool extreme = twin() % 1001 == 1000;
        sawExtreme = sawExtreme || extreme;
        ASSERT_NE(game.nextFirstKind, KIND_ICE);
        ASSERT_NE(game.nextFirstKind, KIND_ICE_NUT);
        ASSERT_NE(game.nextSecondKind, KIND_NONE);
        ASSERT_EQ(game.nextSecondKind == KIND_ICE, extreme) << "spawn " << i;
        ASSERT_NE(game.nextSecondKind, KIND_ICE_NUT);
    }
    // The extreme is one value in 1001, about six in 6000 spawns. If the seed or the count changes
    // and none turns up, the checks above would pass without having tested it.
    EXPECT_TRUE(sawExtreme);
}

TEST_F(PiecesTest, CalendarAdvancesAtEveryTenthPairBeforeTheNextPairIsChosen) {
    // The first spawn makes the counter 9 and leaves the month alone; the second makes it 10 and
    // moves March to April.
    game.piecesSpawned = 8;
    SpawnPieces();
    EXPECT_EQ(game.month, 3);
    EXPECT_EQ(game.monthsElapsed, 0);
    SpawnPieces();
    EXPECT_EQ(game.piecesSpawned, 10);
    EXPECT_EQ(game.month, 4);
    EXPECT_EQ(game.monthsElapsed, 1);

    // May to June at the 20th pair: the pair after it is chosen by summer's
    // odds (frame 49 is ice with a nut in summer, a squirrel in spring).
    game.month = 5;
    // Frame 49 lies between the two seasons' limits for a squirrel, 33 + 14 = 47 in spring and 33
    // + 17 = 50 in summer, so the result shows which odds were used.
    game.sceneFrame = 49;
    game.piecesSpawned = 19;
    SpawnPieces();
    EXPECT_EQ(game.season, 1);
    EXPECT_EQ(game.nextFirstKind, KIND_ICE_NUT);
}

// --- the player's control -------------------------------------------------

TEST_F(PiecesTest, PairMovesOneColumnOnAPressAndNotWhileTheKeyIsHeld) {
    CNuts& left = PlacePiece(2, 100);
    CNuts& right = PlacePiece(3, 100);
    Press(KEY_LEFT);
    ControlPieces(PairControlFromInput());
    EXPECT_EQ(left.x, ColumnX(1));
    EXPECT_EQ(right.x, ColumnX(2));
    Hold(KEY_LEFT);
    ControlPieces(PairControlFromInput());
    EXPECT_EQ(left.x, ColumnX(1));
    ReleaseAll();
    Press(KEY_RIGHT);
    ControlPieces(PairControlFromInput());
    EXPECT_EQ(left.x, ColumnX(2));
    EXPECT_EQ(right.x, ColumnX(3));
    // ControlPieces does not add the normal fall; that is the work of FallPiece, so a sideways
    // move leaves y as it was.
    EXPECT_EQ(left.y, 100);
    EXPECT_EQ(right.y, 100);
}

// Both pieces move or neither does: with the pair in columns 0 and 1, the left piece at the wall
// also holds back the right one. A column is 46 pixels wide, and a single piece is tested against
// both walls.
TEST_F(PiecesTest, WallsStopThePairAtColumnsZeroAndFive) {
    struct Case {
        int leftColumn;  // -1: no left piece (single piece at rightColumn)
        int rightColumn;
        int key;
        int expectedShift;
    };
    const Case cases[] = {
        {0, 1, KEY_LEFT, 0},  {4, 5, KEY_RIGHT, 0},  {1, 2, KEY_LEFT, -46}, {3, 4, KEY_RIGHT, 46},
        {-1, 0, KEY_LEFT, 0}, {-1, 5, KEY_RIGHT, 0}, {-1, 5, KEY_LEFT, -46}, {-1, 0, KEY_RIGHT, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leftColumn << "," << c.rightColumn << " key " << c.key);
        ResetAllBlocks();
        // A right key left down from the case before would win over the left key of this one.
        ReleaseAll();
        CNuts* left = c.leftColumn >= 0 ? &PlacePiece(c.leftColumn, 50) : nullptr;
        CNuts& right = PlacePiece(c.rightColumn, 50);
        Press(c.key);
        ControlPieces(PairControlFromInput());
        EXPECT_EQ(right.x, ColumnX(c.rightColumn) + c.expectedShift);
        if (left) {
            EXPECT_EQ(left->x, ColumnX(c.leftColumn) + c.expectedShift);
        }
    }
}

// The blocker stands in the column next to the pair, on the side of the move. A distance of
// exactly 30 pixels up or down still blocks and 31 does not, so the pair can slip past an object
// that is nearly a row away.
TEST_F(PiecesTest, ObjectBesideThePairBlocksItWithinThirtyPixels) {
    for (int offset : {0, 30, -30, 31, -31, 37}) {
        for (bool onTheLeft : {true, false}) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << (onTheLeft ? " left" : " right"));
            ResetAllBlocks();
            ReleaseAll();
            CNuts& left = PlacePiece(2, 200);
            CNuts& right = PlacePiece(3, 200);
            CNuts& blocker = PlaceNut(onTheLeft ? 1 : 4, 0);
            blocker.y = 200 + offset;
            Press(onTheLeft ? KEY_LEFT : KEY_RIGHT);
            ControlPieces(PairControlFromInput());
            bool blocked = offset >= -30 && offset <= 30;
            int shift = blocked ? 0 : (onTheLeft ? -46 : 46);
            EXPECT_EQ(left.x, ColumnX(2) + shift);
            EXPECT_EQ(right.x, ColumnX(3) + shift);
        }
    }
}

TEST_F(PiecesTest, RightWinsOverLeftAndABlockedRightLeavesTheLeftMove) {
    CNuts& left = PlacePiece(2, 100);
    CNuts& right = PlacePiece(3, 100);
    Press(KEY_LEFT);
    Press(KEY_RIGHT);
    ControlPieces(PairControlFromInput());
    EXPECT_EQ(left.x, ColumnX(3));
    EXPECT_EQ(right.x, ColumnX(4));

    // The pair is now in columns 3 and 4. With column 5 taken the right move fails, and the left
    // key, still pressed, takes the pair back to 2 and 3.
    PlaceNut(5, 0).y = 100;  // now beside the right piece
    Press(KEY_LEFT);
    Press(KEY_RIGHT);
    ControlPieces(PairControlFromInput());
    EXPECT_EQ(left.x, ColumnX(2));
    EXPECT_EQ(right.x, ColumnX(3));
}

// A swap exchanges x and y together, so pieces at different heights trade places completely: a
// goes from column 0 at 120 to column 1 at 80.
TEST_F(PiecesTest, SwapExchangesBothPositionsWithoutAnyTestThenTheMoveApplies) {
    CNuts& a = PlacePiece(0, 120);
    CNuts& b = PlacePiece(1, 80);
    PlaceNut(2, 0).y = 80;  // beside the right piece: blocks a right move, not a swap
    Press(KEY_SWAP_CODE);
    ControlPieces(PairControlFromInput());
    EXPECT_EQ(a.x, ColumnX(1));
    EXPECT_EQ(a.y, 80);
    EXPECT_EQ(b.x, ColumnX(0));
    EXPECT_EQ(b.y, 120);
    Hold(KEY_SWAP_CODE);  // still down the next frame: no second swap
    ControlPieces(PairControlFromInput());
    EXPECT_EQ(a.x, ColumnX(1));
    EXPECT_EQ(b.x, ColumnX(0));

    // Swap and a left move in one frame: the move is decided before the
    // swap and then added to both pieces.
    ReleaseAll();
    ResetAllBlocks();
    CNuts& c = PlacePiece(2, 60);
    CNuts& d = PlacePiece(3, 60);
    Press(KEY_SWAP_CODE);
    Press(KEY_LEFT);
    ControlPieces(PairControlFromInput());
    // The swap puts c in column 3 and d in column 2; the left move then takes 46 from both, which
    // leaves c in 2 and d in 1.
    EXPECT_EQ(c.x, ColumnX(2));
    EXPECT_EQ(d.x, ColumnX(1));

    // A single piece ignores the swap key.
    ReleaseAll();
    ResetAllBlocks();
    CNuts& single = PlacePiece(4, 60);
    Press(KEY_SWAP_CODE);
    ControlPieces(PairControlFromInput());
    EXPECT_EQ(single.x, ColumnX(4));
}

// The left move looks for an obstacle beside the left piece. With equal x, the piece found later
// takes that part, so the blocker at 300 stops the pair, while at 100, beside the first piece, it
// does not.
TEST_F(PiecesTest, OnEqualXTheSecondFoundIsTheLeftPiece) {
    CNuts& first = PlacePiece(1, 100);
    CNuts& second = PlacePiece(1, 300);
    CNuts& blocker = PlaceNut(0, 0);
    blocker.y = 300;  // beside the second piece only
    Press(KEY_LEFT);
    ControlPieces(PairControlFromInput());
    EXPECT_EQ(first.x, ColumnX(1));
    EXPECT_EQ(second.x, ColumnX(1));
    blocker.y = 100;  // beside the first piece only
    // No new press is needed: the key arrays still say that the key went down this frame.
    ControlPieces(PairControlFromInput());
    EXPECT_EQ(first.x, ColumnX(0));
    EXPECT_EQ(second.x, ColumnX(0));
}

// Up takes back half of the steered speed and costs 2 of the gauge; down adds 10 pixels and 10
// points. At 5 months the speed is 0.4 + 0.3125 = 0.7125, so up gives -0.35625 and both keys
// together 9.64375. Gauge and score change once a frame, not once for each piece.
TEST_F(PiecesTest, SlowFallAndFastDrop) {
    game.monthsElapsed = 5;
    game.comboGauge = 100;
    const double steered = 0.4 + 5 / 16.0;
    struct Case {
        bool up;
        bool down;
        double dy;
        int gauge;
        int score;
    };
    const Case cases[] = {
        {true, false, -0.5 * steered, 98, 0},
        {false, true, 10, 100, 10},
        {true, true, -0.5 * steered + 10, 98, 10},
        {false, false, 0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "up " << c.up << " down " << c.down);
        ResetAllBlocks();
        ReleaseAll();
        game.comboGauge = 100;
        game.score = 0;
        CNuts& left = PlacePiece(1, 150.25);
        CNuts& right = PlacePiece(2, 150.25);
        // Up and down act for as long as the key is held, unlike the sideways keys and the swap,
        // which need a new press.
        if (c.up) Hold(KEY_UP);
        if (c.down) Hold(KEY_DOWN);
        ControlPieces(PairControlFromInput());
        EXPECT_EQ(left.y, 150.25 + c.dy);
        EXPECT_EQ(right.y, 150.25 + c.dy);
        EXPECT_EQ(game.comboGauge, c.gauge);
        EXPECT_EQ(game.score, c.score);
    }
}

TEST_F(PiecesTest, FastDropScoresOnlyWhileAPieceIsSteered) {
    CNuts& piece = PlacePiece(0, 300);
    Hold(KEY_DOWN);
    Hold(KEY_UP);
    game.comboGauge = 50;
    ControlPieces(PairControlFromInput());
    EXPECT_EQ(game.score, 10);
    EXPECT_EQ(game.comboGauge, 48);
    // With no steered piece left, the held keys must change neither score, gauge nor position: y
    // stays at 300 - 0.2 + 10 = 309.8.
    piece.state = STATE_REST;
    ControlPieces(PairControlFromInput());
    EXPECT_EQ(game.score, 10);
    EXPECT_EQ(game.comboGauge, 48);
    EXPECT_EQ(piece.y, 300 + (-0.5 * 0.4 + 10));
}

// --- the steered fall -----------------------------------------------------

TEST_F(PiecesTest, SteeredFallAddsTheSpeedAsOneValue) {
    int framesWhereTwoAddsDiffer = 0;
    for (int months : {0, 3, 7, 13, 45}) {
        SCOPED_TRACE(months);
        ResetAllBlocks();
        game.monthsElapsed = months;
        CNuts& piece = PlacePiece(3, -25);
        double y = -25;
        // The slowest fall, 434 pixels at 0.4 a frame, takes about 1085 frames; the bound ends the
        // loop if a piece never comes to rest.
        for (int frame = 0; frame < 2000 && piece.state == STATE_CONTROLLED; ++frame) {
            double before = y;
            FallPiece(piece);
            y = y + (0.4 + months / 16.0);
            if (y >= FLOOR_Y) y = FLOOR_Y;
            ASSERT_EQ(piece.y, y) << "frame " << frame;
            // The landing frame is left out, because the clamp to the floor would count as a
            // difference that has nothing to do with rounding.
            if (y < FLOOR_Y && before + 0.4 + months / 16.0 != y) ++framesWhereTwoAddsDiffer;
        }
        EXPECT_EQ(piece.state, STATE_REST);
    }
    EXPECT_GT(framesWhereTwoAddsDiffer, 0);  // the cases tell the two readings apart
}

// At 0.4 a frame the piece passes the resting height by 0.1 and is set back onto it exactly. The
// partner loses its steering and goes into free fall. The next pair is requested only from an age
// of 2 on.
TEST_F(PiecesTest, LandingOnAnObjectReleasesThePartnerAndRequestsOnlyAfterTwoFrames) {
    for (int age : {0, 1, 2, 30}) {
        SCOPED_TRACE(age);
        ResetAllBlocks();
        game.spawnRequested = false;
        PlaceNut(2, 0);
        CNuts& piece = PlacePiece(2, RowY(1) - 0.3, age);
        CNuts& partner = PlacePiece(3, RowY(1) - 0.3, age);
        FallPiece(piece);
        EXPECT_EQ(piece.y, RowY(1));
        EXPECT_EQ(piece.state, STATE_REST);
        EXPECT_FALSE(piece.falling);
        EXPECT_EQ(partner.state, STATE_REST);
        EXPECT_TRUE(partner.falling);
        EXPECT_EQ(game.spawnRequested, age > 1);
    }
}

// Here 408.7 + 0.4 = 409.1 is clamped to the floor at 409. Unlike a landing on an object, this
// leaves the partner steered, and it has to come to rest by its own fall.
TEST_F(PiecesTest, LandingOnTheFloorKeepsThePartnerSteered) {
    for (int age : {1, 2}) {
        SCOPED_TRACE(age);
        ResetAllBlocks();
        game.spawnRequested = false;
        CNuts& piece = PlacePiece(0, 408.7, age);
        CNuts& partner = PlacePiece(1, 200, age);
        FallPiece(piece);
        EXPECT_EQ(piece.y, 409);
        EXPECT_EQ(piece.state, STATE_REST);
        EXPECT_EQ(partner.state, STATE_CONTROLLED);
        EXPECT_FALSE(partner.falling);
        EXPECT_EQ(game.spawnRequested, age > 1);
    }
}

// The walker at 300 carries the piece at 262, 38 pixels higher, although it is neither at rest nor
// on a row height.
TEST_F(PiecesTest, PieceLandsOnAnyObjectBelowWhateverItsState) {
    CRis& walker = PlaceRis(4, 0, KIND_RIS_LEFT);
    walker.state = STATE_WALK;
    walker.y = 300;
    CNuts& piece = PlacePiece(4, 261.8);
    FallPiece(piece);
    EXPECT_EQ(piece.y, 262);
    EXPECT_EQ(piece.state, STATE_REST);
}

// The search for the partner goes by state alone and stops at the first match. The unused nut is
// found before the ice, so the nut is released and the ice stays steered.
TEST_F(PiecesTest, PartnerIsTheFirstOtherSteeredObjectEvenIfInactive) {
    PlaceNut(3, 0);  // nutPool[0], the object the piece lands on
    CNuts& stale = game.nutPool[5];  // inactive, but left in the steered state
    stale.state = STATE_CONTROLLED;
    CRis& piece = PlaceRis(3, 1);
    piece.state = STATE_CONTROLLED;
    piece.y = RowY(1) - 0.3;
    CIce& partner = PlaceIce(4, 1);
    partner.state = STATE_CONTROLLED;
    partner.y = piece.y;
    FallPiece(piece);
    EXPECT_EQ(piece.state, STATE_REST);
    EXPECT_EQ(stale.state, STATE_REST);
    EXPECT_TRUE(stale.falling);
    EXPECT_FALSE(stale.active);
    EXPECT_EQ(partner.state, STATE_CONTROLLED);
    EXPECT_FALSE(partner.falling);
}

// --- a pair in the field step ---------------------------------------------

TEST_F(PiecesTest, PairOverAColumnAndAGapRestsOnePieceAndDropsTheOther) {
    PlaceNut(2, 0);
    CNuts& left = PlacePiece(2, RowY(1) - 0.3);
    CNuts& right = PlacePiece(3, RowY(1) - 0.3);
    UpdatePlayField(PairControlFromInput());
    EXPECT_EQ(left.y, RowY(1));
    EXPECT_EQ(left.state, STATE_REST);
    EXPECT_EQ(right.state, STATE_REST);
    EXPECT_TRUE(right.falling);
    EXPECT_EQ(game.piecesSpawned, 1);  // the next pair came at the end of the step
    // The new pair enters above columns 0 and 1, clear of this piece. In 100 frames at 0.4 it
    // sinks about 40 pixels, too little to land, so it cannot raise the counter checked below.
    for (int frame = 0; frame < 100 && right.falling; ++frame) UpdatePlayField(PairControlFromInput());
    EXPECT_EQ(right.y, FLOOR_Y);
    EXPECT_FALSE(right.falling);
    EXPECT_EQ(left.y, RowY(1));
    EXPECT_EQ(game.piecesSpawned, 1);  // a free fall landing requests nothing
}

// Both pieces pass the floor height in the same step and each lands on its own, which is why two
// sounds play. Both ask for the next pair, but the request is a flag that is served and cleared
// once at the end of the step, so one pair comes.
TEST_F(PiecesTest, PairOverTwoGapsReachesTheFloorTogetherAndRequestsOnce) {
    CNuts& left = PlacePiece(4, FLOOR_Y - 0.2);
    CNuts& right = PlacePiece(5, FLOOR_Y - 0.2);
    // Drops the calls recorded so far, so that the sound count covers this one step.
    kit.Clear();
    UpdatePlayField(PairControlFromInput());
    for (const CNuts* piece : {&left, &right}) {
        EXPECT_EQ(piece->y, FLOOR_Y);
        EXPECT_EQ(piece->state, STATE_REST);
        EXPECT_FALSE(piece->falling);
    }
    EXPECT_EQ(kit.Count("PlaySound"), 2);
    EXPECT_EQ(game.piecesSpawned, 1);
    EXPECT_FALSE(game.spawnRequested);
}

}  // namespace
