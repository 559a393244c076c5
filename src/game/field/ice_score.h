// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Ice (crushing, full rows, removal), points and the combo gauge.
#pragma once

#include "game/field/objects.h"

// Points and the combo: the score's slice of the game record.
struct ScoreState {
    int score = 0;
    int comboCount = 1;
    int comboGauge = 0;
};

int FindFullIceRow();
void ClearIceRow(int row);
void RemoveIceBlock(CIce& ice);
void AwardPoints(int points, int x, int y, double size);
void AddToComboGauge(int delta);
