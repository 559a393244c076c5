// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A picture drawn again and again at one size (the season tree) is scaled
// once and then copied: SDL's software renderer would scale it into a
// scratch picture on every draw, the same pixels.
//
// The copy is the frame scaled exactly as SDL scales it for a draw: the whole
// source rectangle into a scratch picture of the destination's size, without
// blending or tint. It is made at the second draw in a row at the same size
// from the same texture with the same sampling, or ahead of the first when
// the game says the draw is coming (then on the decoder's thread, from the
// picture's file), and let go after UNSEEN_FRAMES frames without a draw (or
// a word that it is coming).
#pragma once
#include <SDL.h>

#include <vector>

#include "kit/sdl/pictures/picture_decoder.h"

class ScaledCopies {
public:
    explicit ScaledCopies(PictureDecoder& decoder) : decoder(decoder) {}
    ~ScaledCopies() { Clear(); }
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;
    // The kept copy of frame `handle` of `from` at width x height, or null
    // when it must be drawn the usual way. target is the render target to
    // return to after making a copy.
    SDL_Texture* Find(SDL_Renderer* renderer, SDL_Texture* target, int handle, SDL_Texture* from,
                      const SDL_Rect& source, int width, int height);
    // Whether the copy of frame `handle` of `from` at width x height with
    // that sampling is made or being made aside; if so it counts as seen
    // (and one made aside is taken into a texture when it is done).
    bool Keep(SDL_Renderer* renderer, int handle, SDL_Texture* from, int width, int height, SDL_ScaleMode mode);
    // The copy is being made aside by the decoder's job `job` (see
    // PictureStore::ScaleAhead), in place of any other of the frame.
    void Await(int handle, SDL_Texture* from, int width, int height, SDL_ScaleMode mode, int job);
    // Whether that copy was made aside and came to nothing: it is to be made here.
    bool FailedAside(int handle, SDL_Texture* from, int width, int height, SDL_ScaleMode mode);
    // Makes that copy now, sampling from with mode, in place of any other
    // of the frame; from's look is left as it was. Null if it cannot be made.
    SDL_Texture* Make(SDL_Renderer* renderer, SDL_Texture* target, int handle, SDL_Texture* from,
                      const SDL_Rect& source, int width, int height, SDL_ScaleMode mode);
    // How many copies are made and kept.
    size_t Count() const;
    // Called once a frame: copies unseen for a while are let go.
    void EndFrame();
    // Lets every copy go (before the renderer goes).
    void Clear();

private:
    struct Copy {
        SDL_Texture* texture = nullptr;  // the frame at width x height (null: not made yet)
        SDL_Texture* from = nullptr;     // the texture it is scaled from (plain or inverted)
        int width = 0, height = 0;
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        int lastSeen = 0;        // framesShown at the last draw
        int job = -1;            // the decoder's job making it aside
        bool failedAside = false;  // that job gave no pixels
    };
    void Release(Copy& copy);
    void TakeAside(SDL_Renderer* renderer, Copy& copy);
    void Renew(Copy& copy, SDL_Texture* from, int width, int height, SDL_ScaleMode mode);
    static bool Matches(const Copy& copy, SDL_Texture* from, int width, int height, SDL_ScaleMode mode);
    Copy& CopyOf(int handle);
    PictureDecoder& decoder;
    std::vector<Copy> copies;  // frame handle h is copies[h - 1]
    int framesShown = 0;
};
