// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Kept turns outlive the frame: a nut fragment's angle follows its age, so
// the next fragment takes each angle some frames after the one before it.
// A turn drawn again within UNSEEN_FRAMES frames is copied from the turn kept
// at its second draw, and its copy shows what SDL's own turned draw shows; a
// turn unseen for UNSEEN_FRAMES frames is let go, one drawn in a single
// frame after the next, and past a budget of pixels the turns drawn longest
// ago go first. Drawn on SDL's software renderer into
// a plain surface (no window).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "kit/sdl/pictures/draw_state.h"
#include "kit/sdl/pictures/picture_store.h"
#include "kit/sdl/pictures/turned_sprites.h"

namespace {

constexpr int SIDE = 96;

class TurnedSpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        screen = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, SIDE, SIDE);
        sprite = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 20, 12);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(sprite, nullptr);
        std::vector<uint32_t> pixels(20 * 12);
        for (int i = 0; i < 20 * 12; ++i)
            pixels[static_cast<size_t>(i)] = i % 7 == 0 ? 0u : 0x90000000u | static_cast<uint32_t>(i * 977);
        SDL_UpdateTexture(sprite, nullptr, pixels.data(), 20 * 4);
        SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sprite, SDL_ScaleModeLinear);
        SDL_SetRenderTarget(renderer, screen);
    }
    void TearDown() override {
        turns.Clear();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The screen after turned draws at degrees over a patterned background:
    // from the kept turn when there is one (kept set, for the last draw),
    // else SDL's own.
    std::vector<uint32_t> Draw(double degrees, bool* kept, int draws = 1) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 40, 90, 160, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect source{0, 0, 20, 12};
        const SDL_FRect destination{30.0f, 40.0f, 26.0f * scale, 15.6f * scale};
        for (int n = 0; n < draws; ++n) {
            SDL_Rect box, place;
            SDL_Texture* turned = turns.Find(renderer, screen, 1, sprite, source, destination, degrees,
                                             SDL_FLIP_NONE, TextureLook::Of(sprite), &box, &place);
            *kept = turned != nullptr;
            if (turned)
                SDL_RenderCopy(renderer, turned, &box, &place);
            else
                SDL_RenderCopyExF(renderer, sprite, &source, &destination, degrees, nullptr, SDL_FLIP_NONE);
        }
        std::vector<uint32_t> pixels(SIDE * SIDE);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), SIDE * 4);
        turns.EndFrame();
        return pixels;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;
    SDL_Texture* sprite = nullptr;
    float scale = 1.0f;  // of the draws
    TurnedSprites turns;
};

TEST_F(TurnedSpritesTest, ATurnDrawnAgainLaterIsKeptAndLooksTheSame) {
    bool kept = true;
    const std::vector<uint32_t> usual = Draw(21.0, &kept);
    EXPECT_FALSE(kept) << "first sight is drawn the usual way";
    // Other angles for a while, as the fragment ages.
    for (int frame = 1; frame < 40; ++frame) Draw(21.0 + 3.0 * frame, &kept);
    EXPECT_EQ(Draw(21.0, &kept), usual);
    EXPECT_TRUE(kept) << "the second sight, 40 frames on, captures the turn";
    EXPECT_EQ(turns.Count(), 1u);
    for (int frame = 1; frame < UNSEEN_FRAMES - 1; ++frame) Draw(100.0 + 3.0 * frame, &kept);
    EXPECT_EQ(Draw(21.0, &kept), usual);
    EXPECT_TRUE(kept) << "still kept after " << UNSEEN_FRAMES - 1 << " frames unseen";
}

TEST_F(TurnedSpritesTest, ATurnOfASingleFrameIsLetGoAfterTheNext) {
    bool kept = false;
    Draw(90.0, &kept, 3);
    EXPECT_TRUE(kept);
    EXPECT_EQ(turns.Count(), 1u);
    Draw(120.0, &kept);
    EXPECT_EQ(turns.Count(), 0u) << "gone at the end of the frame after";
    // Its texture, spare now, takes the next capture of its size (half a turn
    // on: the same box, other pixels), and the copy must show that capture,
    // not what the texture held.
    const std::vector<uint32_t> usual = Draw(270.0, &kept);
    EXPECT_EQ(Draw(270.0, &kept), usual);
    EXPECT_TRUE(kept);
}

TEST_F(TurnedSpritesTest, ATurnUnseenForLongIsLetGo) {
    bool kept = false;
    Draw(45.0, &kept);
    Draw(45.0, &kept);
    ASSERT_TRUE(kept);
    for (int frame = 0; frame < UNSEEN_FRAMES; ++frame) Draw(0.5 * frame + 50.0, &kept);
    EXPECT_EQ(turns.Count(), 0u);
    Draw(45.0, &kept);
    EXPECT_FALSE(kept) << "let go: drawn the usual way again";
}

// The title fountain turns its groups of nuts at a new size every frame:
// past KEPT_PIXELS the turns drawn longest ago go, and their textures take
// later captures that fit in them.
TEST_F(TurnedSpritesTest, PastTheBudgetTheOldestTurnsGo) {
    scale = 4.0f;  // turns of about 110 x 110 pixels: the budget holds fewer than 100
    bool kept = false;
    Draw(45.0, &kept);
    Draw(45.0, &kept);
    ASSERT_TRUE(kept);
    // Every other frame a new turn, captured by its second draw in the frame
    // and drawn again in the next frame (so kept on).
    int frames = 0;
    size_t before = 0;
    do {
        before = turns.Count();
        const double degrees = 50.0 + 0.01 * frames;
        Draw(degrees, &kept, 2);
        ASSERT_TRUE(kept);
        Draw(degrees, &kept);
        frames += 2;
    } while (turns.Count() > before && frames < 5000);
    EXPECT_LT(frames, UNSEEN_FRAMES) << "the kept turns stop growing before any goes unseen for long";
    const size_t most = turns.Count();
    for (int n = 0; n < 25; ++n) {
        Draw(100.0 + 0.01 * n, &kept, 2);
        Draw(100.0 + 0.01 * n, &kept);
    }
    EXPECT_LE(turns.Count(), most);
    EXPECT_GT(turns.Count(), 20u);
    // The first turn, drawn longest ago, went: drawn the usual way again.
    Draw(45.0, &kept);
    EXPECT_FALSE(kept);
    // A capture into a texture that held another turn shows its own pixels.
    const std::vector<uint32_t> usual = Draw(225.0, &kept);
    EXPECT_EQ(Draw(225.0, &kept), usual);
    EXPECT_TRUE(kept);
}

}  // namespace
