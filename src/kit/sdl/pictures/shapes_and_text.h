// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangles and text on the screen under the draw state; text in the kit's
// lettering (lettering.h).
#pragma once
#include <SDL.h>

#include <string>

#include "kit/sdl/pictures/draw_state.h"
#include "kit/sdl/pictures/lettering.h"

class ShapesAndText {
public:
    explicit ShapesAndText(const DrawState& state) : state(state) {}
    ~ShapesAndText() { Clear(); }
    ShapesAndText(const ShapesAndText&) = delete;
    ShapesAndText& operator=(const ShapesAndText&) = delete;

    // Opens the lettering for renderer.
    void Open(SDL_Renderer* renderer);
    // Lets the lettering go (before the renderer goes).
    void Clear();

    int DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled);
    int DrawText(int x, int y, unsigned color, const std::string& text);

private:
    const DrawState& state;
    SDL_Renderer* renderer = nullptr;
    Lettering lettering;
};
