// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, one pass of the main loop, the frame pacer and the exit codes.
#include <climits>
#include <string>
#include <vector>

#include "game/field/objects.h"
#include "game/state.h"
#include "game/input.h"
#include "program/main_loop.h"
#include "program/session.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "game/present/assets.h"
#include "support/game_fixture.h"

namespace {

const char CAPTION[] = "起動確認";
// The game's question, and under it the same in English.
const char QUESTION[] = "フルスクリーンで起動しますか？\nStart in full screen?";

std::vector<std::string> Ops(const std::vector<KitCall>& calls) {
    std::vector<std::string> ops;
    for (const KitCall& call : calls) ops.push_back(call.op);
    return ops;
}

int IndexOf(const std::vector<KitCall>& calls, const std::string& op, int from = 0) {
    for (int i = from; i < static_cast<int>(calls.size()); ++i)
        if (calls[i].op == op) return i;
    return -1;
}

int LastIndexOf(const std::vector<KitCall>& calls, const std::string& op) {
    for (int i = static_cast<int>(calls.size()) - 1; i >= 0; --i)
        if (calls[i].op == op) return i;
    return -1;
}

// The program as it is before start-up: nothing loaded, no object list.
class StartUpTest : public ::testing::Test {
protected:
    FakeKitScope scope;
    FakeKit& kit = scope.kit;

