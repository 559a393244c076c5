// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window losing the focus during a running play presses the pause key
// once through the snapshot, as the player would; a recording keeps that
// press and its replay pauses the same way.
#include <string>
#include <vector>

#include "game/input.h"
#include "program/main_loop.h"
#include "program/replay.h"
#include "scenes/play.h"
#include "support/game_fixture.h"
#include "support/input_passes.h"

namespace {

constexpr int PAUSE = 25;

class FocusPauseTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game.keyBindings.pause = PAUSE;
        game.scene = SCENE_PLAY;
        game.sceneFrame = 100;
    }

    // The passes of `passes` snapshots from source in which pause was pressed.
    std::vector<int> PausePresses(InputSource& source, int passes) { return PassesWithKeyPressed(source, passes, PAUSE); }
};

TEST_F(FocusPauseTest, ALossDuringARunningPlayPressesPauseInExactlyOnePass) {
    KitInput input;
    EXPECT_EQ(PausePresses(input, 3), std::vector<int>{});
    kit.focusLost = true;
    EXPECT_EQ(PausePresses(input, 5), std::vector<int>{0});
    // The play scene takes it as the player's pause.
    kit.focusLost = true;
    TakeKitSnapshot();
    ASSERT_TRUE(IsKeyPressed(PAUSE));
    PlayScene();
    EXPECT_TRUE(game.paused);
}

TEST_F(FocusPauseTest, NothingIsPressedOutsideARunningPlayNorKeptForLater) {
    struct Case {
        const char* what;
        void (*arrange)();
    };
    const Case cases[] = {
        {"title", [] { game.scene = SCENE_TITLE; }},
        {"start banner", [] { game.scene = SCENE_PLAY_START; }},
        {"story", [] { game.scene = SCENE_STORY; }},
        {"bad ending", [] { game.scene = SCENE_BAD_ENDING; }},
        {"true ending", [] { game.scene = SCENE_TRUE_ENDING; }},
        {"paused play", [] { game.paused = true; }},
        {"end of the play", [] { game.playOver = true; }},
        {"pause unbound", [] { game.keyBindings.pause = 0; }},
        {"pause bound outside the keyboard", [] { game.keyBindings.pause = 300; }},
    };
    for (const Case& c : cases) {
        SetUp();
        KitInput input;
        c.arrange();
        kit.focusLost = true;
        EXPECT_EQ(PausePresses(input, 3), std::vector<int>{}) << c.what;
        // Back in a running play, the old loss does not pause it.
        game.scene = SCENE_PLAY;
        game.paused = false;
        game.playOver = false;
        game.keyBindings.pause = PAUSE;
        EXPECT_EQ(PausePresses(input, 3), std::vector<int>{}) << c.what;
    }
}

TEST_F(FocusPauseTest, TheOptionTurnsItOff) {
    KitInput input(false);
    kit.focusLost = true;
    EXPECT_EQ(PausePresses(input, 3), std::vector<int>{});
    EXPECT_FALSE(kit.focusLost);  // the loss was taken and dropped, not left for later
}

TEST_F(FocusPauseTest, APauseKeyStillDownIsLetGoForAPassAndThenPressed) {
    // Down since before the loss (already pressed once): a second press needs
    // a pass with the key up.
    KitInput input;
    HoldKey(PAUSE);
    TakeKitSnapshot();
    TakeKitSnapshot();
    game.paused = false;  // as if the play had been unpaused meanwhile
    kit.focusLost = true;
    InputFrame frame;
    input.Read(frame, CurrentInputContext());
    EXPECT_EQ(frame.keys[PAUSE], 0);
    TakeInputSnapshot(frame);
    HoldKey(PAUSE, false);
    EXPECT_EQ(PausePresses(input, 3), std::vector<int>{0});
}

TEST_F(FocusPauseTest, ARecordingHoldsThePressAndItsReplayPausesTheSame) {
    KitInput keyboard;
    ReplayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Create("rec.txt", error)) << error;
    recorder.Begin(1, game.keyBindings);
    RecordingInput recording(keyboard, recorder);
    PausePresses(recording, 2);
    kit.focusLost = true;
    EXPECT_EQ(PausePresses(recording, 4), std::vector<int>{0});
    ASSERT_TRUE(recorder.Finish(error)) << error;
    ReplayScript script;
    ASSERT_TRUE(ParseReplay(kit.hostFiles["rec.txt"], "rec.txt", script, error)) << error;
    ASSERT_EQ(script.passes.size(), 6u);
    for (size_t pass = 0; pass < script.passes.size(); ++pass)
        EXPECT_EQ(script.passes[pass].keys, pass == 2 ? std::vector<int>{PAUSE} : std::vector<int>{}) << pass;

    // The replay plays the press back, and a focus loss while it plays adds nothing.
    ReplayInput replay(script);
    TakeInputSnapshot(InputFrame{});
    kit.focusLost = true;
    EXPECT_EQ(PausePresses(replay, 6), std::vector<int>{2});
}

}  // namespace
