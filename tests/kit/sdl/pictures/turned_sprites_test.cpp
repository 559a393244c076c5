// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Kept turns outlive the frame: a nut fragment's angle follows its age, so
// the next fragment takes each angle some frames after the one before it.
// A turn drawn again within UNSEEN_FRAMES frames is copied from the turn kept
// at its second draw, and its copy shows what SDL's own turned draw shows; a
// turn unseen for UNSEEN_FRAMES frames is let go, and its room in a texture
// waits for a later turn. Drawn on SDL's software renderer into a plain surface
// (no window).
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
        // SDL's software renderer destroyed while drawing into a texture
        // leaves two small blocks behind (the sanitizer's leak check sees them).
        if (renderer) SDL_SetRenderTarget(renderer, nullptr);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The screen after a turned draw at degrees over a patterned background:
    // from the kept turn when there is one (kept set), else SDL's own.
    std::vector<uint32_t> Draw(double degrees, bool* kept, float width = 26.0f) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 40, 90, 160, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect source{0, 0, 20, 12};
        const SDL_FRect destination{30.0f, 40.0f, width, 15.6f};
        SDL_Rect box, place;
        SDL_Texture* turned = turns.Find(renderer, screen, 1, sprite, source, destination, degrees, SDL_FLIP_NONE,
                                         TextureLook::Of(sprite), &box, &place);
        *kept = turned != nullptr;
        if (turned)
            SDL_RenderCopy(renderer, turned, &box, &place);
        else
            SDL_RenderCopyExF(renderer, sprite, &source, &destination, degrees, nullptr, SDL_FLIP_NONE);
        std::vector<uint32_t> pixels(SIDE * SIDE);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), SIDE * 4);
        EXPECT_EQ(SDL_GetRenderTarget(renderer), screen) << "the screen is drawn on after a capture";
        turns.EndFrame();
        return pixels;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;
    SDL_Texture* sprite = nullptr;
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

// A turn let go leaves its spot for the next one: this one, narrower and at
// another angle, is copied from the corner of the spot the first one filled,
// and must show nothing of it.
TEST_F(TurnedSpritesTest, ALaterTurnTakesTheSpotLetGoAndLooksTheSame) {
    bool kept = false;
    Draw(30.0, &kept);
    Draw(30.0, &kept);
    ASSERT_TRUE(kept);
    for (int frame = 0; frame < UNSEEN_FRAMES; ++frame) Draw(0.5 * frame + 50.0, &kept);
    ASSERT_EQ(turns.Count(), 0u);
    ASSERT_EQ(turns.TexturePages(), 1u) << "the page stays for later turns";
    const std::vector<uint32_t> usual = Draw(70.0, &kept, 22.0f);
    ASSERT_FALSE(kept);
    EXPECT_EQ(Draw(70.0, &kept, 22.0f), usual);
    EXPECT_TRUE(kept);
    EXPECT_EQ(turns.TexturePages(), 1u) << "no new texture for the new turn";
}

// The captures draw from one copy of the picture, kept while captures use it.
TEST_F(TurnedSpritesTest, CapturesShareOneCopyOfThePicture) {
    bool kept = false;
    for (double degrees : {10.0, 20.0, 30.0}) {
        Draw(degrees, &kept);
        Draw(degrees, &kept);
        ASSERT_TRUE(kept) << degrees;
    }
    EXPECT_EQ(turns.Count(), 3u);
    EXPECT_EQ(turns.CopiedPictures(), 1u);
    for (int frame = 0; frame < UNSEEN_FRAMES; ++frame) Draw(0.5 * frame + 50.0, &kept);
    EXPECT_EQ(turns.CopiedPictures(), 0u) << "no capture for UNSEEN_FRAMES frames: the copy goes";
}

}  // namespace
