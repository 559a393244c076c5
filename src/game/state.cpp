// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/state.h"

GameState game;

void ResetGameState() { game = GameState{}; }
