// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sounds on SDL2_mixer: chunks (WAV, MP3) decoded whole at load,
// each sound owning up to three channels so that quick repeats overlap, and
// the kit's logarithmic volume applied as a per-channel gain that changes at
// once, even mid-play, times the player's music or effects volume.
//
// A long MP3 (a music track) is read at its first play, kept compressed and
// decoded while it plays (music_stream.h). Only one streamed sound plays at a
// time (the game plays one music track at a time); playing another one stops
// the first.
#pragma once
#include <SDL_mixer.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "kit/files/file_layer.h"
#include "kit/sdl/sound/music_stream.h"

class SoundPlayer {
public:
    // The player's volumes (0..100 %) for music (what the game plays looped)
    // and effects (everything else).
    SoundPlayer(FileLayer& files, int musicPercent, int effectsPercent)
        : files(files), musicPercent(musicPercent), effectsPercent(effectsPercent) {}

    // Opens the sound device; without one the game runs silently.
    void Open();
    void Close();
    bool IsOpen() const { return open; }

    int Load(const char* name, int buffers);
    int SetVolume(int volume, int handle);
    int Play(int handle, int mode);
    int Stop(int handle);

    // The gain a sound's next samples get (the game's volume and the player's).
    float Gain(int handle) const;
    // Channels of a sound that are playing right now.
    int PlayingChannels(int handle) const;

private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;           // null when there is no sound device
        std::string streamedName;             // a long MP3, decoded while it plays (then no chunk)
        std::vector<unsigned char> streamed;  // its bytes, read at its first play
        std::vector<int> channels;            // the channels this sound owns
        size_t nextChannel = 0;               // round robin when all are busy
        float gain = 1.0f;
        int volume = 255;     // the game's last volume for it
        bool looped = false;  // last played looped: music, under the player's music volume
    };
    Sound* Find(int handle);
    const Sound* Find(int handle) const;
    float PlayedGainOf(const Sound& sound) const;
    int PlayStreamed(int handle, bool loop);
    void StopStreamed();
    static void GainEffect(int channel, void* stream, int length, void* userData);

    FileLayer& files;
    const int musicPercent, effectsPercent;
    bool open = false;
    std::vector<Sound> sounds;  // handle h is sounds[h - 1]
    std::vector<std::unique_ptr<std::atomic<float>>> channelGain;
    int streamingHandle = 0;  // the streamed sound playing now (0: none)
    // The streamed track and its gain, as the mixer's thread reads them.
    MusicStream music;
    std::atomic<float> musicGain{1.0f};
};
