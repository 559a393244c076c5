// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of one frame of a running play, in their order: the first pair's
// request, a season picture every twentieth frame, the board's own step, the
// effects, the combo gauge's drain, the anger mark's timer, December's music
// fade, a full ice row's clear and the top-out test. The play scene calls it
// on every frame it advances; the tests call it as the scene does.
#pragma once

#include "game/field/pieces.h"

// The play's slice of the game record.
struct PlayState {
    bool paused = false;
    bool playOver = false;
    int endingKind = 0;    // 0 game over; from the last year on 1, at the clear 2 (bad) or 3 (true)
    double treeDrift = 0;  // the season tree's drift behind the board
};

void StepPlay(const PairControl& control);
