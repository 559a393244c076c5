// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Room in textures for kept copies, made once and handed out again. A page is
// one texture cut into square spots of one size (a power of two); a copy takes
// a spot of the smallest size it fits in and uses its corner, and a copy let
// go leaves its spot for the next. A steady stream of new copies (the turns
// of a burst of sparks, which change size and angle every frame) makes a new
// texture only when every spot of its size is taken.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <vector>

class TextureShelf {
public:
    // Where a copy goes: the corner of a spot of texture at (x, y).
    struct Spot {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0;
    };

    ~TextureShelf() { Clear(); }

    // A free spot of an ARGB texture of renderer with room for width x height:
    // the one let go last, or one on a new page (no texture if it cannot be made).
    Spot Take(SDL_Renderer* renderer, int width, int height);
    // Lets a spot from Take go for another copy.
    void Give(const Spot& spot);
    // How many textures (pages) are made.
    size_t Pages() const { return pages.size(); }
    // Lets every page go (before the renderer goes).
    void Clear();

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int side = 0;           // of its spots
        int across = 0;         // spots in a row
        std::vector<int> free;  // spots not taken (row by row), the one let go last at the back
    };
    std::vector<Page> pages;
};
