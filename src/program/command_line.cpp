// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/command_line.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "program/numbers.h"
#include "program/version.h"

namespace {

// Turns argv into a CommandLine through one table, whose rows hold an option's name, the programs
// that take it, the kind and range of its value, and a function that stores the result.
// ParseCommandLine finds the row with FindOption, has ReadValue check the text and turn it into a
// number or word index, then calls the row's apply. ReadCommandLineOrExit wraps this for an entry
// point and turns the outcome into an exit status. The game's help is built from the same rows. A
// program's mask bit is its enum position: Game gives 1, Sim 2, Soak 4, Bot 8.
constexpr unsigned Bit(Program program) { return 1u << static_cast<unsigned>(program); }
constexpr unsigned GAME = Bit(Program::Game);
constexpr unsigned SIM = Bit(Program::Sim);
constexpr unsigned SOAK = Bit(Program::Soak);
constexpr unsigned BOT = Bit(Program::Bot);
constexpr unsigned EVERY = GAME | SIM | SOAK | BOT;

constexpr long long MAX_INT = INT_MAX;
// The largest uint32_t, so the cast in the --seed row loses nothing.
constexpr long long MAX_SEED = 0xFFFFFFFFll;

// What an option takes after it: nothing, a whole number within its range,
// one of its words, any text, or the name of a file the program reads or
// writes (no output may be the same file as an input).
enum class Takes { Nothing, Number, Word, Text, InputFile, OutputFile };

// ReadValue stops at the nullptr, and the index it finds is cast straight to the enum: "last" is
// index 1, DumpMode::Last. Reordering only the words or only the enum would change what an option
// means without any compile error.
const char* const DUMP_WORDS[] = {"every", "last", "none", nullptr};  // DumpMode's order
const char* const PLAYER_WORDS[] = {"random", "bot", "mixed", nullptr};  // SoakPlayer's order
const char* const GOAL_WORDS[] = {"gameover", "bad", "true", nullptr};   // BotGoal's order

// Comma-separated pass numbers, each 0 or more.
bool ParsePassList(const std::string& list, std::vector<int>& passes) {
    // For "5,12" the first turn reads "5" and moves start to 2, the second finds no comma, reads
    // "12" and ends. The test is <= so that the empty item after a trailing comma still reaches
    // ParseWholeNumber instead of being skipped.
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long long value = 0;
        if (!ParseWholeNumber(item, 0, MAX_INT, value)) return false;
        // Numbers are appended, so a repeated --screenshot-at adds to the earlier list. The upper
        // bound MAX_INT makes the cast lossless.
        passes.push_back(static_cast<int>(value));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !passes.empty();
}

// What an option's value was read as: its text, and its number (a Number's
// value, a Word's index among its words).
struct Value {
    // A reference to ParseCommandLine's local string, valid only during the apply call; a row must
    // copy whatever it keeps.
    const std::string& text;
    long long number;
};

// One row per option and the programs that take it; an option whose meaning
// differs between programs has a row for each. Add new options here.
struct Option {
    const char* name;
    // A mask of Bit values, so one row can serve several programs.
    unsigned programs;
    Takes takes;
    // Must not be null in a row that takes a value, because the "needs a value" message appends it
    // to a string.
    const char* value;  // its name in the usage
    long long low, high;            // Number: the range
    // Must end in nullptr, and must be set in each Word row, since ReadValue indexes it without a
    // check.
    const char* const* words;       // Word: the words, in the order of their enum
    const char* help;               // the game's help ("" for the other programs': theirs is their own)
    // The lambdas in the table capture nothing, which is what lets them convert to this plain
    // function pointer.
    bool (*apply)(CommandLine& line, const Value& value);  // false: the value is refused
};

// FindOption returns the first match, so two rows with the same name must not share a program. The
// two --frames rows keep to this: the game's starts at 1, the simulator's at 0. Row order is also
// the order of the game's help.
const Option OPTIONS[] = {
    // The game.
    {"--window", GAME, Takes::Nothing, nullptr, 0, 0, nullptr, "start in a 640 x 480 window without asking",
     [](CommandLine& line, const Value&) {
         // Shares its field with --fullscreen, so the later of the two on the command line wins.
         line.choices.start = WindowChoice::Window;
         return true;
     }},
    {"--fullscreen", GAME, Takes::Nothing, nullptr, 0, 0, nullptr, "start in full screen without asking",
     [](CommandLine& line, const Value&) {
         line.choices.start = WindowChoice::FullScreen;
         return true;
     }},
    {"--seed", EVERY, Takes::Number, "S", 0, MAX_SEED, nullptr,
     "seed the random source with S (0 to 4294967295) instead of the clock",
     [](CommandLine& line, const Value& value) {
         line.seed = static_cast<uint32_t>(value.number);
         return true;
     }},
    {"--scale", GAME, Takes::Number, "N", 1, 8, nullptr, "window size N times 640 x 480, crisp pixels (1 to 8)",
     [](CommandLine& line, const Value& value) {
         line.choices.scale = static_cast<int>(value.number);
         return true;
     }},
    {"--music-volume", GAME, Takes::Number, "P", 0, 100, nullptr, "play the music at P % (0 to 100) of the game's volume",
     [](CommandLine& line, const Value& value) {
         line.choices.musicVolume = static_cast<int>(value.number);
         return true;
     }},
    {"--sfx-volume", GAME, Takes::Number, "P", 0, 100, nullptr,
     "play the sound effects at P % (0 to 100) of the game's volume",
     [](CommandLine& line, const Value& value) {
         line.choices.effectsVolume = static_cast<int>(value.number);
         return true;
     }},
    {"--mute", GAME, Takes::Nothing, nullptr, 0, 0, nullptr, "no music and no sound effects",
     [](CommandLine& line, const Value&) {
         // Kept apart from the volumes, so it does not matter whether --mute stands before or
         // after --music-volume.
         line.mute = true;
         return true;
     }},
    {"--no-focus-pause", GAME, Takes::Nothing, nullptr, 0, 0, nullptr, "do not pause the play when the window loses the focus",
     [](CommandLine& line, const Value&) {
         // Stores an explicit false rather than leaving the choice unset; an unset choice would
         // fall back to the settings file.
         line.choices.focusPause = false;
         return true;
     }},
    {"--focus-pause", GAME, Takes::Nothing, nullptr, 0, 0, nullptr,
     "pause the play when the window loses the focus (the default; the last of the two wins)",
     [](CommandLine& line, const Value&) {
         line.choices.focusPause = true;
         return true;
     }},
    {"--record", GAME, Takes::OutputFile, "FILE", 0, 0, nullptr, "write what is pressed in every frame to FILE, a replay",
     [](CommandLine& line, const Value& value) {
         line.recordFile = value.text;
         // Refuses an empty name, as in "--record=", which ReadValue lets through for files.
         return !value.text.empty();
     }},
    {"--replay", GAME, Takes::InputFile, "FILE", 0, 0, nullptr, "play the replay FILE instead of the keyboard (Escape still quits)",
     [](CommandLine& line, const Value& value) {
         line.replayFile = value.text;
         return !value.text.empty();
     }},
    {"--fast", GAME, Takes::Nothing, nullptr, 0, 0, nullptr, "run without waiting between frames (for watching replays quickly)",
     [](CommandLine& line, const Value&) {
         line.fast = true;
         return true;
     }},
    {"--frames", GAME, Takes::Number, "N", 1, MAX_INT, nullptr,
     "stop after N frames (1 or more), as if the window had been closed",
     [](CommandLine& line, const Value& value) {
         line.frames = value.number;
         return true;
     }},
    {"--screenshot-at", GAME, Takes::Text, "P1,P2,...", 0, 0, nullptr,
     "save the screen of those frames (counted from 0) as shot-P.bmp",
     [](CommandLine& line, const Value& value) { return ParsePassList(value.text, line.screenshotPasses); }},
    {"--print-final", GAME, Takes::Nothing, nullptr, 0, 0, nullptr, "print the state after the last frame as one JSON line",
     [](CommandLine& line, const Value&) {
         line.printFinal = true;
         return true;
     }},
    {"--version", EVERY, Takes::Nothing, nullptr, 0, 0, nullptr, "show the version and quit",
     [](CommandLine& line, const Value&) {
         line.version = true;
         return true;
     }},
    {"--help", EVERY, Takes::Nothing, nullptr, 0, 0, nullptr, "show this help and quit",
     [](CommandLine& line, const Value&) {
         line.help = true;
         return true;
     }},

    // The simulator.
    {"-h", SIM, Takes::Nothing, nullptr, 0, 0, nullptr, "",
     [](CommandLine& line, const Value&) {
         // With a single dash the argument is never split at '=', so "-h=x" is looked up whole and
         // is unknown.
         line.help = true;
         return true;
     }},
    {"--frames", SIM, Takes::Number, "N", 0, MAX_INT, nullptr, "",
     [](CommandLine& line, const Value& value) {
         line.frames = value.number;
         return true;
     }},
    {"--input", SIM, Takes::InputFile, "FILE", 0, 0, nullptr, "",
     [](CommandLine& line, const Value& value) {
         line.sim.inputFile = value.text;
         return !value.text.empty();
     }},
    {"--trace", SIM, Takes::OutputFile, "FILE", 0, 0, nullptr, "",
     [](CommandLine& line, const Value& value) {
         line.sim.traceFile = value.text;
         return !value.text.empty();
     }},
    {"--dump", SIM, Takes::Word, "every|last|none", 0, 0, DUMP_WORDS, "",
     [](CommandLine& line, const Value& value) {
         line.sim.dump = static_cast<DumpMode>(value.number);
         return true;
     }},

    // The soak runner.
    {"--passes", SOAK, Takes::Number, "N", 0, LLONG_MAX, nullptr, "",
     [](CommandLine& line, const Value& value) {
         line.soak.passes = value.number;
         return true;
     }},
    {"--per-game", SOAK, Takes::Number, "N", 1, LLONG_MAX, nullptr, "",
     [](CommandLine& line, const Value& value) {
         line.soak.perGame = value.number;
         return true;
     }},
    {"--player", SOAK, Takes::Word, "random|bot|mixed", 0, 0, PLAYER_WORDS, "",
     [](CommandLine& line, const Value& value) {
         line.soak.player = static_cast<SoakPlayer>(value.number);
         return true;
     }},
    {"--heap-slack-kb", SOAK, Takes::Number, "K", 0, LLONG_MAX / 1024, nullptr, "",
     [](CommandLine& line, const Value& value) {
         // The row's limit of LLONG_MAX / 1024 leaves room to turn the kilobytes into bytes
         // without overflow.
         line.soak.heapSlackKb = value.number;
         return true;
     }},
    {"--dir", SOAK, Takes::Text, "D", 0, 0, nullptr, "",
     [](CommandLine& line, const Value& value) {
         // Being Takes::Text, the folder does not enter line.files and takes no part in the check
         // of outputs against inputs.
         line.soak.dir = value.text;
         return !value.text.empty();
     }},
    {"--quiet", SOAK, Takes::Nothing, nullptr, 0, 0, nullptr, "",
     [](CommandLine& line, const Value&) {
         line.soak.quiet = true;
         return true;
     }},

    // The bot.
    {"--goal", BOT, Takes::Word, "gameover|bad|true", 0, 0, GOAL_WORDS, "",
     [](CommandLine& line, const Value& value) {
         line.bot.goal = static_cast<BotGoal>(value.number);
         return true;
     }},
    {"--max-passes", BOT, Takes::Number, "N", 1, MAX_INT, nullptr, "",
     [](CommandLine& line, const Value& value) {
         line.bot.maxPasses = static_cast<int>(value.number);
         return true;
     }},
    {"--depth", BOT, Takes::Number, "N", 1, 8, nullptr, "",
     [](CommandLine& line, const Value& value) {
         line.bot.depth = static_cast<int>(value.number);
         return true;
     }},
    {"--verbose", BOT, Takes::Nothing, nullptr, 0, 0, nullptr, "",
     [](CommandLine& line, const Value&) {
         line.bot.verbose = true;
         return true;
     }},
    {"--out", BOT, Takes::OutputFile, "FILE", 0, 0, nullptr, "",
     [](CommandLine& line, const Value& value) {
         line.bot.out = value.text;
         return !value.text.empty();
     }},
};

const Option* FindOption(Program program, const std::string& name) {
    // A name that only another program takes gives null as well, so --scale is an unknown option
    // to the simulator.
    for (const Option& option : OPTIONS)
        if ((option.programs & Bit(program)) && name == option.name) return &option;
    return nullptr;
}

// The text read as the option's value, into number; false when it does not
// fit the option.
bool ReadValue(const Option& option, const std::string& text, long long& number) {
    switch (option.takes) {
    case Takes::Number: return ParseWholeNumber(text, option.low, option.high, number);
    case Takes::Word:
        // number is both the loop counter and the result: for "bot" among the player words it
        // stops at 1. After a miss it holds the count of words, which the caller ignores because
        // of the false.
        for (number = 0; option.words[number]; ++number)
            if (text == option.words[number]) return true;
        return false;
    case Takes::Nothing:
    case Takes::Text:
    case Takes::InputFile:
    // Text and file names pass unread with number left as it was; whether an empty one is
    // acceptable is decided by the row's apply.
    case Takes::OutputFile: return true;
    }
    return false;
}

}  // namespace

