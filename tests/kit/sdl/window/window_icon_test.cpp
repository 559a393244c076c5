// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window the kit opens (the game's and the setup program's) carries the
// game's icon, as the desktop reads it: the _NET_WM_ICON property of the X
// window, read back with xprop. Needs an X display (xvfb-run gives one).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/sdl/pictures/png_pixels.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/window/window_icon.h"
#include "support/scratch_folder.h"

namespace {

// What a shell command writes on its standard output.
std::string OutputOf(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

TEST(WindowIcon, TheBuiltInIconIsARoundBadgeOfItsSize) {
    const std::vector<unsigned char> png(WINDOW_ICON_PNG, WINDOW_ICON_PNG + WINDOW_ICON_PNG_BYTES);
    SDL_Surface* icon = ReadPngAsArgb(png);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, WINDOW_ICON_SIZE);
    EXPECT_EQ(icon->h, WINDOW_ICON_SIZE);
    auto alpha = [icon](int x, int y) {
        const auto* row = static_cast<const unsigned char*>(icon->pixels) + y * icon->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
    };
    int opaque = 0;
    for (int y = 0; y < icon->h; ++y)
        for (int x = 0; x < icon->w; ++x) opaque += alpha(x, y) == 255;
    // A disc across nearly the whole square: about pi/4 of it, the corners clear.
    EXPECT_GT(opaque, icon->w * icon->h * 6 / 10);
    EXPECT_LT(opaque, icon->w * icon->h * 85 / 100);
    EXPECT_EQ(alpha(0, 0), 0u);
    EXPECT_EQ(alpha(icon->w / 2, icon->h / 2), 255u);
    SDL_FreeSurface(icon);
}

TEST(WindowIcon, TheDesktopSeesTheGamesIconOnItsWindow) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display: run through xvfb-run or ./hazelnook.sh test";
    ASSERT_EQ(std::system("xprop -version >/dev/null 2>&1"), 0) << "xprop is missing (Debian package x11-utils)";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ScratchFolder folder;
    const std::string caption = "Hazelnook icon test " + std::to_string(getpid());
    SdlKit kit;
    kit.ChangeWindowMode(1);
    kit.SetWindowCaption(caption.c_str());
    ASSERT_EQ(kit.KitInit(), 0);
    kit.ProcessMessages();
    const std::string icon = OutputOf("xprop -name '" + caption + "' _NET_WM_ICON 2>&1");
    kit.KitEnd();
    const std::string size = std::to_string(WINDOW_ICON_SIZE);
    EXPECT_NE(icon.find("_NET_WM_ICON(CARDINAL) ="), std::string::npos) << icon;
    EXPECT_NE(icon.find("Icon (" + size + " x " + size + ")"), std::string::npos) << icon;
    EXPECT_EQ(icon.find("not found"), std::string::npos) << icon;
}

}  // namespace
