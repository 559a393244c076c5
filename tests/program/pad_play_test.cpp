// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game played with nothing but the pad: the bot's true-ending replay,
// its keys turned into the pad buttons that stand for them, from the title
// through the play and the ending back to the title, with the same score.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/state.h"
#include "game/input.h"
#include "program/main_loop.h"
#include "program/input_source.h"
#include "program/replay.h"
#include "support/replay_files.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "game/present/assets.h"
#include "game/field/objects.h"

namespace {

TEST(PadPlay, TheTrueEndingReplayPlayedOnThePadAloneEndsAlike) {
    ReplayScript script;
    std::string error;
    ASSERT_TRUE(LoadReplayFromDisk(HAZELNOOK_SOURCE_DIR "/tests/replays/true-ending.txt", script, error)) << error;
    ASSERT_TRUE(script.seed && script.bindings);
    const KeyBindings& b = *script.bindings;
    // Each play key of the replay and the pad button that presses it.
    const std::map<int, int> buttonFor = {
        {b.left, PAD_BUTTON_LEFT}, {b.right, PAD_BUTTON_RIGHT}, {b.up, PAD_BUTTON_UP},
        {b.down, PAD_BUTTON_DOWN}, {b.swap, PAD_BUTTON_SOUTH},  {KEY_Z, PAD_BUTTON_SOUTH},
        {b.pause, PAD_BUTTON_START},
    };

    FakeKitScope scope;
    FakeKit& kit = scope.kit;
    kit.recording = false;
    ResetGameState();
    assets = Assets{};
    objectListCount = 0;
    SeedRandom(*script.seed);
    ASSERT_EQ(StartUp(WindowChoice::Window), 0);
    game.keyBindings = b;

    KitInput kitInput;
    bool played = false;
    int passes = 0;
    for (const ReplayPass& pass : script.passes) {
        if (pass.keys.size() == 1 && pass.keys[0] == KEY_ESCAPE) break;  // the run's end: the pad cannot quit
        int buttons = 0;
        for (int code : pass.keys) {
            auto found = buttonFor.find(code);
            ASSERT_NE(found, buttonFor.end()) << "key " << code << " in pass " << passes;
            buttons |= found->second;
        }
        ASSERT_FALSE(pass.pad1);
        kit.padButtons = buttons;
        // The lower face button is also pad input 1, as on a real pad.
        kit.pad = (buttons & PAD_BUTTON_SOUTH) ? PAD_INPUT_1 : 0;
        ASSERT_TRUE(RunMainLoopPass(kitInput, false)) << "pass " << passes;
        played = played || game.scene == 2;
        ++passes;
    }
    EXPECT_EQ(passes, static_cast<int>(script.passes.size()) - 1);
    EXPECT_TRUE(played);
    EXPECT_EQ(game.scene, 0);  // back at the title
    EXPECT_EQ(game.score, 15170480);
    EXPECT_EQ(game.bestScore, 15170480);
}

}  // namespace
