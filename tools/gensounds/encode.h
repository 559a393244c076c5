// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing finished sounds: 16-bit PCM WAV files and MP3 files through LAME.
#pragma once

#include <string>

#include "synth.h"

namespace gs {

// Samples are clamped to [-1, 1] and rounded to 16 bits.
bool WriteWav(const std::string& path, const Mono& m);
bool WriteWav(const std::string& path, const Stereo& s);

// Constant bit rate, with the encoder's info frame so that a gapless decoder
// trims the encoder delay and padding and a loop has no silent gap. With
// `loop` the encoder also hears the music run on across the loop point, so
// the seam stays as smooth as the rest.
bool WriteMp3(const std::string& path, const Mono& m, int kbps);
bool WriteMp3(const std::string& path, const Stereo& s, int kbps, bool loop);

// The same, with the file's level checked as the game will hear it: the
// encoded bytes are decoded again (libmpg123, as the game streams its
// music), and if their loudness (`measure` of the decoded channels) misses
// `targetLufs` by more than a tenth of a dB, or their true peak passes
// `ceilingDbtp`, the sound is encoded once more with the difference made
// up. `decoded` gets the final measurement.
struct Mp3Check {
    double targetLufs, ceilingDbtp;
    double (*measure)(const std::vector<std::vector<double>>& channels, int rate);
    double lufs = 0.0, truePeakDb = 0.0;  // as decoded
};
bool WriteMp3Checked(const std::string& path, const Stereo& s, int kbps, bool loop, Mp3Check& check);
bool WriteMp3Checked(const std::string& path, const Mono& m, int kbps, Mp3Check& check);

}  // namespace gs
