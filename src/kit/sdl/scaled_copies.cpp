/*
 * Keeps one scaled copy per picture handle, made once the same texture, size and scale mode are
 * asked for twice running. Find returns null until then, and EndFrame's count ages out copies no
 * longer asked for.
 */
#include "kit/sdl/scaled_copies.h"

#include "kit/sdl/draw_state.h"
#include "kit/sdl/picture_store.h"

SDL_Texture* ScaledCopies::Find(SDL_Renderer* renderer, SDL_Texture* target, int handle, SDL_Texture* from,
                                const SDL_Rect& source, int width, int height) {
    // Handles count from 1: handle 3 grows the list to three slots and uses index 2.
    if (static_cast<size_t>(handle) > copies.size()) copies.resize(static_cast<size_t>(handle));
    Copy& copy = copies[static_cast<size_t>(handle - 1)];
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(from, &mode);
    // One slot per handle: asking for 40x40 and 60x60 by turns restarts it each time, so no copy
    // is made.
    if (copy.from != from || copy.width != width || copy.height != height || copy.mode != mode) {
        Release(copy);
        copy.from = from;
        copy.width = width;
        copy.height = height;
        copy.mode = mode;
        copy.lastSeen = framesShown;
        return nullptr;
    }
    copy.lastSeen = framesShown;
    if (copy.texture) return copy.texture;
    SDL_Texture* scaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaled) return nullptr;
    SDL_SetRenderTarget(renderer, scaled);
    TextureLook{}.ApplyTo(from);  // unblended and untinted
    int drawn = SDL_RenderCopy(renderer, from, &source, nullptr);
    SDL_SetRenderTarget(renderer, target);
    // The slot keeps its key without a texture, so the next matching call tries again.
    if (drawn != 0) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    copy.texture = scaled;
    return scaled;
}

void ScaledCopies::Release(Copy& copy) {
    if (copy.texture) SDL_DestroyTexture(copy.texture);
    copy = Copy{};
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
