// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's choices the game starts with, one name each: how the window
// starts, its scale, the two volumes and the pause on focus loss. The
// settings file holds them (program/settings.h), the command line may give
// any of them for one run (program/launch_options.h lays it over the file),
// and the SDL kit and the session take the result. Nothing of the game's
// rules depends on them.
#pragma once

#include "kit/kit.h"

constexpr int MOST_WINDOW_SCALE = 8;

// The largest scale (1 to MOST_WINDOW_SCALE) at which the game's window fits
// a desktop of this size; MOST_WINDOW_SCALE when the size is not known (0).
constexpr int LargestScaleThatFits(int desktopWidth, int desktopHeight) {
    if (desktopWidth <= 0 || desktopHeight <= 0) return MOST_WINDOW_SCALE;
    int scale = 1;
    while (scale < MOST_WINDOW_SCALE && SCREEN_WIDTH * (scale + 1) <= desktopWidth &&
           SCREEN_HEIGHT * (scale + 1) <= desktopHeight)
        ++scale;
    return scale;
}

// How the start-up question is answered: asked (the game's question box), or
// answered beforehand.
enum class WindowChoice { Ask, Window, FullScreen };

struct PlayerChoices {
    WindowChoice start = WindowChoice::Ask;
    int scale = 1;            // whole-number scale of the window in window mode (1 to MOST_WINDOW_SCALE)
    // The player's volumes (0 to 100 %) on top of every volume the game sets:
    // music is whatever the game plays looped, effects everything else.
    int musicVolume = 100;
    int effectsVolume = 100;
    bool focusPause = true;  // a running play pauses when the window loses the focus

    bool operator==(const PlayerChoices&) const = default;
};
