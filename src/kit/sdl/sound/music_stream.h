// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A long MP3 (a music track) decoded while it plays, for the mixer's music
// hook: the same decoder and conversion SDL2_mixer uses for its chunks and
// the same gain rule, so the samples heard are the ones a chunk decoded whole
// would give, without holding minutes of decoded sound.
//
// Opened at the start of the file for every play (and every turn of a loop),
// so each turn gives the same samples.
#pragma once
#include <SDL.h>
#include <mpg123.h>

#include <atomic>
#include <vector>

#include "kit/sdl/sound/mp3_memory_file.h"

class MusicStream {
public:
    ~MusicStream() { Close(); }

    // What to play and how: the file's bytes (kept by the caller while it
    // plays), the gain to apply (read on the mixer's thread), whether it
    // loops, and the mixer's sample format, channels and rate.
    void Set(const std::vector<unsigned char>* bytes, std::atomic<float>* gain, bool loop, int format,
             int channels, int rate);
    // Opens the file at its start; false if it does not decode.
    bool Open();
    void Close();
    // Fills the mixer's music buffer (on the mixer's thread); silence where
    // the track has ended.
    void Fill(Uint8* out, int length);
    // Nothing more to hand out.
    bool Finished() const { return finished; }

private:
    bool NewConversion();
    bool DecodeMore();

    Mp3MemoryFile file;  // the track's bytes and the decoder's place in them
    mpg123_handle* decoder = nullptr;
    SDL_AudioStream* convert = nullptr;
    std::atomic<float>* gain = nullptr;
    bool loop = false;
    std::atomic<bool> finished{true};
    bool decoded = false;  // the decoder reached the end of the file
    int outFormat = AUDIO_S16SYS, outChannels = 2, outRate = 44100;
    std::vector<unsigned char> buffer = std::vector<unsigned char>(16384);
};
