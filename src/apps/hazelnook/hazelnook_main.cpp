// The game's entry point: the command line, the player's settings file, the
// SDL kit, then a session of the game (program/command_line.h lists the
// options; program/settings.h describes the file).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/backend.h"
#include "kit/files/loose_files.h"
#include "kit/files/output_places.h"
#include "kit/sdl/sdl_kit.h"
#include "program/command_line.h"
#include "program/launch_options.h"
#include "program/player_folder.h"
#include "program/replay.h"
#include "program/session.h"
#include "program/settings.h"

namespace {
// The player's settings, read before the kit is made (they size its window
// and set its volumes); a broken file is set aside with one warning.
PlayerChoices ReadPlayerSettings() {
    Settings settings;
    std::string path = SettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    std::string text;
    std::string problem;
    if (!path.empty() && ReadWholeLooseFile(path.c_str(), SETTINGS_FILE_CAP, text) && !ParseSettings(text, settings, problem))
        std::fprintf(stderr, "hazelnook: %s: %s; the settings file is not used\n", path.c_str(), problem.c_str());
    return settings;
}
}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    std::string error;
    const std::string help =
        CommandLineHelp() + PlayerFilesHelp(SettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
                                            PlayerFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    if (auto exit = ReadCommandLineOrExit(Program::Game, "hazelnook", help, argc, argv, line,
                                          SameExistingFile))
        return *exit;

    const PlayerChoices choices = ChoosePlayerChoices(line, ReadPlayerSettings());
    SdlKit kit(choices);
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
    SessionOptions session = SessionOptionsOf(line, choices);
    session.replayFile = line.replayFile.empty() ? nullptr : &replay;

    SessionResult result = RunSession(session);
    replay.Close();
    SetKitBackend(nullptr);
    if (!result.finalState.empty()) std::printf("%s\n", result.finalState.c_str());
    if (!result.error.empty()) std::fprintf(stderr, "hazelnook: %s\n", result.error.c_str());
    std::fflush(stdout);
    return result.exitCode;
}
