// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where turns are drawn to be kept: a software renderer of its own, drawing
// into a plain picture in memory. A capture there leaves the game's renderer
// drawing where it was (no change of target) and its pixels are read where
// they lie (no read-back). It turns with the very code the game's software
// renderer turns a draw with, from its own copy of the picture: the copy is
// made at the picture's first capture, by one read-back of the game's
// texture, and kept while captures use it.
//
// A copy is let go after UNSEEN_FRAMES frames without a capture. Captures
// come only with draws of the picture, which keep its texture alive at least
// as long: a copy never outlives the texture it was made from, so a texture
// made later at the same address never finds a stale copy.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "kit/sdl/pictures/draw_state.h"

class TurnScratch {
public:
    ~TurnScratch() { Clear(); }

    // Draws source of `from` (a texture of game) into the corner side x side
    // of the scratch picture: first the corner filled with `fill` (ARGB,
    // unblended), then the picture at `at`, turned by degrees about its
    // centre and mirrored by flip, with look and the sampling `from` is set
    // to. screen is game's render target (set again after a copy is made).
    // The pixels (ARGB rows, *pitch bytes apart), or null if it cannot.
    const uint32_t* Draw(SDL_Renderer* game, SDL_Texture* screen, SDL_Texture* from, const SDL_Rect& source,
                         const SDL_FRect& at, double degrees, SDL_RendererFlip flip, const TextureLook& look,
                         uint32_t fill, int side, int* pitch);
    // Called once a frame: copies unused for UNSEEN_FRAMES frames are let go.
    void EndFrame();
    // How many pictures are copied here.
    size_t Copies() const { return copies.size(); }
    // Lets everything go (before game's renderer goes).
    void Clear();

private:
    struct Copy {
        SDL_Texture* texture = nullptr;  // of our renderer
        int lastSeen = 0;
    };
    SDL_Texture* CopyOf(SDL_Renderer* game, SDL_Texture* screen, SDL_Texture* from);
    bool Grow(int side);
    void Release();

    SDL_Surface* surface = nullptr;  // what our renderer draws into, at least side x side
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<SDL_Texture*, Copy> copies;  // by the game's texture
    int framesShown = 0;
};
