// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL kit's comforts: the first pad's buttons for playing, and Alt+Enter
// switching between the window and full screen.
#include <gtest/gtest.h>

#include <vector>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

// A virtual game controller: SDL maps its buttons and axes in the order of
// SDL_GameControllerButton and SDL_GameControllerAxis.
class VirtualPad {
public:
    VirtualPad() {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index >= 0) stick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { Unplug(); }
    void Unplug() {
        if (stick) SDL_JoystickClose(stick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        stick = nullptr;
        index = -1;
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(stick, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Axis(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(stick, axis, static_cast<Sint16>(value));
    }
    int index = -1;
    SDL_Joystick* stick = nullptr;
};

class SdlPadButtons : public SdlKitTest {
protected:
    void BeforeStart() override { kit.SetRunWhenInactive(1); }  // the headless window never has the focus
};

TEST_F(SdlPadButtons, DpadStickSouthAndStartOfTheFirstPad) {
    kit.ProcessMessages();
    EXPECT_EQ(kit.GetPadButtons(1), 0);  // no pad yet

    VirtualPad pad;
    ASSERT_NE(pad.stick, nullptr) << SDL_GetError();
    kit.ProcessMessages();
    EXPECT_EQ(kit.GetPadButtons(1), 0);

    struct Case {
        SDL_GameControllerButton button;
        int bit;
    };
    const Case buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_BUTTON_UP},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_BUTTON_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_BUTTON_LEFT},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_BUTTON_RIGHT},
        {SDL_CONTROLLER_BUTTON_A, PAD_BUTTON_SOUTH},          {SDL_CONTROLLER_BUTTON_START, PAD_BUTTON_START},
        {SDL_CONTROLLER_BUTTON_B, 0},                         {SDL_CONTROLLER_BUTTON_BACK, 0},
    };
    for (const Case& c : buttons) {
        pad.Button(c.button, true);
        kit.ProcessMessages();
        EXPECT_EQ(kit.GetPadButtons(1), c.bit) << SDL_GameControllerGetStringForButton(c.button);
        EXPECT_EQ(kit.GetPadButtons(2), 0);  // only the first pad plays
        pad.Button(c.button, false);
    }
    kit.ProcessMessages();
    EXPECT_EQ(kit.GetPadButtons(1), 0);

    // The left stick counts from about half way; the right stick not at all.
    struct Tilt {
        SDL_GameControllerAxis axis;
        int value;
        int bits;
    };
    const Tilt tilts[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, PAD_BUTTON_LEFT}, {SDL_CONTROLLER_AXIS_LEFTX, 32767, PAD_BUTTON_RIGHT},
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, PAD_BUTTON_UP},   {SDL_CONTROLLER_AXIS_LEFTY, 20000, PAD_BUTTON_DOWN},
        {SDL_CONTROLLER_AXIS_LEFTX, 8000, 0},                 {SDL_CONTROLLER_AXIS_LEFTY, -8000, 0},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0},
    };
    for (const Tilt& t : tilts) {
        pad.Axis(t.axis, t.value);
        kit.ProcessMessages();
        EXPECT_EQ(kit.GetPadButtons(1), t.bits) << SDL_GameControllerGetStringForAxis(t.axis) << " " << t.value;
        pad.Axis(t.axis, 0);
    }

    // Held while pulled out: every button lets go, and nothing breaks.
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    kit.ProcessMessages();
    EXPECT_EQ(kit.GetPadButtons(1), PAD_BUTTON_SOUTH | PAD_BUTTON_LEFT);
    pad.Unplug();
    EXPECT_EQ(kit.ProcessMessages(), 0);
    EXPECT_EQ(kit.GetPadButtons(1), 0);
    EXPECT_EQ(kit.GetPadState(1), 0);
}

void PushKey(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

// A window at twice the size.
class SdlFullScreen : public SdlKitTest {
protected:
    SdlFullScreen() : SdlKitTest(PlayerChoices{.scale = 2}) {}
};

TEST_F(SdlFullScreen, AltEnterSwitchesBackAndForthAndPlainEnterDoesNot) {
    kit.ProcessMessages();
    ASSERT_FALSE(kit.FullScreen());

    struct Step {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        Uint16 mod;
        bool down;
        bool repeat;
        bool fullScreenAfter;
    };
    const std::vector<Step> steps = {
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, true, false, false},   // Enter alone: nothing
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, false, false, false},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true, false, true},    // Alt+Enter: full screen
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true, true, true},     // held (key repeat): no flicker
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, false, false, true},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT, true, false, false},  // again: back to the window
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT, false, false, false},
        {SDLK_a, SDL_SCANCODE_A, KMOD_LALT, true, false, false},             // Alt with another key: nothing
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        PushKey(s.sym, s.scancode, s.mod, s.down, s.repeat);
        EXPECT_EQ(kit.ProcessMessages(), 0) << "step " << i;
        EXPECT_EQ(kit.FullScreen(), s.fullScreenAfter) << "step " << i;
        EXPECT_EQ(kit.FlipScreen(), 0) << "step " << i;
    }
    // Back in the window at its chosen size.
    int width = 0, height = 0;
    SDL_Window* window = nullptr;  // the kit's one window
    for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 2 * SCREEN_WIDTH);
    EXPECT_EQ(height, 2 * SCREEN_HEIGHT);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

}  // namespace
