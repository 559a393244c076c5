// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/present/hud.h"

#include <random>
#include <vector>

#include "support/game_fixture.h"

namespace {

// Compared for exact equality with the angle passed to the kit, so it must stay this six-decimal
// value; a more precise pi would not match.
constexpr double UPSIDE_DOWN = 3.141592;

// One drawn glyph: its frame in the number font and its x position. A digit of -1 marks a handle
// that matched no frame of the font.
struct Digit {
    int digit;
    double x;
};

class HudTest : public GameFixture {
protected:
    // Frames 0 to 9 are the digits and frame 10 is the separator of the play time. The handle is
    // looked up by path and frame, so a wrong asset slot in the code under test would show.
    int DigitHandle(int d) const { return kit.ImageHandle("image/gamemain/system/numFont.png", d); }

    // The digits drawn with DrawImageRotatedF, in call order.
    std::vector<Digit> DrawnDigits(double y) const {
        std::vector<Digit> digits;
        for (const KitCall& call : kit.Calls("DrawImageRotatedF")) {
            // Rows are told apart by an exact match on y. The kit receives single-precision
            // positions, so callers must pass a y that a float holds exactly, such as 77.25 or
            // 448.
            if (call.args[1] != y) continue;
            int d = -1;
            for (int k = 0; k < 11; ++k)
                if (call.args[4] == DigitHandle(k)) d = k;
            digits.push_back({d, call.args[0]});
        }
        return digits;
    }

    // The ASSERT on the sizes keeps the loop from indexing past the end of actual. It leaves this
    // helper alone, so the calling test carries on with its next check.
    void ExpectDigits(const std::vector<Digit>& actual, const std::vector<Digit>& expected) const {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].digit, expected[i].digit) << "digit " << i;
            EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x) << "digit " << i;
        }
    }

    // DrawImageRotated calls of one picture.
    std::vector<KitCall> Drawn(const std::string& path, int frame = 0) const {
        // The recorded arguments of DrawImageRotated are x, y, scale, angle, handle, transparency,
        // flip and one more, so index 4 picks the picture. Calls to DrawImageRotatedF are not seen
        // here.
        std::vector<KitCall> found;
        int handle = kit.ImageHandle(path, frame);
        for (const KitCall& call : kit.Calls("DrawImageRotated"))
            if (call.args[4] == handle) found.push_back(call);
        return found;
    }
};

// Digits go from right to left, and the step is the scaled glyph width cut to an integer, minus
// the overlap. With width 32, scale 0.8 and overlap 9 this is trunc(25.6) - 9 = 16. Zero draws one
// digit and negative values draw none.
TEST_F(HudTest, DrawNumberDrawsRightAlignedDigitsWithTheKitWidthStep) {
    struct Case {
        int value;
        int overlap;
        double scale;
        std::vector<Digit> expected;
    };
    // A half is exact in single precision, so subtracting whole steps gives positions that compare
    // without rounding trouble.
    const double x = 200.5;
    const Case cases[] = {
        {0, 11, 0.9, {{0, x}}},
        {1000, 11, 0.9, {{0, x}, {0, x - 17}, {0, x - 34}, {1, x - 51}}},  // trunc(28.8) - 11
        {1000, 9, 0.8, {{0, x}, {0, x - 16}, {0, x - 32}, {1, x - 48}}},
        {345, 8, 0.6, {{5, x}, {4, x - 11}, {3, x - 22}}},
        {2147483647, 11, 0.9,
         {{7, x}, {4, x - 17}, {6, x - 34}, {3, x - 51}, {8, x - 68}, {4, x - 85}, {7, x - 102}, {4, x - 119},
          {1, x - 136}, {2, x - 153}}},
        {-1, 11, 0.9, {}},
        {-2147483647 - 1, 11, 0.9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        kit.Clear();
        DrawNumber(c.value, c.overlap, x, 77.25, c.scale);
        ExpectDigits(DrawnDigits(77.25), c.expected);
        for (const KitCall& call : kit.Calls("DrawImageRotatedF")) {
            EXPECT_EQ(call.args[2], c.scale);
            EXPECT_EQ(call.args[3], 0.0);
            EXPECT_EQ(call.args[5], 1.0);  // transparent
        }
    }
}

// The width is read once per call from the font's digit 0 and must not be cached, since a sheet
// with another width changes the spacing at once.
TEST_F(HudTest, DrawNumberAsksTheDigitWidthOnEveryCall) {
    DrawNumber(12, 11, 100, 50, 1.0);
    ASSERT_EQ(kit.Count("GetImageSize"), 1);
    EXPECT_EQ(kit.Calls("GetImageSize")[0].args[0], DigitHandle(0));
    ExpectDigits(DrawnDigits(50), {{2, 100}, {1, 79}});  // 32 - 11

    kit.images[DigitHandle(0)].width = 40;  // a wider sheet
    // Clearing drops the recorded calls but keeps the images, so the new width of 40 is still in
    // force for the second number.
    kit.Clear();
    DrawNumber(12, 11, 100, 50, 1.0);
    ExpectDigits(DrawnDigits(50), {{2, 100}, {1, 71}});  // 40 - 11
}

// Neither 100.1 nor 0.3 is exact in binary, so the float and double forms differ. The test fails
// if the position reaches the kit without being narrowed to float.
TEST_F(HudTest, DrawNumberCentresAtSinglePrecision) {
    DrawNumber(5, 11, 100.1, 0.3, 0.9);
    auto calls = kit.Calls("DrawImageRotatedF");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], double(100.1f));
    EXPECT_EQ(calls[0].args[1], double(0.3f));
}

