// The play scene: one frame of a play, and the reset before a new play.
#pragma once

#include "game/field/pieces.h"

void PlayScene();
void NewPlayReset();
// What the player asks of the steered pair in this frame's input snapshot:
// left, right and swap when pressed, slow and drop while held.
PairControl PairControlFromInput();
