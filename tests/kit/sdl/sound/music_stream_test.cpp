// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Long MP3 tracks in the SDL kit are decoded while they play: what the mixer
// puts out must be, sample for sample, what the same file decoded whole into a
// chunk gives at the same volume, at the start, across the turn of a loop and
// after a restart; volume changes are heard at once; a stop silences it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sound/sound_volume.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

// Everything the mixer puts out (the post-mix stream), up to capacity.
std::vector<Sint16> captured(44100 * 2 * 14);
std::atomic<size_t> capturedCount{0};
std::atomic<bool> capturing{false};
void Capture(void*, Uint8* stream, int length) {
    if (!capturing) return;
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    size_t at = capturedCount.load();
    size_t count = std::min(static_cast<size_t>(length / 2), captured.size() - at);
    std::copy(samples, samples + count, captured.begin() + static_cast<long>(at));
    capturedCount = at + count;
}

// The samples from the first one that is not silent.
std::vector<Sint16> FromFirstSound(const Sint16* begin, const Sint16* end) {
    const Sint16* first = std::find_if(begin, end, [](Sint16 s) { return s != 0; });
    return std::vector<Sint16>(first, end);
}

// The part of the generated title theme the tests play: the first `bytes`
// bytes, a valid shorter MP3 (the decoder stops where the frames stop).
std::vector<char> TrackBytes(size_t bytes) {
    std::ifstream in(std::string(HAZELNOOK_SOURCE_DIR) + "/gameData/sound/bgm/bird_01.mp3", std::ios::binary);
    std::vector<char> all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (all.size() > bytes) all.resize(bytes);
    return all;
}

class SdlStreamingTest : public SdlKitTest {
protected:
    void Started() override {
        ASSERT_TRUE(kit.AudioOpen());
        capturing = false;
        capturedCount = 0;
        Mix_SetPostMix(Capture, nullptr);
    }
    void TearDown() override {
        Mix_SetPostMix(nullptr, nullptr);
        SdlKitTest::TearDown();
    }
    // Writes the track (the data tree is made by the build) and returns its
    // samples decoded whole by the mixer, as a chunk would hold them.
    std::vector<Sint16> WriteTrack(const std::string& path, size_t bytes) {
        std::vector<char> mp3 = TrackBytes(bytes);
        EXPECT_GT(mp3.size(), 64u * 1024) << "the generated music is missing; build the assets target";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary).write(mp3.data(), static_cast<long>(mp3.size()));
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        EXPECT_NE(chunk, nullptr);
        if (!chunk) return {};
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        std::vector<Sint16> whole(samples, samples + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return whole;
    }
    void CaptureFor(int milliseconds) {
        capturedCount = 0;
        capturing = true;
        SDL_Delay(static_cast<Uint32>(milliseconds));
        capturing = false;
    }
    std::vector<Sint16> Output() { return FromFirstSound(captured.data(), captured.data() + capturedCount.load()); }
    static std::vector<Sint16> AtVolume(const std::vector<Sint16>& samples, int volume) {
        float gain = static_cast<float>(KitVolumeGain(volume));
        std::vector<Sint16> out;
        for (Sint16 s : samples) out.push_back(static_cast<Sint16>(static_cast<float>(s) * gain));
        return out;
    }
};

