// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one conversion of a fractional value to a whole one: toward zero.
#pragma once

inline int Trunc(double value) { return static_cast<int>(value); }
