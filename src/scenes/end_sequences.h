// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What follows the end of a play: the game-over and the clear sequences.
#pragma once

void GameOverStep();
void ClearStep();
void DrawGameOverScreen();
void DrawClearScreen();
// Hints to the kit, once a play frame: the game-over pictures while a top-out
// would be a game over, the title's during the game-over sequence, and the
// first page of the ending the score chooses during the clear sequence.
void PrefetchEndOfPlay();
