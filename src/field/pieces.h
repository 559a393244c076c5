// The falling pairs: choosing and bringing in the next pair, the player's
// control of the steered pieces and their fall.
#pragma once

#include "field/objects.h"

void SpawnPieces();
void ControlPieces();
void FallPiece(CBlock& o);
