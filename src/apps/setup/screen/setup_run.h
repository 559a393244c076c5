// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup program's run: the kit installed by the caller (the SDL kit)
// brought up in a 640 x 480 window, the model read, then one frame after
// another until the player leaves or closes the window.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct SetupRunOptions {
    std::string settingsPath;  // the player's settings file (program/settings.h)
    // Where the game's data tree may be, best first: "" is the working
    // folder (as the game looks there, gameData or gameData.ris), any other a
    // folder that may hold gameData/. The first that has it is used.
    std::vector<std::string> dataFolders = {""};
    // Called at the start of every frame with its number (tests push events here).
    std::function<void(int frame)> eachFrame;
};

// 0 when the player left or closed the window, 1 when the window could not be opened.
int RunSetup(const SetupRunOptions& options);

// The first of folders that holds the data tree (see dataFolders); "" when
// none does.
std::string FindDataFolder(const std::vector<std::string>& folders);
