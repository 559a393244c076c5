// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/present/music.h"

#include <vector>

#include "support/game_fixture.h"

namespace {

// Runs the music functions against a kit that records its calls, and compares the sound calls they
// make, in order, with expected text. A test makes a track current with SwitchMusic, often clears
// the record so that this set-up does not count, then acts and looks at what was added.
// game.currentMusic and game.musicFade carry over from one call to the next, so some tests check
// that a call leaves them alone as well as what it plays.
class MusicTest : public GameFixture {
protected:
    int Handle(const char* path) const { return kit.SoundHandle(path); }

    // Sound calls in order, as "op handle [volume]".
    std::vector<std::string> SoundCalls() const {
        std::vector<std::string> seen;
        // SetSoundVolume takes the volume first and the handle second, while PlaySound takes the
        // handle first; the entries put the name first for both. Calls with another op are left
        // out, so a match here says nothing about them.
        for (const KitCall& call : kit.calls) {
            if (call.op == "StopSound")
                seen.push_back("stop " + kit.SoundName(static_cast<int>(call.args[0])));
            else if (call.op == "SetSoundVolume")
                seen.push_back("volume " + kit.SoundName(static_cast<int>(call.args[1])) + " " +
                               std::to_string(static_cast<int>(call.args[0])));
            else if (call.op == "PlaySound")
                seen.push_back("play " + kit.SoundName(static_cast<int>(call.args[0])) + " " +
                               std::to_string(static_cast<int>(call.args[1])) + " " +
                               std::to_string(static_cast<int>(call.args[2])));
        }
        return seen;
    }

    // -1000 stands for a track whose volume was not set. It is far from the volumes these tests
    // expect, so a missing call cannot pass for silence at 0.
    int LastVolume(const char* path) const {
        auto found = kit.soundVolume.find(Handle(path));
        return found == kit.soundVolume.end() ? -1000 : found->second;
    }
};

const std::string PLAY02 = "sound/bgm/play02.mp3";
const std::string BIRD = "sound/bgm/bird_01.mp3";
const std::string LOOP_FROM_START = " " + std::to_string(PLAY_LOOP) + " 1";

TEST_F(MusicTest, FirstSwitchStartsTheTrackLoopedAtItsPlayVolume) {
    SwitchMusic(assets.music[MUSIC_BIRD01]);
    EXPECT_EQ(SoundCalls(), (std::vector<std::string>{"volume " + BIRD + " 76", "play " + BIRD + LOOP_FROM_START}));
    EXPECT_EQ(game.currentMusic, &assets.music[MUSIC_BIRD01]);
}

TEST_F(MusicTest, SwitchStopsTheCurrentTrackAndIgnoresTheFade) {
    SwitchMusic(assets.music[MUSIC_BIRD01]);
    // If the switch multiplied by the fade, the new track would start at 0 instead of 114. The
    // fade must also still be 0 afterwards.
    game.musicFade = 0.0;
    kit.Clear();
    SwitchMusic(assets.music[MUSIC_PLAY02]);
    EXPECT_EQ(SoundCalls(), (std::vector<std::string>{"stop " + BIRD, "volume " + PLAY02 + " 114",
                                                      "play " + PLAY02 + LOOP_FROM_START}));
    EXPECT_EQ(game.currentMusic, &assets.music[MUSIC_PLAY02]);
    EXPECT_EQ(game.musicFade, 0.0);
}

TEST_F(MusicTest, SwitchToTheCurrentTrackRestartsIt) {
    SwitchMusic(assets.music[MUSIC_PLAY02]);
    kit.Clear();
    SwitchMusic(assets.music[MUSIC_PLAY02]);
    EXPECT_EQ(SoundCalls(), (std::vector<std::string>{"stop " + PLAY02, "volume " + PLAY02 + " 114",
                                                      "play " + PLAY02 + LOOP_FROM_START}));
}

TEST_F(MusicTest, StopLeavesTheTrackCurrent) {
    SwitchMusic(assets.music[MUSIC_PLAY02]);
    kit.Clear();
    StopCurrentMusic();
    EXPECT_EQ(SoundCalls(), (std::vector<std::string>{"stop " + PLAY02}));
    // Only the sound stops. The pointer is not reset, so a non-null currentMusic does not mean
    // that a track is playing.
    EXPECT_EQ(game.currentMusic, &assets.music[MUSIC_PLAY02]);
}

TEST_F(MusicTest, VolumeIsFadeTimesFactorTimesPlayVolumeTruncated) {
    struct Case {
        MusicId track;
        double fade;
        double factor;
        int volume;
    };
    // The product is cut, not rounded: 0.1 * 114 = 11.4 gives 11, and 4.7 gives 4. A negative fade
    // goes through as a negative volume, not raised to 0.
    const Case cases[] = {
        {MUSIC_PLAY02, 1.0, 0.1, 11},   // paused
        {MUSIC_PLAY02, 1.0, 1.0, 114},  // resumed
        {MUSIC_PLAY01, 0.5, 0.1, 4},    // 4.7
        {MUSIC_XMAS, 0.0, 1.0, 0},
        {MUSIC_END_TIMES, 0.999, 1.0, 170},
        {MUSIC_TRUEEND02, -0.1, 1.0, -15},  // the kit hears silence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MusicPath(c.track));
        SwitchMusic(assets.music[c.track]);
        game.musicFade = c.fade;
        // SwitchMusic sets a volume itself, so without this the count below would be 2.
        kit.Clear();
        ApplyMusicVolume(c.factor);
        ASSERT_EQ(kit.Count("SetSoundVolume"), 1);
        EXPECT_EQ(kit.calls.size(), 1u);
        EXPECT_EQ(LastVolume(MusicPath(c.track)), c.volume);
    }
}

TEST_F(MusicTest, DecemberFadeReachesNinetyOneOnItsHundredthFrame) {
    SwitchMusic(assets.music[MUSIC_PLAY02]);
    for (int frame = 1; frame <= 100; ++frame) {
        game.musicFade = game.musicFade - 0.002;
        ApplyMusicVolume(1.0);
        if (frame == 1) {
            EXPECT_EQ(LastVolume(PLAY02.c_str()), 113);  // 0.998 * 114 = 113.77
        }
    }
    // A hundred subtractions gather rounding error, hence the tolerance. The volume is not touched
    // by it: 0.8 * 114 = 91.2, well clear of a whole number.
    EXPECT_NEAR(game.musicFade, 0.8, 1e-9);
    EXPECT_EQ(LastVolume(PLAY02.c_str()), 91);
}

TEST_F(MusicTest, StopAndVolumeDoNothingBeforeTheFirstSwitch) {
    StopCurrentMusic();
    ApplyMusicVolume(1.0);
    EXPECT_TRUE(kit.calls.empty());
    EXPECT_EQ(game.currentMusic, nullptr);
}

}  // namespace
