// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/turned_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "kit/sdl/pictures/draw_state.h"
#include "kit/sdl/pictures/picture_store.h"

size_t TurnedSprites::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<int>()(key.image);
    auto mix = [&hash](size_t value) { hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2); };
    mix(std::hash<const void*>()(key.from));
    mix(std::hash<float>()(key.width));
    mix(std::hash<float>()(key.height));
    mix(std::hash<double>()(key.degrees));
    mix(static_cast<size_t>(key.flip * 4 + key.mode));
    mix(static_cast<size_t>(key.added));
    return hash;
}

namespace {
// How an additive draw's opacity and tint name its capture; alpha-blended
// captures are untinted and take the draw's look at each copy.
long long AddedLook(const TextureLook& look) {
    if (look.blend != SDL_BLENDMODE_ADD) return -1;
    return static_cast<long long>(look.alpha) << 24 | look.red << 16 | look.green << 8 | look.blue;
}
}  // namespace

SDL_Texture* TurnedSprites::Find(SDL_Renderer* renderer, SDL_Texture* target, int image, SDL_Texture* from,
                                 const SDL_Rect& source, const SDL_FRect& destination, double degrees,
                                 SDL_RendererFlip flip, const TextureLook& look, SDL_Rect* box, SDL_Rect* place,
                                 const uint32_t** added) {
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(from, &mode);
    Key key{image, from, destination.w, destination.h, degrees, static_cast<int>(flip), static_cast<int>(mode),
            AddedLook(look)};
    auto found = turns.find(key);
    if (found == turns.end()) {
        Turned seen;
        seen.lastSeen = framesShown;
        turns.emplace(key, seen);
        return nullptr;
    }
    Turned& turned = found->second;
    turned.lastSeen = framesShown;
    if (turned.failed) return nullptr;
    if (!turned.spot.texture && !Capture(renderer, target, key, source, look, turned)) return nullptr;
    if (key.added >= 0)
        TextureLook{SDL_BLENDMODE_ADD}.ApplyTo(turned.spot.texture);  // opacity and tint are in its pixels
    else
        look.ApplyTo(turned.spot.texture);
    *box = SDL_Rect{turned.spot.x, turned.spot.y, turned.box.w, turned.box.h};
    // The renderer places a turned draw at the destination's corner cut to
    // whole pixels, plus the turned picture's own offset; the capture had its
    // corner at the origin.
    place->x = static_cast<int>(destination.x) - turned.originX + turned.box.x;
    place->y = static_cast<int>(destination.y) - turned.originY + turned.box.y;
    place->w = turned.box.w;
    place->h = turned.box.h;
    if (added) *added = turned.added.empty() ? nullptr : turned.added.data();
    return turned.spot.texture;
}

bool TurnedSprites::Capture(SDL_Renderer* renderer, SDL_Texture* target, const Key& key, const SDL_Rect& source,
                            const TextureLook& look, Turned& turned) {
    turned.failed = true;
    if (!(key.width >= 1.0f && key.height >= 1.0f && key.width < 4096.0f && key.height < 4096.0f)) return false;
    const int side = static_cast<int>(std::ceil(std::hypot(key.width, key.height))) + 8;
    turned.originX = (side - static_cast<int>(key.width)) / 2;
    turned.originY = (side - static_cast<int>(key.height)) / 2;
    // The turn copied unblended and untinted onto clear pixels; or added,
    // with the draw's opacity and tint, onto opaque black.
    const bool added = key.added >= 0;
    const uint32_t nothing = added ? 0xFF000000u : 0u;
    const SDL_FRect at{static_cast<float>(turned.originX), static_cast<float>(turned.originY), key.width, key.height};
    int pitch = 0;
    const uint32_t* pixels = scratch.Draw(renderer, target, key.from, source, at, key.degrees,
                                          static_cast<SDL_RendererFlip>(key.flip), added ? look : TextureLook{},
                                          nothing, side, &pitch);
    look.ApplyTo(key.from);  // a first capture of the picture copies it unblended
    if (!pixels) return false;
    const size_t row = static_cast<size_t>(pitch) / 4;

    int left = side, top = side, right = -1, bottom = -1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (pixels[static_cast<size_t>(y) * row + static_cast<size_t>(x)] != nothing) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) left = top = right = bottom = 0;  // nothing shows: a 1-pixel box that changes nothing
    turned.box = SDL_Rect{left, top, right - left + 1, bottom - top + 1};
    turned.spot = shelf.Take(renderer, turned.box.w, turned.box.h);
    if (!turned.spot.texture) return false;
    const SDL_Rect corner{turned.spot.x, turned.spot.y, turned.box.w, turned.box.h};
    const uint32_t* boxPixels = &pixels[static_cast<size_t>(top) * row + static_cast<size_t>(left)];
    SDL_UpdateTexture(turned.spot.texture, &corner, boxPixels, pitch);
    if (added) {
        turned.added.resize(static_cast<size_t>(turned.box.w) * static_cast<size_t>(turned.box.h));
        for (int y = 0; y < turned.box.h; ++y)
            std::copy_n(boxPixels + static_cast<size_t>(y) * row, turned.box.w,
                        turned.added.begin() + static_cast<ptrdiff_t>(y) * turned.box.w);
    }
    turned.failed = false;
    return true;
}

// A turn is named by the picture's handle as well as its texture: a texture
// let go and made again at the same address for the same handle holds the
// same pixels, so a kept turn never outlives what it shows.
void TurnedSprites::EndFrame() {
    ++framesShown;
    for (auto it = turns.begin(); it != turns.end();) {
        if (framesShown - it->second.lastSeen >= UNSEEN_FRAMES) {
            shelf.Give(it->second.spot);
            it = turns.erase(it);
        } else {
            ++it;
        }
    }
    scratch.EndFrame();
}

size_t TurnedSprites::Count() const {
    return static_cast<size_t>(
        std::count_if(turns.begin(), turns.end(), [](const auto& entry) { return entry.second.spot.texture != nullptr; }));
}

void TurnedSprites::Clear() {
    turns.clear();
    framesShown = 0;
    scratch.Clear();
    shelf.Clear();
}
