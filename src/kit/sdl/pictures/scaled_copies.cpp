// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/scaled_copies.h"

#include <algorithm>

#include "kit/sdl/pictures/draw_state.h"
#include "kit/sdl/pictures/picture_store.h"

// Keeps one scaled texture per frame handle, so a picture drawn repeatedly at one size is scaled
// once. A draw whose texture, size or sampling differs from the slot's only notes them through
// Renew; the next matching draw gets the kept texture, one finished by the decoder, or one made on
// the spot by Make. Keep and Await let a copy be prepared before it is drawn. A slot holds a
// texture or a decoder job, not both, and EndFrame empties slots not seen for UNSEEN_FRAMES
// frames.
SDL_Texture* ScaledCopies::Find(SDL_Renderer* renderer, SDL_Texture* target, int handle, SDL_Texture* from,
                                const SDL_Rect& source, int width, int height) {
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(from, &mode);
    Copy& copy = CopyOf(handle);
    if (!Matches(copy, from, width, height, mode)) {
        Renew(copy, from, width, height, mode);
        return nullptr;
    }
    copy.lastSeen = framesShown;
    if (copy.job >= 0 && decoder.Done(copy.job)) TakeAside(renderer, copy);
    if (copy.texture) return copy.texture;
    return Make(renderer, target, handle, from, source, width, height, mode);  // a copy still made aside is given up
}

// Unlike in Find, a mismatch here leaves the slot as it is. A slot that only notes a draw, or
// whose job failed, also gives false and is not marked as seen, so asking does not keep it alive.
bool ScaledCopies::Keep(SDL_Renderer* renderer, int handle, SDL_Texture* from, int width, int height,
                        SDL_ScaleMode mode) {
    Copy& copy = CopyOf(handle);
    if (!Matches(copy, from, width, height, mode)) return false;
    if (copy.job >= 0 && decoder.Done(copy.job)) TakeAside(renderer, copy);
    if (!copy.texture && copy.job < 0) return false;
    copy.lastSeen = framesShown;
    return true;
}

void ScaledCopies::Await(int handle, SDL_Texture* from, int width, int height, SDL_ScaleMode mode, int job) {
    Copy& copy = CopyOf(handle);
    Renew(copy, from, width, height, mode);
    // Set after Renew, which drops any earlier job and resets the number to -1.
    copy.job = job;
}

bool ScaledCopies::FailedAside(int handle, SDL_Texture* from, int width, int height, SDL_ScaleMode mode) {
    const Copy& copy = CopyOf(handle);
    return Matches(copy, from, width, height, mode) && copy.failedAside;
}

// The pixels the decoder's job made become the copy's texture.
void ScaledCopies::TakeAside(SDL_Renderer* renderer, Copy& copy) {
    SDL_Surface* pixels = decoder.Take(copy.job, nullptr);
    copy.job = -1;
    // SDL_UpdateTexture below reads copy.height rows of copy.width pixels, so a surface of another
    // size must not reach it. The texture then stays null and the copy is marked as failed.
    if (pixels && pixels->w == copy.width && pixels->h == copy.height)
        copy.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, copy.width, copy.height);
    if (copy.texture) SDL_UpdateTexture(copy.texture, nullptr, pixels->pixels, pixels->pitch);
    copy.failedAside = !copy.texture;
    if (pixels) SDL_FreeSurface(pixels);
}

SDL_Texture* ScaledCopies::Make(SDL_Renderer* renderer, SDL_Texture* target, int handle, SDL_Texture* from,
                                const SDL_Rect& source, int width, int height, SDL_ScaleMode mode) {
    Copy& copy = CopyOf(handle);
    Renew(copy, from, width, height, mode);
    SDL_Texture* scaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaled) return nullptr;
    // Drawn unblended and untinted with the sampling asked for; from keeps its look.
    const TextureLook look = TextureLook::Of(from);
    SDL_ScaleMode fromMode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(from, &fromMode);
    SDL_SetRenderTarget(renderer, scaled);
    TextureLook{}.ApplyTo(from);
    SDL_SetTextureScaleMode(from, mode);
    int drawn = SDL_RenderCopy(renderer, from, &source, nullptr);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetTextureScaleMode(from, fromMode);
    look.ApplyTo(from);
    // Checked only once the target and from's look are restored, so both ways out leave them
    // alike. The slot does not own scaled yet, so it is destroyed here.
    if (drawn != 0) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    copy.texture = scaled;
    return scaled;
}

// Lets the copy go and notes what it is to be scaled from, and to, from now on.
void ScaledCopies::Renew(Copy& copy, SDL_Texture* from, int width, int height, SDL_ScaleMode mode) {
    // Release wipes the whole slot, so it has to run before the new values are written.
    Release(copy);
    copy.from = from;
    copy.width = width;
    copy.height = height;
    copy.mode = mode;
    copy.lastSeen = framesShown;
}

bool ScaledCopies::Matches(const Copy& copy, SDL_Texture* from, int width, int height, SDL_ScaleMode mode) {
    return copy.from == from && copy.width == width && copy.height == height && copy.mode == mode;
}

ScaledCopies::Copy& ScaledCopies::CopyOf(int handle) {
    // Handles start at 1. Growing the vector can move its elements, so a Copy reference must not
    // be held across a call with a higher handle.
    if (static_cast<size_t>(handle) > copies.size()) copies.resize(static_cast<size_t>(handle));
    return copies[static_cast<size_t>(handle - 1)];
}

void ScaledCopies::Release(Copy& copy) {
    if (copy.texture) SDL_DestroyTexture(copy.texture);
    if (copy.job >= 0) decoder.Drop(copy.job);
    copy = Copy{};
}

size_t ScaledCopies::Count() const {
    return static_cast<size_t>(
        std::count_if(copies.begin(), copies.end(), [](const Copy& copy) { return copy.texture != nullptr; }));
}

void ScaledCopies::EndFrame() {
    ++framesShown;
    for (Copy& copy : copies)
        if (copy.from && framesShown - copy.lastSeen >= UNSEEN_FRAMES) Release(copy);
}

void ScaledCopies::Clear() {
    for (Copy& copy : copies) Release(copy);
    copies.clear();
    framesShown = 0;
}
