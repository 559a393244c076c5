// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/turn_scratch.h"

#include <algorithm>
#include <vector>

#include "kit/sdl/pictures/picture_store.h"

namespace {
// The scratch picture is made at least this large, and grows to the largest turn.
constexpr int LEAST_SIDE = 128;
}  // namespace

// The pixels returned are the scratch surface's own memory: the next Draw overwrites them, and a
// larger one or Clear frees them, so the caller must use them before then.
const uint32_t* TurnScratch::Draw(SDL_Renderer* game, SDL_Texture* screen, SDL_Texture* from,
                                  const SDL_Rect& source, const SDL_FRect& at, double degrees, SDL_RendererFlip flip,
                                  const TextureLook& look, uint32_t fill, int side, int* pitch) {
    // Grow comes before CopyOf because growing releases the renderer and every copy made for it.
    if (!Grow(side)) return nullptr;
    SDL_Texture* copy = CopyOf(game, screen, from);
    if (!copy) return nullptr;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    // Set on every draw, since a kept copy still has the sampling and look of its last one.
    SDL_GetTextureScaleMode(from, &mode);
    SDL_SetTextureScaleMode(copy, mode);
    look.ApplyTo(copy);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(fill >> 16), static_cast<Uint8>(fill >> 8),
                           static_cast<Uint8>(fill), static_cast<Uint8>(fill >> 24));
    const SDL_Rect corner{0, 0, side, side};
    // SDL may queue draw commands, so the flush is needed before the surface's pixels are read
    // directly.
    if (SDL_RenderFillRect(renderer, &corner) != 0 ||
        SDL_RenderCopyExF(renderer, copy, &source, &at, degrees, nullptr, flip) != 0 || SDL_RenderFlush(renderer) != 0)
        return nullptr;
    *pitch = surface->pitch;
    return static_cast<const uint32_t*>(surface->pixels);
}

// The game's texture copied unblended into a scratch target, read back once
// and kept as a texture of our renderer. from's look is left unblended.
SDL_Texture* TurnScratch::CopyOf(SDL_Renderer* game, SDL_Texture* screen, SDL_Texture* from) {
    auto found = copies.find(from);
    if (found != copies.end()) {
        found->second.lastSeen = framesShown;
        return found->second.texture;
    }
    int width = 0, height = 0;
    if (SDL_QueryTexture(from, nullptr, nullptr, &width, &height) != 0 || width <= 0 || height <= 0) return nullptr;
    // SDL reads pixels back from a render target, not from a texture, so from is first drawn into
    // a target of its own size.
    SDL_Texture* target = SDL_CreateTexture(game, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    SDL_SetRenderTarget(game, target);
    TextureLook{}.ApplyTo(from);
    const int read = SDL_RenderCopy(game, from, nullptr, nullptr) == 0
                         ? SDL_RenderReadPixels(game, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4)
                         : -1;
    SDL_SetRenderTarget(game, screen);
    SDL_DestroyTexture(target);
    // Checked after the game's target is set again. A failure is not stored, so the next Draw of
    // the picture tries again.
    if (read != 0) return nullptr;
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!copy) return nullptr;
    SDL_UpdateTexture(copy, nullptr, pixels.data(), width * 4);
    copies.emplace(from, Copy{copy, framesShown});
    return copy;
}

// The renderer draws into one surface for its life: a larger turn makes
// both again (and the copies, which belong to the renderer).
bool TurnScratch::Grow(int side) {
    if (surface && surface->w >= side) return true;
    // Worked out before Release frees the surface. At least doubling keeps rebuilds rare: from
    // 128, a side of 200 gives 256 and a side of 300 gives 300.
    const int grown = std::max({side, LEAST_SIDE, surface ? surface->w * 2 : 0});
    Release();
    surface = SDL_CreateRGBSurfaceWithFormat(0, grown, grown, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // A surface without a renderer is let go too, so a surface that exists has a renderer, which
    // the early return above relies on.
    if (!renderer) Release();
    return renderer != nullptr;
}

void TurnScratch::EndFrame() {
    ++framesShown;
    for (auto it = copies.begin(); it != copies.end();) {
        if (framesShown - it->second.lastSeen >= UNSEEN_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
}

void TurnScratch::Clear() {
    Release();
    framesShown = 0;
}

// The order matters: the textures belong to the renderer and the renderer draws into the surface,
// so each goes before what it depends on. The null pointers leave a second call nothing to free.
void TurnScratch::Release() {
    for (auto& [from, copy] : copies) SDL_DestroyTexture(copy.texture);
    copies.clear();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
}
