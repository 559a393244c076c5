// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Short cuts of the software renderer that must not show. Pictures drawn the
// same way frame after frame (the season tree at 0.7, the sparks frozen after
// a play, a mirrored squirrel) are scaled or turned once and then copied:
// every such draw below is made in frames in a row (the first drawn the usual
// way, a later one makes the kept copy, the next uses it) over the same
// background, and the screens must be the same to the bit. Clear margins of
// pictures are left out of blended draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

class SdlKeptDrawsTest : public SdlKitTest {
protected:
    void Started() override {
        ASSERT_TRUE(WritePng("gameData/back.png", 640, 480, [](int x, int y) {
            return 0xFF000000u | static_cast<uint32_t>((x * 7 & 255) << 16 | (y * 3 & 255) << 8 | ((x ^ y) & 255));
        }));
        // A sprite with every kind of pixel: colours, opaque black, half-clear
        // black and colour, fully clear, and the green key.
        ASSERT_TRUE(WritePng("gameData/sprite.png", 40, 30, [](int x, int y) -> uint32_t {
            if (x < 3 || y < 2) return 0x00000000u;
            if (x == 10 || y == 20) return 0xFF000000u;
            if (x == 11) return 0x80000000u;
            if (x > 30 && y > 22) return 0xFF00FF00u;
            if (y == 5) return 0x60FF8020u;
            return 0xFF000000u | static_cast<uint32_t>((x * 6) << 16 | (y * 8) << 8 | 200);
        }));
        ASSERT_TRUE(WritePng("gameData/big.png", 300, 420, [](int x, int y) -> uint32_t {
            if ((x / 20 + y / 20) % 5 == 0) return 0xFF00FF00u;
            if (y > 400) return 0x70FFFFFFu;
            return 0xFF000000u | static_cast<uint32_t>((x & 255) << 16 | (y & 255) << 8 | 90);
        }));
        kit.SetTransparentColor(0, 255, 0);
        back = kit.LoadImage("gameData\\back.png");
        sprite = kit.LoadImage("gameData\\sprite.png");
        big = kit.LoadImage("gameData\\big.png");
        ASSERT_GT(back, 0);
        ASSERT_GT(sprite, 0);
        ASSERT_GT(big, 0);
    }
    std::vector<uint32_t> Frame(const std::function<void()>& draw) {
        kit.SetDrawBlend(BLEND_NONE, 255);
        kit.SetDrawBrightness(255, 255, 255);
        kit.SetDrawFilter(1);
        kit.DrawImage(0, 0, back, 0);
        draw();
        std::vector<uint32_t> screen = kit.ReadBackBuffer();
        kit.FlipScreen();
        return screen;
    }
    void ExpectSameInThreeFrames(const std::string& what, const std::function<void()>& draw) {
        std::vector<uint32_t> first = Frame(draw);
        std::vector<uint32_t> empty = Frame([] {});
        std::vector<uint32_t> second = Frame(draw);
        std::vector<uint32_t> third = Frame(draw);
        std::vector<uint32_t> fourth = Frame(draw);
        ASSERT_EQ(first.size(), static_cast<size_t>(SCREEN_WIDTH * SCREEN_HEIGHT)) << what;
        EXPECT_NE(first, empty) << what << ": the draw shows";
        for (const auto* later : {&second, &third, &fourth}) {
            size_t differ = 0;
            for (size_t i = 0; i < first.size(); ++i) differ += first[i] != (*later)[i];
            EXPECT_EQ(differ, 0u) << what;
        }
    }
    int back = 0, sprite = 0, big = 0;
};

