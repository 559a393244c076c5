// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What each frame asks of SDL's renderer, by part of the game: every test
// replay and the title script played whole with --fast under the draw count
// shim (draw_count_shim.c).
#pragma once

#include <string>

struct DrawCountSetup {
    std::string game, sim, shim;  // the game, the simulator, build/bench/draw-count-shim.so
    std::string repo;             // the repository (replays and scripts below it)
    std::string only;             // see ReplayChosen (replay_parts.h)
};

void DrawCountTable(const DrawCountSetup& setup);
