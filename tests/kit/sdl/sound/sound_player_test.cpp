// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sound of the SDL kit on SDL's dummy sound device: the volume scale, three
// overlapping plays per sound, loops, stops, and volume changes heard at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sound/sound_volume.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

TEST(SdlVolume, KitVolumeFollowsTheLogarithmicScale) {
    struct Case {
        int volume;
        double gain;
    };
    const Case cases[] = {
        {255, 1.0},
        {300, 1.0},                                   // above the top: full
        {91, std::pow(10.0, 50.0 * std::log10(91.0 / 255.0) / 20.0)},  // about -22.4 dB
        {128, std::pow(128.0 / 255.0, 2.5)},
        {12, std::pow(12.0 / 255.0, 2.5)},            // -66 dB
        {3, std::pow(3.0 / 255.0, 2.5)},              // -96.5 dB, just above the floor
        {1, 1e-5},                                    // -120 dB is held at -100 dB
        {0, 0.0},
        {-40, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(KitVolumeGain(c.volume), c.gain, c.gain * 1e-9) << "volume " << c.volume;
    }
    // Louder volumes never sound quieter.
    for (int v = 1; v < 255; ++v) EXPECT_LE(KitVolumeGain(v), KitVolumeGain(v + 1)) << v;
}


class SdlAudioTest : public SdlKitTest {
protected:
    void BeforeStart() override {
        // A 0.1 s tone and a 0.5 s square wave of amplitude 10000.
        std::vector<int16_t> shortTone(4410), square(22050);
        for (size_t i = 0; i < shortTone.size(); ++i) shortTone[i] = static_cast<int16_t>((i / 50) % 2 ? 8000 : -8000);
        for (size_t i = 0; i < square.size(); ++i) square[i] = static_cast<int16_t>((i / 100) % 2 ? 10000 : -10000);
        WriteWav("gameData/sound/blip.wav", shortTone);
        WriteWav("gameData/sound/square.wav", square);
    }
    void Started() override { ASSERT_TRUE(kit.AudioOpen()); }
    void TearDown() override {
        Mix_SetPostMix(nullptr, nullptr);
        SdlKitTest::TearDown();
    }
};

TEST_F(SdlAudioTest, UpToThreePlaysOfOneSoundOverlapAndCopiesAreIndependent) {
    int blip = kit.LoadSound("gameData\\sound/blip.wav", 3, -1);
    int copy = kit.LoadSound("gameData\\sound/blip.wav", 3, -1);
    ASSERT_GT(blip, 0);
    ASSERT_GT(copy, 0);
    EXPECT_NE(blip, copy);
    EXPECT_EQ(kit.LoadSound("gameData\\sound/missing.wav", 3, -1), -1);
    WriteText("gameData/sound/broken.wav", "RIFF nonsense");
    EXPECT_EQ(kit.LoadSound("gameData\\sound/broken.wav", 3, -1), -1);

    for (int i = 0; i < 4; ++i) EXPECT_EQ(kit.PlaySound(blip, PLAY_ONCE, 1), 0);
    EXPECT_EQ(kit.PlayingChannels(blip), 3);  // the fourth play took over the oldest
    EXPECT_EQ(kit.PlaySound(copy, PLAY_ONCE, 1), 0);
    EXPECT_EQ(kit.PlayingChannels(copy), 1);
    kit.StopSound(blip);
    EXPECT_EQ(kit.PlayingChannels(blip), 0);
    EXPECT_EQ(kit.PlayingChannels(copy), 1);  // the other slot plays on
    // Missing sounds and bad handles play nothing and break nothing.
    EXPECT_EQ(kit.PlaySound(-1, PLAY_ONCE, 1), -1);
    EXPECT_EQ(kit.PlaySound(0, PLAY_ONCE, 1), -1);
    EXPECT_EQ(kit.StopSound(-1), -1);
    EXPECT_EQ(kit.SetSoundVolume(91, -1), -1);
}

TEST_F(SdlAudioTest, OncePlaysEndWhileLoopsGoOn) {
    int once = kit.LoadSound("gameData\\sound/blip.wav", 3, -1);
    int looped = kit.LoadSound("gameData\\sound/blip.wav", 3, -1);
    kit.PlaySound(once, PLAY_ONCE, 1);
    kit.PlaySound(looped, PLAY_LOOP, 1);
    // Wait for the single play to end (0.1 s of sound; at most 10 s under load).
    for (int waited = 0; kit.PlayingChannels(once) > 0 && waited < 10000; waited += 5) SDL_Delay(5);
    SDL_Delay(150);
    EXPECT_EQ(kit.PlayingChannels(once), 0);
    EXPECT_EQ(kit.PlayingChannels(looped), 1);
    kit.StopSound(looped);
    EXPECT_EQ(kit.PlayingChannels(looped), 0);
}

TEST_F(SdlAudioTest, VolumeChangesAreHeardAtOnceEvenWhilePlaying) {
    int square = kit.LoadSound("gameData\\sound/square.wav", 3, -1);
    ASSERT_GT(square, 0);
    Mix_SetPostMix(MeasurePeak, nullptr);
    kit.SetSoundVolume(255, square);
    kit.PlaySound(square, PLAY_LOOP, 1);
    int full = PeakOfNextBuffers();
    EXPECT_NEAR(full, 10000, 300);
    kit.SetSoundVolume(91, square);  // while it plays: about -22.4 dB
    int quieter = PeakOfNextBuffers();
    EXPECT_NEAR(quieter, 10000 * KitVolumeGain(91), 40);
    kit.SetSoundVolume(0, square);
    EXPECT_EQ(PeakOfNextBuffers(), 0);
    kit.SetSoundVolume(255, square);
    EXPECT_NEAR(PeakOfNextBuffers(), 10000, 300);
    kit.StopSound(square);
    EXPECT_EQ(PeakOfNextBuffers(), 0);
}

class SdlNoSound : public SdlKitTest {
protected:
    void BeforeStart() override { setenv("SDL_AUDIODRIVER", "no_such_driver", 1); }
    void TearDown() override {
        SdlKitTest::TearDown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(SdlNoSound, WithoutASoundDeviceTheGameRunsSilently) {
    WriteWav("gameData/sound/blip.wav", std::vector<int16_t>(441, 1000));
    EXPECT_FALSE(kit.AudioOpen());
    int blip = kit.LoadSound("gameData\\sound/blip.wav", 3, -1);
    EXPECT_GT(blip, 0);  // a handle all the same
    EXPECT_EQ(kit.SetSoundVolume(91, blip), 0);
    EXPECT_EQ(kit.PlaySound(blip, PLAY_LOOP, 1), 0);
    EXPECT_EQ(kit.PlayingChannels(blip), 0);
    EXPECT_EQ(kit.StopSound(blip), 0);
    EXPECT_EQ(kit.LoadSound("gameData\\sound/missing.wav", 3, -1), -1);
}

}  // namespace