TEST_F(SdlKeptDrawsTest, TurnedAndMirroredPicturesLookTheSameKept) {
    struct Case {
        const char* what;
        int blend, value, filter, brightness;
        float x, y;
        double scale, angle;
        int flipX, flipY;
    };
    const Case cases[] = {
        {"additive, turned", BLEND_ADD, 200, 1, 255, 100.0f, 100.0f, 1.0, 0.7, 0, 0},
        {"additive, small, fractional place", BLEND_ADD, 200, 1, 255, 200.6f, 50.3f, 0.45, 2.1, 0, 0},
        {"additive, tinted", BLEND_ADD, 200, 1, 120, 150.0f, 260.0f, 1.2, 1.9, 0, 0},
        {"additive, faint, mirrored, nearest", BLEND_ADD, 37, 0, 255, 420.5f, 180.2f, 0.9, 4.0, 1, 0},
        {"alpha, turned back", BLEND_ALPHA, 128, 1, 255, 300.0f, 200.0f, 1.3, -2.5, 0, 0},
        {"plain, turned, nearest", BLEND_NONE, 255, 0, 255, 320.4f, 240.9f, 1.0, 1.0, 0, 0},
        {"plain, mirrored", BLEND_NONE, 255, 1, 255, 50.0f, 400.0f, 1.0, 0.0, 1, 0},
        {"plain, upside down", BLEND_NONE, 255, 1, 255, 51.5f, 401.5f, 1.0, 0.0, 0, 1},
        {"tinted, turned, mirrored", BLEND_NONE, 255, 1, 120, 400.0f, 300.0f, 2.0, 3.14159, 1, 1},
        {"inverted, turned", BLEND_INVERT, 255, 1, 255, 500.0f, 100.0f, 1.0, 0.3, 0, 0},
        {"over the left edge", BLEND_ALPHA, 255, 1, 255, -4.7f, 120.0f, 1.1, 0.9, 0, 0},
        {"over the bottom right corner", BLEND_ADD, 255, 1, 255, 636.2f, 476.8f, 1.5, 5.5, 0, 0},
        {"a quarter turn", BLEND_NONE, 255, 1, 255, 120.0f, 330.0f, 1.0, M_PI / 2, 0, 0},
    };
    for (const Case& c : cases) {
        ExpectSameInThreeFrames(c.what, [&] {
            kit.SetDrawFilter(c.filter);
            kit.SetDrawBlend(c.blend, c.value);
            kit.SetDrawBrightness(c.brightness, c.brightness, 255);
            kit.DrawImageRotatedF(c.x, c.y, c.scale, c.angle, sprite, 1, c.flipX, c.flipY);
        });
    }
}

TEST_F(SdlKeptDrawsTest, ScaledPicturesLookTheSameKept) {
    struct Case {
        const char* what;
        int blend, value, filter;
        float x, y;
        double scale;
    };
    const Case cases[] = {
        {"the tree's draw: 0.7, running off the screen", BLEND_NONE, 255, 1, 400.0f, -244.0f + 300.0f, 0.7},
        {"inside the screen", BLEND_NONE, 255, 1, 320.0f, 240.0f, 0.9},
        {"fractional place, nearest", BLEND_NONE, 255, 0, 200.3f, 250.7f, 0.7},
        {"blown up, alpha", BLEND_ALPHA, 100, 1, 330.0f, 230.0f, 1.6},
        {"additive, off the top", BLEND_ADD, 255, 1, 300.0f, -100.0f, 0.8},
        {"inverted", BLEND_INVERT, 200, 1, 320.0f, 240.0f, 0.75},
    };
    for (const Case& c : cases) {
        ExpectSameInThreeFrames(c.what, [&] {
            kit.SetDrawFilter(c.filter);
            kit.SetDrawBlend(c.blend, c.value);
            kit.DrawImageRotatedF(c.x, c.y, c.scale, 0.0, big, 1, 0, 0);
        });
    }
    ExpectSameInThreeFrames("stretched", [&] { kit.DrawImageStretched(-20, 30, 500, 400, big, 1); });
}

