/*
 * Brings the game up and runs it one pass at a time. StartUp sets up the display and kit, loads
 * the assets and prepares the state; each pass then takes the input, runs the handler for the
 * scene number in the global game record and shows the result. The scene is looked up once a pass,
 * so a handler that changes it hands over from the next pass on.
 */
#include "frame/main_loop.h"

#include "field/objects.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/play_scene.h"
#include "kit/kit.h"
#include "present/assets.h"
#include "present/effects.h"
#include "screens/endings.h"
#include "screens/story.h"
#include "screens/title.h"

namespace {
using SceneHandler = void (*)();

// Handlers by scene number; 4 names no scene.
constexpr SceneHandler SCENE_HANDLERS[] = {
    TitleScene,     // 0
    PlayStartScene, // 1
    PlayScene,      // 2
    StoryScene,     // 3
    nullptr,        // 4
    BadEnding,      // 5
    TrueEnding,     // 6
};
constexpr int SCENE_HANDLER_COUNT = sizeof SCENE_HANDLERS / sizeof SCENE_HANDLERS[0];

constexpr int FRAMES_PER_WINDOW = 60;
constexpr int WINDOW_MILLISECONDS = 1000;

// Milliseconds from now until offset after windowStart, wrapping like the
// kit's clock itself does.
int WaitUntil(int windowStart, int offset, int now) {
    // Unsigned arithmetic wraps where signed overflow would be undefined. From start 2147483000,
    // offset 1000 and now 2147483500 the sum passes the int range, yet the result is the right
    // 500. A negative result means the moment has passed.
    return static_cast<int>(static_cast<unsigned>(windowStart) + static_cast<unsigned>(offset) -
                            static_cast<unsigned>(now));
}
}  // namespace

// Gives 0 to go on, 1 when the messages already ask to end, and -1 when the player cancels or the
// kit fails.
int StartUp(WindowChoice choice) {
    int answer = ANSWER_NO;
    switch (choice) {
    case WindowChoice::Window: answer = ANSWER_NO; break;
    case WindowChoice::FullScreen: answer = ANSWER_YES; break;
    case WindowChoice::Ask: answer = AskYesNoCancel("起動確認", "フルスクリーンで起動しますか？"); break;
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
    LoadAllSounds();
    // Without a key_config.ini the bindings keep the values they had.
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

void RunSceneHandler() {
    int scene = game.scene;
    // Numbers outside the table would index past it; they draw nothing, as the empty slot 4 does.
    if (scene < 0 || scene >= SCENE_HANDLER_COUNT) return;
    if (SCENE_HANDLERS[scene] != nullptr) SCENE_HANDLERS[scene]();
}

void PaceFrame() {
    FramePacer& pacer = game.pacer;
    int now = GetMilliseconds(0);
    int wait = 0;
    if (pacer.frameInWindow == 0) {
        if (pacer.lastFrameTime != 0) wait = WaitUntil(pacer.windowStart, WINDOW_MILLISECONDS, now);
    } else {
        // Deadlines count from the window's start, not from the last frame, so rounding does not
        // add up: frames 1, 2 and 3 are due at 16, 33 and 50 ms.
        int offset = pacer.frameInWindow * WINDOW_MILLISECONDS / FRAMES_PER_WINDOW;
        wait = WaitUntil(pacer.windowStart, offset, now);
    }
    // A late frame does not sleep, so the following ones can catch up.
    if (wait > 0) HostSleep(wait);
    now = GetMilliseconds(0);
    if (pacer.frameInWindow == 0) pacer.windowStart = now;
    pacer.lastFrameTime = now;
    pacer.frameInWindow = (pacer.frameInWindow + 1) % FRAMES_PER_WINDOW;
}

namespace {
void (*frameDrawnHook)() = nullptr;
}  // namespace

void SetFrameDrawnHook(void (*hook)()) { frameDrawnHook = hook; }

bool RunMainLoopPass(bool pacing) {
    ClearScreen();
    TakeInputSnapshot();
    RunSceneHandler();
    // The screenshot holds the frame about to be shown; it is taken even on
    // the frame that quits.
    if (IsKeyDown(KEY_S)) SaveScreenImage(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, "Save.bmp", 0, 80, 1, -1);
    if (frameDrawnHook) frameDrawnHook();
    // Leaves before the flip, so the frame that quits is not shown.
    if (IsKeyDown(KEY_ESCAPE)) return false;
    if (pacing) PaceFrame();
    FlipScreen();
    return ProcessMessages() == 0;
}

bool MainLoopPass() { return RunMainLoopPass(true); }

int RunGame(WindowChoice choice) {
    int started = StartUp(choice);
    if (started == -1) return -1;
    // A start-up result of 1 skips the loop but still closes the kit and returns 0.
    if (started == 0) {
        while (MainLoopPass()) {
        }
    }
    KitEnd();
    return 0;
}
