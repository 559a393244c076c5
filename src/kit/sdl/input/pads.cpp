// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/input/pads.h"

#include "kit/kit.h"

// Keeps SDL handles open for the joypads and turns the first one's state into the kit's input
// bits. Plugged appends a device, Unplugged closes and removes it, and State and Buttons read only
// the front of the list, so when the first pad leaves, the next in order takes over. A device
// enters the list only with an open handle, a controller or else a joystick, which is why the
// readers use the joystick unchecked when there is no controller.
void Pads::Plugged(int deviceIndex) {
    // The device index shifts as devices come and go, while the instance id stays with the device;
    // Unplugged looks pads up by that id.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& pad : pads)
        if (pad.id == id) return;
    Pad pad{id, nullptr, nullptr};
    if (SDL_IsGameController(deviceIndex)) pad.controller = SDL_GameControllerOpen(deviceIndex);
    // A device without a controller mapping, or whose controller does not open, is tried as a
    // plain joystick.
    if (!pad.controller) pad.joystick = SDL_JoystickOpen(deviceIndex);
    if (pad.controller || pad.joystick) pads.push_back(pad);
}

void Pads::Close(const Pad& pad) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    else if (pad.joystick) SDL_JoystickClose(pad.joystick);
}

void Pads::Unplugged(SDL_JoystickID id) {
    for (size_t i = 0; i < pads.size(); ++i) {
        if (pads[i].id != id) continue;
        Close(pads[i]);
        pads.erase(pads.begin() + static_cast<long>(i));
        return;
    }
}

void Pads::CloseAll() {
    for (const Pad& pad : pads) Close(pad);
    pads.clear();
}

int Pads::State(int pad) const {
    // Pads are numbered from 1 here; another number, or no pad at all, reads as nothing pressed.
    if (pad != 1 || pads.empty()) return 0;
    const Pad& first = pads.front();
    bool down = first.controller ? SDL_GameControllerGetButton(first.controller, SDL_CONTROLLER_BUTTON_A) != 0
                                 : SDL_JoystickGetButton(first.joystick, 0) != 0;
    return down ? PAD_INPUT_1 : 0;
}

// The d-pad, the left stick (pushed past about half way), the lower face
// button and Start. A plain joystick offers its first hat, its first two axes
// and its first button (no Start).
int Pads::Buttons(int pad) const {
    if (pad != 1 || pads.empty()) return 0;
    constexpr int STICK_THRESHOLD = 16000;
    const Pad& first = pads.front();
    int buttons = 0;
    int stickX = 0, stickY = 0;
    if (first.controller) {
        SDL_GameController* c = first.controller;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) buttons |= PAD_BUTTON_UP;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) buttons |= PAD_BUTTON_DOWN;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) buttons |= PAD_BUTTON_LEFT;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) buttons |= PAD_BUTTON_RIGHT;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A)) buttons |= PAD_BUTTON_SOUTH;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_START)) buttons |= PAD_BUTTON_START;
        stickX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        stickY = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    } else {
        SDL_Joystick* j = first.joystick;
        if (SDL_JoystickNumHats(j) > 0) {
            // A hat pushed diagonally has two of these bits set, so up and right can both come
            // through.
            Uint8 hat = SDL_JoystickGetHat(j, 0);
            if (hat & SDL_HAT_UP) buttons |= PAD_BUTTON_UP;
            if (hat & SDL_HAT_DOWN) buttons |= PAD_BUTTON_DOWN;
            if (hat & SDL_HAT_LEFT) buttons |= PAD_BUTTON_LEFT;
            if (hat & SDL_HAT_RIGHT) buttons |= PAD_BUTTON_RIGHT;
        }
        if (SDL_JoystickGetButton(j, 0)) buttons |= PAD_BUTTON_SOUTH;
        // With fewer than two axes the stick stays at 0, 0 and adds no direction.
        if (SDL_JoystickNumAxes(j) >= 2) {
            stickX = SDL_JoystickGetAxis(j, 0);
            stickY = SDL_JoystickGetAxis(j, 1);
        }
    }
    // SDL's vertical axis grows downwards, so a negative stickY is up. A stick at (-20000, 5000)
    // adds left only, on top of what the d-pad or hat gave.
    if (stickX <= -STICK_THRESHOLD) buttons |= PAD_BUTTON_LEFT;
    if (stickX >= STICK_THRESHOLD) buttons |= PAD_BUTTON_RIGHT;
    if (stickY <= -STICK_THRESHOLD) buttons |= PAD_BUTTON_UP;
    if (stickY >= STICK_THRESHOLD) buttons |= PAD_BUTTON_DOWN;
    return buttons;
}