// The play says ahead that it will draw the season tree at 0.7: its scaled
// copy is made at the end of a frame before the first draw, and that draw
// shows what the usual first draw shows. Unsmoothed draws are not made ahead.
TEST_F(SdlKeptDrawsTest, ScaledCopiesMadeAheadLookTheSame) {
    struct Case {
        const char* what;
        int blend, value, filter;
        double scale;
        size_t madeAhead;
    };
    const Case cases[] = {
        {"the tree's draw", BLEND_NONE, 255, 1, 0.7, 1},
        {"alpha, blown up", BLEND_ALPHA, 100, 1, 1.6, 1},
        {"additive", BLEND_ADD, 255, 1, 0.8, 1},
        {"nearest", BLEND_NONE, 255, 0, 0.7, 0},
    };
    for (const Case& c : cases) {
        const int usual = kit.LoadImage("gameData\\big.png");
        const int hinted = kit.LoadImage("gameData\\big.png");
        ASSERT_GT(hinted, usual);
        auto draw = [&](int handle) {
            kit.SetDrawFilter(c.filter);
            kit.SetDrawBlend(c.blend, c.value);
            kit.DrawImageRotatedF(400.0f, 56.0f, c.scale, 0.0, handle, 1, 0, 0);
        };
        const std::vector<uint32_t> expected = Frame([&] { draw(usual); });
        for (int frame = 0; frame < 400; ++frame) kit.FlipScreen();  // every copy let go
        ASSERT_EQ(kit.KeptScaledCopies(), 0u) << c.what;
        // The picture is decoded on the side, so its copy waits for a frame
        // after the pixels came: hinted frame after frame until it is made
        // (a busy machine may take long), at least four frames, and a second
        // where none is made.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(c.madeAhead ? 30 : 1);
        int frames = 0;
        do {
            kit.SetDrawFilter(c.filter);
            EXPECT_EQ(kit.PrefetchScaledImage(hinted, c.scale), 0);
            kit.FlipScreen();
            ++frames;
        } while ((frames < 4 || kit.KeptScaledCopies() < c.madeAhead || !c.madeAhead) &&
                 std::chrono::steady_clock::now() < until);
        EXPECT_EQ(kit.KeptScaledCopies(), c.madeAhead) << c.what;
        const std::vector<uint32_t> seen = Frame([&] { draw(hinted); });
        size_t differ = 0;
        for (size_t i = 0; i < seen.size(); ++i) differ += seen[i] != expected[i];
        EXPECT_EQ(differ, 0u) << c.what;
        EXPECT_EQ(kit.KeptScaledCopies(), c.madeAhead) << c.what << ": the draw used the copy made ahead";
    }
    EXPECT_EQ(kit.PrefetchScaledImage(9999, 0.7), -1);
}

// The copy made ahead comes from the picture's file: with the file gone
// after the picture was loaded, the copy is made on the game's thread and
// looks the same.
TEST_F(SdlKeptDrawsTest, AScaledCopyWhoseFileIsGoneIsMadeHere) {
    ASSERT_TRUE(WritePng("gameData/gone.png", 300, 420, [](int x, int y) -> uint32_t {
        return 0xFF000000u | static_cast<uint32_t>(x * 7 % 256) << 8 | static_cast<uint32_t>(y % 256);
    }));
    const int usual = kit.LoadImage("gameData\\gone.png");
    const int hinted = kit.LoadImage("gameData\\gone.png");
    ASSERT_GT(hinted, usual);
    std::remove("gameData/gone.png");
    auto draw = [&](int handle) {
        kit.SetDrawFilter(1);
        kit.DrawImageRotatedF(400.0f, 56.0f, 0.7, 0.0, handle, 1, 0, 0);
    };
    const std::vector<uint32_t> expected = Frame([&] { draw(usual); });
    for (int frame = 0; frame < 400; ++frame) kit.FlipScreen();
    ASSERT_EQ(kit.KeptScaledCopies(), 0u);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
        kit.SetDrawFilter(1);
        EXPECT_EQ(kit.PrefetchScaledImage(hinted, 0.7), 0);
        kit.FlipScreen();
    } while (kit.KeptScaledCopies() < 1 && std::chrono::steady_clock::now() < until);
    EXPECT_EQ(kit.KeptScaledCopies(), 1u);
    EXPECT_EQ(Frame([&] { draw(hinted); }), expected);
}

// The sparks of a burst: one turn drawn additively at several places in a
// frame, at two opacities and tinted, where the sums run past white too, two
// of them hanging off the screen's edges. The
// same draws of four loads of the picture (each its own turn, so each drawn
// the usual way) give the same screen to the bit.
TEST_F(SdlKeptDrawsTest, TheSparksOfABurstLookTheSameKept) {
    int loads[4] = {sprite, 0, 0, 0};
    for (int n = 1; n < 4; ++n) {
        loads[n] = kit.LoadImage("gameData\\sprite.png");
        ASSERT_GT(loads[n], 0);
    }
    const float places[8][2] = {{100.0f, 100.0f}, {110.5f, 104.2f}, {300.0f, 50.0f}, {500.3f, 420.8f},
                                {420.0f, 300.0f}, {425.0f, 303.0f}, {-12.0f, 470.0f}, {636.0f, -9.0f}};
    auto burst = [&](bool oneTurn) {
        return Frame([&] {
            for (int n = 0; n < 8; ++n) {
                kit.SetDrawBlend(BLEND_ADD, n % 2 ? 90 : 200);
                if (n >= 4) kit.SetDrawBrightness(255, 180, 60);
                kit.DrawImageRotatedF(places[n][0], places[n][1], 1.4, 0.35, oneTurn ? sprite : loads[n / 2], 1, 0, 0);
            }
        });
    };
    const std::vector<uint32_t> background = Frame([] {});
    const std::vector<uint32_t> expected = burst(false);
    size_t shows = 0;
    for (size_t i = 0; i < expected.size(); ++i) shows += expected[i] != background[i];
    EXPECT_GT(shows, 3000u);
    for (int frame = 0; frame < 3; ++frame) {
        const std::vector<uint32_t> seen = burst(true);
        size_t differ = 0;
        for (size_t i = 0; i < seen.size(); ++i) differ += seen[i] != expected[i];
        EXPECT_EQ(differ, 0u) << "frame " << frame;
    }
}

