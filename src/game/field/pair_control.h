// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the player asks of the steered pair in one frame, and how that is read
// from the input snapshot. The rules of the pairs (pieces.h) take the request
// and never see a key.
#pragma once

struct PairControl {
    bool left = false;   // one column left (pressed this frame)
    bool right = false;  // one column right (pressed this frame)
    bool swap = false;   // swap the two pieces (pressed this frame)
    bool slow = false;   // slow the fall (held)
    bool drop = false;   // drop fast (held)
};

// The request in this frame's input snapshot under the player's key
// bindings: left, right and swap when pressed, slow and drop while held.
PairControl PairControlFromInput();
