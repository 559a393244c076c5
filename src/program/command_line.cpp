#include "program/command_line.h"

#include <algorithm>

#include "program/numbers.h"

namespace {

bool ParseBounded(const char* text, long long low, long long high, int& out) {
    long long value = 0;
    if (!ParseWholeNumber(text, low, high, value)) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseBounded(const char* text, long long low, long long high, std::optional<int>& out) {
    int value = 0;
    if (!ParseBounded(text, low, high, value)) return false;
    out = value;
    return true;
}

// Comma-separated pass numbers, each 0 or more.
bool ParsePassList(const std::string& list, std::vector<int>& passes) {
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int value = 0;
        if (!ParseBounded(item.c_str(), 0, 0x7FFFFFFFll, value)) return false;
        passes.push_back(value);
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
    bool (*apply)(CommandLine& line, const char* argument);
};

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
         long long value = 0;
         if (!ParseWholeNumber(argument, 0, 0xFFFFFFFFll, value)) return false;
         line.seed = static_cast<uint32_t>(value);
         return true;
     }},
    {"--scale", "N", "window size N times 640 x 480, crisp pixels (1 to 8)",
     [](CommandLine& line, const char* argument) { return ParseBounded(argument, 1, 8, line.scale); }},
    {"--music-volume", "P", "play the music at P % (0 to 100) of the game's volume",
     [](CommandLine& line, const char* argument) { return ParseBounded(argument, 0, 100, line.musicPercent); }},
    {"--sfx-volume", "P", "play the sound effects at P % (0 to 100) of the game's volume",
     [](CommandLine& line, const char* argument) { return ParseBounded(argument, 0, 100, line.effectsPercent); }},
    {"--mute", nullptr, "no music and no sound effects",
     [](CommandLine& line, const char*) {
         line.mute = true;
         return true;
     }},
    {"--no-focus-pause", nullptr, "do not pause the play when the window loses the focus",
     [](CommandLine& line, const char*) {
         line.noFocusPause = true;
         return true;
     }},
    {"--record", "FILE", "write what is pressed in every frame to FILE, a replay",
     [](CommandLine& line, const char* argument) {
         line.recordFile = argument;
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
    {"--frames", "N", "stop after N frames (1 or more), as if the window had been closed",
     [](CommandLine& line, const char* argument) {
         long long value = 0;
         if (!ParseWholeNumber(argument, 1, 0x7FFFFFFFll, value)) return false;
         line.frames = value;
         return true;
     }},
    {"--screenshot-at", "P1,P2,...", "save the screen of those frames (counted from 0) as shot-P.bmp",
     [](CommandLine& line, const char* argument) { return ParsePassList(argument, line.screenshotPasses); }},
    {"--print-final", nullptr, "print the state after the last frame as one JSON line",
     [](CommandLine& line, const char*) {
         line.printFinal = true;
         return true;
     }},
    {"--version", nullptr, "show the version and quit",
     [](CommandLine& line, const char*) {
         line.version = true;
         return true;
     }},
    {"--help", nullptr, "show this help and quit",
     [](CommandLine& line, const char*) {
         line.help = true;
         return true;
     }},
};

}  // namespace

std::string CommandLineHelp() {
    std::string text = "usage: hazelnook [options]\n\nOptions:\n";
    for (const Option& option : OPTIONS) {
        std::string left = std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
        left.resize(std::max<size_t>(left.size(), 26), ' ');
        text += "  " + left + " " + option.help + "\n";
    }
    text += "\nWithout --window or --fullscreen the game asks at start-up, unless the settings file\n";
    text += "(~/.config/hazelnook/settings.ini, made by hazelnook-setup) says otherwise; every option\n";
    text += "given here wins over that file.\n";
    text += "Alt+Enter switches between the window and full screen while the game runs.\n";
    return text;
}

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        const Option* found = nullptr;
        for (const Option& option : OPTIONS)
            if (argument == option.name) found = &option;
        if (!found) {
            error = "unknown option '" + argument + "'";
            return false;
        }
        const char* value = nullptr;
        if (found->value) {
            if (i + 1 >= argc) {
                error = std::string(found->name) + " needs a value " + found->value;
                return false;
            }
            value = argv[++i];
        }
        if (!found->apply(line, value)) {
            error = "bad value '" + std::string(value ? value : "") + "' for " + found->name;
            return false;
        }
    }
    return true;
}
