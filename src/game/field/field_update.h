// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One step of the board per frame: the player's control, gravity and
// landing, every object's own step, the next pair; and the top-out test.
#pragma once

#include "game/field/objects.h"
#include "game/field/pieces.h"

void UpdatePlayField(const PairControl& control);
void UpdateBlockCommon(CBlock& o);
// True when the first active, not steered object in list order has y < 13.
bool TopOutTest();
