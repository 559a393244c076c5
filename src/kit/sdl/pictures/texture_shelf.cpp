// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/texture_shelf.h"

#include <algorithm>

namespace {
// A page's side; a spot larger than that is a page of its own.
constexpr int PAGE_SIDE = 512;
constexpr int LEAST_SPOT = 8;

// Doubles from LEAST_SPOT until both sides fit: 20 x 9 goes 8, 16, 32 and gets a 32-pixel spot.
int SpotSide(int width, int height) {
    int side = LEAST_SPOT;
    while (side < width || side < height) side *= 2;
    return side;
}
}  // namespace

TextureShelf::Spot TextureShelf::Take(SDL_Renderer* renderer, int width, int height) {
    const int side = SpotSide(width, height);
    auto page = std::find_if(pages.begin(), pages.end(),
                             [side](const Page& p) { return p.side == side && !p.free.empty(); });
    if (page == pages.end()) {
        const int pageSide = std::max(side, PAGE_SIDE);
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pageSide, pageSide);
        if (!texture) return Spot{};
        Page made{texture, side, pageSide / side, {}};
        // Pushed in reverse so that spot 0, the top left one, is at the back and is taken first.
        // With side 32 a page is 16 across and has 256 spots.
        for (int spot = made.across * made.across - 1; spot >= 0; --spot) made.free.push_back(spot);
        pages.push_back(std::move(made));
        page = pages.end() - 1;
    }
    const int spot = page->free.back();
    page->free.pop_back();
    // Spot 17 on a page 16 across with side 32 lies at x 32, y 32.
    return Spot{page->texture, spot % page->across * side, spot / page->across * side};
}

// Turns the corner back into its number: (32, 32) gives 1 * 16 + 1 = 17. Giving one spot twice
// would list it twice and let two copies share it.
void TextureShelf::Give(const Spot& spot) {
    if (!spot.texture) return;
    for (Page& page : pages)
        if (page.texture == spot.texture) page.free.push_back(spot.y / page.side * page.across + spot.x / page.side);
}

void TextureShelf::Clear() {
    for (Page& page : pages) SDL_DestroyTexture(page.texture);
    pages.clear();
}
