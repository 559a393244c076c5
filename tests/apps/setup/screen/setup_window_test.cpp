// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup program in its window (on the test's display, Xvfb under ctest),
// driven by SDL's key, mouse and pad events as a player would press them (the
// kit hands them on as its own): what it saves is what was pressed, and the
// game's key reading and settings reading take it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/setup/screen/setup_run.h"
#include "game/input.h"
#include "kit/forwarding_kit.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_test_support.h"
#include "program/settings.h"

namespace {

const std::string USUAL_FILE =
    "Hazelnook key configuration (DirectInput key codes)\n"
    "KEY_SWAP=44\nKEY_PAUSE=25\nKEY_MOVE_LEFT=203\nKEY_MOVE_RIGHT=205\nKEY_MOVE_UP=200\nKEY_MOVE_DOWN=208\n";

// A click of a mouse button at (x, y) of the window (640 x 480: the screen's own pixels).
void PushClick(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = button;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    event.button.windowID = 1;
    SDL_PushEvent(&event);
}

void PushKey(SDL_Scancode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key;
        event.key.keysym.sym = SDL_GetKeyFromScancode(key);
        SDL_PushEvent(&event);
    }
}

// The SDL kit on a desktop that holds a window at scale 3 and no larger,
// whatever the display's own size.
class RoomyDesktopKit : public ForwardingKit {
public:
    using ForwardingKit::ForwardingKit;
    int GetDesktopSize(int* width, int* height) override {
        *width = 1920;
        *height = 1440;
        return 0;
    }
};

class SetupWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The real display when there is one (ctest runs under Xvfb), else SDL's dummy.
        if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("HAZELNOOK_ARCHIVE_KEY");
        std::filesystem::create_directory_symlink(HAZELNOOK_SOURCE_DIR "/gameData", folder.path + "/gameData");
        WriteText("key_config.ini", USUAL_FILE);
        previous = SetKitBackend(&desktop);
    }
    void TearDown() override { SetKitBackend(previous); }

    // Runs the setup, pressing one key of `keys` per frame from frame 5 on;
    // the window is closed if it has not finished some frames after the last.
    int RunPressing(const std::vector<SDL_Scancode>& keys) {
        std::vector<std::function<void()>> pushes;
        for (SDL_Scancode key : keys) pushes.push_back([key] { PushKey(key); });
        return RunPushing(pushes);
    }
    int RunPushing(const std::vector<std::function<void()>>& keys) {
        SetupRunOptions options;
        options.settingsPath = folder.path + "/config/hazelnook/settings.ini";
        options.eachFrame = [&](int frame) {
            int index = frame - 5;
            if (index >= 0 && index < static_cast<int>(keys.size())) keys[index]();
            if (frame == 3) {
                std::vector<uint32_t> pixels = kit.ReadBackBuffer();
                for (uint32_t pixel : pixels) litPixels += (pixel & 0xFFFFFF) != 0 ? 1 : 0;
                shownPixels = pixels.size();
            }
            if (index == static_cast<int>(keys.size()) + 60) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                closedByTest = true;
            }
        };
        return RunSetup(options);
    }

    ScratchFolder folder;
    SdlKit kit;
    RoomyDesktopKit desktop{kit};
    KitBackend* previous = nullptr;
    size_t litPixels = 0, shownPixels = 0;
    bool closedByTest = false;
};

