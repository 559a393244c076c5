// hazelnook-sim [--seed S] [--frames N] [--input FILE] [--dump every|last|none]
//
// Runs the game headless, without pacing, in the current working directory
// (key_config.ini and data/playData.dat are used as the game uses them), and
// prints the state after every pass as JSON Lines.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/game_state.h"
#include "frame/main_loop.h"
#include "frame/replay.h"
#include "frame/state_dump.h"
#include "kit/headless/headless_kit.h"
#include "kit/kit.h"

namespace {
// Last keeps only the newest line while running and prints it after the loop.
enum class Dump { Every, Last, None };

// Writes to stderr, so stdout carries nothing but state lines, and returns the exit code for main
// to pass on.
int Usage(const char* problem) {
    std::fprintf(stderr, "hazelnook-sim: %s\nusage: hazelnook-sim [--seed S] [--frames N] [--input FILE] "
                         "[--dump every|last|none]\n", problem);
    return 2;
}

// Accepts plain digits only, since strtoull alone would take leading spaces and turn "-1" into a
// huge number. `value` may be changed even when the result is false.
bool ParseUnsigned(const char* text, unsigned long long limit, unsigned long long& value) {
    if (!*text) return false;
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    // Twenty digits are enough for any 64-bit number. One that still overflows comes back as the
    // largest value, which the limits used here reject.
    if (std::strlen(text) > 20) return false;
    value = std::strtoull(text, nullptr, 10);
    return value <= limit;
}

void Print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}
}  // namespace

int main(int argc, char** argv) {
    bool seedGiven = false;
    unsigned long long seed = 1, frames = 600;
    const char* inputFile = nullptr;
    Dump dump = Dump::Every;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::printf("usage: hazelnook-sim [--seed S] [--frames N] [--input FILE] [--dump every|last|none]\n");
            return 0;
        }
        // Checked before the option's name, so an unknown option at the very end is reported as
        // missing its value.
        if (i + 1 >= argc) return Usage(("missing value after " + option).c_str());
        const char* value = argv[++i];
        if (option == "--seed") {
            // The limit makes the later cast to uint32_t lossless.
            if (!ParseUnsigned(value, 0xFFFFFFFFull, seed)) return Usage("--seed takes a number 0-4294967295");
            seedGiven = true;
        } else if (option == "--frames") {
            // The limit keeps the pass number within int for DumpStateLine.
            if (!ParseUnsigned(value, 0x7FFFFFFFull, frames)) return Usage("--frames takes a whole number");
        } else if (option == "--input") {
            inputFile = value;
        } else if (option == "--dump") {
            std::string mode = value;
            if (mode == "every") dump = Dump::Every;
            else if (mode == "last") dump = Dump::Last;
            else if (mode == "none") dump = Dump::None;
            else return Usage("--dump takes every, last or none");
        } else {
            return Usage(("unknown option " + option).c_str());
        }
    }

    ReplayScript script;
    if (inputFile) {
        std::string error;
        if (!LoadReplayFile(inputFile, script, error)) {
            std::fprintf(stderr, "hazelnook-sim: %s\n", error.c_str());
            return 2;
        }
    }
    // A seed on the command line beats the script's, which beats the default of 1.
    if (!seedGiven && script.seed) seed = *script.seed;

    // Static because stdout still uses the buffer after main returns, when the C library closes
    // its streams. It has to be installed before anything is printed.
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

    // Lives until main returns, so the pointer handed to SetKitBackend is still valid when KitEnd
    // runs.
    HeadlessKit kit(script.passes);
    SetKitBackend(&kit);
    SeedRandom(static_cast<uint32_t>(seed));
    if (StartUp(WindowChoice::Window) != 0) return 0;
    // Comes after StartUp so that the script's bindings replace whatever start-up left there.
    if (script.bindings) game.keyBindings = *script.bindings;

    std::string last;
    for (unsigned long long pass = 0; pass < frames; ++pass) {
        bool goOn = RunMainLoopPass(false);
        // Dumped before the check of goOn, so the pass that ends the game is reported too.
        if (dump == Dump::Every) Print(DumpStateLine(static_cast<int>(pass)));
        else if (dump == Dump::Last) last = DumpStateLine(static_cast<int>(pass));
        if (!goOn) break;
    }
    // With --frames 0 no pass has run, so `last` is empty and no blank line is printed.
    if (dump == Dump::Last && !last.empty()) Print(last);
    KitEnd();
    std::fflush(stdout);
    return 0;
}
