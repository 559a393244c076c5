// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup program's entry point: hazelnook-setup [--version | --help].
// It edits key_config.ini in the working folder (where the game reads it;
// the installed launcher starts both in the player's data folder) and the
// player's settings file, in a window of its own (screen/setup_run.h). It
// shows the game's pictures from wherever it is started: the data tree in
// the working folder, the player's data folder, or beside the program as
// built or installed.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "apps/setup/screen/setup_run.h"
#include "kit/backend.h"
#include "kit/sdl/sdl_kit.h"
#include "program/settings.h"
#include "program/version.h"

namespace {
const char* const USAGE =
    "usage: hazelnook-setup [--version | --help]\n"
    "\n"
    "Sets Hazelnook's six play keys (key_config.ini in the working folder), the music\n"
    "and effects volumes, the window scale, the start mode and the pause on focus\n"
    "loss (settings.ini in $XDG_CONFIG_HOME/hazelnook, by default ~/.config/hazelnook).\n";

// Where the data tree may be, best first: the working folder (the game's own
// place for it), the player's data folder (where the launcher links it), and
// from the program's folder: itself and the folder above (a build), then the
// installed share folders of both layouts (share/hazelnook two folders up
// from libexec/hazelnook, share/games/hazelnook three up from
// lib/games/hazelnook).
std::vector<std::string> DataFolders() {
    std::vector<std::string> folders = {""};
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome != nullptr && dataHome[0] == '/') folders.push_back(std::string(dataHome) + "/hazelnook");
    else if (home != nullptr && home[0] == '/') folders.push_back(std::string(home) + "/.local/share/hazelnook");
    if (char* base = SDL_GetBasePath()) {
        const std::string program = base;  // ends in '/'
        SDL_free(base);
        for (const char* below : {".", "..", "../../share/hazelnook", "../../../share/games/hazelnook"})
            folders.push_back(program + below);
    }
    return folders;
}
}

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs(VersionLine("hazelnook-setup").c_str(), stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (argc != 1) {
        std::fprintf(stderr, "hazelnook-setup: unknown option '%s'\n%s", argv[1], USAGE);
        return 2;
    }
    SdlKit kit;
    SetKitBackend(&kit);
    SetupRunOptions options;
    options.settingsPath = SettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    options.dataFolders = DataFolders();
    int code = RunSetup(options);
    SetKitBackend(nullptr);
    return code;
}
