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

// The test replays the bench plays (tests/replays/), by the name its tables give.
struct TestReplay {
    const char* name;
    const char* replay;  // relative to the repository
};
extern const TestReplay TEST_REPLAYS[4];

// Passes of a replay: one line per pass after the header.
int ReplayPasses(const std::string& path);

// parts[p - 1] is what pass p shows ("title", "play (with the end of play)",
// ...), from `sim --dump every` over the replay's first `passes` passes.
std::vector<std::string> PartsOfPasses(const std::string& sim, const std::string& replay, int passes);

// The parts passes first..last show (1-based, both counted), in the order
// they first show.
std::vector<std::string> PartsInOrder(const std::vector<std::string>& parts, size_t first, size_t last);
