// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Which part of the game (scene) each pass of a replay shows, from the
// simulator's state dump of the same replay.
#pragma once

#include <string>
#include <vector>

// Whether --replay chose the replay at path (relative to the repository):
// none chosen, or its file name without .txt ("title" also chooses the title
// scripts of bench/scripts/).
bool ReplayChosen(const std::string& chosen, const std::string& path);

// Passes of a replay: one line per pass after the header.
int ReplayPasses(const std::string& path);

// parts[p - 1] is what pass p shows ("title", "play (with the end of play)",
// ...), from `sim --dump every` over the replay's first `passes` passes.
std::vector<std::string> PartsOfPasses(const std::string& sim, const std::string& replay, int passes);