// The zero is added for values below 10, so 0 shows as two zeros. It is a minimum width and not a
// cut: 123 keeps all three digits.
TEST_F(HudTest, DrawNumberPaddedAddsALeadingZeroBelowTen) {
    struct Case {
        int value;
        std::vector<Digit> expected;
    };
    const Case cases[] = {
        {7, {{7, 160}, {0, 145}}},
        {0, {{0, 160}, {0, 145}}},
        {10, {{0, 160}, {1, 145}}},
        {98, {{8, 160}, {9, 145}}},
        {123, {{3, 160}, {2, 145}, {1, 130}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        kit.Clear();
        DrawNumberPadded(c.value, assets.images.numFont, 160, 448, 0.8);
        ExpectDigits(DrawnDigits(448), c.expected);
    }
}

// The clock is derived from the frame count at 60 frames a second. The third case, 39599 frames,
// splits into 10 minutes, 59 seconds and 59 leftover frames, and 59 / 0.6 = 98.33 is cut to 98.
TEST_F(HudTest, PlayTimeShowsMinutesSecondsAndHundredths) {
    struct Case {
        int frame;
        std::vector<Digit> expected;  // hundredths, then seconds, then minutes
    };
    const Case cases[] = {
        // 3661 mod 60 = 1 -> 1.67 hundredths, shown as 01.
        {3661, {{1, 160}, {0, 145}, {1, 120}, {0, 105}, {1, 80}, {0, 65}}},
        {0, {{0, 160}, {0, 145}, {0, 120}, {0, 105}, {0, 80}, {0, 65}}},
        // 59 frames -> 98.33 hundredths; 59 seconds; 10 minutes.
        {36000 + 59 * 60 + 59, {{8, 160}, {9, 145}, {9, 120}, {5, 105}, {0, 80}, {1, 65}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        game.sceneFrame = c.frame;
        kit.Clear();
        DrawHud();
        ExpectDigits(DrawnDigits(448), c.expected);
        // The separators are frame 10 of the same font but are drawn with DrawImageRotated, so
        // DrawnDigits does not pick them up among the digits.
        auto separators = Drawn("image/gamemain/system/numFont.png", 10);
        ASSERT_EQ(separators.size(), 2u);
        EXPECT_EQ(separators[0].args[0], 133);
        EXPECT_EQ(separators[0].args[1], 446);
        EXPECT_EQ(separators[1].args[0], 93);
        EXPECT_EQ(separators[1].args[2], 0.8);
    }
}

// Each bar gains one pixel for every 5 points, cut to an integer: 99 gives 19, so the top is 232 -
// 19 = 213. The bars hold 100, 200 and 300 points, and the next one appears with zero height as
// soon as the previous is full.
TEST_F(HudTest, GaugeBarsFollowTheGauge) {
    struct Case {
        int gauge;
        std::vector<std::vector<double>> bars;  // x1, y1, x2, y2
    };
    const Case cases[] = {
        {0, {{530, 232, 540, 232}}},
        {99, {{530, 232, 540, 213}}},
        {100, {{530, 232, 540, 212}, {550, 232, 560, 232}}},
        {299, {{530, 232, 540, 212}, {550, 232, 560, 193}}},
        {300, {{530, 232, 540, 212}, {550, 232, 560, 192}, {570, 232, 580, 232}}},
        {600, {{530, 232, 540, 212}, {550, 232, 560, 192}, {570, 232, 580, 172}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gauge);
        game.comboGauge = c.gauge;
        kit.Clear();
        DrawComboGauge();
        auto rects = kit.Calls("DrawRect");
        ASSERT_EQ(rects.size(), c.bars.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            // The first four arguments are the corners; the bottom edge stays at 232 while the top
            // moves up with the gauge.
            std::vector<double> corners(rects[i].args.begin(), rects[i].args.begin() + 4);
            EXPECT_EQ(corners, c.bars[i]);
            EXPECT_EQ(rects[i].args[4], double(0xFFFF00u));
            EXPECT_EQ(rects[i].args[5], 1.0);
        }
    }
}

// Values from 10 up use the large picture, and y from 358 down the screen turns either picture
// over. The small one is mirrored on the left of the character. The large one is mirrored on the
// right while upright and on the left once turned, because the half turn also swaps its sides.
TEST_F(HudTest, BalloonPictureTurnsAndMirrorsTowardsTheCharacter) {
    struct Case {
        int value;
        double x, y;
        const char* picture;
        double angle;
        int flip;
    };
    const char* small = "image/gamemain/system/fukidashi01.png";
    const char* large = "image/gamemain/system/fukidashi02.png";
    const Case cases[] = {
        {9, 600, 357.9, small, 0, 0},
        {9, 600, 358, small, UPSIDE_DOWN, 0},
        {9, 544.9, 320, small, 0, 1},
        {9, 500, 400, small, UPSIDE_DOWN, 1},
        {10, 600, 357.9, large, 0, 1},
        {10, 545, 320, large, 0, 0},
        {10, 500, 320, large, 0, 0},
        {10, 600, 358, large, UPSIDE_DOWN, 0},
        {11, 544, 400, large, UPSIDE_DOWN, 1},
        {0, 600, 300, small, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.x << ", " << c.y);
        EffectRecord b;
        b.active = true;
        b.x = c.x;
        b.y = c.y;
        b.scale = 0.5;
        b.value = c.value;
        b.age = 1;
        kit.Clear();
        DrawComboBalloon(b);
        auto drawn = Drawn(c.picture);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].args[0], static_cast<int>(c.x));
        EXPECT_EQ(drawn[0].args[1], static_cast<int>(c.y));
        EXPECT_EQ(drawn[0].args[2], 0.5);
        EXPECT_EQ(drawn[0].args[3], c.angle);
        EXPECT_EQ(drawn[0].args[6], c.flip);
        EXPECT_EQ(drawn[0].args[7], 0);
        // This compares pointers, not text. It works because the cases store the same small and
        // large pointers declared above.
        EXPECT_EQ(Drawn(c.picture == small ? large : small).size(), 0u);
    }
}

// The label is drawn once for every value. Above 10, and when the age is divisible by 4, a second
// copy is added on top with additive blending; 10 itself does not flash.
TEST_F(HudTest, BalloonLabelFlashesAboveTenOnEveryFourthAge) {
    struct Case {
        int value;
        int age;
        bool flash;
    };
    const Case cases[] = {
        {9, 0, false}, {10, 0, false}, {10, 4, false}, {11, 0, true},
        {11, 1, false}, {11, 3, false}, {11, 8, true}, {250, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " age " << c.age);
        EffectRecord b;
        b.active = true;
        b.x = 600.7;
        b.y = 320.2;
        b.scale = 0.8;
        b.value = c.value;
        b.age = c.age;
        kit.Clear();
        DrawComboBalloon(b);
        auto labels = Drawn("image/gamemain/system/combo.png");
        ASSERT_EQ(labels.size(), c.flash ? 2u : 1u);
        for (const KitCall& label : labels) {
            EXPECT_EQ(label.args[0], 600);
            // The label sits 15 scaled pixels below the balloon's centre and is then cut: 320.2 +
            // 12 = 332.2 gives 332.
            EXPECT_EQ(label.args[1], static_cast<int>(320.2 + 15 * 0.8));
            EXPECT_EQ(label.args[2], 0.8);
            EXPECT_EQ(label.args[3], 0);
            EXPECT_EQ(label.args[6], 0);
        }
        auto blends = kit.Calls("SetDrawBlend");
        if (c.flash) {
            ASSERT_EQ(blends.size(), 2u);
            EXPECT_EQ(blends[0].args, (std::vector<double>{BLEND_ADD, 255}));
            EXPECT_EQ(blends[1].args, (std::vector<double>{BLEND_NONE, 255}));
            // The additive label is the last picture drawn, between the two blend calls.
            EXPECT_EQ(kit.calls[kit.calls.size() - 2].op, "DrawImageRotated");
        } else {
            EXPECT_TRUE(blends.empty());
        }
    }
}

// The units digit moves right by 7 scaled pixels for each extra digit, which offsets the growth to
// the left: 100 is class 2 and starts at 500 + 7 * 2 * 0.5 = 507. The classes stop at 9999, so
// 10000 falls back to no shift.
TEST_F(HudTest, BalloonNumberShiftsRightWithItsDigitClass) {
    struct Case {
        int value;
        int digitClass;
    };
    const Case cases[] = {{9, 0}, {10, 1}, {99, 1}, {100, 2}, {999, 2}, {1000, 3}, {9999, 3}, {10000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EffectRecord b;
        b.active = true;
        b.x = 500;
        b.y = 300;
        b.scale = 0.5;
        b.value = c.value;
        kit.Clear();
        DrawComboBalloon(b);
        auto digits = kit.Calls("DrawImageRotatedF");
        ASSERT_FALSE(digits.empty());
        EXPECT_EQ(digits[0].args[0], double(static_cast<float>(500 + 7 * c.digitClass * 0.5)));
        EXPECT_EQ(digits[0].args[1], double(static_cast<float>(300 - 10 * 0.5)));
        EXPECT_EQ(digits[0].args[2], 0.5);
        // Step trunc(32 * 0.5) - 14 = 2.
        if (digits.size() > 1) {
            EXPECT_EQ(digits[0].args[0] - digits[1].args[0], 2.0);
        }
    }
}

// A seed whose first RandomUpTo(359) gives the wanted value.
uint32_t SeedForFirstDraw(uint32_t wanted) {
    // Tries seeds upwards until the first output fits. The wanted value must be below 360, since a
    // remainder can't reach it otherwise and the loop would not end.
    for (uint32_t seed = 1;; ++seed) {
        std::mt19937 engine(seed);
        if (engine() % 360u == wanted) return seed;
    }
}

// The draw is an angle in degrees on a circle of radius 60 around (548, 365), with y growing
// downwards. Coordinates are truncated, so a cosine or sine just short of its ideal value costs a
// pixel: 90 gives y 424 and not 425, and 270 gives x 547.
TEST_F(HudTest, BalloonsSitOnACircleAroundTheCharacter) {
    struct Case {
        uint32_t draw;
        int x, y;
    };
    const Case cases[] = {{0, 608, 365}, {180, 488, 365}, {90, 548, 424}, {270, 547, 305}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // Empties the balloon list and the popup pool, so each case has exactly one balloon to
        // place and draw.
        ResetEffectsForNewPlay();
        SeedRandom(SeedForFirstDraw(c.draw));
        game.comboCount = 3;
        SpawnComboBalloon();
        ASSERT_EQ(game.balloonList.size(), 1u);
        const EffectRecord& b = game.popupPool[game.balloonList.front()];
        EXPECT_EQ(b.x, c.x);
        EXPECT_EQ(b.y, c.y);
        EXPECT_EQ(b.value, 2);

        kit.Clear();
        DrawHud();
        auto drawn = Drawn("image/gamemain/system/fukidashi01.png");
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].args[0], c.x);
        EXPECT_EQ(drawn[0].args[1], c.y);
        EXPECT_EQ(drawn[0].args[3], c.y >= 358 ? UPSIDE_DOWN : 0.0);
    }
}

// The list may name an entry that is no longer active, and DrawHud has to skip it. Each x is 100
// plus the pool index, so the drawn positions 105 and 107 identify entries 5 and 7.
TEST_F(HudTest, HudDrawsOnlyActiveBalloonsInListOrder) {
    for (int i : {5, 2, 7}) {
        EffectRecord& b = game.popupPool[i];
        b.active = true;
        b.picture = &assets.images.fukidashi01[0];
        b.x = 100 + i;
        b.y = 300;
        b.scale = 1;
        b.value = 3;
        game.balloonList.push_back(i);
    }
    game.popupPool[2].active = false;
    DrawHud();
    auto drawn = Drawn("image/gamemain/system/fukidashi01.png");
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].args[0], 105);
    EXPECT_EQ(drawn[1].args[0], 107);
}

