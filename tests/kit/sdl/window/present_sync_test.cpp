// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether presents wait for the display's refresh: the choice from the
// renderer, the display's refresh rate and HAZELNOOK_VSYNC, and the software
// renderer the game runs on here, which never waits.
#include <gtest/gtest.h>

#include <cstdlib>

#include "kit/sdl/window/present_sync.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

TEST(PresentSyncTest, TheChoiceFromRendererRefreshRateAndSetting) {
    struct Case { bool gpu; int displayHz; const char* setting; int refresh; };
    const Case cases[] = {
        // A GPU, no setting: in step within 1 Hz of 60, as SDL reports it.
        {true, 60, nullptr, 60},
        {true, 59, nullptr, 59},  // 59.94 Hz reads as 59
        {true, 61, nullptr, 61},
        {true, 58, nullptr, 0},
        {true, 62, nullptr, 0},
        {true, 50, nullptr, 0},
        {true, 75, nullptr, 0},
        {true, 120, nullptr, 0},
        {true, 144, nullptr, 0},
        {true, 30, nullptr, 0},
        {true, 0, nullptr, 0},  // unknown
        {true, -1, nullptr, 0},
        // Values other than 1 and 0 leave it to the display.
        {true, 60, "", 60},
        {true, 75, "", 0},
        {true, 75, "yes", 0},
        {true, 60, "10", 60},
        // Forced on: at any rate; at an unknown one taken as 60.
        {true, 75, "1", 75},
        {true, 144, "1", 144},
        {true, 50, "1", 50},
        {true, 0, "1", 60},
        {true, 60, "1", 60},
        // Forced off.
        {true, 60, "0", 0},
        {true, 59, "0", 0},
        {true, 75, "0", 0},
        // The software renderer never waits, whatever is asked.
        {false, 60, nullptr, 0},
        {false, 59, nullptr, 0},
        {false, 60, "1", 0},
        {false, 75, "1", 0},
        {false, 0, "0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoosePresentRefresh(c.gpu, c.displayHz, c.setting), c.refresh)
            << (c.gpu ? "GPU, " : "software, ") << c.displayHz << " Hz, setting " << (c.setting ? c.setting : "unset");
}

// The path that runs here (no GPU): forcing vsync on changes nothing, and a
// flip without waiting shows the frame as FlipScreen does.
class SdlPresentSyncTest : public SdlKitFixture<> {
protected:
    void BeforeStart() override { setenv("HAZELNOOK_VSYNC", "1", 1); }
    void TearDown() override {
        unsetenv("HAZELNOOK_VSYNC");
        SdlKitFixture<>::TearDown();
    }
};

TEST_F(SdlPresentSyncTest, TheSoftwareRendererNeverWaitsEvenWhenAskedTo) {
    EXPECT_EQ(kit.RendererName(), "software");
    EXPECT_EQ(kit.GetPresentRefreshRate(), 0);
    kit.DrawRect(0, 0, 640, 480, MakeColor(10, 20, 30), 1);
    EXPECT_EQ(kit.FlipScreenWithoutWait(), 0);
    std::vector<uint32_t> pixels = kit.ReadBackBuffer();
    ASSERT_EQ(pixels.size(), 640u * 480u);
    EXPECT_EQ(pixels[0], 0x0A141Eu);  // the back buffer keeps the frame, as after FlipScreen
    EXPECT_EQ(kit.FlipScreen(), 0);
}

}  // namespace
