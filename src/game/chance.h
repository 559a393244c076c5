// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one source of chance: RandomUpTo(n) is g() % (n + 1) from a
// 32-bit Mersenne Twister. The engine lives in the game's record, so a copy
// of the game carries the chance that is still to come.
#pragma once

#include <cstdint>
#include <random>

struct ChanceState {
    std::mt19937 random;
};

int RandomUpTo(int n);
void SeedRandom(uint32_t seed);