    void SetUp() override {
        ResetGameState();
        assets = Assets{};
        objectListCount = 0;
        kit.clock = 10000;
    }
};

TEST_F(StartUpTest, AnsweringNoRunsEveryStepInOrderWithTheWindowUnderTheMouse) {
    kit.answer = ANSWER_NO;
    kit.mouseX = 100;  // near the corner: the window starts off the screen
    kit.mouseY = 50;
    kit.kitFiles["key_config.ini"] = "[keys]\nKEY_SWAP=44\nKEY_MOVE_DOWN=208\n";
    game.nextFirstKind = KIND_ICE;
    game.nextSecondKind = KIND_RIS_LEFT;
    game.sparkPool[3].active = true;
    game.popupPool[999].active = true;
    game.seasonParticlePool[255].active = true;

    EXPECT_EQ(StartUp(WindowChoice::Ask), 0);

    const std::vector<KitCall>& calls = kit.calls;
    const int init = IndexOf(calls, "KitInit");
    ASSERT_GE(init, 0);
    const std::vector<std::string> ops = Ops(calls);
    const std::vector<std::string> beforeInit(ops.begin(), ops.begin() + init);
    EXPECT_EQ(beforeInit, (std::vector<std::string>{
                              "AskYesNoCancel", "SelectDisplay", "ChangeWindowMode", "GetMousePosition",
                              "SetWindowPosition", "SetRunWhenInactive", "SetDesktopCompositionOff",
                              "SelectGraphicsApi", "UseArchive", "SetArchiveKey", "SetArchiveExtension",
                              "SetWindowCaption"}));
    EXPECT_EQ(calls[0].text, std::string(CAPTION) + "|" + QUESTION);
    EXPECT_EQ(calls[1].args, std::vector<double>{0});
    EXPECT_EQ(calls[2].args, std::vector<double>{1});
    EXPECT_EQ(calls[4].args, (std::vector<double>{-220, -190}));
    EXPECT_EQ(calls[5].args, std::vector<double>{1});
    EXPECT_EQ(calls[6].args, std::vector<double>{1});
    EXPECT_EQ(calls[7].args, std::vector<double>{2});
    EXPECT_EQ(calls[8].args, std::vector<double>{1});
    EXPECT_EQ(calls[9].text, "quiltmop");
    EXPECT_EQ(calls[10].text, "ris");
    EXPECT_EQ(calls[11].text, "Hazelnook");

    // Right after the kit is up: system keys, back buffer, bilinear filter, then the images.
    ASSERT_GT(static_cast<int>(calls.size()), init + 4);
    EXPECT_EQ(calls[init + 1].op, "SetSystemKeysOff");
    EXPECT_EQ(calls[init + 1].args, std::vector<double>{1});
    EXPECT_EQ(calls[init + 1].text, "");  // no hook library
    EXPECT_EQ(calls[init + 2].op, "SetDrawTarget");
    EXPECT_EQ(calls[init + 2].args, std::vector<double>{-2});
    EXPECT_EQ(calls[init + 3].op, "SetDrawFilter");
    EXPECT_EQ(calls[init + 3].args, std::vector<double>{1});
    EXPECT_EQ(calls[init + 4].op, "SetTransparentColor");

    // Images, then sounds, then the key bindings, then the first message check as the last call.
    const int lastImage = std::max(LastIndexOf(calls, "LoadImage"), LastIndexOf(calls, "LoadDividedImage"));
    const int firstSound = IndexOf(calls, "LoadSound");
    const int keyFile = IndexOf(calls, "OpenFileForRead");
    EXPECT_LT(lastImage, firstSound);
    EXPECT_LT(LastIndexOf(calls, "SetSoundVolume"), keyFile);
    EXPECT_EQ(calls[keyFile].text, "key_config.ini");
    EXPECT_EQ(kit.Count("LoadImage") + kit.Count("LoadDividedImage"), 126);
    EXPECT_EQ(kit.Count("LoadSound"), 31);
    EXPECT_EQ(calls.back().op, "ProcessMessages");
    EXPECT_EQ(kit.Count("ProcessMessages"), 1);
    EXPECT_EQ(kit.Count("KitEnd"), 0);

    EXPECT_EQ(game.keyBindings.swap, 44);
    EXPECT_EQ(game.keyBindings.down, 208);
    EXPECT_EQ(game.keyBindings.pause, 0);

    // 300 objects: nuts, squirrels, ice, numbered 0 to 299 in list order, none active.
    ASSERT_EQ(objectListCount, 300);
    EXPECT_EQ(objectList[0], static_cast<CBlock*>(&game.nutPool[0]));
    EXPECT_EQ(objectList[100], static_cast<CBlock*>(&game.risPool[0]));
    EXPECT_EQ(objectList[200], static_cast<CBlock*>(&game.icePool[0]));
    EXPECT_EQ(objectList[299], static_cast<CBlock*>(&game.icePool[99]));
    for (int i = 0; i < objectListCount; ++i) {
        EXPECT_EQ(objectList[i]->serial, i);
        EXPECT_FALSE(objectList[i]->active);
    }

    EXPECT_FALSE(game.sparkPool[3].active);
    EXPECT_FALSE(game.popupPool[999].active);
    EXPECT_FALSE(game.seasonParticlePool[255].active);
    EXPECT_EQ(game.nextFirstKind, KIND_NUT);
    EXPECT_EQ(game.nextSecondKind, KIND_NUT);
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_EQ(game.sceneFrame, 0);
}

TEST_F(StartUpTest, AnswersAndCommandLineChoices) {
    struct Case {
        const char* name;
        WindowChoice choice;
        int answer;     // what the box answers when asked
        int result;     // of StartUp
        bool asked;
        int windowed;   // ChangeWindowMode argument, -1 when not called
        bool positioned;
    };
    const std::vector<Case> cases = {
        {"Yes: full screen", WindowChoice::Ask, ANSWER_YES, 0, true, 0, false},
        {"No: window", WindowChoice::Ask, ANSWER_NO, 0, true, 1, true},
        {"Cancel", WindowChoice::Ask, ANSWER_CANCEL, -1, true, -1, false},
        {"box closed", WindowChoice::Ask, 0, -1, true, -1, false},
        {"command line: window", WindowChoice::Window, ANSWER_CANCEL, 0, false, 1, true},
        {"command line: full screen", WindowChoice::FullScreen, ANSWER_CANCEL, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        FakeKitScope fresh;
        FakeKit& kit = fresh.kit;
        kit.answer = c.answer;
        EXPECT_EQ(StartUp(c.choice), c.result) << c.name;
        EXPECT_EQ(kit.Count("AskYesNoCancel"), c.asked ? 1 : 0) << c.name;
        EXPECT_EQ(kit.Count("SelectDisplay"), 1) << c.name;  // whatever the answer
        auto modes = kit.Calls("ChangeWindowMode");
        if (c.windowed < 0) {
            EXPECT_TRUE(modes.empty()) << c.name;
            // Cancelled: nothing after the display choice, the kit never touched.
            EXPECT_EQ(Ops(kit.calls).back(), "SelectDisplay") << c.name;
            EXPECT_EQ(kit.Count("KitInit"), 0) << c.name;
        } else {
            ASSERT_EQ(modes.size(), 1u) << c.name;
            EXPECT_EQ(modes[0].args[0], c.windowed) << c.name;
            EXPECT_EQ(kit.Count("KitInit"), 1) << c.name;
        }
        EXPECT_EQ(kit.Count("GetMousePosition"), c.positioned ? 1 : 0) << c.name;
        EXPECT_EQ(kit.Count("SetWindowPosition"), c.positioned ? 1 : 0) << c.name;
        EXPECT_EQ(kit.Count("KitEnd"), 0) << c.name;
    }
}

TEST_F(StartUpTest, KitInitFailureStopsBeforeAnythingIsLoaded) {
    kit.initResult = -1;
    EXPECT_EQ(StartUp(WindowChoice::Ask), -1);
    EXPECT_EQ(Ops(kit.calls).back(), "KitInit");
}

// --- the whole program: exit codes -------------------------------------------

TEST_F(StartUpTest, SessionExitCodes) {
    struct Case {
        const char* name;
        int answer;
        int initResult;
        int closeAfter;   // ProcessMessages answers 1 from this call on
        bool escape;
        int exitCode;
        int kitInits, kitEnds, flips;
    };
    const std::vector<Case> cases = {
        {"cancelled", ANSWER_CANCEL, 0, -1, false, -1, 0, 0, 0},
        {"kit fails to start", ANSWER_NO, -1, -1, false, -1, 1, 0, 0},
        {"closed at the first message check", ANSWER_NO, 0, 1, false, 0, 1, 1, 0},
        {"closed after three passes", ANSWER_YES, 0, 4, false, 0, 1, 1, 3},
        {"Escape held from the start", ANSWER_NO, 0, -1, true, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        FakeKitScope fresh;
        FakeKit& kit = fresh.kit;
        kit.answer = c.answer;
        kit.initResult = c.initResult;
        kit.closeAfterPasses = c.closeAfter;
        kit.keys[KEY_ESCAPE] = c.escape ? 1 : 0;
        // This program's scenes are not under test here: run cleared frames.
        game.scene = 4;
        SessionOptions options;
        options.seed = 1;
        EXPECT_EQ(RunSession(options).exitCode, c.exitCode) << c.name;
        EXPECT_EQ(kit.Count("KitInit"), c.kitInits) << c.name;
        EXPECT_EQ(kit.Count("KitEnd"), c.kitEnds) << c.name;
        EXPECT_EQ(kit.Count("FlipScreen"), c.flips) << c.name;
        if (c.kitEnds) {
            EXPECT_EQ(Ops(kit.calls).back(), "KitEnd") << c.name;
        }
        // Nothing is ever saved at shutdown.
        EXPECT_EQ(kit.Count("HostWriteFile"), 0) << c.name;
    }
}

// --- one pass ------------------------------------------------------------------

class MainLoopTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        kit.clock = 10000;
    }
};

const std::vector<std::string> PASS_OPS = {"ClearScreen",     "GetKeyStates",    "GetPadState",
                                           "GetPadButtons",   "TakeWindowFocusLoss", "GetPresentRefreshRate",
                                           "GetMilliseconds", "GetMilliseconds", "FlipScreen",
                                           "ProcessMessages"};

TEST_F(MainLoopTest, SceneNumbersThatNameNoSceneGiveClearedFrames) {
    for (int scene : {4, 7, -1, 100, INT_MIN, INT_MAX}) {
        game.scene = scene;
        game.sceneFrame = 5;
        framePacer = FramePacer{};  // a first frame: no wait
        kit.Clear();
        EXPECT_TRUE(RunMainLoopPass(kitInput, true)) << scene;
        EXPECT_EQ(Ops(kit.calls), PASS_OPS) << scene;
        EXPECT_EQ(game.scene, scene);
        EXPECT_EQ(game.sceneFrame, 5);  // the frame never touches it
    }
}

TEST_F(MainLoopTest, TheCurrentScenesHandlerRunsOncePerPass) {
    game.scene = SCENE_PLAY_START;  // counts its own frames
    game.sceneFrame = 0;
    RunMainLoopPass(kitInput, true);
    RunMainLoopPass(kitInput, true);
    EXPECT_EQ(game.sceneFrame, 2);
    const int handlerDrawn = IndexOf(kit.calls, "DrawImageRotated");
    EXPECT_GT(handlerDrawn, IndexOf(kit.calls, "GetPadState"));
    EXPECT_LT(handlerDrawn, IndexOf(kit.calls, "FlipScreen"));
}

TEST_F(MainLoopTest, SHeldSavesTheScreenEveryFrameBeforePacing) {
    game.scene = 4;
    HoldKey(KEY_S);
    for (int pass = 0; pass < 3; ++pass) EXPECT_TRUE(RunMainLoopPass(kitInput, true));
    auto saves = kit.Calls("SaveScreenImage");
    ASSERT_EQ(saves.size(), 3u);
    for (const KitCall& save : saves) {
        EXPECT_EQ(save.text, "Save.bmp");
        EXPECT_EQ(save.args, (std::vector<double>{0, 0, 640, 480, 0, 80, 1, -1}));
    }
    const int save = IndexOf(kit.calls, "SaveScreenImage");
    EXPECT_GT(save, IndexOf(kit.calls, "GetPadState"));
    EXPECT_LT(save, IndexOf(kit.calls, "GetMilliseconds"));

    HoldKey(KEY_S, false);
    kit.Clear();
    RunMainLoopPass(kitInput, true);
    EXPECT_EQ(kit.Count("SaveScreenImage"), 0);
}

TEST_F(MainLoopTest, EscapeLeavesAtOnceWithoutPacingOrFlip) {
    game.scene = 4;
    RunMainLoopPass(kitInput, true);  // a paced frame first, so the pacer has something to lose
    const FramePacer before = framePacer;
    struct Case { bool s; std::vector<std::string> ops; };
    const std::vector<Case> cases = {
        {false, {"ClearScreen", "GetKeyStates", "GetPadState", "GetPadButtons", "TakeWindowFocusLoss"}},
        {true,
         {"ClearScreen", "GetKeyStates", "GetPadState", "GetPadButtons", "TakeWindowFocusLoss",
          "SaveScreenImage"}},  // saved before leaving
    };
    for (const Case& c : cases) {
        kit.Clear();
        HoldKey(KEY_ESCAPE);
        HoldKey(KEY_S, c.s);
        EXPECT_FALSE(RunMainLoopPass(kitInput, true));
        EXPECT_EQ(Ops(kit.calls), c.ops);
        EXPECT_EQ(framePacer.frameInWindow, before.frameInWindow);
        EXPECT_EQ(framePacer.lastFrameTime, before.lastFrameTime);
    }
}

TEST_F(MainLoopTest, WindowClosedEndsTheLoopAfterTheFlip) {
    game.scene = 4;
    kit.messagesResult = 1;
    EXPECT_FALSE(RunMainLoopPass(kitInput, true));
    EXPECT_EQ(Ops(kit.calls), PASS_OPS);
}

TEST_F(MainLoopTest, PassWithoutPacingNeverReadsTheClock) {
    game.scene = 4;
    for (int pass = 0; pass < 3; ++pass) EXPECT_TRUE(RunMainLoopPass(kitInput, false));
    EXPECT_EQ(kit.Count("GetMilliseconds"), 0);
    EXPECT_EQ(kit.Count("GetPresentRefreshRate"), 0);
    EXPECT_EQ(kit.Count("HostSleep"), 0);
    EXPECT_EQ(kit.Count("FlipScreenWithoutWait"), 3);  // nor waits for the display
    EXPECT_EQ(kit.Count("FlipScreen"), 0);
    EXPECT_EQ(framePacer.frameInWindow, 0);
    EXPECT_EQ(framePacer.lastFrameTime, 0);
}

// --- the pacer -------------------------------------------------------------------

class PacerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        kit.clock = 10000;
    }
    // One frame whose own work takes the given time; returns when it was shown.
    int Frame(int work = 0) {
        kit.clock += work;
        kit.Clear();
        PaceFrame();
        return framePacer.lastFrameTime;
    }
    bool Slept() const { return kit.Count("HostSleep") > 0; }
};

