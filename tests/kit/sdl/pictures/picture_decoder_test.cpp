// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder's worker tells the kit the size of each picture it has decoded
// before the pixels are handed out, so that the memory of the texture made
// from them can be made ready on the worker's processor first.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "kit/sdl/pictures/picture_decoder.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

std::vector<unsigned char> PngBytes(int width, int height) {
    ScratchFolder folder;
    EXPECT_TRUE(WritePng("picture.png", width, height, [](int x, int y) { return 0xFF000000u | (x * 5 + y); }));
    const std::string text = ReadText("picture.png");
    return std::vector<unsigned char>(text.begin(), text.end());
}

TEST(SdlPictureDecoderTest, TheWorkerTellsEachPicturesSizeBeforeHandingItOut) {
    std::mutex mutex;
    std::vector<std::pair<size_t, std::thread::id>> heard;
    PictureDecoder decoder;
    decoder.SetAfterDecoding([&](size_t bytes) {
        std::lock_guard<std::mutex> lock(mutex);
        heard.emplace_back(bytes, std::this_thread::get_id());
    });
    const int sizes[][2] = {{30, 20}, {64, 48}, {7, 300}};
    std::vector<int> jobs;
    for (const auto& size : sizes) jobs.push_back(decoder.Add(PngBytes(size[0], size[1]), 0x00FF00));
    for (size_t n = 0; n < jobs.size(); ++n) {
        while (!decoder.Done(jobs[n])) std::this_thread::yield();
        const size_t bytes = static_cast<size_t>(sizes[n][0]) * 4 * static_cast<size_t>(sizes[n][1]);
        {
            std::lock_guard<std::mutex> lock(mutex);
            ASSERT_GT(heard.size(), n);  // (the worker may be further on)
            EXPECT_EQ(heard[n].first, bytes);
            EXPECT_NE(heard[n].second, std::this_thread::get_id());
        }
        SDL_Surface* pixels = decoder.Take(jobs[n], nullptr);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h), bytes);
        SDL_FreeSurface(pixels);
    }
}

// What a job makes of its pixels (a scaled copy, say) is made on the
// worker, and is what the job hands out; a job given up before it ran lets
// its work go unmade.
TEST(SdlPictureDecoderTest, WhatAJobMakesOfItsPixelsIsMadeOnTheWorker) {
    std::mutex mutex;
    std::vector<std::thread::id> madeOn;
    auto halve = [&](SDL_Surface* pixels) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            madeOn.push_back(std::this_thread::get_id());
        }
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, pixels->w / 2, pixels->h / 2, 32, pixels->format->format);
        SDL_FreeSurface(pixels);
        return half;
    };
    const std::vector<unsigned char> bytes = PngBytes(40, 30);
    auto reading = [bytes](std::vector<unsigned char>& into) {
        into = bytes;
        return true;
    };
    PictureDecoder decoder;
    const int job = decoder.Add(reading, 0x00FF00, true, false, halve);
    while (!decoder.Done(job)) std::this_thread::yield();
    SDL_Surface* made = decoder.Take(job, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->w, 20);
    EXPECT_EQ(made->h, 15);
    SDL_FreeSurface(made);
    {
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(madeOn.size(), 1u);
        EXPECT_NE(madeOn[0], std::this_thread::get_id());
    }
    // A job nobody needs any more: whatever it had made is let go with the decoder.
    decoder.Drop(decoder.Add(reading, 0x00FF00, false, false, halve));
    decoder.Stop();
}

}  // namespace