// A picture drawn at a new size or angle every frame never keeps a copy but
// still draws right; one drawn twice in a frame at two sizes too.
TEST_F(SdlKeptDrawsTest, ChangingDrawsStayRight) {
    std::vector<uint32_t> reference;
    for (int frame = 0; frame < 6; ++frame) {
        double angle = 0.2 * frame;
        std::vector<uint32_t> seen = Frame([&] {
            kit.DrawImageRotatedF(200.0f, 200.0f, 1.0, angle, sprite, 1, 0, 0);
            kit.DrawImageRotatedF(320.0f, 240.0f, 0.6 + 0.1 * (frame % 2), 0.0, big, 1, 0, 0);
            kit.DrawImageRotatedF(320.0f, 240.0f, 0.5, 0.0, big, 1, 0, 0);
        });
        if (frame == 2) reference = seen;
        if (frame == 4) {
            EXPECT_NE(seen, reference);
        }
    }
    // Back to frame 2's draws in three frames running: the same screen each time.
    for (int frame = 0; frame < 3; ++frame) {
        std::vector<uint32_t> seen = Frame([&] {
            kit.DrawImageRotatedF(200.0f, 200.0f, 1.0, 0.4, sprite, 1, 0, 0);
            kit.DrawImageRotatedF(320.0f, 240.0f, 0.6, 0.0, big, 1, 0, 0);
            kit.DrawImageRotatedF(320.0f, 240.0f, 0.5, 0.0, big, 1, 0, 0);
        });
        EXPECT_EQ(seen, reference) << "frame " << frame;
    }
}

// Under blending only the box of the pixels that show is drawn. Each draw must
// match the same draw of a twin whose corner pixels are all but clear (alpha
// 1, so its box is the whole picture), everywhere but at those pixels.
TEST_F(SdlKeptDrawsTest, ClearMarginsAreLeftOutWithoutShowing) {
    auto framed = [](int x, int y) -> uint32_t {
        if (x < 50 || x > 180 || y < 30 || y > 90) return 0x00000000u;
        if (x == 60) return 0xFF00FF00u;  // the key colour
        return static_cast<uint32_t>((x * 2 + y) & 255) << 24 | static_cast<uint32_t>(x << 16 | y << 8 | 99);
    };
    ASSERT_TRUE(WritePng("gameData/framed.png", 240, 120, framed));
    ASSERT_TRUE(WritePng("gameData/twin.png", 240, 120,
                         [&](int x, int y) { return (x + y) % 358 == 0 ? 0x01FFFFFFu : framed(x, y); }));
    int frames[2] = {0, 0};
    ASSERT_EQ(kit.LoadDividedImage("gameData\\framed.png", 2, 1, 2, 240, 60, frames), 0);
    int whole = kit.LoadImage("gameData\\framed.png");
    int twin = kit.LoadImage("gameData\\twin.png");
    int twinFrames[2] = {0, 0};
    ASSERT_EQ(kit.LoadDividedImage("gameData\\twin.png", 2, 1, 2, 240, 60, twinFrames), 0);
    struct Case {
        const char* what;
        int blend, value, brightness, x, y, part;
    };
    const Case cases[] = {
        {"alpha", BLEND_ALPHA, 160, 255, 100, 100, -1},
        {"plain", BLEND_NONE, 255, 255, 300, 50, -1},
        {"additive", BLEND_ADD, 255, 255, 10, 300, -1},
        {"inverted, tinted", BLEND_INVERT, 200, 140, 400, 200, -1},
        {"over the top left corner", BLEND_ALPHA, 255, 255, -70, -40, -1},
        {"lower frame of a divided picture", BLEND_ALPHA, 255, 255, 500, 400, 1},
        {"upper frame", BLEND_ALPHA, 255, 255, 20, 20, 0},
    };
    for (const Case& c : cases) {
        auto drawn = [&](int handle) {
            return Frame([&] {
                kit.SetDrawBlend(c.blend, c.value);
                kit.SetDrawBrightness(c.brightness, 255, c.brightness);
                kit.DrawImage(c.x, c.y, handle, 1);
            });
        };
        std::vector<uint32_t> trimmed = drawn(c.part < 0 ? whole : frames[c.part]);
        std::vector<uint32_t> full = drawn(c.part < 0 ? twin : twinFrames[c.part]);
        std::vector<uint32_t> background = Frame([] {});
        size_t shows = 0;
        for (size_t i = 0; i < trimmed.size(); ++i) shows += trimmed[i] != background[i];
        EXPECT_GT(shows, 2000u) << c.what << ": the draw shows";
        const int top = c.part == 1 ? 60 : 0;
        size_t differ = 0;
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                size_t i = static_cast<size_t>(y * SCREEN_WIDTH + x);
                bool corner = (x - c.x + y - c.y + top) % 358 == 0;
                if (!corner) differ += trimmed[i] != full[i];
            }
        EXPECT_EQ(differ, 0u) << c.what;
    }
}

