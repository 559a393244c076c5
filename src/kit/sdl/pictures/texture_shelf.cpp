// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/texture_shelf.h"

#include <iterator>

namespace {
// Textures kept waiting at most; beyond, the oldest goes.
constexpr size_t MOST_WAITING = 256;
constexpr int LEAST_SIDE = 8;

int RoundedUp(int length) {
    int rounded = LEAST_SIDE;
    while (rounded < length) rounded *= 2;
    return rounded;
}
}  // namespace

SDL_Texture* TextureShelf::Take(SDL_Renderer* renderer, int width, int height) {
    const int across = RoundedUp(width), down = RoundedUp(height);
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
        int w = 0, h = 0;
        SDL_QueryTexture(*it, nullptr, nullptr, &w, &h);
        if (w != across || h != down) continue;
        SDL_Texture* texture = *it;
        waiting.erase(std::next(it).base());
        return texture;
    }
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, across, down);
}

void TextureShelf::Give(SDL_Texture* texture) {
    if (!texture) return;
    waiting.push_back(texture);
    if (waiting.size() <= MOST_WAITING) return;
    SDL_DestroyTexture(waiting.front());
    waiting.erase(waiting.begin());
}

void TextureShelf::Clear() {
    for (SDL_Texture* texture : waiting) SDL_DestroyTexture(texture);
    waiting.clear();
}
