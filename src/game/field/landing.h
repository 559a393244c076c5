// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An object coming to rest: on the floor or on another object.
#pragma once

#include "game/field/objects.h"

// Rest where it is: the landing sound, a burst of sparks (not for a squirrel
// facing front) and no more speed.
void LandBlock(CBlock& o);
// Holds an object at the floor line; true when it was at or below it.
bool ClampToFloor(CBlock& o);
