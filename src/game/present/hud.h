// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers from the digit sheet and the head-up display of the play screen.
#pragma once

#include "game/present/effects.h"

void DrawNumber(int value, int overlap, double x, double y, double scale);
void DrawNumberPadded(int value, const int* frames, double x, double y, double scale);
void DrawComboGauge();
void DrawComboBalloon(const EffectRecord& balloon);
void DrawHud();
