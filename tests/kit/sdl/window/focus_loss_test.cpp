// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL kit's event pump hears the window lose the focus, and the keyboard
// input turns that into one press of the pause key during a running play,
// also in a recording; the focus coming back presses nothing.
#include <gtest/gtest.h>

#include <vector>

#include "game/input.h"
#include "game/state.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_test_support.h"
#include "program/input_source.h"
#include "program/replay.h"
#include "support/input_passes.h"
#include "support/replay_files.h"

namespace {

constexpr int PAUSE = 25;

class SdlFocusPause : public SdlKitTest {
protected:
    void Started() override {
        SetKitBackend(&kit);
        ResetGameState();
        game.keyBindings.pause = PAUSE;
        game.scene = SCENE_PLAY;
    }
    void TearDown() override {
        SetKitBackend(nullptr);
        SdlKitTest::TearDown();
    }

    void PushWindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        // The kit has one window: any window's event is its own.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Passes of the main loop as far as input goes: the snapshot, then the
    // kit's messages. The passes in which pause was pressed.
    std::vector<int> PausePresses(InputSource& source, int passes) {
        return PassesWithKeyPressed(source, passes, PAUSE, [this] { kit.ProcessMessages(); });
    }
};

TEST_F(SdlFocusPause, ALostFocusPressesPauseOnceAndAGainedOneNothing) {
    KitInput input;
    kit.ProcessMessages();  // whatever the window's own start brought
    kit.TakeWindowFocusLoss();
    EXPECT_EQ(PausePresses(input, 3), std::vector<int>{});

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    kit.ProcessMessages();
    EXPECT_EQ(PausePresses(input, 4), std::vector<int>{0});

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    kit.ProcessMessages();
    EXPECT_EQ(PausePresses(input, 4), std::vector<int>{});
}

TEST_F(SdlFocusPause, TheRecordingHoldsThatOnePress) {
    KitInput keyboard;
    ReplayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Create("focus-rec.txt", error)) << error;
    recorder.Begin(1, game.keyBindings);
    RecordingInput recording(keyboard, recorder);
    kit.ProcessMessages();
    kit.TakeWindowFocusLoss();
    PausePresses(recording, 2);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    kit.ProcessMessages();
    PausePresses(recording, 3);
    ASSERT_TRUE(recorder.Finish(error)) << error;
    ReplayScript script;
    ASSERT_TRUE(LoadReplayFromDisk("focus-rec.txt", script, error)) << error;
    std::vector<int> passesWithPause;
    for (size_t pass = 0; pass < script.passes.size(); ++pass)
        for (int code : script.passes[pass].keys)
            if (code == PAUSE) passesWithPause.push_back(static_cast<int>(pass));
    EXPECT_EQ(passesWithPause, std::vector<int>{2});
}

}  // namespace
