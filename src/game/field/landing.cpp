// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/landing.h"

#include "game/chance.h"
#include "game/present/assets.h"
#include "game/present/effects.h"
#include "kit/kit.h"

namespace {
constexpr int LANDING_BURST = 25;
}  // namespace

void LandBlock(CBlock& o) {
    PlaySound(assets.sounds.s02, PLAY_ONCE, 1);
    o.state = STATE_REST;
    o.falling = false;
    if (o.kind != KIND_RIS_FRONT) {
        // Sizes run from 0.1 to 0.6. A squirrel facing front skips this draw, so its landing
        // leaves the random sequence untouched here.
        double size = 0.1 + RandomUpTo(50) / 100.0;
        SpawnParticleBurst(LANDING_BURST, static_cast<int>(o.x), static_cast<int>(o.y + 2 * o.extentDown), size, 1.0,
                           1.0);
    }
    o.fallSpeed = 0;
}

bool ClampToFloor(CBlock& o) {
    // y grows downwards, so a larger y is lower. State and speed stay as they were; coming to rest
    // is LandBlock's work.
    if (o.y < FLOOR_Y) return false;
    o.y = FLOOR_Y;
    return true;
}