std::string CommandLineHelp() {
    std::string text = "usage: hazelnook [options]\n\nOptions:\n";
    for (const Option& option : OPTIONS) {
        // Rows for the other programs only have an empty help text, so they are left out.
        if (!(option.programs & GAME)) continue;
        std::string left = std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
        // Pads to 26 columns so the descriptions line up: "--seed S" has 8 characters and gets 18
        // spaces. The max keeps a longer entry whole, where a bare resize to 26 would cut it.
        left.resize(std::max<size_t>(left.size(), 26), ' ');
        text += "  " + left + " " + option.help + "\n";
    }
    text += "\nWithout --window or --fullscreen the game asks at start-up, unless the settings file\n";
    text += "(made by hazelnook-setup; where it is, below) says otherwise; every option given here\n";
    text += "wins over that file.\n";
    text += "Alt+Enter switches between the window and full screen while the game runs.\n";
    return text;
}

// Applies options from left to right, so a later one overwrites an earlier one that sets the same
// field. On failure, line keeps what was applied before the bad argument.
bool ParseCommandLine(Program program, int argc, const char* const* argv, CommandLine& line, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        std::string name = argument;
        // Being optional, it tells "--record=", an empty value, from "--record", which takes its
        // value from the next argument.
        std::optional<std::string> attached;  // the value after '=' in --name=value
        size_t equals = argument.find('=');
        // Only the first '=' splits: "--scale=2" gives "--scale" and "2", while "--record=a=b"
        // names the file "a=b". The rfind from position 0 tests for a leading "--".
        if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = argument.substr(0, equals);
            attached = argument.substr(equals + 1);
        }
        const Option* found = FindOption(program, name);
        if (!found) {
            error = "unknown option '" + argument + "'";
            return false;
        }
        std::string text;
        if (found->takes == Takes::Nothing) {
            if (attached) {
                error = std::string(found->name) + " takes no value";
                return false;
            }
        } else if (attached) {
            text = *attached;
        } else if (i + 1 < argc) {
            // Advancing i consumes the value, so the loop does not read it as an option. It is
            // taken even when it begins with a dash.
            text = argv[++i];
        } else {
            error = std::string(found->name) + " needs a value " + found->value;
            return false;
        }
        long long number = 0;
        // The || lets apply run only after ReadValue has accepted the text, so the casts in the
        // rows can rely on the checked range or word index.
        if (!ReadValue(*found, text, number) || !found->apply(line, Value{text, number})) {
            error = "bad value '" + text + "' for " + found->name;
            return false;
        }
        // Collected after apply, so only accepted names are listed. A repeated option leaves each
        // of its files here, even though its own field keeps only the last.
        if (found->takes == Takes::InputFile || found->takes == Takes::OutputFile)
            line.files.push_back({found->name, text, found->takes == Takes::OutputFile});
    }
    return true;
}

