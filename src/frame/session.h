// A run of the game with its extras: recording the input as a replay,
// playing a replay back instead of the keyboard, running without the
// pacer's waits, saving the screen at chosen passes and printing the final
// state. Without any of them it is the plain game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#include "frame/replay.h"

struct SessionOptions {
    WindowChoice choice = WindowChoice::Ask;
    std::optional<uint32_t> seed;       // the clock's when not given
    std::string recordFile;             // write a replay of this run here
    const ReplayScript* replay = nullptr;  // play this input back
    bool fast = false;                  // no waits between frames
    std::vector<int> screenshotPasses;  // save shot-P.bmp after pass P
    bool printFinal = false;            // print the last state as one JSON line
};

// The exit code: as the plain game, or 1 when the recording could not be written.
int RunSession(const SessionOptions& options);
