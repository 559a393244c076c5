// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loading reads sizes; pixels come later (small pictures from a second thread,
// large ones and music tracks at their first use). Whatever the timing, a
// picture drawn at once after loading is whole, the kit can end with the
// second thread still busy, and a file that goes bad or away before its first
// use only leaves that picture or track out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

class SdlPictureLoadingTest : public SdlKitTest {
protected:
    void Started() override { kit.SetDrawFilter(0); }
    uint32_t PixelAt(int x, int y) { return kit.ReadBackBuffer()[static_cast<size_t>(y * SCREEN_WIDTH + x)]; }
};

uint32_t Shade(int n) { return static_cast<uint32_t>((n * 4) << 16 | (255 - n * 3) << 8 | 77); }

const int COUNT = 60;

void WriteShades() {
    for (int n = 0; n < COUNT; ++n)
        WritePng("gameData/shade" + std::to_string(n) + ".png", 48, 40,
                 [n](int, int) { return 0xFF000000u | Shade(n); });
}

TEST_F(SdlPictureLoadingTest, PicturesDrawnRightAfterLoadingAreWhole) {
    WriteShades();
    int handles[COUNT];
    for (int n = 0; n < COUNT; ++n) handles[n] = kit.LoadImage(("gameData\\shade" + std::to_string(n) + ".png").c_str());
    // Drawn last first: the second thread is still at the first ones.
    for (int n = COUNT - 1; n >= 0; --n) {
        ASSERT_GT(handles[n], 0);
        int width = 0, height = 0;
        EXPECT_EQ(kit.GetImageSize(handles[n], &width, &height), 0);
        EXPECT_EQ(width * 1000 + height, 48 * 1000 + 40);
        kit.DrawImage(100, 100, handles[n], 1);
        EXPECT_EQ(PixelAt(147, 139), Shade(n)) << n;
        EXPECT_EQ(PixelAt(148, 139), 0u) << n;
    }
}

TEST_F(SdlPictureLoadingTest, TheKitEndsWhilePicturesAreStillBeingDecoded) {
    WriteShades();
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < COUNT; ++n) EXPECT_GT(kit.LoadImage(("gameData\\shade" + std::to_string(n) + ".png").c_str()), 0);
        kit.KitEnd();
        ASSERT_EQ(kit.KitInit(), 0);
    }
    int handle = kit.LoadImage("gameData\\shade7.png");
    kit.DrawImage(0, 0, handle, 1);
    EXPECT_EQ(PixelAt(5, 5), Shade(7));
}

// A PNG whose header and end are right but whose pixel data are noise loads
// (only its size was read) and draws nothing; so does a large picture whose
// file is gone by its first draw. Pictures beside them are not affected.
TEST_F(SdlPictureLoadingTest, PicturesThatGoBadBeforeTheirFirstDrawDrawNothing) {
    auto grey = [](int, int) { return 0xFF808080u; };
    ASSERT_TRUE(WritePng("gameData/small.png", 40, 40, grey));
    ASSERT_TRUE(WritePng("gameData/large.png", 640, 480, grey));
    ASSERT_TRUE(WritePng("gameData/other.png", 40, 40, [](int, int) { return 0xFF2040C0u; }));
    std::string bytes = ReadText("gameData/small.png");
    for (size_t i = 41; i + 12 < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131);
    WriteText("gameData/noise.png", bytes);

    int noise = kit.LoadImage("gameData\\noise.png");
    int large = kit.LoadImage("gameData\\large.png");
    int other = kit.LoadImage("gameData\\other.png");
    ASSERT_GT(noise, 0);
    ASSERT_GT(large, 0);
    ASSERT_GT(other, 0);
    std::filesystem::remove("gameData/large.png");
    kit.DrawImage(0, 0, noise, 1);
    kit.DrawImage(0, 0, large, 1);
    kit.DrawImage(0, 0, noise, 1);
    kit.DrawImage(100, 0, other, 1);
    EXPECT_EQ(PixelAt(10, 10), 0u);
    EXPECT_EQ(PixelAt(300, 300), 0u);
    EXPECT_EQ(PixelAt(110, 10), 0x2040C0u);
}

}  // namespace
