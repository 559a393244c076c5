// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/player_folder.h"

// Works out the player's folder from two environment values and writes the help text that names
// it, without touching the disk. An empty path stands for "not known" between the two.
std::string PlayerFolderPath(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/hazelnook";
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/hazelnook";
    // A relative value counts as unset, so "data" with home "/home/ann" gives
    // "/home/ann/.local/share/hazelnook".
    return "";
}

// Either path may be empty, and the unknown text then takes its place.
std::string PlayerFilesHelp(const std::string& settingsPath, const std::string& playerFolder) {
    const std::string unknown = "(unknown: HOME is not set)";
    std::string text = "\nFiles:\n";
    text += "  settings (hazelnook-setup)   " + (settingsPath.empty() ? unknown : settingsPath) + "\n";
    text += "  key bindings (key_config.ini), best score (data/playData.dat), screenshots (Save.bmp,\n";
    text += "  shot-P.bmp): in the folder the game runs in. Run from the source tree (build/hazelnook)\n";
    text += "  that is the folder it is started in; installed, the launcher starts it in the player's\n";
    text += "  folder (made on the first start, with a link gameData to the installed data):\n";
    text += "  " + (playerFolder.empty() ? unknown : playerFolder) + "\n";
    return text;
}