// Season is used directly as a frame number, while year and month count from 1, so year 3 picks
// frame 2 and month 12 picks frame 11.
TEST_F(HudTest, HudShowsScoresCalendarCharacterAndAngerInOrder) {
    game.score = 1234;
    game.bestScore = 56;
    game.season = 2;
    game.year = 3;
    game.month = 12;
    game.angerTimer = 1;
    game.sceneFrame = 3661;  // character step (3661 / 8) % 4 = 1; anger (3661 / 15) % 2 = 0
    DrawHud();

    ExpectDigits(DrawnDigits(340), {{4, 160}, {3, 143}, {2, 126}, {1, 109}});
    ExpectDigits(DrawnDigits(405), {{6, 160}, {5, 144}});

    struct Picture {
        const char* path;
        int frame;
        int x, y;
        double scale;
    };
    const Picture pictures[] = {
        {"image/gamemain/system/season.png", 2, 125, 85, 1.0},
        {"image/gamemain/system/year.png", 2, 50, 70, 0.5},
        {"image/gamemain/system/month.png", 11, 50, 100, 0.75},
        {"image/gamemain/character/risuko.png", 1, 565, 360, 0.9},
        {"image/gamemain/system/ikari.png", 0, 565, 310, 1.0},
    };
    // In this order, after the numbers and the gauge.
    std::vector<int> handles;
    // The play-time separators use the same kit call as the pictures, so they are filtered out by
    // handle before the order is compared.
    for (const KitCall& call : kit.Calls("DrawImageRotated"))
        if (call.args[4] != DigitHandle(10)) handles.push_back(static_cast<int>(call.args[4]));
    ASSERT_EQ(handles.size(), std::size(pictures));
    for (size_t i = 0; i < std::size(pictures); ++i) {
        SCOPED_TRACE(pictures[i].path);
        EXPECT_EQ(handles[i], kit.ImageHandle(pictures[i].path, pictures[i].frame));
        auto drawn = Drawn(pictures[i].path, pictures[i].frame);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].args[0], pictures[i].x);
        EXPECT_EQ(drawn[0].args[1], pictures[i].y);
        EXPECT_EQ(drawn[0].args[2], pictures[i].scale);
    }
    // Zero doubles as "no picture yet". If no picture were drawn, firstPicture would stay 0 and
    // the final comparison would fail.
    size_t lastRect = 0, firstPicture = 0;
    for (size_t i = 0; i < kit.calls.size(); ++i) {
        if (kit.calls[i].op == "DrawRect") lastRect = i;
        if (firstPicture == 0 && kit.calls[i].op == "DrawImageRotated" && kit.calls[i].args[4] != DigitHandle(10))
            firstPicture = i;
    }
    EXPECT_LT(lastRect, firstPicture);
}

