// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/main_loop.h"

#include "game/field/objects.h"
#include "game/input.h"
#include "game/present/assets.h"
#include "game/present/effects.h"
#include "game/state.h"
#include "kit/kit.h"
#include "program/frame_slots.h"
#include "program/input_source.h"
#include "program/vsync_pacer.h"
#include "scenes/scene_table.h"
#include "scenes/story.h"
#include "scenes/title.h"

FramePacer framePacer;
VsyncPacer vsyncPacer;

namespace {
// The question, and under it the same in English.
const char STARTUP_QUESTION[] = "フルスクリーンで起動しますか？\nStart in full screen?";

// Milliseconds from now until offset after windowStart, wrapping like the
// kit's clock itself does.
int WaitUntil(int windowStart, int offset, int now) {
    return static_cast<int>(static_cast<unsigned>(windowStart) + static_cast<unsigned>(offset) -
                            static_cast<unsigned>(now));
}
}  // namespace

int StartUp(WindowChoice choice) {
    int answer = ANSWER_NO;
    switch (choice) {
    case WindowChoice::Window: answer = ANSWER_NO; break;
    case WindowChoice::FullScreen: answer = ANSWER_YES; break;
    case WindowChoice::Ask: answer = AskYesNoCancel("起動確認", STARTUP_QUESTION); break;
    }
    SelectDisplay(0);
    if (answer == ANSWER_YES) {
        ChangeWindowMode(0);
    } else if (answer == ANSWER_NO) {
        ChangeWindowMode(1);
        int x = 0;
        int y = 0;
        GetMousePosition(&x, &y);
        // The window's centre under the pointer, even when that puts it partly off the screen.
        SetWindowPosition(x - SCREEN_WIDTH / 2, y - SCREEN_HEIGHT / 2);
    } else {
        return -1;
    }
    SetRunWhenInactive(1);
    SetDesktopCompositionOff(1);
    SelectGraphicsApi(2);
    UseArchive(1);
    SetArchiveKey("quiltmop");
    SetArchiveExtension("ris");
    SetWindowCaption("Hazelnook");
    if (KitInit() == -1) return -1;
    SetSystemKeysOff(1, nullptr);
    SetDrawTarget(DRAW_TARGET_BACK);
    SetDrawFilter(1);
    LoadAllImages();
    // The title's pictures decode on the kit's second thread while the sounds load.
    PrefetchTitlePictures();
    LoadAllSounds();
    const std::string missing = MissingAssetsMessage();
    if (!missing.empty()) HostDebugOutput(missing.c_str());
    ReadKeyBindings(game.keyBindings);
    BuildObjectList();
    ResetAllBlocks();
    ResetEffects();
    InitTitleState();
    game.nextFirstKind = KIND_NUT;
    game.nextSecondKind = KIND_NUT;
    InitStoryState();
    return ProcessMessages() != 0 ? 1 : 0;
}

void PaceFrame() {
    FramePacer& pacer = framePacer;
    int now = GetMilliseconds(0);
    int wait = 0;
    if (pacer.frameInWindow == 0) {
        if (pacer.lastFrameTime != 0) wait = WaitUntil(pacer.windowStart, WINDOW_MILLISECONDS, now);
    } else {
        int offset = SlotOffset(pacer.frameInWindow);
        wait = WaitUntil(pacer.windowStart, offset, now);
    }
    if (wait > 0) HostSleep(wait);
    now = GetMilliseconds(0);
    if (pacer.frameInWindow == 0) pacer.windowStart = now;
    pacer.lastFrameTime = now;
    pacer.frameInWindow = (pacer.frameInWindow + 1) % FRAMES_PER_WINDOW;
}

void ShowPacedFrame() {
    const int refreshHz = GetPresentRefreshRate();
    if (refreshHz <= 0) {
        PaceFrame();
        FlipScreen();
        return;
    }
    const VsyncPresent present = PlanVsyncPresent(vsyncPacer, refreshHz, GetMilliseconds(0));
    if (present.sleep > 0) HostSleep(present.sleep);
    if (present.waitForDisplay) {
        FlipScreen();
    } else {
        FlipScreenWithoutWait();
    }
    EndVsyncPresent(vsyncPacer, refreshHz, GetMilliseconds(0), present.waitForDisplay);
}

InputContext CurrentInputContext() {
    InputContext context;
    context.bindings = game.keyBindings;
    context.playRunning = game.scene == SCENE_PLAY && !game.paused && !game.playOver;
    const int pause = game.keyBindings.pause;
    context.pauseDown = pause > 0 && pause < KEY_COUNT && game.keyNow[pause] == 1;
    return context;
}

bool RunMainLoopPass(InputSource& input, bool pacing, const std::function<void()>& frameDrawn) {
    ClearScreen();
    InputFrame frame;
    input.Read(frame, CurrentInputContext());
    TakeInputSnapshot(frame);
    RunScene(game.scene);
    // The screenshot holds the frame about to be shown; it is taken even on
    // the frame that quits.
    if (IsKeyDown(KEY_S)) SaveScreenImage(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, "Save.bmp", 0, 80, 1, -1);
    if (frameDrawn) frameDrawn();
    if (IsKeyDown(KEY_ESCAPE)) return false;
    if (pacing) {
        ShowPacedFrame();
    } else {
        FlipScreenWithoutWait();  // unpaced passes run as fast as they can, display or not
    }
    return ProcessMessages() == 0;
}
