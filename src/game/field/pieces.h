// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The falling pairs: choosing and bringing in the next pair, the player's
// control of the steered pieces and their fall.
#pragma once

#include "game/field/objects.h"
#include "game/field/pair_control.h"

// The pair to come and the requests for it: the pairs' slice of the game record.
struct PairState {
    Kind nextFirstKind = KIND_NUT;
    Kind nextSecondKind = KIND_NUT;
    bool spawnRequested = false;
    int piecesSpawned = 0;
};

void SpawnPieces();
void ControlPieces(const PairControl& control);
void FallPiece(CBlock& o);
