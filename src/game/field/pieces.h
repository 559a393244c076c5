// The falling pairs: choosing and bringing in the next pair, the player's
// control of the steered pieces and their fall.
#pragma once

#include "game/field/objects.h"

// The pair to come and the requests for it: the pairs' slice of the game record.
struct PairState {
    Kind nextFirstKind = KIND_NUT;
    Kind nextSecondKind = KIND_NUT;
    bool spawnRequested = false;
    int piecesSpawned = 0;
};

// What the player asks of the steered pair in one frame.
struct PairControl {
    bool left = false;   // one column left (pressed this frame)
    bool right = false;  // one column right (pressed this frame)
    bool swap = false;   // swap the two pieces (pressed this frame)
    bool slow = false;   // slow the fall (held)
    bool drop = false;   // drop fast (held)
};

void SpawnPieces();
void ControlPieces(const PairControl& control);
void FallPiece(CBlock& o);
