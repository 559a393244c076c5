// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Textures for kept copies, made once and handed out again. A copy let go
// puts its texture back on the shelf, and the next copy of about its size
// takes it: a steady stream of new copies (the turns of a burst of sparks,
// which change size and angle every frame) makes no new textures. Sizes go
// up to the next power of two; a copy uses the corner of its texture it needs.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <vector>

class TextureShelf {
public:
    ~TextureShelf() { Clear(); }

    // A static ARGB texture of renderer at least width x height: one from
    // the shelf when one of that size is there, else a new one (null if it
    // cannot be made).
    SDL_Texture* Take(SDL_Renderer* renderer, int width, int height);
    // Puts a texture from Take back for another copy.
    void Give(SDL_Texture* texture);
    // How many textures wait on the shelf.
    size_t Waiting() const { return waiting.size(); }
    // Lets every texture on the shelf go (before the renderer goes).
    void Clear();

private:
    std::vector<SDL_Texture*> waiting;  // the oldest first
};
