// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/field_update.h"

#include "game/field/landing.h"
#include "game/field/pieces.h"
#include "game/state.h"

namespace {
constexpr int TOP_LINE_Y = 13;

// Gravity for an object in free fall: speed up, move, land on the floor or
// on a resting object; a falling object below stops it where it is.
void FreeFall(CBlock& o) {
    o.fallSpeed = 1.1 * (0.02 + game.monthsElapsed / 1200.0) + 1.1 * o.fallSpeed;
    o.y = o.y + o.fallSpeed;
    if (o.y >= FLOOR_Y) {
        o.y = FLOOR_Y;
        LandBlock(o);
        return;
    }
    CBlock* below = FindBelow(o);
    if (!below) return;
    if (below->state == STATE_REST) {
        o.y = below->y - (o.extentDown + o.extentUp);
        LandBlock(o);
    } else if (below->falling) {
        o.fallSpeed = 0;
    }
}
}  // namespace

void UpdatePlayField(const PairControl& control) {
    ControlPieces(control);
    for (int i = 0; i < objectListCount; ++i) {
        CBlock& o = *objectList[i];
        if (!o.active) continue;
        if (o.falling) FreeFall(o);
        int stateBefore = o.state;
        UpdateBlockCommon(o);
        if (stateBefore != STATE_CONTROLLED) o.Update();
    }
    if (game.spawnRequested) SpawnPieces();
}

void UpdateBlockCommon(CBlock& o) {
    if (IsIceKind(o.kind) && o.age % 4 == 0) o.frame = (o.frame + 1) % 4;
    if (o.state == STATE_CONTROLLED) FallPiece(o);
    if (o.state == STATE_REST) {
        if (o.y >= FLOOR_Y) {
            o.y = FLOOR_Y;
        } else if (!FindBelow(o)) {
            o.falling = true;
            if (IsSquirrelKind(o.kind)) o.kind = KIND_RIS_FRONT;
        }
    }
    o.age = o.age + 1;
}

bool TopOutTest() {
    for (int i = 0; i < objectListCount; ++i) {
        const CBlock& o = *objectList[i];
        if (o.active && o.state != STATE_CONTROLLED && o.y < TOP_LINE_Y) return true;
    }
    return false;
}
