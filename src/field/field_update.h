// One step of the board per frame: the player's control, gravity and
// landing, every object's own step, the next pair; and the top-out test.
#pragma once

#include "field/objects.h"

void UpdatePlayField();
void UpdateBlockCommon(CBlock& o);
void LandBlock(CBlock& o);
bool ClampToFloor(CBlock& o);
// True when the first active, not steered object in list order has y < 13.
bool TopOutTest();
