// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Hazelnook beside a peer, LTris2 (a falling-block game on SDL2 with its own
// software drawing path): three interleaved rounds of LTris2 play (level 0,
// left to itself), Hazelnook's late play (true-ending replay, paced, passes
// 24,253-26,052), LTris2's menu and Hazelnook's title (presents 301-2,100),
// each as CPU per frame (a normal run) and instructions per frame (under
// callgrind), with the ratios of each round. README.md tells how to build
// LTris2; without one (path "-") only Hazelnook's half runs.
#pragma once

#include <string>

struct BesideSetup {
    std::string ltris2;  // the built LTris2 tree (its src/ltris2) or the program itself; "-": none
    std::string game, repo;
    std::string presentShim, threadShim, windowShim, driveShim;  // build/bench/*.so
    int rounds = 3;
};

void BesideLtris2(const BesideSetup& setup);
