// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The player's folder: where the installed game runs (its launcher makes the
// folder on the first start and starts the game in it), so where the key
// bindings, the best score and the screenshots go. Run from the source tree,
// the game uses the folder it is started in instead.
#pragma once

#include <string>

// $XDG_DATA_HOME/hazelnook, or $HOME/.local/share/hazelnook when XDG_DATA_HOME
// is unset, empty or relative (the launcher's rule); "" when neither gives an
// absolute folder. The arguments are the two variables (nullptr: unset).
std::string PlayerFolderPath(const char* xdgDataHome, const char* home);
// The end of the game's help: where each of the player's files is, the
// settings file at settingsPath, the rest in the folder the game runs in;
// its last line is the player's folder.
std::string PlayerFilesHelp(const std::string& settingsPath, const std::string& playerFolder);
