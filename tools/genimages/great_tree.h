// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Hazelnook, the great hazel tree: one tree wherever it stands, on the title,
// in the story, in both endings and on the staff roll. Its trunk, branches,
// crown and hollow keep their shape at every size and in every season; only
// the leaves (or the snow) change.
#pragma once

#include "art.h"
#include "canvas.h"

namespace gen {

struct HazelnookLook {
    Season season = Season::Autumn;
    bool frozen = false;  // the Deep Winter: ice on the bare branches
    bool lit = false;     // lamplight in the hollow (a night in the store)
};

// The tree with its trunk's foot at (x, groundY), `height` pixels from the
// roots to the top of the crown's branches, outlined in ink like the figures.
void Hazelnook(Canvas& c, float x, float groundY, float height, const HazelnookLook& look);

// Where its hollow's doorway is drawn for that size and place (its centre).
Pt HazelnookHollow(float x, float groundY, float height);

}  // namespace gen
