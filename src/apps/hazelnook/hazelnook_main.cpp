// The game's entry point: the command line, the SDL kit, then a session of
// the game (program/command_line.h lists the options).
#include <cstdio>
#include <string>

#include "kit/backend.h"
#include "kit/sdl/sdl_kit.h"
#include "program/command_line.h"
#include "program/replay.h"
#include "program/session.h"
#include "program/version.h"

int main(int argc, char** argv) {
    CommandLine line;
    std::string error;
    if (!ParseCommandLine(argc, argv, line, error)) {
        std::fprintf(stderr, "hazelnook: %s\n%s", error.c_str(), CommandLineHelp().c_str());
        return 2;
    }
    if (line.version) {
        std::fputs(VersionLine("hazelnook").c_str(), stdout);
        return 0;
    }
    if (line.help) {
        std::fputs(CommandLineHelp().c_str(), stdout);
        return 0;
    }

    SdlKitOptions options;
    options.windowScale = line.scale;
    options.musicPercent = line.mute ? 0 : line.musicPercent;
    options.effectsPercent = line.mute ? 0 : line.effectsPercent;
    SdlKit kit(options);
    SetKitBackend(&kit);

    // A replay is read through once before the game starts, then again as it plays.
    ReplayFile replay;
    long long replayPasses = 0;
    if (!line.replayFile.empty() &&
        (!CheckReplayFile(line.replayFile, replayPasses, error) || !replay.Open(line.replayFile, error))) {
        std::fprintf(stderr, "hazelnook: %s\n", error.c_str());
        replay.Close();
        SetKitBackend(nullptr);
        return 2;
    }
    SessionOptions session;
    session.choice = line.choice;
    session.seed = line.seed;
    session.recordFile = line.recordFile;
    session.replayFile = line.replayFile.empty() ? nullptr : &replay;
    session.fast = line.fast;
    session.screenshotPasses = line.screenshotPasses;
    session.passLimit = line.frames;
    session.keepFinalState = line.printFinal;

    SessionResult result = RunSession(session);
    replay.Close();
    SetKitBackend(nullptr);
    if (!result.finalState.empty()) std::printf("%s\n", result.finalState.c_str());
    if (!result.error.empty()) std::fprintf(stderr, "hazelnook: %s\n", result.error.c_str());
    std::fflush(stdout);
    return result.exitCode;
}
