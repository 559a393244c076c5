// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Turned and mirrored pictures drawn again at the same size and angle (the
// sparks and fragments frozen on the screen after a play, a squirrel facing
// left, the sparks of one burst, which share size and turn, the nut fragments,
// whose angle follows their age, so each new fragment takes the angles the
// ones before it took) are turned once and then copied. A turn is kept until
// it goes UNSEEN_FRAMES frames without a draw.
//
// SDL's software renderer turns a picture into a scratch picture on every
// draw and blends that onto the screen. Here the scratch picture of a draw
// seen again is kept: it is captured by drawing the same turn (same size,
// angle, mirroring and sampling, at a whole-pixel spot) into a cleared
// picture without blending, which leaves exactly the turned pixels, cut to the
// box of the pixels that are not fully clear. Copying that box with the draw's
// own blending and tint gives the pixels the turned draw gives; only blending
// that leaves the screen alone where the picture is clear (alpha and additive)
// may use it. The capture is drawn by a software renderer of its own
// (turn_scratch.h) and kept in a texture from a shelf (texture_shelf.h): a
// frame that captures turns neither switches the game renderer's target, nor
// reads it back, nor makes a texture once the shelf has room of each size.
//
// An additive draw adds to the screen what it would add to black, whatever is
// under it. Its turn is captured already added, opacity and tint included,
// onto opaque black: the copy then adds those pixels as they are, with no
// opacity or tint of its own, which skips the blender's per-pixel multiplies,
// a good part of an additive copy's cost. Such a capture belongs to its
// opacity and tint, so they are part of what names it.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kit/sdl/pictures/draw_state.h"
#include "kit/sdl/pictures/texture_shelf.h"
#include "kit/sdl/pictures/turn_scratch.h"

class TurnedSprites {
public:
    // The kept turn of this draw, or null when it must be drawn the usual way
    // (first sight, or it could not be captured). look is how the draw mixes
    // with the screen (alpha or additive blending). target is the render
    // target to return to after a capture. On success *place gets where the
    // returned box goes on the screen for a draw at destination, and the
    // returned texture is set to be copied there; an additive turn's pixels
    // (place's size, rows place->w apart) go to *added, if asked for (else
    // null), to be added by hand (added_pixels.h).
    SDL_Texture* Find(SDL_Renderer* renderer, SDL_Texture* target, int image, SDL_Texture* from,
                      const SDL_Rect& source, const SDL_FRect& destination, double degrees, SDL_RendererFlip flip,
                      const TextureLook& look, SDL_Rect* box, SDL_Rect* place, const uint32_t** added = nullptr);
    // Called once a frame: turns not drawn for UNSEEN_FRAMES frames are let go.
    void EndFrame();
    // How many turns are captured and kept.
    size_t Count() const;
    // How many pictures the captures have their own copy of.
    size_t CopiedPictures() const { return scratch.Copies(); }
    // How many textures the kept turns are in.
    size_t TexturePages() const { return shelf.Pages(); }
    // Lets every kept turn go (before the renderer goes).
    void Clear();

private:
    struct Key {
        int image;
        SDL_Texture* from;
        float width, height;
        double degrees;
        int flip;
        int mode;
        long long added;  // an additive draw's opacity and tint (-1: alpha blending)
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Turned {
        TextureShelf::Spot spot;         // no texture until captured
        SDL_Rect box{};                  // the part of the capture that is not fully clear (in the spot's corner)
        int originX = 0, originY = 0;    // where the capture draw was placed
        int lastSeen = 0;                // framesShown at the last draw
        bool failed = false;             // capture failed: draw the usual way
        std::vector<uint32_t> added;     // an additive turn's box, row by row
    };
    bool Capture(SDL_Renderer* renderer, SDL_Texture* target, const Key& key, const SDL_Rect& source,
                 const TextureLook& look, Turned& turned);
    std::unordered_map<Key, Turned, KeyHash> turns;
    TurnScratch scratch;  // where turns are captured
    TextureShelf shelf;   // the kept turns' textures
    int framesShown = 0;
};
