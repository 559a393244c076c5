// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/added_pixels.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// Adds one block of pixels onto a surface in memory, clipped first and then row by row. AddPixels
// finds the part that shows and hands each row to AddRow, which takes four pixels at a time where
// SSE2 is there and leaves the rest to AddOne; both ways give the same result.
constexpr uint32_t COLOURS = 0x00FFFFFF;

uint32_t AddOne(uint32_t screen, uint32_t added) {
    uint32_t sum = screen & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t channel = ((screen >> shift) & 0xFF) + ((added >> shift) & 0xFF);
        // Each channel is capped by itself, so 200 + 100 gives 255 and does not carry into the
        // next colour.
        sum |= std::min<uint32_t>(channel, 0xFF) << shift;
    }
    return sum;
}

void AddRow(uint32_t* screen, const uint32_t* added, int count) {
    int x = 0;
#ifdef __SSE2__
    const __m128i colours = _mm_set1_epi32(static_cast<int>(COLOURS));
    for (; x + 4 <= count; x += 4) {
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(screen + x));
        // With the added alpha masked to 0, the saturated add leaves the screen's alpha unchanged.
        const __m128i over = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(added + x)), colours);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(screen + x), _mm_adds_epu8(under, over));
    }
#endif
    for (; x < count; ++x) screen[x] = AddOne(screen[x], added[x]);
}
}  // namespace

void AddPixels(SDL_Surface* onto, int x, int y, const uint32_t* from, int width, int height, int pitch) {
    SDL_Rect place{x, y, width, height}, shown;
    if (!SDL_IntersectRect(&place, &onto->clip_rect, &shown)) return;
    // What the clip cuts off at the left and top is skipped in the source too: with x = -5 and a
    // clip starting at 0, skipX is 5.
    const int skipX = shown.x - x, skipY = shown.y - y;
    for (int row = 0; row < shown.h; ++row) {
        // The surface's pitch is in bytes, so the row is found on a byte pointer; the source's
        // pitch counts pixels.
        auto* screen = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(onto->pixels) +
                                                   static_cast<ptrdiff_t>(shown.y + row) * onto->pitch) +
                       shown.x;
        AddRow(screen, from + static_cast<ptrdiff_t>(skipY + row) * pitch + skipX, shown.w);
    }
}