// A zoom: a picture blown up far beyond the screen is drawn from the part
// that shows. Each screen pixel shows the picture's pixel under it (steep
// gradients, eight levels a picture pixel, within a few levels), and the
// clear squares show the background, where the whole blown-up picture puts them.
TEST_F(SdlKeptDrawsTest, AZoomFarBeyondTheScreenShowsTheRightPart) {
    ASSERT_TRUE(WritePng("gameData/zoom.png", 160, 120, [](int x, int y) -> uint32_t {
        if ((x / 16 + y / 16) % 4 == 0) return 0xFF00FF00u;
        return 0xFF000000u | static_cast<uint32_t>((x * 8 & 255) << 16 | (y * 8 & 255) << 8 | 90);
    }));
    const int zoom = kit.LoadImage("gameData\\zoom.png");
    ASSERT_GT(zoom, 0);
    const double scale = 7.0;
    const float centreX = 500.0f, centreY = 300.0f;  // runs off the screen on every side
    const std::vector<uint32_t> background = Frame([] {});
    const std::vector<uint32_t> screen = Frame([&] { kit.DrawImageRotatedF(centreX, centreY, scale, 0.0, zoom, 1, 0, 0); });
    ASSERT_EQ(screen.size(), background.size());
    const double left = centreX - 160 * scale / 2, top = centreY - 120 * scale / 2;
    // How far (in picture pixels) u lies from the nearest edge of a pattern step of `step`.
    auto clearOf = [](double u, int step) { return std::min(std::fmod(u, step), step - std::fmod(u, step)); };
    int pictureChecked = 0, clearChecked = 0, wrong = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const double u = (x + 0.5 - left) / scale, v = (y + 0.5 - top) / scale;
            if (u < 0 || v < 0 || u > 160 || v > 120 || clearOf(u, 16) < 1.0 || clearOf(v, 16) < 1.0) continue;
            const uint32_t shown = screen[static_cast<size_t>(y) * SCREEN_WIDTH + x];
            if ((static_cast<int>(u) / 16 + static_cast<int>(v) / 16) % 4 == 0) {
                ++clearChecked;
                wrong += shown != background[static_cast<size_t>(y) * SCREEN_WIDTH + x];
            } else if (clearOf(u, 32) >= 1.0 && clearOf(v, 32) >= 1.0) {
                ++pictureChecked;
                const double red = std::fmod((u - 0.5) * 8, 256), green = std::fmod((v - 0.5) * 8, 256);
                wrong += std::abs(static_cast<int>(shown >> 16 & 255) - red) > 4 ||
                         std::abs(static_cast<int>(shown >> 8 & 255) - green) > 4 || (shown & 255) != 90;
            }
        }
    }
    EXPECT_GT(pictureChecked, 10000);
    EXPECT_GT(clearChecked, 10000);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
