// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's entry point: the command line, the player's settings file, the
// SDL kit, then a session of the game (program/command_line.h lists the
// options; program/settings.h describes the file).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/backend.h"
#include "kit/files/output_places.h"
#include "kit/null/null_kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/window/desktop_size.h"
#include "program/command_line.h"
#include "program/launch_options.h"
#include "program/player_folder.h"
#include "program/replay.h"
#include "program/session.h"
#include "program/settings.h"

namespace {
// The player's settings, read before the kit is made (they size its window
// and set its volumes) through a kit of plain files, as the setup reads
// them; each bad line, or a file that cannot be used, gets one warning.
PlayerChoices ReadPlayerSettings() {
    Settings settings;
    std::string path = SettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    NullKit files;
    KitBackend* previous = SetKitBackend(&files);
    SettingsLoad load = LoadSettings(path, settings);
    SetKitBackend(previous);
    for (const std::string& warning : SettingsWarnings(path, load)) std::fprintf(stderr, "hazelnook: %s\n", warning.c_str());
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

    PlayerChoices choices = ChoosePlayerChoices(line, ReadPlayerSettings());
    int desktopWidth = 0, desktopHeight = 0;
    if (DesktopSize(0, desktopWidth, desktopHeight)) {
        std::string note = FitScaleToDesktop(choices, desktopWidth, desktopHeight);
        if (!note.empty()) std::fprintf(stderr, "hazelnook: %s\n", note.c_str());
    }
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
