// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Spots for kept copies: copies of one size share a page and never overlap,
// a spot let go is the next one taken, and only a copy that finds no free
// spot of its size makes a texture. On SDL's software renderer over a plain
// surface (no window).
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>
#include <utility>

#include "kit/sdl/pictures/texture_shelf.h"

namespace {

class TextureShelfTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        shelf.Clear();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    TextureShelf shelf;
};

TEST_F(TextureShelfTest, CopiesOfOneSizeShareAPageWithoutOverlapping) {
    // 20 x 30 and 17 x 32 both take 32-pixel spots: a 512 page holds 256.
    std::set<std::pair<int, int>> corners;
    SDL_Texture* page = nullptr;
    for (int n = 0; n < 256; ++n) {
        const TextureShelf::Spot spot = shelf.Take(renderer, n % 2 ? 20 : 17, n % 2 ? 30 : 32);
        ASSERT_NE(spot.texture, nullptr);
        if (!page) page = spot.texture;
        EXPECT_EQ(spot.texture, page) << n;
        EXPECT_TRUE(spot.x % 32 == 0 && spot.y % 32 == 0 && spot.x + 32 <= 512 && spot.y + 32 <= 512)
            << spot.x << "," << spot.y;
        corners.insert({spot.x, spot.y});
    }
    EXPECT_EQ(corners.size(), 256u) << "no spot handed out twice";
    EXPECT_EQ(shelf.Pages(), 1u);
    const TextureShelf::Spot next = shelf.Take(renderer, 32, 32);
    EXPECT_NE(next.texture, page) << "the page is full: a new one";
    EXPECT_EQ(shelf.Pages(), 2u);
}

TEST_F(TextureShelfTest, ASpotLetGoIsTakenAgain) {
    const TextureShelf::Spot first = shelf.Take(renderer, 10, 12);
    const TextureShelf::Spot second = shelf.Take(renderer, 16, 9);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_FALSE(first.x == second.x && first.y == second.y);
    shelf.Give(first);
    const TextureShelf::Spot again = shelf.Take(renderer, 14, 14);
    EXPECT_EQ(again.texture, first.texture);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    EXPECT_EQ(shelf.Pages(), 1u);
}

TEST_F(TextureShelfTest, OtherSizesTakeOtherPages) {
    const TextureShelf::Spot small = shelf.Take(renderer, 5, 5);
    const TextureShelf::Spot large = shelf.Take(renderer, 100, 40);
    const TextureShelf::Spot huge = shelf.Take(renderer, 700, 300);
    ASSERT_NE(huge.texture, nullptr);
    EXPECT_NE(small.texture, large.texture);
    EXPECT_NE(large.texture, huge.texture);
    int width = 0, height = 0;
    SDL_QueryTexture(huge.texture, nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, 1024) << "a spot larger than a page is a page of its own";
    EXPECT_EQ(height, 1024);
    EXPECT_EQ(shelf.Pages(), 3u);
}

}  // namespace
