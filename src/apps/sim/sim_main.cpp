// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "kit/files/output_places.h"
#include "kit/null/null_kit.h"
#include "kit/trace/trace_kit.h"
#include "program/input_source.h"
#include "program/game_run.h"
#include "program/command_line.h"
#include "program/replay.h"
#include "program/state_dump.h"

namespace {
const char USAGE[] = "usage: hazelnook-sim [--seed S] [--frames N] [--input FILE] [--dump every|last|none] [--trace FILE]\n";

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
    CommandLine line;
    if (auto exit = ReadCommandLineOrExit(Program::Sim, "hazelnook-sim", USAGE, argc, argv, line,
                                          SameExistingFile))
        return *exit;
    const char* inputFile = line.sim.inputFile.empty() ? nullptr : line.sim.inputFile.c_str();
    const char* traceFile = line.sim.traceFile.empty() ? nullptr : line.sim.traceFile.c_str();
    const DumpMode dump = line.sim.dump;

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
    run.seed = line.seed.value_or(script.Heading().seed.value_or(1));
    run.bindings = script.Heading().bindings;
    run.input = input.get();
    run.passLimit = line.frames.value_or(600);
    if (traceFile) run.started = [&trace] { trace.BeginPasses(); };
    bool printed = true;
    run.passDone = [&](long long pass) {
        if (traceFile) trace.EndPass(static_cast<int>(pass));
        if (dump == DumpMode::Every) printed = Print(DumpStateLine(static_cast<int>(pass)));
        return printed;
    };
    GameRunEnd end = RunGame(run);
    if (end.startUp != 0) return 0;
    if (!printed) return OutputFailed();
    if (dump == DumpMode::Last && end.passes > 0 && !Print(DumpStateLine(static_cast<int>(end.passes - 1))))
        return OutputFailed();
    KitEnd();
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return OutputFailed();
    if (!trace.Close()) {
        std::fprintf(stderr, "hazelnook-sim: %s: the trace could not be written whole\n", traceFile);
        return 1;
    }
    return 0;
}
