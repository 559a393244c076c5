// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's events as the kit hands them on one at a time (TakeInputEvent):
// a key going down by its DirectInput code, a mouse button at its place on
// the 640 x 480 screen, the wheel. ProcessMessages offers every SDL event it
// takes; what no program took by the next ProcessMessages is forgotten, so a
// program that never asks (the game) keeps nothing.
#pragma once

#include <SDL.h>

#include <deque>
#include <string>

#include "kit/kit.h"

class InputEvents {
public:
    // Forgets the events not taken (ProcessMessages, before it polls).
    void Clear() { queue.clear(); }
    // Queues the kit's event for an SDL event; the others are passed over.
    void Offer(const SDL_Event& event);
    // The oldest queued event; false when none is left.
    bool Take(KitEvent& event);

private:
    std::deque<KitEvent> queue;
};

// The DirectInput code of a scancode, 0 when the key table has none.
int CodeOfScancode(SDL_Scancode scancode);
// SDL's name of the key behind a DirectInput code, "" when there is none.
std::string NameOfKeyCode(int code);
