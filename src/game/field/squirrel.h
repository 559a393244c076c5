// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The squirrel's own behaviour (CRis::Update) and its drawing.
#pragma once

#include "game/field/objects.h"

// The angry mark beside the board, shown while the timer runs.
struct SquirrelState {
    int angerTimer = 0;
};

void ChooseFacing(CRis& s);
void WalkToNut(CRis& s);
void EatNut(CRis& s, CNuts& n);
void UpdateCrushed(CRis& s);
void DrawRis(const CRis& s);
