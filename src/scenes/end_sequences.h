// What follows the end of a play: the game-over and the clear sequences.
#pragma once

void GameOverStep();
void ClearStep();
void DrawGameOverScreen();
void DrawClearScreen();
