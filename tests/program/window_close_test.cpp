// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the window in every scene: the pass that sees the close request is
// the last, the kit is shut down once, and the session ends normally. The
// bot's replays carry the game into each scene on the recording fake kit.
#include <gtest/gtest.h>

#include <string>

#include "game/state.h"
#include "program/replay.h"
#include "program/session.h"
#include "support/replay_files.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"

namespace {

// The fake, counting what the test needs without recording every call.
class CountingKit : public FakeKit {
public:
    int processCalls = 0, endCalls = 0;
    int ProcessMessages() override {
        ++processCalls;
        return FakeKit::ProcessMessages();
    }
    int KitEnd() override {
        ++endCalls;
        return FakeKit::KitEnd();
    }
};

ReplayScript Load(const std::string& name) {
    ReplayScript script;
    std::string error;
    EXPECT_TRUE(LoadReplayFromDisk(std::string(HAZELNOOK_SOURCE_DIR) + "/tests/replays/" + name, script, error)) << error;
    return script;
}

TEST(WindowClose, EveryScene) {
    // Scene changes of the replays (as the simulator plays them): game over
    // tops out at pass 6830 and is back at the title at 7559; the true ending
    // shows from 26781; the bad ending from 58781.
    const ReplayScript gameOver = Load("game-over.txt");
    const ReplayScript trueEnding = Load("true-ending.txt");
    const ReplayScript badEnding = Load("bad-ending.txt");
    // Down to the second title item at pass 10, chosen at pass 31.
    ReplayScript toStory;
    std::string error;
    ASSERT_TRUE(ParseReplay("hazelnook-replay 1 seed=5 keys=44,25,203,205,200,208\n" + std::string(10, '\n') +
                                "208\n" + std::string(20, '\n') + "44\n" + std::string(200, '\n'),
                            "story", toStory, error))
        << error;
    struct Case {
        const char* what;
        const ReplayScript* replay;
        int closePass;  // the pass (from 0) whose ProcessMessages asks to close
        int scene;
        bool playOver;
    };
    const Case cases[] = {
        {"title", &gameOver, 5, SCENE_TITLE, false},
        {"story", &toStory, 60, SCENE_STORY, false},
        {"play start", &gameOver, 60, SCENE_PLAY_START, false},
        {"play", &gameOver, 3000, SCENE_PLAY, false},
        {"play over", &gameOver, 7000, SCENE_PLAY, true},
        {"title after a game over", &gameOver, 7600, SCENE_TITLE, false},
        {"true ending", &trueEnding, 27000, SCENE_TRUE_ENDING, false},
        {"bad ending", &badEnding, 59000, SCENE_BAD_ENDING, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        CountingKit kit;
        kit.recording = false;
        // Start-up asks once; pass P asks for the (P + 2)th time.
        kit.closeAfterPasses = c.closePass + 2;
        KitBackend* previous = SetKitBackend(&kit);
        SessionOptions options;
        options.choices.start = WindowChoice::Window;
        options.replay = c.replay;
        options.fast = true;
        int exitCode = RunSession(options).exitCode;
        SetKitBackend(previous);
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(kit.processCalls, c.closePass + 2);
        EXPECT_EQ(kit.endCalls, 1);
        EXPECT_EQ(game.scene, c.scene);
        EXPECT_EQ(game.playOver, c.playOver);
    }
}

}  // namespace
