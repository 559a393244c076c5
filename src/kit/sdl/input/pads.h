// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The joypads, in the order they were plugged in; only the first one plays.
// Pads come and go while the game runs (the kit passes on SDL's device events).
#pragma once
#include <SDL.h>

#include <vector>

class Pads {
public:
    ~Pads() { CloseAll(); }
    void Plugged(int deviceIndex);
    void Unplugged(SDL_JoystickID id);
    void CloseAll();

    // PAD_INPUT_1 while the first pad's lower face button (a plain
    // joystick's first button) is down.
    int State(int pad) const;
    // The first pad's PadButton bits (see GetPadButtons in kit.h).
    int Buttons(int pad) const;

private:
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;
        SDL_Joystick* joystick;  // a joystick without a controller mapping
    };
    static void Close(const Pad& pad);
    std::vector<Pad> pads;
};
