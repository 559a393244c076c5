// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command lines of the game and of the programs beside it, read through
// one table of options; each program takes its own rows of it:
//
//   hazelnook [--window | --fullscreen] [--seed S] [--scale N] [--music-volume P] [--sfx-volume P]
//             [--mute] [--focus-pause | --no-focus-pause] [--record FILE | --replay FILE]
//             [--fast] [--frames N] [--screenshot-at P1,P2,...] [--print-final] [--version] [--help]
//   hazelnook-sim [--seed S] [--frames N] [--input FILE] [--dump every|last|none] [--trace FILE]
//   hazelnook-soak [--passes N] [--seed S] [--per-game N] [--player random|bot|mixed]
//                  [--heap-slack-kb K] [--dir D] [--quiet]
//   hazelnook-bot --goal gameover|bad|true [--seed S] [--max-passes N] [--depth N] [--verbose] --out FILE
//
// Every option that takes a value takes it as the next argument or after '='
// ("--scale 2" or "--scale=2"); every number is read by one reader, which
// refuses anything outside the option's range. Without --window or
// --fullscreen the game asks at start-up, as always, unless the player's
// settings file says otherwise. What is not given here is taken from that
// file (see launch_options.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/player_choices.h"

enum class Program { Game, Sim, Soak, Bot };

// What the simulator prints: every pass, the last one, nothing.
enum class DumpMode { Every, Last, None };
// Who plays in the soak: random presses, the bot-like player, or both in turn.
enum class SoakPlayer { Random, Bot, Mixed };
// How the bot plays a game out.
enum class BotGoal { GameOver, BadEnding, TrueEnding };

struct SimOptions {
    std::string inputFile;  // the passes' input (a replay or a script); none: nothing held
    std::string traceFile;  // the kit-call trace; none: not written
    DumpMode dump = DumpMode::Every;
};

struct SoakOptions {
    long long passes = 200000;
    long long perGame = 100000;
    SoakPlayer player = SoakPlayer::Mixed;
    long long heapSlackKb = 512;
    std::string dir;  // none: a scratch folder of its own
    bool quiet = false;
};

struct BotOptions {
    BotGoal goal = BotGoal::TrueEnding;
    int maxPasses = 2000000;
    int depth = 2;  // pairs looked ahead
    bool verbose = false;
    std::string out;
};

// The player's choices given on the game's command line, each only when given.
struct GivenChoices {
    std::optional<WindowChoice> start;
    std::optional<int> scale;
    std::optional<int> musicVolume;
    std::optional<int> effectsVolume;
    std::optional<bool> focusPause;
};

// A file named on the command line, with the option that named it.
struct NamedFile {
    std::string option;
    std::string path;
    bool output = false;  // written (otherwise read)
};

struct CommandLine {
    // Every program's.
    bool help = false;
    bool version = false;
    std::optional<uint32_t> seed;
    // The game's.
    GivenChoices choices;
    bool mute = false;  // both volumes 0, whatever else is given
    std::string recordFile;
    std::string replayFile;
    bool fast = false;
    std::optional<long long> frames;  // the simulator's too
    std::vector<int> screenshotPasses;
    bool printFinal = false;
    // The other programs'.
    SimOptions sim;
    SoakOptions soak;
    BotOptions bot;
    // Every file named by an option, inputs and outputs, in order.
    std::vector<NamedFile> files;
};

// Reads argv[1..] with program's options; false with error set to one line
// for the user on a bad command line (the program then ends with status 2).
bool ParseCommandLine(Program program, int argc, const char* const* argv, CommandLine& line, std::string& error);
// Whether two names lead to one existing file, links followed (the program
// sees no files: the entry points give the file layer's SameExistingFile).
using SameFileTest = bool (*)(const std::string& first, const std::string& second);
// False, with error naming both options and files, when an output is the
// same file as an input: writing it would cut what is read.
bool CheckOutputsAreNotInputs(const CommandLine& line, SameFileTest sameFile, std::string& error);
// What every program does first: reads its command line into line and gives
// the exit status when the program ends at once: 2 on a bad command line
// ("NAME: problem" and the usage on stderr) or when an output is an input
// ("NAME: problem"), checked before anything is opened; 0 after --version (the
// version line) or --help (the usage) on stdout; nothing when the program goes on.
std::optional<int> ReadCommandLineOrExit(Program program, const char* name, const std::string& usage, int argc,
                                         const char* const* argv, CommandLine& line, SameFileTest sameFile);
// The game's usage and every option with what it does.
std::string CommandLineHelp();
