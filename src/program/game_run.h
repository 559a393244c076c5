// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the game as every program makes it: the random source seeded,
// the start-up, the key bindings put in force, then the main loop's passes
// until the game ends them (Escape, the window closed), the pass limit is
// reached or the program's hook says stop. The program picks the kit before
// and ends it after.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "game/input.h"
#include "program/main_loop.h"

class InputSource;

struct GameRun {
    uint32_t seed = 1;
    WindowChoice start = WindowChoice::Window;  // how the start-up question is answered
    std::optional<KeyBindings> bindings;        // in force of key_config.ini's (a replay's own)
    InputSource* input = nullptr;               // each pass's input
    bool pacing = false;                        // the game's pace; off: as fast as it goes
    std::optional<long long> passLimit;         // no more passes than this
    std::function<void()> frameDrawn;           // each pass, once its frame is drawn
    std::function<void()> started;              // once the bindings are in force, before pass 0
                                                // (also when the start-up was told to stop)
    // After each pass (counted from 0), the game's state final for it; false
    // ends the run there.
    std::function<bool(long long pass)> passDone;
};

struct GameRunEnd {
    int startUp = 0;       // StartUp's answer (main_loop.h); the passes ran only when it is 0
    long long passes = 0;  // how many ran
};

GameRunEnd RunGame(const GameRun& run);
