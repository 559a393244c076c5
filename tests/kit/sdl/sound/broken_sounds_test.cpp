// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sound files broken in ways the sound fuzz target found (too short, or
// claiming gigabytes): the SDL kit loads each as absent without a fault, a
// leak (the sanitizer build checks) or a huge allocation, and a good sound
// still loads after them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

using SdlBrokenSounds = SdlKitTest;

TEST_F(SdlBrokenSounds, TooShortOrOverclaimingSoundFilesLoadAsAbsent) {
    ASSERT_TRUE(kit.AudioOpen());
    WriteText("gameData/sound/seven.wav",
              ReadText(std::string(HAZELNOOK_SOURCE_DIR) + "/fuzz/corpus/sound/seven-bytes-leak.wav"));
    WriteText("gameData/sound/empty.wav", "");
    // A WAV whose data chunk claims 3 GB in a file of a few hundred bytes: the
    // mixer would make room for all of it.
    std::string huge = "RIFF";
    huge += std::string("\x44\x03\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xAC\0\0\x02\0\x10\0data"
                        "\x20\x03\x0B\xB8", 40);
    huge += std::string(300, '\x0B');
    WriteText("gameData/sound/huge.wav", huge);
    WriteText("gameData/sound/riff.wav", "RIFF");
    for (const char* name : {"gameData\\sound/seven.wav", "gameData\\sound/empty.wav", "gameData\\sound/riff.wav",
                             "gameData\\sound/huge.wav"})
        for (int round = 0; round < 20; ++round) EXPECT_EQ(kit.LoadSound(name, 3, -1), -1) << name;
    WriteWav("gameData/sound/good.wav", std::vector<int16_t>(4410, 1000));
    EXPECT_GT(kit.LoadSound("gameData\\sound/good.wav", 3, -1), 0);
}

}  // namespace
