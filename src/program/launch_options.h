// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the game starts with: each of the player's choices from the command
// line when given there, else from the player's settings file (read over the
// defaults, PlayerChoices{}).
#pragma once

#include <string>

#include "kit/player_choices.h"
#include "program/command_line.h"

// --mute silences both volumes whatever else says.
PlayerChoices ChoosePlayerChoices(const CommandLine& line, const PlayerChoices& settings);

// A window scale larger than a desktop of this size holds becomes the largest
// that fits; the note says so ("" when the scale fits or the size is not
// known, 0).
std::string FitScaleToDesktop(PlayerChoices& choices, int desktopWidth, int desktopHeight);
