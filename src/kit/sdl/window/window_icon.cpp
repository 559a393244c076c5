// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/sdl/window/window_icon.h"

#include <cstdio>
#include <vector>

#include "kit/sdl/pictures/png_pixels.h"

bool SetWindowIcon(SDL_Window* window) {
    const std::vector<unsigned char> png(WINDOW_ICON_PNG, WINDOW_ICON_PNG + WINDOW_ICON_PNG_BYTES);
    SDL_Surface* icon = ReadPngAsArgb(png);
    if (!icon) {
        std::fprintf(stderr, "hazelnook: the window's icon does not decode: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL makes its own copy of the icon, so the decoded surface is freed here; when decoding
    // fails there is no surface and the window is left as it was.
    SDL_FreeSurface(icon);
    return true;
}
