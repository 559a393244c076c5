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

}  // namespace gs
