// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a frame of a loaded picture onto the screen under the draw state:
// placed, scaled, turned and mirrored. On SDL's software renderer, draws
// repeated frame after frame use kept scaled and turned copies (see
// scaled_copies.h and turned_sprites.h); every draw shows the same pixels
// either way.
#pragma once
#include <SDL.h>

#include <vector>

#include "kit/sdl/pictures/draw_state.h"
#include "kit/sdl/pictures/picture_store.h"
#include "kit/sdl/pictures/scaled_copies.h"
#include "kit/sdl/pictures/turned_sprites.h"

class PictureDrawer {
public:
    PictureDrawer(PictureStore& pictures, const DrawState& state) : pictures(pictures), state(state) {}

    // Draws go to screen through renderer; keepCopies: repeated scaled and
    // turned draws are kept (the software renderer's own scratch pictures);
    // screenPixels: the screen's pixels when the kit may add onto them
    // itself (see Presenter::ScreenPixels), else null.
    void Open(SDL_Renderer* renderer, SDL_Texture* screen, bool keepCopies, SDL_Surface* screenPixels = nullptr);
    // Lets every kept copy go (before the renderer goes).
    void Clear();
    // Called once a frame, after it is shown.
    void EndFrame();

    // Draws frame `handle` into destination, turned clockwise by degrees about
    // its centre; transparent: its clear pixels let the screen through. -1
    // for an unknown handle.
    int Draw(int handle, int transparent, const SDL_FRect& destination, double degrees, SDL_RendererFlip flip);
    // Frame `handle` will soon be drawn unturned at width x height under the
    // draw filter set now: its kept scaled copy may be made at the end of a
    // frame instead of in the frame that draws it.
    void ExpectScaled(int handle, int width, int height);
    size_t KeptScaledCopies() const { return scaledCopies.Count(); }

private:
    SDL_Texture* Prepare(const PictureStore::Frame& frame, int transparent);
    bool KeepsScale(const PictureStore::Frame& frame, int width, int height) const;
    void MakeExpectedScale();
    bool DrawKeptScale(int handle, const PictureStore::Frame& frame, SDL_Texture* texture,
                       const SDL_FRect& destination);
    bool DrawKeptTurn(int handle, const PictureStore::Frame& frame, SDL_Texture* texture,
                      const SDL_FRect& destination, double degrees, SDL_RendererFlip flip);
    void DrawUnturned(const PictureStore::Frame& frame, SDL_Texture* texture, const SDL_FRect& destination);
    bool DrawVisiblePart(const PictureStore::Frame& frame, SDL_Texture* texture, const SDL_FRect& destination);

    PictureStore& pictures;
    const DrawState& state;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;
    bool keepCopies = false;
    SDL_Surface* screenPixels = nullptr;
    ScaledCopies scaledCopies{pictures.Decoder()};
    struct ExpectedScale {
        int handle, width, height;
        SDL_ScaleMode mode;
    };
    std::vector<ExpectedScale> expectedScales;  // asked for in this frame
    TurnedSprites turnedSprites;
};