TEST_F(PacerTest, SteadyFramesKeepToTheirSlotsInEachWindow) {
    EXPECT_EQ(Frame(3), 10003);
    EXPECT_FALSE(Slept());  // the very first frame never waits
    EXPECT_EQ(framePacer.windowStart, 10003);
    const int start = 10003;
    const std::vector<int> firstSleeps = {16 - 3, 17 - 3, 17 - 3, 16 - 3};  // slots 16, 33, 50, 66
    for (int k = 1; k < 60; ++k) {
        EXPECT_EQ(Frame(3), start + k * 1000 / 60) << "frame " << k;
        if (k <= 4) {
            auto sleeps = kit.Calls("HostSleep");
            ASSERT_EQ(sleeps.size(), 1u);
            EXPECT_EQ(sleeps[0].args[0], firstSleeps[k - 1]) << "frame " << k;
        }
    }
    // Frame 0 of the next window: not before a whole second after the first.
    EXPECT_EQ(Frame(3), start + 1000);
    EXPECT_EQ(framePacer.windowStart, start + 1000);
    EXPECT_EQ(Frame(3), start + 1000 + 16);
    EXPECT_EQ(framePacer.frameInWindow, 2);
}

TEST_F(PacerTest, AnOverrunFrameIsFollowedByCatchUpWithinItsWindow) {
    Frame();
    for (int k = 1; k <= 4; ++k) Frame();
    // Frame 5 (slot 83) comes 200 ms late: no wait, and the next frames run
    // without waiting until the slots overtake the clock again.
    EXPECT_EQ(Frame(200), 10000 + 66 + 200);
    EXPECT_FALSE(Slept());
    for (int k = 6; k <= 16; ++k) {  // slots 100 to 266
        EXPECT_EQ(Frame(), 10266) << "frame " << k;
        EXPECT_FALSE(Slept()) << "frame " << k;
    }
    EXPECT_EQ(Frame(), 10000 + 283);  // frame 17 waits again
    EXPECT_TRUE(Slept());
    for (int k = 18; k < 60; ++k) Frame();
    EXPECT_EQ(framePacer.lastFrameTime, 10000 + 983);
    EXPECT_EQ(Frame(), 11000);
}

