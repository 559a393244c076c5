// The game's command line:
//
//   hazelnook [--window | --fullscreen] [--seed S] [--scale N] [--music-volume P] [--sfx-volume P]
//             [--mute] [--record FILE | --replay FILE]
//             [--fast] [--frames N] [--screenshot-at P1,P2,...] [--print-final] [--version] [--help]
//
// Without --window or --fullscreen the game asks at start-up, as always.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program/main_loop.h"

struct CommandLine {
    WindowChoice choice = WindowChoice::Ask;
    std::optional<uint32_t> seed;
    int scale = 1;
    bool help = false;
    bool version = false;
    std::string recordFile;
    std::string replayFile;
    bool fast = false;
    std::optional<long long> frames;
    std::vector<int> screenshotPasses;
    bool printFinal = false;
    int musicPercent = 100;
    int effectsPercent = 100;
    bool mute = false;
};

// Reads argv[1..]; false with error set to one line for the player on a bad
// command line.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error);
// The usage and every option with what it does.
std::string CommandLineHelp();
