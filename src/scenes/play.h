// The play scene: one frame of a play, and the reset before a new play.
#pragma once

#include "game/field/pieces.h"

void PlayScene();
void NewPlayReset();
// Hints to the kit that the first play frame's pictures are drawn soon.
void PrefetchPlayStart();
// What the player asks of the steered pair in this frame's input snapshot:
// left, right and swap when pressed, slow and drop while held.
PairControl PairControlFromInput();