TEST_F(PacerTest, LatenessDoesNotCarryIntoTheNextWindow) {
    for (int k = 0; k < 59; ++k) Frame();
    EXPECT_EQ(framePacer.lastFrameTime, 10000 + 966);
    EXPECT_EQ(Frame(600), 10000 + 966 + 600);  // frame 59, very late
    EXPECT_EQ(Frame(), 11566);                 // frame 0 of the next window: no wait
    EXPECT_FALSE(Slept());
    EXPECT_EQ(framePacer.windowStart, 11566);  // the new window starts from its own frame 0
    EXPECT_EQ(Frame(), 11566 + 16);
    EXPECT_EQ(Frame(), 11566 + 33);
}

TEST_F(PacerTest, TheFramesTimeIsTheClockReadAgainAfterTheWait) {
    // Every clock read moves the fake clock on by 2 ms.
    kit.clockStepPerRead = 2;
    Frame();  // reads 10000, then 10002
    EXPECT_EQ(framePacer.windowStart, 10002);
    EXPECT_EQ(framePacer.lastFrameTime, 10002);
    Frame();  // reads 10004: slot 10002 + 16 is 14 ms away; after the wait reads 10020
    EXPECT_EQ(kit.Calls("HostSleep").at(0).args[0], 14);
    EXPECT_EQ(framePacer.lastFrameTime, 10020);
    EXPECT_EQ(framePacer.windowStart, 10002);
}

