// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of generated sounds: every file the game loads, by its path
// below the data tree, with the function that makes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gs {

// What a finished sound measured before it was written.
struct SoundReport {
    double seconds = 0.0;
    double fileLufs = 0.0;    // integrated for music, loudest 400 ms for an effect
    double truePeakDb = 0.0;  // dBTP
    std::string error;        // why it failed, when it did
};

struct SoundJob {
    std::string path;  // relative, e.g. "sound/bgm/xmas.mp3"
    double weight;     // rough cost, heaviest first when sharing out the work
    // Writes the finished file at `fullPath` and fills in `report`.
    std::function<bool(const std::string& fullPath, SoundReport& report)> make;
};

std::vector<SoundJob> EffectJobs();
std::vector<SoundJob> MusicJobs();

}  // namespace gs
