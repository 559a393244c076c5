// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and pads of the SDL kit: the DirectInput code table and the first pad's
// button, with pads plugged in and out while the kit runs.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "kit/kit.h"
#include "kit/sdl/input/key_table.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

TEST(SdlKeyTable, GameKeysMapToTheirCodes) {
    struct Case {
        SDL_Scancode scancode;
        int code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_S, 31},     {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_UP, 200},   {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205},
        {SDL_SCANCODE_DOWN, 208}, {SDL_SCANCODE_P, 25},     {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_KP_ENTER, 156},
    };
    for (const Case& c : cases) {
        Uint8 sdlState[SDL_NUM_SCANCODES] = {};
        sdlState[c.scancode] = 1;
        unsigned char states[256];
        std::memset(states, 7, sizeof states);
        FillKeyStates(sdlState, SDL_NUM_SCANCODES, states);
        for (int code = 0; code < 256; ++code)
            EXPECT_EQ(states[code], code == c.code ? 1 : 0) << SDL_GetScancodeName(c.scancode) << " code " << code;
    }
}

TEST(SdlKeyTable, EachCodeAndEachScancodeAppearsOnce) {
    std::set<int> codes, scancodes;
    for (int i = 0; i < KEY_TABLE_SIZE; ++i) {
        EXPECT_TRUE(codes.insert(KEY_TABLE[i].code).second) << "code " << KEY_TABLE[i].code;
        EXPECT_TRUE(scancodes.insert(KEY_TABLE[i].scancode).second) << "scancode " << KEY_TABLE[i].scancode;
        EXPECT_GT(KEY_TABLE[i].code, 0);
        EXPECT_LT(KEY_TABLE[i].code, 256);
        EXPECT_NE(KEY_TABLE[i].scancode, SDL_SCANCODE_UNKNOWN);
    }
    EXPECT_GE(KEY_TABLE_SIZE, 100);
}

class SdlPad : public SdlKitTest {
protected:
    void BeforeStart() override { kit.SetRunWhenInactive(1); }  // as the game does: the headless window never has the focus
};

TEST_F(SdlPad, FirstButtonOfThePadPluggedInWhileRunning) {
    kit.ProcessMessages();
    EXPECT_EQ(kit.GetPadState(1), 0);  // no pad

    // A virtual joystick stands in for the real one.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    kit.ProcessMessages();
    EXPECT_EQ(kit.GetPadState(1), 0);
    SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
    kit.ProcessMessages();
    EXPECT_EQ(kit.GetPadState(1), PAD_INPUT_1);
    EXPECT_EQ(kit.GetPadState(2), 0);  // only pad 1 is read
    SDL_JoystickSetVirtualButton(stick, 1, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(stick, 0, SDL_RELEASED);
    kit.ProcessMessages();
    EXPECT_EQ(kit.GetPadState(1), 0);  // another button is not pad input 1
    SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
    kit.ProcessMessages();
    EXPECT_EQ(kit.GetPadState(1), PAD_INPUT_1);

    // Pulled out: nothing is down any more, and nothing breaks.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    EXPECT_EQ(kit.ProcessMessages(), 0);
    EXPECT_EQ(kit.GetPadState(1), 0);
}

using SdlKeys = SdlKitTest;

TEST_F(SdlKeys, NothingIsDownWithoutKeyboardEvents) {
    kit.ProcessMessages();
    unsigned char states[256];
    std::memset(states, 9, sizeof states);
    kit.GetKeyStates(states);
    for (int code = 0; code < 256; ++code) EXPECT_EQ(states[code], 0) << code;
}

}  // namespace
