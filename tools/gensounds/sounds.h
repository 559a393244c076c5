// The catalogue of generated sounds: every file the game loads, by its path
// below the data tree, with the function that makes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gs {

struct SoundJob {
    std::string path;  // relative, e.g. "sound/bgm/xmas.mp3"
    double weight;     // rough cost, heaviest first when sharing out the work
    // Writes the finished file at `fullPath`; `info` gets a one-line summary.
    std::function<bool(const std::string& fullPath, std::string& info)> make;
};

std::vector<SoundJob> EffectJobs();
std::vector<SoundJob> MusicJobs();

}  // namespace gs
