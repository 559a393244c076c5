// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sound file of the data tree, corrupt in any way (the game's are WAV and
// MP3): loading it, setting its volume, playing it once and looped and
// stopping it must end without a fault; a load that fails answers -1. An
// input that starts like an MP3 is also played as a long music track, which
// the kit decodes on the mixer's thread while it plays.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/kit.h"
#include "media_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SdlKit& kit = FuzzKit();
    FUZZ_CHECK(kit.AudioOpen());
    WriteWhole("gameData/sound/fuzz.mp3", data, size);
    int handle = kit.LoadSound("gameData\\sound/fuzz.mp3", 2, -1);
    if (handle == -1) return 0;
    FUZZ_CHECK(handle > 0);
    kit.SetSoundVolume(200, handle);
    kit.PlaySound(handle, PLAY_ONCE, 1);
    kit.PlaySound(handle, PLAY_LOOP, 1);
    kit.StopSound(handle);

    // Music long enough to be decoded while it plays: the input over and
    // over, played looped while the mixer pulls a few buffers from it.
    bool mp3 = (size >= 3 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') ||
               (size >= 2 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0);
    if (!mp3) return 0;
    std::vector<unsigned char> music;
    while (music.size() <= 70000) music.insert(music.end(), data, data + size);
    WriteWhole("gameData/sound/bgm/fuzz.mp3", music.data(), music.size());
    int track = kit.LoadSound("gameData\\sound/bgm/fuzz.mp3", 1, -1);
    FUZZ_CHECK(track > 0);  // long MP3s are kept whole and opened when played
    kit.SetSoundVolume(180, track);
    kit.PlaySound(track, PLAY_LOOP, 1);
    SDL_Delay(15);
    kit.StopSound(track);
    return 0;
}
