// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Passes of the main loop as far as input goes: a snapshot from an input
// source each pass, and which passes saw a key pressed.
#pragma once

#include <functional>
#include <vector>

#include "game/input.h"
#include "program/main_loop.h"
#include "program/input_source.h"

// The passes (from 0) of `passes` snapshots from source in which key was
// pressed; afterPass (when given) runs at the end of each pass.
inline std::vector<int> PassesWithKeyPressed(InputSource& source, int passes, int key,
                                             const std::function<void()>& afterPass = {}) {
    std::vector<int> pressed;
    for (int pass = 0; pass < passes; ++pass) {
        InputFrame frame;
        source.Read(frame, CurrentInputContext());
        TakeInputSnapshot(frame);
        if (IsKeyPressed(key)) pressed.push_back(pass);
        if (afterPass) afterPass();
    }
    return pressed;
}