bool CheckOutputsAreNotInputs(const CommandLine& line, SameFileTest sameFile, std::string& error) {
    for (const NamedFile& output : line.files) {
        if (!output.output) continue;
        for (const NamedFile& input : line.files) {
            // The test for an input comes first, so sameFile is called only for an output paired
            // with an input. The first clash found ends the search.
            if (input.output || !sameFile(output.path, input.path)) continue;
            error = output.option + " " + output.path + " is the same file as " + input.option + " " + input.path +
                    ": it would be written over while it is read";
            return false;
        }
    }
    return true;
}

std::optional<int> ReadCommandLineOrExit(Program program, const char* name, const std::string& usage, int argc,
                                         const char* const* argv, CommandLine& line, SameFileTest sameFile) {
    std::string problem;
    // The whole line is parsed before version or help is looked at, so a bad option beside --help
    // still gives status 2.
    if (!ParseCommandLine(program, argc, argv, line, problem)) {
        std::fprintf(stderr, "%s: %s\n%s", name, problem.c_str(), usage.c_str());
        return 2;
    }
    // Tested before help, so --version wins when both are given.
    if (line.version) {
        std::fputs(VersionLine(name).c_str(), stdout);
        return 0;
    }
    if (line.help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    // Comes after version and help, so those still answer when the named files clash.
    if (!CheckOutputsAreNotInputs(line, sameFile, problem)) {
        std::fprintf(stderr, "%s: %s\n", name, problem.c_str());
        return 2;
    }
    // Empty means carry on, which the caller must tell apart from a status of 0.
    return std::nullopt;
}
