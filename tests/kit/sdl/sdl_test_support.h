// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the SDL kit tests: headless SDL drivers, a scratch working
// folder, a kit started on them (the fixtures at the end), and pictures and
// sounds written on the fly.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/sdl/sdl_kit.h"
#include "support/scratch_folder.h"

// No display and no sound card needed: SDL's dummy drivers. With
// HAZELNOOK_TEST_KEEP_DRIVERS set, the drivers of the environment stay (to run
// the same checks on a real display and another renderer).
inline void UseHeadlessDrivers() {
    if (!getenv("HAZELNOOK_TEST_KEEP_DRIVERS")) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("HAZELNOOK_RENDER_DRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }
    unsetenv("HAZELNOOK_ARCHIVE_KEY");
}

// Writes a PNG whose pixel (x, y) is colour(x, y) as 0xAARRGGBB.
inline bool WritePng(const std::string& path, int width, int height,
                     const std::function<uint32_t(int, int)>& colour) {
    std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch)[x] =
                colour(x, y);
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// Writes a 16-bit mono WAV of the given samples at 44100 Hz.
inline void WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
    std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);       // PCM
    u16(1);       // mono
    u32(44100);   // rate
    u32(88200);   // bytes per second
    u16(2);       // block align
    u16(16);      // bits
    out.write("data", 4);
    u32(dataSize);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(dataSize));
}

// The folder of the running test program (the build folder).
inline std::string BuildFolder() {
    char self[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return ".";
    self[length] = '\0';
    return std::filesystem::path(self).parent_path().string();
}

// A probe on the mixer's output (install with Mix_SetPostMix(MeasurePeak, nullptr)):
// the peak sample since the last reset, and how many buffers it has mixed (the
// dummy device asks about every 23 ms).
inline std::atomic<int> outputPeak{0};
inline std::atomic<int> buffersMixed{0};
inline void MeasurePeak(void*, Uint8* stream, int length) {
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    int peak = outputPeak.load();
    for (int i = 0; i < length / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    outputPeak.store(peak);
    ++buffersMixed;
}

// Waits (at most 10 s) until the mixer has mixed `count` more buffers.
inline void WaitForBuffers(int count) {
    int target = buffersMixed.load() + count;
    for (int waited = 0; buffersMixed.load() < target && waited < 10000; ++waited) SDL_Delay(1);
}

// The probe's peak over the next few buffers, skipping the ones mixed before
// the last change.
inline int PeakOfNextBuffers() {
    WaitForBuffers(2);
    outputPeak = 0;
    WaitForBuffers(4);
    return outputPeak.load();
}

// Every test on its own: the headless drivers, and a fresh scratch folder as
// the working directory while the test runs.
template <class Base = ::testing::Test>
class SdlHeadlessFixture : public Base {
protected:
    void SetUp() override {
        UseHeadlessDrivers();
        folder = std::make_unique<ScratchFolder>();
    }
    void TearDown() override { folder.reset(); }

    // Starts a kit in a window (as the game does when the player says so).
    static void StartInWindow(SdlKit& kit) {
        kit.ChangeWindowMode(1);
        ASSERT_EQ(kit.KitInit(), 0);
    }

    std::unique_ptr<ScratchFolder> folder;
};
using SdlHeadlessTest = SdlHeadlessFixture<>;

// The same with the kit started in a window for each test and ended after
// it. A suite sets the kit up before it starts in BeforeStart, checks it in
// Started, and makes it with other options through the constructor.
template <class Base = ::testing::Test>
class SdlKitFixture : public SdlHeadlessFixture<Base> {
protected:
    explicit SdlKitFixture(const PlayerChoices& choices = {}) : kit(choices) {}
    void SetUp() override {
        SdlHeadlessFixture<Base>::SetUp();
        BeforeStart();
        this->StartInWindow(kit);
        if (!this->HasFatalFailure()) Started();
    }
    void TearDown() override {
        kit.KitEnd();
        SdlHeadlessFixture<Base>::TearDown();
    }
    virtual void BeforeStart() {}
    virtual void Started() {}

    SdlKit kit;
};
using SdlKitTest = SdlKitFixture<>;
