// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/prompt.h"

#include "game/state.h"
#include "kit/kit.h"

void DrawEndingPrompt() {
    SetDrawBlend(BLEND_NONE, 0);
    // C++ keeps the sign of the remainder, so -1 % 120 is -1 and shows the prompt.
    if (game.sceneFrame % 120 < 60) DrawText(10, 460, MakeColor(196, 196, 196), "PRESS Z KEY");
    game.sceneFrame += 1;
}
