// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Large pictures (640 x 480 and up) stay compressed until first drawn or
// asked for ahead, and are let go after a while unseen: none of that may
// show. Their size is known at once, the colour key is the one set when they
// were loaded, they look the same after being let go and drawn again, inverted
// too, asked for ahead or not, and a cut-off file fails at load like any
// broken picture.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

class SdlLargePicturesTest : public SdlKitTest {
protected:
    void Started() override { kit.SetDrawFilter(0); }
    std::vector<uint32_t> DrawnAlone(int handle, int blendMode) {
        kit.ClearScreen();
        kit.DrawRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0x404040, 1);
        kit.SetDrawBlend(blendMode, 255);
        kit.DrawImage(-3, 2, handle, 1);
        kit.SetDrawBlend(BLEND_NONE, 255);
        return kit.ReadBackBuffer();
    }
};

// A 700 x 500 picture: a gradient, with a pure-green block (transparent under
// the key set at load) and a half-transparent band.
uint32_t Pattern(int x, int y) {
    if (x > 100 && x < 200 && y > 50 && y < 150) return 0xFF00FF00;
    if (y > 300 && y < 320) return 0x80FF0000;
    return 0xFF000000u | static_cast<uint32_t>((x & 255) << 16 | (y & 255) << 8 | ((x + y) & 255));
}

TEST_F(SdlLargePicturesTest, DeferredPicturesLookTheSameBeforeAndAfterBeingLetGo) {
    ASSERT_TRUE(WritePng("gameData/image/big.png", 700, 500, Pattern));
    ASSERT_TRUE(WritePng("gameData/image/small.png", 64, 64, Pattern));
    kit.SetTransparentColor(0, 255, 0);
    int big = kit.LoadImage("gameData\\image/big.png");
    int frames[2] = {0, 0};
    ASSERT_EQ(kit.LoadDividedImage("gameData\\image/big.png", 2, 1, 2, 700, 250, frames), 0);
    kit.SetTransparentColor(255, 0, 255);  // later changes of the key do not reach pictures loaded before
    ASSERT_GT(big, 0);
    int width = 0, height = 0;
    EXPECT_EQ(kit.GetImageSize(big, &width, &height), 0);
    EXPECT_EQ(width * 1000 + height, 700 * 1000 + 500);
    EXPECT_EQ(kit.GetImageSize(frames[1], &width, &height), 0);
    EXPECT_EQ(width * 1000 + height, 700 * 1000 + 250);

    std::vector<uint32_t> first = DrawnAlone(big, BLEND_NONE);
    std::vector<uint32_t> inverted = DrawnAlone(big, BLEND_INVERT);
    ASSERT_EQ(first.size(), static_cast<size_t>(SCREEN_WIDTH * SCREEN_HEIGHT));
    EXPECT_EQ(first[static_cast<size_t>(100 * SCREEN_WIDTH + 150)], 0x404040u) << "the key block shows what is below";
    EXPECT_EQ(first[static_cast<size_t>(10 * SCREEN_WIDTH + 10)], (13u << 16) | (8u << 8) | 21u);
    EXPECT_NE(inverted, first);
    // Long unseen: let go; then drawn again, from the file kept in memory.
    for (int frame = 0; frame < 400; ++frame) kit.FlipScreen();
    EXPECT_EQ(DrawnAlone(big, BLEND_NONE), first);
    EXPECT_EQ(DrawnAlone(big, BLEND_INVERT), inverted);

    kit.ClearScreen();
    kit.DrawImage(0, 0, frames[1], 1);  // the lower half, cut from the deferred picture
    std::vector<uint32_t> half = kit.ReadBackBuffer();
    EXPECT_EQ(half[static_cast<size_t>(0 * SCREEN_WIDTH + 7)], (7u << 16) | (250u << 8) | 1u);
}

// Pictures asked for ahead are decoded on the decoder's thread and made into
// textures at the end of a frame: the same pixels as a picture decoded at its
// first draw, plain and inverted, whether the draw comes before the decoder is
// done, after, or after the picture was asked for and then let go unseen.
TEST_F(SdlLargePicturesTest, PicturesAskedForAheadLookTheSame) {
    ASSERT_TRUE(WritePng("gameData/image/big.png", 700, 500, Pattern));
    kit.SetTransparentColor(0, 255, 0);
    const int plain = kit.LoadImage("gameData\\image/big.png");
    ASSERT_GT(plain, 0);
    const std::vector<uint32_t> expected = DrawnAlone(plain, BLEND_NONE);
    const std::vector<uint32_t> expectedInverted = DrawnAlone(plain, BLEND_INVERT);
    ASSERT_NE(expected, expectedInverted);

    struct Case {
        const char* what;
        int framesBetween;  // frames shown between the hint and the draw
    };
    for (const Case& c : {Case{"drawn at once", 0}, Case{"drawn a few frames later", 30},
                          Case{"asked for, let go unseen, drawn", 400}}) {
        const int handle = kit.LoadImage("gameData\\image/big.png");
        ASSERT_GT(handle, 0);
        EXPECT_EQ(kit.PrefetchImage(handle, BLEND_NONE), 0);
        EXPECT_EQ(kit.PrefetchImage(handle, BLEND_INVERT), 0);
        for (int frame = 0; frame < c.framesBetween; ++frame) {
            if (frame < 20) std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the decoder's time
            kit.FlipScreen();
        }
        EXPECT_EQ(DrawnAlone(handle, BLEND_NONE), expected) << c.what;
        EXPECT_EQ(DrawnAlone(handle, BLEND_INVERT), expectedInverted) << c.what;
    }
    EXPECT_EQ(kit.PrefetchImage(9999, BLEND_NONE), -1);
}