// First index where two sample runs differ, or -1 over the shorter length.
long FirstDifference(const std::vector<Sint16>& a, const std::vector<Sint16>& b, size_t length) {
    for (size_t i = 0; i < length && i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return -1;
}

TEST_F(SdlStreamingTest, LoopedTrackSoundsAsTheWholeDecodeTurnAfterTurn) {
    std::vector<Sint16> whole = WriteTrack("gameData/sound/bgm/track.mp3", 70 * 1024);  // about 5 s
    ASSERT_GT(whole.size(), 44100u * 2 * 4);
    int track = kit.LoadSound("gameData\\sound/bgm/track.mp3", 3, -1);
    ASSERT_GT(track, 0);
    const int volume = 200;
    kit.SetSoundVolume(volume, track);
    capturedCount = 0;
    capturing = true;
    ASSERT_EQ(kit.PlaySound(track, PLAY_LOOP, 1), 0);
    int millis = static_cast<int>(whole.size() / 2 * 1000 / 44100);
    SDL_Delay(static_cast<Uint32>(millis + 1500));
    capturing = false;
    EXPECT_EQ(kit.PlayingChannels(track), 1);

    std::vector<Sint16> expected = AtVolume(whole, volume);
    std::vector<Sint16> twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    std::vector<Sint16> heard = Output();
    std::vector<Sint16> wanted = FromFirstSound(twice.data(), twice.data() + twice.size());
    ASSERT_GT(heard.size(), expected.size() + 44100);  // past the turn of the loop
    EXPECT_EQ(FirstDifference(heard, wanted, heard.size()), -1);
    kit.StopSound(track);
    EXPECT_EQ(kit.PlayingChannels(track), 0);
}

TEST_F(SdlStreamingTest, OncePlayEndsInSilence) {
    std::vector<Sint16> whole = WriteTrack("gameData/sound/bgm/track.mp3", 66 * 1024);
    int track = kit.LoadSound("gameData\\sound/bgm/track.mp3", 3, -1);
    ASSERT_GT(track, 0);
    kit.SetSoundVolume(255, track);
    capturedCount = 0;
    capturing = true;
    kit.PlaySound(track, PLAY_ONCE, 1);
    int millis = static_cast<int>(whole.size() / 2 * 1000 / 44100);
    SDL_Delay(static_cast<Uint32>(millis + 800));
    capturing = false;
    EXPECT_EQ(kit.PlayingChannels(track), 0);
    std::vector<Sint16> heard = Output();
    std::vector<Sint16> wanted = FromFirstSound(whole.data(), whole.data() + whole.size());
    ASSERT_GT(heard.size(), wanted.size());
    EXPECT_EQ(FirstDifference(heard, wanted, wanted.size()), -1);
    EXPECT_TRUE(std::all_of(heard.begin() + static_cast<long>(wanted.size()), heard.end(),
                            [](Sint16 s) { return s == 0; }));
}

TEST_F(SdlStreamingTest, VolumeStopRestartAndASecondTrack) {
    std::vector<Sint16> whole = WriteTrack("gameData/sound/bgm/track.mp3", 70 * 1024);
    WriteTrack("gameData/sound/bgm/other.mp3", 90 * 1024);
    int track = kit.LoadSound("gameData\\sound/bgm/track.mp3", 3, -1);
    int other = kit.LoadSound("gameData\\sound/bgm/other.mp3", 3, -1);
    ASSERT_GT(other, track);
    kit.SetSoundVolume(255, track);
    kit.PlaySound(track, PLAY_LOOP, 1);
    SDL_Delay(1200);
    kit.SetSoundVolume(0, track);  // while it plays
    SDL_Delay(100);
    CaptureFor(300);
    EXPECT_GT(capturedCount.load(), 0u);
    EXPECT_TRUE(Output().empty()) << "silent at volume 0";

    kit.StopSound(track);
    kit.SetSoundVolume(120, track);
    capturedCount = 0;
    capturing = true;
    kit.PlaySound(track, PLAY_LOOP, 1);  // from the start again
    SDL_Delay(1000);
    capturing = false;
    std::vector<Sint16> heard = Output();
    std::vector<Sint16> expected = AtVolume(whole, 120);
    std::vector<Sint16> wanted = FromFirstSound(expected.data(), expected.data() + expected.size());
    ASSERT_GT(heard.size(), 44100u);
    EXPECT_EQ(FirstDifference(heard, wanted, heard.size()), -1);

    kit.PlaySound(other, PLAY_LOOP, 1);  // takes the place of the first
    EXPECT_EQ(kit.PlayingChannels(track), 0);
    EXPECT_EQ(kit.PlayingChannels(other), 1);
    kit.StopSound(other);
    SDL_Delay(100);
    CaptureFor(300);
    EXPECT_TRUE(Output().empty()) << "silent after the stop";
}

}  // namespace
