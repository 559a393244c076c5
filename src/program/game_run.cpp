// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/game_run.h"

#include "game/chance.h"
#include "game/state.h"
#include "program/input_source.h"

GameRunEnd RunGame(const GameRun& run) {
    GameRunEnd end;
    SeedRandom(run.seed);
    end.startUp = StartUp(run.start);
    if (end.startUp < 0) return end;
    // A start-up that was told to stop at once still has its bindings (a
    // recording's header holds them).
    if (run.bindings) game.keyBindings = *run.bindings;
    if (run.started) run.started();
    if (end.startUp != 0) return end;
    while (!run.passLimit || end.passes < *run.passLimit) {
        bool goOn = RunMainLoopPass(*run.input, run.pacing, run.frameDrawn);
        long long pass = end.passes++;
        if (run.passDone && !run.passDone(pass)) break;
        if (!goOn) break;
    }
    return end;
}