TEST_F(SdlLargePicturesTest, CutOffLargePictureFailsAtLoad) {
    ASSERT_TRUE(WritePng("gameData/image/big.png", 700, 500, Pattern));
    std::string bytes = ReadText("gameData/image/big.png");
    WriteText("gameData/image/cut.png", bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(kit.LoadImage("gameData\\image/cut.png"), -1);
    EXPECT_GT(kit.LoadImage("gameData\\image/big.png"), 0);
}

// Opaque pictures may be copied instead of blended where that cannot show:
// each draw must match the same draw of a twin whose only change is one
// pixel at 254 alpha (which always takes the blending path).
TEST_F(SdlLargePicturesTest, OpaquePicturesLookTheSameCopiedOrBlended) {
    auto solid = [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>((x * 3) << 16 | (y * 5) << 8 | 77); };
    ASSERT_TRUE(WritePng("gameData/image/opaque.png", 80, 50, solid));
    ASSERT_TRUE(WritePng("gameData/image/twin.png", 80, 50, [&](int x, int y) {
        return x == 79 && y == 49 ? (solid(x, y) & 0x00FFFFFF) | 0xFE000000u : solid(x, y);
    }));
    int opaque = kit.LoadImage("gameData\\image/opaque.png");
    int twin = kit.LoadImage("gameData\\image/twin.png");
    ASSERT_GT(twin, opaque);
    struct Case {
        const char* what;
        int blend, value, brightness, filter;
        std::function<void(SdlKit&, int)> draw;
    };
    const Case cases[] = {
        {"plain", BLEND_NONE, 255, 255, 1, [](SdlKit& k, int h) { k.DrawImage(10, 20, h, 1); }},
        {"alpha 255", BLEND_ALPHA, 255, 255, 1, [](SdlKit& k, int h) { k.DrawImage(10, 20, h, 1); }},
        {"alpha 300", BLEND_ALPHA, 300, 255, 1, [](SdlKit& k, int h) { k.DrawImage(-5, 20, h, 1); }},
        {"alpha 128", BLEND_ALPHA, 128, 255, 1, [](SdlKit& k, int h) { k.DrawImage(10, 20, h, 1); }},
        {"additive", BLEND_ADD, 255, 255, 1, [](SdlKit& k, int h) { k.DrawImage(10, 20, h, 1); }},
        {"inverted", BLEND_INVERT, 255, 255, 1, [](SdlKit& k, int h) { k.DrawImage(10, 20, h, 1); }},
        {"tinted", BLEND_NONE, 255, 128, 1, [](SdlKit& k, int h) { k.DrawImage(10, 20, h, 1); }},
        {"stretched, linear", BLEND_NONE, 255, 255, 1,
         [](SdlKit& k, int h) { k.DrawImageStretched(10, 20, 130, 95, h, 1); }},
        {"stretched, nearest", BLEND_NONE, 255, 255, 0,
         [](SdlKit& k, int h) { k.DrawImageStretched(10, 20, 130, 95, h, 1); }},
        {"half-pixel place", BLEND_NONE, 255, 255, 1,
         [](SdlKit& k, int h) { k.DrawImageRotatedF(50.5f, 45.25f, 1.0, 0.0, h, 1, 0, 0); }},
        {"turned", BLEND_NONE, 255, 255, 1, [](SdlKit& k, int h) { k.DrawImageRotated(60, 60, 1.0, 0.3, h, 1, 0, 0); }},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> shots[2];
        for (int which = 0; which < 2; ++which) {
            kit.ClearScreen();
            kit.SetDrawFilter(0);
            kit.SetDrawBlend(BLEND_NONE, 255);
            kit.DrawRect(0, 0, 200, 200, 0x3070A0, 1);
            kit.SetDrawFilter(c.filter);
            kit.SetDrawBrightness(c.brightness, c.brightness, c.brightness);
            kit.SetDrawBlend(c.blend, c.value);
            c.draw(kit, which == 0 ? opaque : twin);
            kit.SetDrawBlend(BLEND_NONE, 255);
            kit.SetDrawBrightness(255, 255, 255);
            shots[which] = kit.ReadBackBuffer();
            ASSERT_EQ(shots[which].size(), static_cast<size_t>(SCREEN_WIDTH * SCREEN_HEIGHT));
        }
        // The twin's one different pixel lands somewhere near the lower right of the
        // draw: compare everything outside a small square around each candidate.
        int differing = 0;
        for (size_t i = 0; i < shots[0].size(); ++i) differing += shots[0][i] != shots[1][i];
        EXPECT_LE(differing, 4) << c.what;
        EXPECT_NE(shots[0][static_cast<size_t>(30 * SCREEN_WIDTH + 30)], 0x3070A0u) << c.what << ": nothing drawn";
    }
}

}  // namespace
