// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with a gamepad: the first pad's buttons pressing the keys they stand
// for in the snapshot, merged with the keyboard, and reaching recordings.
#include <string>
#include <vector>

#include "game/input.h"
#include "program/main_loop.h"
#include "program/session.h"
#include "support/game_fixture.h"

namespace {

const KeyBindings USUAL = [] {
    KeyBindings b;
    b.swap = 44;
    b.pause = 25;
    b.left = 203;
    b.right = 205;
    b.up = 200;
    b.down = 208;
    return b;
}();

std::vector<int> DownCodes() {
    std::vector<int> codes;
    for (int code = 0; code < KEY_COUNT; ++code)
        if (game.keyNow[code]) codes.push_back(code);
    return codes;
}

class PadInputTest : public GameFixture {};

TEST_F(PadInputTest, EachButtonPressesItsBoundCodesAndLeavesThePadMaskAlone) {
    // A swap binding other than Z shows that the south button presses both.
    KeyBindings bindings = USUAL;
    bindings.swap = 57;
    struct Case { int buttons; std::vector<int> codes; };
    const std::vector<Case> cases = {
        {0, {}},
        {PAD_BUTTON_LEFT, {203}},
        {PAD_BUTTON_RIGHT, {205}},
        {PAD_BUTTON_UP, {200}},
        {PAD_BUTTON_DOWN, {208}},
        {PAD_BUTTON_SOUTH, {KEY_Z, 57}},
        {PAD_BUTTON_START, {25}},
        {PAD_BUTTON_UP | PAD_BUTTON_LEFT | PAD_BUTTON_SOUTH, {KEY_Z, 57, 200, 203}},
    };
    game.keyBindings = bindings;
    for (int pad : {0, PAD_INPUT_1}) {
        for (const Case& c : cases) {
            kit.padButtons = c.buttons;
            kit.pad = pad;
            TakeKitSnapshot();
            EXPECT_EQ(DownCodes(), c.codes) << "buttons " << c.buttons;
            EXPECT_EQ(game.padNow, pad) << "buttons " << c.buttons;
        }
    }
    EXPECT_EQ(kit.Calls("GetPadButtons").front().args, std::vector<double>{1});
}

TEST_F(PadInputTest, WithoutBindingsOnlyTheSouthButtonWorksAsZ) {
    // No key_config.ini: every binding is 0, which must stay "no key" even
    // while the pad is pushed, or every unbound action would fire at once.
    kit.padButtons = PAD_BUTTON_UP | PAD_BUTTON_DOWN | PAD_BUTTON_LEFT | PAD_BUTTON_RIGHT | PAD_BUTTON_START;
    TakeKitSnapshot();
    EXPECT_EQ(DownCodes(), std::vector<int>{});
    EXPECT_FALSE(IsKeyDown(game.keyBindings.pause));

    kit.padButtons = PAD_BUTTON_SOUTH;
    TakeKitSnapshot();
    EXPECT_EQ(DownCodes(), std::vector<int>{KEY_Z});
    EXPECT_TRUE(IsKeyPressed(KEY_Z));
}

TEST_F(PadInputTest, BindingsOutsideTheKeyboardAreNotPressed) {
    KeyBindings bindings = USUAL;
    bindings.left = -1;
    bindings.right = 256;
    bindings.pause = 100000;
    game.keyBindings = bindings;
    kit.padButtons = PAD_BUTTON_LEFT | PAD_BUTTON_RIGHT | PAD_BUTTON_START;
    TakeKitSnapshot();
    EXPECT_EQ(DownCodes(), std::vector<int>{});
}

TEST_F(PadInputTest, PadAndKeyboardMergeAndAPulledPadOnlyReleasesItsOwnKeys) {
    game.keyBindings = USUAL;
    // Frame by frame: keyboard keys held, pad buttons held, and what the game sees.
    struct Frame {
        std::vector<int> keyboard;
        int buttons;
        std::vector<int> down;
        std::vector<int> pressed;
    };
    const std::vector<Frame> frames = {
        {{208}, PAD_BUTTON_LEFT, {203, 208}, {203, 208}},
        {{208}, PAD_BUTTON_LEFT | PAD_BUTTON_DOWN, {203, 208}, {}},  // down on both: still one hold
        {{}, PAD_BUTTON_DOWN, {208}, {}},                            // the keyboard lets go, the pad holds on
        {{208}, 0, {208}, {}},                                       // pad pulled out while the key is back
        {{}, PAD_BUTTON_LEFT, {203}, {203}},                         // plugged in again: a fresh press
        {{}, 0, {}, {}},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        for (unsigned char& key : kit.keys) key = 0;
        for (int code : frames[i].keyboard) HoldKey(code);
        kit.padButtons = frames[i].buttons;
        TakeKitSnapshot();
        EXPECT_EQ(DownCodes(), frames[i].down) << "frame " << i;
        std::vector<int> pressed;
        for (int code = 0; code < KEY_COUNT; ++code)
            if (IsKeyPressed(code)) pressed.push_back(code);
        EXPECT_EQ(pressed, frames[i].pressed) << "frame " << i;
    }
}

TEST_F(PadInputTest, AReplayIsNotMixedWithThePad) {
    // A replay plays its own keys: the pad in the player's hands adds nothing.
    game.keyBindings = USUAL;
    kit.padButtons = PAD_BUTTON_SOUTH | PAD_BUTTON_LEFT;
    kit.pad = PAD_INPUT_1;
    ReplayScript script;
    script.passes.push_back(ReplayPass{{205}, false});
    ReplayInput replay(script);
    InputFrame frame;
    replay.Read(frame, CurrentInputContext());
    TakeInputSnapshot(frame);
    EXPECT_EQ(DownCodes(), std::vector<int>{205});
    EXPECT_FALSE(IsPadDown(PAD_INPUT_1));
}

TEST_F(PadInputTest, ARecordingHoldsThePadsPressesAsKeys) {
    kit.kitFiles["key_config.ini"] =
        "keys\nKEY_SWAP=44\nKEY_PAUSE=25\nKEY_MOVE_LEFT=203\nKEY_MOVE_RIGHT=205\nKEY_MOVE_UP=200\nKEY_MOVE_DOWN=208\n";
    kit.closeAfterPasses = 3;
    kit.padButtons = PAD_BUTTON_RIGHT | PAD_BUTTON_START;
    kit.pad = PAD_INPUT_1;
    SessionOptions options;
    options.choices.start = WindowChoice::Window;
    options.seed = 7;
    options.recordFile = "pad-record.txt";
    options.fast = true;
    EXPECT_EQ(RunSession(options).exitCode, 0);
    ASSERT_EQ(kit.hostFiles.count("pad-record.txt"), 1u);
    const std::string& text = kit.hostFiles["pad-record.txt"];
    const std::string expectedPass = ReplayPassLine(ReplayPass{{25, 205}, true});
    // The header, then one line per pass (the pass that closes the window
    // included), each holding the pad's keys.
    size_t lines = 0, matching = 0, start = text.find('\n') + 1;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        ++lines;
        if (text.substr(start, end - start) == expectedPass) ++matching;
        start = end + 1;
    }
    EXPECT_GE(lines, 2u) << text;
    EXPECT_EQ(matching, lines) << text;
}

}  // namespace
