// hazelnook-sim [--seed S] [--frames N] [--input FILE] [--dump every|last|none] [--trace FILE]
//
// Runs the game headless, without pacing, in the current working directory
// (key_config.ini and data/playData.dat are used as the game uses them), and
// prints the state after every pass as JSON Lines; --trace also writes every
// drawing and sound call of each pass to FILE.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "kit/backend.h"
#include "kit/null/null_kit.h"
#include "kit/trace/trace_kit.h"
#include "program/input_source.h"
#include "program/game_run.h"
#include "program/numbers.h"
#include "program/replay.h"
#include "program/state_dump.h"
#include "program/version.h"

namespace {
enum class Dump { Every, Last, None };

int Usage(const char* problem) {
    std::fprintf(stderr, "hazelnook-sim: %s\nusage: hazelnook-sim [--seed S] [--frames N] [--input FILE] "
                         "[--dump every|last|none] [--trace FILE]\n", problem);
    return 2;
}

bool ParseCount(const char* text, long long limit, long long& value) { return ParseWholeNumber(text, 0, limit, value); }

// False once a write to the output has failed.
bool Print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    return !std::ferror(stdout);
}

int OutputFailed() {
    std::fprintf(stderr, "hazelnook-sim: cannot write the output: %s\n", std::strerror(errno));
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    bool seedGiven = false;
    long long seed = 1, frames = 600;
    const char* inputFile = nullptr;
    const char* traceFile = nullptr;
    Dump dump = Dump::Every;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--version") {
            std::fputs(VersionLine("hazelnook-sim").c_str(), stdout);
            return 0;
        }
        if (option == "--help" || option == "-h") {
            std::printf("usage: hazelnook-sim [--seed S] [--frames N] [--input FILE] [--dump every|last|none] "
                        "[--trace FILE]\n");
            return 0;
        }
        if (i + 1 >= argc) return Usage(("missing value after " + option).c_str());
        const char* value = argv[++i];
        if (option == "--seed") {
            if (!ParseCount(value, 0xFFFFFFFFll, seed)) return Usage("--seed takes a number 0-4294967295");
            seedGiven = true;
        } else if (option == "--frames") {
            if (!ParseCount(value, 0x7FFFFFFFll, frames)) return Usage("--frames takes a whole number");
        } else if (option == "--input") {
            inputFile = value;
        } else if (option == "--trace") {
            traceFile = value;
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

    NullKit kit;
    TraceKit trace(kit);
    SetKitBackend(traceFile ? static_cast<KitBackend*>(&trace) : &kit);
    // The input is read through once before the run, then again as it plays.
    ReplayFile script;
    if (inputFile) {
        std::string error;
        long long passes = 0;
        if (!CheckReplayFile(inputFile, passes, error) || !script.Open(inputFile, error)) {
            std::fprintf(stderr, "hazelnook-sim: %s\n", error.c_str());
            return 2;
        }
    }
    if (!seedGiven && script.Heading().seed) seed = *script.Heading().seed;
    if (traceFile) {
        std::string error;
        if (!trace.Open(traceFile, error)) {
            std::fprintf(stderr, "hazelnook-sim: %s\n", error.c_str());
            return 2;
        }
    }

    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

    ReplayScript none;
    std::unique_ptr<ReplayInput> input =
        inputFile ? std::make_unique<ReplayInput>(script) : std::make_unique<ReplayInput>(none);
    GameRun run;
    run.seed = static_cast<uint32_t>(seed);
    run.bindings = script.Heading().bindings;
    run.input = input.get();
    run.passLimit = frames;
    if (traceFile) run.started = [&trace] { trace.BeginPasses(); };
    bool printed = true;
    run.passDone = [&](long long pass) {
        if (traceFile) trace.EndPass(static_cast<int>(pass));
        if (dump == Dump::Every) printed = Print(DumpStateLine(static_cast<int>(pass)));
        return printed;
    };
    GameRunEnd end = RunGame(run);
    if (end.startUp != 0) return 0;
    if (!printed) return OutputFailed();
    if (dump == Dump::Last && end.passes > 0 && !Print(DumpStateLine(static_cast<int>(end.passes - 1))))
        return OutputFailed();
    KitEnd();
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return OutputFailed();
    if (!trace.Close()) {
        std::fprintf(stderr, "hazelnook-sim: %s: the trace could not be written whole\n", traceFile);
        return 1;
    }
    return 0;
}