TEST_F(SetupWindowTest, KeysPressedInTheWindowAreSavedForTheGame) {
    const std::vector<SDL_Scancode> keys = {
        SDL_SCANCODE_RETURN, SDL_SCANCODE_LEFT,  // Swap takes Left; Move left takes Z
        SDL_SCANCODE_DOWN,   SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE,  // Pause: cancelled
        SDL_SCANCODE_RETURN, SDL_SCANCODE_S,       // refused: S saves the screen
        SDL_SCANCODE_RETURN, SDL_SCANCODE_Q,       // Pause takes Q
        SDL_SCANCODE_DOWN,   SDL_SCANCODE_DOWN,   SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN,
        SDL_SCANCODE_LEFT,   SDL_SCANCODE_LEFT,   SDL_SCANCODE_LEFT,  // music 70 %
        SDL_SCANCODE_DOWN,                                            // effects down to 0 % and no lower
        SDL_SCANCODE_LEFT,   SDL_SCANCODE_LEFT,   SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT,
        SDL_SCANCODE_LEFT,   SDL_SCANCODE_LEFT,   SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT,
        SDL_SCANCODE_LEFT,
        SDL_SCANCODE_DOWN,   SDL_SCANCODE_RIGHT,   // scale 2
        SDL_SCANCODE_DOWN,   SDL_SCANCODE_RIGHT,   // start in a window
        SDL_SCANCODE_DOWN,   SDL_SCANCODE_RETURN,  // no pause on focus loss
        SDL_SCANCODE_DOWN,   SDL_SCANCODE_RETURN,  // Save
        SDL_SCANCODE_ESCAPE,                       // leave (nothing left unsaved)
    };
    ASSERT_EQ(RunPressing(keys), 0);
    EXPECT_FALSE(closedByTest) << "the setup did not leave on Escape after saving";
    // It showed the game's background, not a black screen.
    EXPECT_GT(litPixels, shownPixels / 4);

    EXPECT_EQ(ReadText("key_config.ini"),
              "Hazelnook key configuration (DirectInput key codes)\n"
              "KEY_SWAP=203\nKEY_PAUSE=16\nKEY_MOVE_LEFT=44\nKEY_MOVE_RIGHT=205\nKEY_MOVE_UP=200\nKEY_MOVE_DOWN=208\n");
    KeyBindings read;
    ReadKeyBindings(read);
    EXPECT_EQ(read.swap, 203);
    EXPECT_EQ(read.pause, 16);
    EXPECT_EQ(read.left, 44);

    Settings settings;
    EXPECT_EQ(ParseSettings(ReadText(folder.path + "/config/hazelnook/settings.ini"), settings),
              std::vector<std::string>{});
    EXPECT_EQ(settings.musicVolume, 70);
    EXPECT_EQ(settings.effectsVolume, 0);
    EXPECT_EQ(settings.scale, 2);
    EXPECT_EQ(settings.start, WindowChoice::Window);
    EXPECT_FALSE(settings.focusPause);
}

TEST_F(SetupWindowTest, LeavingWithUnsavedChangesTakesASecondEscapeAndSavesNothing) {
    const std::vector<SDL_Scancode> keys = {SDL_SCANCODE_RETURN, SDL_SCANCODE_X, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_ESCAPE};
    ASSERT_EQ(RunPressing(keys), 0);
    EXPECT_FALSE(closedByTest);
    EXPECT_EQ(ReadText("key_config.ini"), USUAL_FILE);
    EXPECT_FALSE(std::filesystem::exists(folder.path + "/config"));
}

TEST_F(SetupWindowTest, TheMouseChoosesChangesSavesAndLeaves) {
    // Rows as drawn: window scale at y 282, Save at 350, Quit at 371.
    const std::vector<std::function<void()>> clicks = {
        [] { PushClick(100, 290); },  // scale 1 -> 2
        [] { PushClick(300, 292); },  // -> 3 (anywhere along the row)
        [] { PushClick(100, 290, SDL_BUTTON_RIGHT); },  // back to 2
        [] { PushClick(100, 358); },  // Save
        [] { PushClick(100, 380); },  // Quit
    };
    ASSERT_EQ(RunPushing(clicks), 0);
    EXPECT_FALSE(closedByTest);
    Settings settings;
    EXPECT_EQ(ParseSettings(ReadText(folder.path + "/config/hazelnook/settings.ini"), settings),
              std::vector<std::string>{});
    EXPECT_EQ(settings.scale, 2);
    EXPECT_EQ(ReadText("key_config.ini"), USUAL_FILE);
}

TEST_F(SetupWindowTest, ThePadChoosesChangesAndSaves) {
    // A virtual game controller, plugged in once the window is up; SDL maps its
    // buttons in the order of SDL_GameControllerButton.
    SDL_Joystick* stick = nullptr;
    int index = -1;
    std::vector<std::function<void()>> steps = {[&] {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index >= 0) stick = SDL_JoystickOpen(index);
    }};
    auto press = [&](SDL_GameControllerButton button) {
        steps.push_back([&stick, button] { SDL_JoystickSetVirtualButton(stick, button, SDL_PRESSED); });
        steps.push_back([&stick, button] { SDL_JoystickSetVirtualButton(stick, button, SDL_RELEASED); });
    };
    for (int i = 0; i < 8; ++i) press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // to the window scale
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);                            // 2
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);                            // 3
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);                             // 2
    for (int i = 0; i < 3; ++i) press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // to Save
    press(SDL_CONTROLLER_BUTTON_A);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // to Quit
    press(SDL_CONTROLLER_BUTTON_START);
    const int result = RunPushing(steps);
    if (stick != nullptr) SDL_JoystickClose(stick);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    ASSERT_EQ(result, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    EXPECT_FALSE(closedByTest);
    Settings settings;
    EXPECT_EQ(ParseSettings(ReadText(folder.path + "/config/hazelnook/settings.ini"), settings),
              std::vector<std::string>{});
    EXPECT_EQ(settings.scale, 2);
}

}  // namespace
