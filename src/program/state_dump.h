// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One line of JSON describing the game state after a pass of the main loop:
// what the simulator prints and what a replay's final state is compared by.
#pragma once

#include <string>

std::string DumpStateLine(int pass);

// Shortest text that reads back as the same double.
std::string FormatDouble(double value);
