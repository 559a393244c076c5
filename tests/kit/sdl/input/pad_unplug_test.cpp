// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A joypad pulled out in the middle of a play, on the real SDL kit (dummy
// drivers, a virtual joystick): the game reads the pad as released from then
// on and plays on. The pad button is the one that steps a paused play, so
// its effect is visible in the play's frame count.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "game/state.h"
#include "game/input.h"
#include "program/input_source.h"
#include "program/main_loop.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

// Keys from the test, the pad from the kit's joypad 1 as the game reads it.
std::set<int> heldKeys;
class TestInput : public InputSource {
public:
    void Read(InputFrame& frame, const InputContext&) override {
        for (int code = 0; code < KEY_COUNT; ++code) frame.keys[code] = heldKeys.count(code) ? 1 : 0;
        frame.pad = GetPadState(1);
    }
};

using PadUnplug = SdlHeadlessTest;  // no data tree: nothing to draw, the rules all the same

TEST_F(PadUnplug, MidPlayThePadReadsReleasedAndThePlayGoesOn) {
    SdlKit kit;
    KitBackend* previous = SetKitBackend(&kit);
    ResetGameState();
    SeedRandom(5);
    ASSERT_EQ(StartUp(WindowChoice::Window), 0);
    game.keyBindings = KeyBindings{44, 25, 203, 205, 200, 208};
    TestInput input;
    auto passes = [&input](int count, std::set<int> keys = {}) {
        heldKeys = keys;
        for (int i = 0; i < count; ++i) ASSERT_TRUE(RunMainLoopPass(input, false));
    };

    passes(5);
    passes(1, {KEY_Z});  // start
    passes(200);
    ASSERT_EQ(game.scene, SCENE_PLAY);
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    passes(1, {25});  // pause
    ASSERT_TRUE(game.paused);

    // Paused: the play stands still, and moves a frame a pass while the pad button is held.
    int frame = game.sceneFrame;
    passes(20);
    EXPECT_EQ(game.sceneFrame, frame);
    SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
    passes(20);
    EXPECT_EQ(game.padNow, PAD_INPUT_1);
    EXPECT_GE(game.sceneFrame, frame + 19);

    // Pulled out with the button held down.
    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    passes(1);
    frame = game.sceneFrame;
    passes(20);
    EXPECT_EQ(game.padNow, 0);
    EXPECT_EQ(game.sceneFrame, frame);
    EXPECT_TRUE(game.paused);

    // Unpaused from the keyboard, the play goes on to its end.
    passes(1, {25});
    EXPECT_FALSE(game.paused);
    frame = game.sceneFrame;
    for (int i = 0; i < 3000 && !game.playOver; ++i) passes(1, {208});
    EXPECT_GT(game.sceneFrame, frame);
    EXPECT_TRUE(game.playOver);

    KitEnd();
    SetKitBackend(previous);
}

}  // namespace
