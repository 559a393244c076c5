// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/chance.h"

#include "game/state.h"

int RandomUpTo(int n) { return static_cast<int>(game.random() % static_cast<uint32_t>(n + 1)); }

void SeedRandom(uint32_t seed) { game.random.seed(seed); }
