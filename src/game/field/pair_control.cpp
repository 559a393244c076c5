// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/pair_control.h"

#include "game/input.h"
#include "game/state.h"

// Turns the bound keys' states into one request, comparing the last two snapshots for left, right
// and swap, so a held key steps the pair once.
PairControl PairControlFromInput() {
    const KeyBindings& keys = game.keyBindings;
    PairControl control;
    control.left = IsKeyPressed(keys.left);
    control.right = IsKeyPressed(keys.right);
    control.swap = IsKeyPressed(keys.swap);
    control.slow = IsKeyDown(keys.up);
    control.drop = IsKeyDown(keys.down);
    return control;
}
