// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's music and effect volumes on top of the game's: what the mixer
// puts out for looped sounds (music) and for single plays (effects).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sound/sound_volume.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

// The percent scales the gain in a straight line, after the game's volume has gone through the
// kit's logarithmic scale: 50 % of full volume is a gain of 0.5, while volume 128 of 255 comes to
// about 0.18.
TEST(PlayedGain, ThePlayersPercentScalesTheKitsGain) {
    struct Case {
        int volume, percent;
        double gain;
    };
    const Case cases[] = {
        {255, 100, 1.0},  {255, 50, 0.5},  {255, 0, 0.0}, {255, 1, 0.01},
        {91, 100, KitVolumeGain(91)}, {91, 25, KitVolumeGain(91) * 0.25},
        {0, 100, 0.0},    {-5, 80, 0.0},
        {255, 150, 1.0},  {255, -20, 0.0},  // outside 0..100: clamped
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PlayedGain(c.volume, c.percent), c.gain) << c.volume << " at " << c.percent << " %";
}

// A kit with the player's volumes, and a 1 s square wave of amplitude 10000.
class PlayerVolumeTest : public SdlHeadlessTest {
protected:
    // Each test calls this first, because the two percents go in through the kit's constructor and
    // differ from test to test.
    void Start(int musicPercent, int effectsPercent) {
        std::vector<int16_t> square(44100);
        // The sign flips every 100 samples and every sample has magnitude 10000, so the peak of
        // any stretch of output is 10000 times the gain, wherever a buffer happens to begin.
        for (size_t i = 0; i < square.size(); ++i) square[i] = static_cast<int16_t>((i / 100) % 2 ? 10000 : -10000);
        WriteWav("gameData/sound/square.wav", square);
        PlayerChoices options;
        options.musicVolume = musicPercent;
        options.effectsVolume = effectsPercent;
        kit = std::make_unique<SdlKit>(options);
        // A failed ASSERT in StartInWindow returns only from that function; this wrapper stops
        // Start as well.
        ASSERT_NO_FATAL_FAILURE(StartInWindow(*kit));
        ASSERT_TRUE(kit->AudioOpen());
        Mix_SetPostMix(MeasurePeak, nullptr);
    }
    void TearDown() override {
        Mix_SetPostMix(nullptr, nullptr);
        // The kit is null when a test ends before Start has made one.
        if (kit) kit->KitEnd();
        kit.reset();
        SdlHeadlessTest::TearDown();
    }
    std::unique_ptr<SdlKit> kit;
};

TEST_F(PlayerVolumeTest, MusicAndEffectsEachFollowTheirOwnSetting) {
    Start(50, 20);
    // One file under two handles: the way it is played, looped or once, decides which of the
    // player's settings applies.
    int music = kit->LoadSound("gameData\\sound/square.wav", 1, -1);
    int effect = kit->LoadSound("gameData\\sound/square.wav", 1, -1);
    ASSERT_GT(music, 0);
    ASSERT_GT(effect, 0);

    kit->PlaySound(music, PLAY_LOOP, 1);  // never given a volume: the game's full volume
    EXPECT_FLOAT_EQ(kit->SoundGain(music), 0.5f);
    EXPECT_NEAR(PeakOfNextBuffers(), 5000, 150);
    kit->SetSoundVolume(91, music);  // the game fades the music while it plays
    EXPECT_FLOAT_EQ(kit->SoundGain(music), static_cast<float>(KitVolumeGain(91) * 0.5));
    // KitVolumeGain(91) is about 0.076, so half of it leaves a peak near 380.
    EXPECT_NEAR(PeakOfNextBuffers(), 10000 * KitVolumeGain(91) * 0.5, 40);
    // The probe hears the whole mix, so the music has to stop before the effect is measured.
    kit->StopSound(music);

    kit->SetSoundVolume(255, effect);
    kit->PlaySound(effect, PLAY_ONCE, 1);
    EXPECT_FLOAT_EQ(kit->SoundGain(effect), 0.2f);
    // 10000 * 0.2. The probe waits for six buffers, about 140 ms, well within the 1 s the single
    // play lasts.
    EXPECT_NEAR(PeakOfNextBuffers(), 2000, 100);
    kit->StopSound(effect);
    EXPECT_EQ(PeakOfNextBuffers(), 0);
}

TEST_F(PlayerVolumeTest, MutedNothingIsHeard) {
    Start(0, 0);
    int music = kit->LoadSound("gameData\\sound/square.wav", 1, -1);
    int effect = kit->LoadSound("gameData\\sound/square.wav", 1, -1);
    // Both sounds have the game's full volume, so the silence below can come only from the
    // player's 0 %.
    kit->SetSoundVolume(255, music);
    kit->SetSoundVolume(255, effect);
    kit->PlaySound(music, PLAY_LOOP, 1);
    kit->PlaySound(effect, PLAY_ONCE, 1);
    EXPECT_EQ(kit->PlayingChannels(music), 1);  // playing, only silently
    EXPECT_EQ(PeakOfNextBuffers(), 0);
}

TEST_F(PlayerVolumeTest, FullSettingsLeaveTheGamesVolumeAlone) {
    Start(100, 100);
    int effect = kit->LoadSound("gameData\\sound/square.wav", 1, -1);
    kit->SetSoundVolume(91, effect);
    kit->PlaySound(effect, PLAY_ONCE, 1);
    EXPECT_FLOAT_EQ(kit->SoundGain(effect), static_cast<float>(KitVolumeGain(91)));
    // A peak of about 761, twice what the same volume gives at 50 %.
    EXPECT_NEAR(PeakOfNextBuffers(), 10000 * KitVolumeGain(91), 40);
}

}  // namespace