// The character changes every 8 scene frames through 4 pictures and the anger mark every 15 frames
// between 2. At frame 45 that gives 5 % 4 = 1 and 3 % 2 = 1. The timer decides whether the mark
// shows, not which one.
TEST_F(HudTest, CharacterAndAngerMarkAnimateFromTheSceneFrame) {
    struct Case {
        int frame;
        int angerTimer;
        int characterFrame;
        const char* anger;  // nullptr: none
    };
    const Case cases[] = {
        {0, 1, 0, "image/gamemain/system/ikari.png"},
        {7, 1, 0, "image/gamemain/system/ikari.png"},
        {8, 1, 1, "image/gamemain/system/ikari.png"},
        {15, 1, 1, "image/gamemain/system/ikari2.png"},
        {31, 5, 3, "image/gamemain/system/ikari.png"},
        {32, 1, 0, "image/gamemain/system/ikari.png"},
        {45, 1, 1, "image/gamemain/system/ikari2.png"},
        {30, 1, 3, "image/gamemain/system/ikari.png"},
        {30, 0, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        game.sceneFrame = c.frame;
        game.angerTimer = c.angerTimer;
        kit.Clear();
        DrawHud();
        EXPECT_EQ(Drawn("image/gamemain/character/risuko.png", c.characterFrame).size(), 1u);
        // Both marks are counted together, so drawing the two at once fails just as drawing none
        // does.
        size_t marks = Drawn("image/gamemain/system/ikari.png").size() +
                       Drawn("image/gamemain/system/ikari2.png").size();
        EXPECT_EQ(marks, c.anger ? 1u : 0u);
        if (c.anger) {
            EXPECT_EQ(Drawn(c.anger).size(), 1u);
        }
    }
}

}  // namespace
