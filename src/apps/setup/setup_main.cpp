// The setup program's entry point: hazelnook-setup [--version | --help].
// It edits key_config.ini in the working folder (where the game reads it;
// the installed launcher starts both in the player's data folder) and the
// player's settings file, in a window of its own (screen/setup_run.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    int code = RunSetup(options);
    SetKitBackend(nullptr);
    return code;
}