// --- the pace when flips wait for the display --------------------------------------

class PacedFlipTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        kit.clock = 10000;
        game.scene = 4;  // no scene: the pass draws nothing
    }
};

TEST_F(PacedFlipTest, FlipsThatNeverWaitKeepTheTimersPaceExactly) {
    // The same frames (one of them 200 ms late) paced by PaceFrame alone, and
    // by passes while the kit reports no refresh to wait for.
    auto work = [](int frame) { return frame == 30 ? 200 : (frame * 7) % 12; };
    std::vector<double> alone, passes;
    std::vector<int> aloneShown, passesShown;
    for (int frame = 0; frame < 150; ++frame) {
        kit.clock += work(frame);
        PaceFrame();
        aloneShown.push_back(framePacer.lastFrameTime);
    }
    for (const KitCall& sleep : kit.Calls("HostSleep")) alone.push_back(sleep.args[0]);
    const FramePacer afterAlone = framePacer;

    framePacer = FramePacer{};
    kit.clock = 10000;
    kit.Clear();
    kit.presentRefreshRate = 0;
    for (int frame = 0; frame < 150; ++frame) {
        kit.clock += work(frame);
        ASSERT_TRUE(RunMainLoopPass(kitInput, true));
        passesShown.push_back(framePacer.lastFrameTime);
    }
    for (const KitCall& sleep : kit.Calls("HostSleep")) passes.push_back(sleep.args[0]);
    EXPECT_EQ(passes, alone);
    EXPECT_EQ(passesShown, aloneShown);
    EXPECT_EQ(framePacer.windowStart, afterAlone.windowStart);
    EXPECT_EQ(framePacer.frameInWindow, afterAlone.frameInWindow);
    EXPECT_EQ(kit.Count("FlipScreen"), 150);
    EXPECT_EQ(kit.Count("FlipScreenWithoutWait"), 0);
    EXPECT_FALSE(vsyncPacer.started);
}

