// The game's entry point: the command line, the SDL kit, then the program frame.
//
//   hazelnook [--window | --fullscreen] [--seed S] [--scale N] [--music-volume P] [--sfx-volume P]
//             [--mute] [--record FILE | --replay FILE]
//             [--fast] [--screenshot-at P1,P2,...] [--print-final] [--help]
//
// Without --window or --fullscreen the game asks at start-up, as always.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#include "frame/replay.h"
#include "frame/session.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"

namespace {

// What the options say, gathered before anything starts; main then splits it between the session's
// options and the kit's. The defaults here are what a run without options gets.
struct CommandLine {
    WindowChoice choice = WindowChoice::Ask;
    // Kept apart from the seed because 0 is a seed the player may ask for.
    bool seedGiven = false;
    uint32_t seed = 0;
    int scale = 1;
    bool help = false;
    std::string recordFile;
    std::string replayFile;
    bool fast = false;
    std::vector<int> screenshotPasses;
    bool printFinal = false;
    int musicPercent = 100;
    int effectsPercent = 100;
    bool mute = false;
};

// Whole number in [low, high], or false.
bool ParseNumber(const char* text, long long low, long long high, long long* value) {
    char* end = nullptr;
    long long parsed = std::strtoll(text, &end, 10);
    // Refuses text with no digits, anything left after the number ("12x") and values out of range.
    // A number too large for long long comes back from strtoll as its limit, which the callers'
    // much smaller bounds then turn away. The caller's value is written only on success.
    if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
    *value = parsed;
    return true;
}

// Comma-separated pass numbers, each 0 or more.
bool ParsePassList(const char* text, std::vector<int>& passes) {
    std::string list = text;
    size_t start = 0;
    // With "3,10" the first turn takes "3" and moves start to 2, the second takes "10" and finds
    // no further comma. The test is <= so that a trailing comma still gives a last, empty item:
    // "5," leaves start at 2, equal to the size, and ParseNumber rejects the empty text.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long long value;
        if (!ParseNumber(item.c_str(), 0, 0x7FFFFFFFll, &value)) return false;
        // Passes are appended, so giving the option twice joins both lists.
        passes.push_back(static_cast<int>(value));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !passes.empty();
}


// One entry per option; an option with a value names it in `value` and gets
// it as its argument. Add new options here.
struct Option {
    const char* name;
    const char* value;  // nullptr: takes no value
    const char* help;
    // False means the argument is unusable, and the parser then reports it. The argument is
    // nullptr for an option that takes no value. The table's lambdas capture nothing, which is
    // what lets them convert to this plain function pointer.
    bool (*apply)(CommandLine& line, const char* argument);
};

// Both the parser and the help text walk this table, so an entry added here is recognised and
// documented at once; the help lists the options in this order.
const Option OPTIONS[] = {
    {"--window", nullptr, "start in a 640 x 480 window without asking",
     [](CommandLine& line, const char*) {
         line.choice = WindowChoice::Window;
         return true;
     }},
    {"--fullscreen", nullptr, "start in full screen without asking",
     [](CommandLine& line, const char*) {
         line.choice = WindowChoice::FullScreen;
         return true;
     }},
    {"--seed", "S", "seed the random source with S (0 to 4294967295) instead of the clock",
     [](CommandLine& line, const char* argument) {
         long long value;
         // The upper bound is the largest 32-bit value, so the cast below loses nothing.
         if (!ParseNumber(argument, 0, 0xFFFFFFFFll, &value)) return false;
         line.seedGiven = true;
         line.seed = static_cast<uint32_t>(value);
         return true;
     }},
    {"--scale", "N", "window size N times 640 x 480, crisp pixels (1 to 8)",
     [](CommandLine& line, const char* argument) {
         long long value;
         if (!ParseNumber(argument, 1, 8, &value)) return false;
         line.scale = static_cast<int>(value);
         return true;
     }},
    {"--music-volume", "P", "play the music at P % (0 to 100) of the game's volume",
     [](CommandLine& line, const char* argument) {
         long long value;
         if (!ParseNumber(argument, 0, 100, &value)) return false;
         line.musicPercent = static_cast<int>(value);
         return true;
     }},
    {"--sfx-volume", "P", "play the sound effects at P % (0 to 100) of the game's volume",
     [](CommandLine& line, const char* argument) {
         long long value;
         if (!ParseNumber(argument, 0, 100, &value)) return false;
         line.effectsPercent = static_cast<int>(value);
         return true;
     }},
    {"--mute", nullptr, "no music and no sound effects",
     [](CommandLine& line, const char*) {
         line.mute = true;
         return true;
     }},
    {"--record", "FILE", "write what is pressed in every frame to FILE, a replay",
     [](CommandLine& line, const char* argument) {
         line.recordFile = argument;
         // An empty name is refused because main takes an empty string to mean that the option was
         // not given.
         return !line.recordFile.empty();
     }},
    {"--replay", "FILE", "play the replay FILE instead of the keyboard (Escape still quits)",
     [](CommandLine& line, const char* argument) {
         line.replayFile = argument;
         return !line.replayFile.empty();
     }},
    {"--fast", nullptr, "run without waiting between frames (for watching replays quickly)",
     [](CommandLine& line, const char*) {
         line.fast = true;
         return true;
     }},
    {"--screenshot-at", "P1,P2,...", "save the screen of those frames (counted from 0) as shot-P.bmp",
     [](CommandLine& line, const char* argument) { return ParsePassList(argument, line.screenshotPasses); }},
    {"--print-final", nullptr, "print the state after the last frame as one JSON line",
     [](CommandLine& line, const char*) {
         line.printFinal = true;
         return true;
     }},
    {"--help", nullptr, "show this help and quit",
     [](CommandLine& line, const char*) {
         line.help = true;
         return true;
     }},
};

void PrintHelp(std::FILE* out) {
    std::fprintf(out, "usage: hazelnook [options]\n\nOptions:\n");
    for (const Option& option : OPTIONS) {
        // The left column joins name and value, as in "--scale N". The longest, "--screenshot-at
        // P1,P2,...", has 25 characters and so fits the 26-wide column; a longer one would push
        // its help text out of line.
        std::string left = std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
        std::fprintf(out, "  %-26s %s\n", left.c_str(), option.help);
    }
    std::fprintf(out, "\nWithout --window or --fullscreen the game asks at start-up.\n");
    std::fprintf(out, "Alt+Enter switches between the window and full screen while the game runs.\n");
}

// False (after a message) on a bad command line.
bool ParseCommandLine(int argc, char** argv, CommandLine& line) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        const Option* found = nullptr;
        // Names must match whole, so "--seed=5" is unknown while "--seed 5" is found.
        for (const Option& option : OPTIONS)
            if (argument == option.name) found = &option;
        if (!found) {
            std::fprintf(stderr, "hazelnook: unknown option '%s'\n", argv[i]);
            return false;
        }
        const char* value = nullptr;
        if (found->value) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "hazelnook: %s needs a value %s\n", found->name, found->value);
                return false;
            }
            // Steps over the value so that the loop does not read it as an option. The next
            // argument is taken whatever it looks like: "--record --fast" records to a file named
            // "--fast".
            value = argv[++i];
        }
        if (!found->apply(line, value)) {
            std::fprintf(stderr, "hazelnook: bad value '%s' for %s\n", value ? value : "", found->name);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (!ParseCommandLine(argc, argv, line)) {
        PrintHelp(stderr);
        return 2;
    }
    // Looked at only after the whole line has parsed, so a bad option elsewhere gives the error
    // and exit code 2 even when --help is present.
    if (line.help) {
        PrintHelp(stdout);
        return 0;
    }
    ReplayScript replay;
    if (!line.replayFile.empty()) {
        std::string error;
        // The replay is read before the kit is created, so an unreadable one ends the program with
        // a message and code 2 before the session begins.
        if (!LoadReplayFile(line.replayFile, replay, error)) {
            std::fprintf(stderr, "hazelnook: %s\n", error.c_str());
            return 2;
        }
    }
    SessionOptions session;
    session.choice = line.choice;
    // Without --seed the session's own default stays in place, which keeps "no seed given"
    // distinct from seed 0.
    if (line.seedGiven) session.seed = line.seed;
    session.recordFile = line.recordFile;
    // The session gets a pointer to main's local replay, which must stay alive until RunSession
    // returns.
    session.replay = line.replayFile.empty() ? nullptr : &replay;
    session.fast = line.fast;
    session.screenshotPasses = line.screenshotPasses;
    session.printFinal = line.printFinal;

    SdlKitOptions options;
    options.windowScale = line.scale;
    // Mute wins over the volume options wherever it stands on the line: "--mute --music-volume 50"
    // still gives 0.
    options.musicPercent = line.mute ? 0 : line.musicPercent;
    options.effectsPercent = line.mute ? 0 : line.effectsPercent;
    SdlKit kit(options);
    SetKitBackend(&kit);
    int code = RunSession(session);
    // The kit is a local of main, so the backend pointer is taken back before the kit is destroyed
    // on return.
    SetKitBackend(nullptr);
    return code;
}
