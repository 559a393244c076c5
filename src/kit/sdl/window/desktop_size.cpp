// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/window/desktop_size.h"

#include <SDL.h>

#include "kit/sdl/sdl_kit.h"

bool DesktopSize(int display, int& width, int& height) {
    // Video is started for the question and stopped again (SDL counts the
    // starts, so a kit that has it running keeps it).
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_DisplayMode mode;
    bool known = SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.w > 0 && mode.h > 0;
    if (known) {
        width = mode.w;
        height = mode.h;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return known;
}

int SdlKit::GetDesktopSize(int* width, int* height) {
    int display = window.Window() != nullptr ? SDL_GetWindowDisplayIndex(window.Window()) : 0;
    return DesktopSize(display < 0 ? 0 : display, *width, *height) ? 0 : -1;
}