TEST_F(PacedFlipTest, FlipsThatWaitForTheDisplayFollowTheVsyncPlan) {
    // The next frame is frame 1 of a window from 10000 (slot 10016); the last
    // refresh seen sets which refresh a flip now would catch.
    struct Case { const char* what; int lastRefresh; int now; std::vector<std::string> ops; double sleep; };
    const std::vector<Case> cases = {
        {"the refresh at the slot", 10000, 10005,
         {"GetPresentRefreshRate", "GetMilliseconds", "FlipScreen", "GetMilliseconds"}, -1},
        {"a refresh too early: sleep past it", 9966, 9971,
         {"GetPresentRefreshRate", "GetMilliseconds", "HostSleep", "FlipScreen", "GetMilliseconds"}, 37},
        {"the work ran past the slot, the refresh 17 ms after it: at once", 10000, 10020,
         {"GetPresentRefreshRate", "GetMilliseconds", "FlipScreenWithoutWait", "GetMilliseconds"}, -1},
    };
    for (const Case& c : cases) {
        kit.presentRefreshRate = 60;
        vsyncPacer = VsyncPacer{true, 1, 10000, c.lastRefresh};
        framePacer = FramePacer{};
        kit.clock = c.now;
        kit.Clear();
        ASSERT_TRUE(RunMainLoopPass(kitInput, true)) << c.what;
        std::vector<std::string> ops = Ops(kit.calls);
        ops.erase(ops.begin(), ops.begin() + 5);  // clear and input
        ops.pop_back();                           // ProcessMessages
        EXPECT_EQ(ops, c.ops) << c.what;
        if (c.sleep >= 0) {
            EXPECT_EQ(kit.Calls("HostSleep").at(0).args[0], c.sleep) << c.what;
        }
        EXPECT_EQ(vsyncPacer.frameInWindow, 2) << c.what;
        EXPECT_EQ(framePacer.lastFrameTime, 0) << c.what;  // the timer's pacer stays out of it
    }
}

}  // namespace
