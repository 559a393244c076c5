// Sound files broken in ways the sound fuzz target found: the SDL kit loads
// each as absent without a fault or a leak (the sanitizer build checks), and
// a good sound still loads after them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl_test_support.h"

namespace {

TEST(SdlBrokenSounds, TooShortSoundFilesLoadAsAbsent) {
    UseHeadlessDrivers();
    ScratchFolder folder;
    SdlKit kit;
    kit.ChangeWindowMode(1);
    ASSERT_EQ(kit.KitInit(), 0);
    ASSERT_TRUE(kit.AudioOpen());
    WriteText("gameData/sound/seven.wav",
              ReadText(std::string(HAZELNOOK_SOURCE_DIR) + "/fuzz/corpus/sound/seven-bytes-leak.wav"));
    WriteText("gameData/sound/empty.wav", "");
    WriteText("gameData/sound/riff.wav", "RIFF");
    for (const char* name : {"gameData\\sound/seven.wav", "gameData\\sound/empty.wav", "gameData\\sound/riff.wav"})
        for (int round = 0; round < 20; ++round) EXPECT_EQ(kit.LoadSound(name, 3, -1), -1) << name;
    WriteWav("gameData/sound/good.wav", std::vector<int16_t>(4410, 1000));
    EXPECT_GT(kit.LoadSound("gameData\\sound/good.wav", 3, -1), 0);
    kit.KitEnd();
}

}  // namespace
