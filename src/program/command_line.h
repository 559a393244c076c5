// The game's command line:
//
//   hazelnook [--window | --fullscreen] [--seed S] [--scale N] [--music-volume P] [--sfx-volume P]
//             [--mute] [--no-focus-pause] [--record FILE | --replay FILE]
//             [--fast] [--frames N] [--screenshot-at P1,P2,...] [--print-final] [--version] [--help]
//
// Without --window or --fullscreen the game asks at start-up, as always,
// unless the player's settings file says otherwise. What is not given here is
// taken from that file (see launch_options.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program/main_loop.h"

struct CommandLine {
    std::optional<WindowChoice> choice;
    std::optional<uint32_t> seed;
    std::optional<int> scale;
    bool help = false;
    bool version = false;
    std::string recordFile;
    std::string replayFile;
    bool fast = false;
    std::optional<long long> frames;
    std::vector<int> screenshotPasses;
    bool printFinal = false;
    std::optional<int> musicPercent;
    std::optional<int> effectsPercent;
    bool mute = false;
    bool noFocusPause = false;
};

// Reads argv[1..]; false with error set to one line for the player on a bad
// command line.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error);
// The usage and every option with what it does.
std::string CommandLineHelp();
