// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A player for the headless game: it tries every column (and swap) for the
// pair it is given, plays each try forward on a copy of the whole game, and
// keeps the one whose board it likes best.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/input.h"
#include "program/command_line.h"
#include "program/replay.h"

struct BotResult {
    std::vector<ReplayPass> passes;  // what was held in each pass
    KeyBindings bindings;
    int finalScore = 0;
    int endingScene = -1;            // 5 or 6 when an ending was shown, else -1
    bool backAtTitle = false;
    int pairs = 0;
};

// Plays a game from start-up with the random source seeded with seed.
BotResult RunBot(const BotOptions& options, uint32_t seed);
