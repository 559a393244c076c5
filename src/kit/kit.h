// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The kit: every contact the game has with the outside world goes through
// these free functions (window, pictures, sound, keys, clock, chance, files).
// They forward to the backend installed with SetKitBackend: the SDL one for
// the game, a recording fake for tests, a null one for the simulator and the
// tools. The kit knows nothing of the game. What each one does is written
// beside it in the list of the kit's operations, kit/operations.h, from which
// they are declared here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

constexpr int KIT_ERROR = -1;

// Answers of the start-up question box.
enum StartupAnswer { ANSWER_YES = 6, ANSWER_NO = 7, ANSWER_CANCEL = 2 };

// SetDrawBlend modes.
enum BlendMode { BLEND_NONE = 0, BLEND_ALPHA = 1, BLEND_ADD = 2, BLEND_INVERT = 10 };

// PlaySound modes.
enum PlayMode { PLAY_ONCE = 1, PLAY_LOOP = 3 };

constexpr int DRAW_TARGET_BACK = -2;
constexpr int PAD_INPUT_1 = 0x10;
constexpr int KEY_COUNT = 256;
constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

// HostUpdateFile: what decide chooses, and how the update went.
enum class UpdateChoice { Write, Keep };
enum class UpdateResult { Written, Kept, Failed };
using UpdateDecision = std::function<UpdateChoice(const std::string* current, std::string& next)>;

// GetPadButtons: the buttons of a pad, one bit each.
enum PadButton {
    PAD_BUTTON_UP = 1 << 0,
    PAD_BUTTON_DOWN = 1 << 1,
    PAD_BUTTON_LEFT = 1 << 2,
    PAD_BUTTON_RIGHT = 1 << 3,
    PAD_BUTTON_SOUTH = 1 << 4,  // the lower face button
    PAD_BUTTON_START = 1 << 5,
};

// TakeInputEvent: what happened in the window, for a program that runs a
// screen of its own (the setup program; the game reads GetKeyStates).
enum KitEventKind { KIT_EVENT_NONE = 0, KIT_EVENT_KEY, KIT_EVENT_CLICK, KIT_EVENT_WHEEL };
enum MouseButton { MOUSE_BUTTON_OTHER = 0, MOUSE_BUTTON_LEFT, MOUSE_BUTTON_MIDDLE, MOUSE_BUTTON_RIGHT };
struct KitEvent {
    int kind = KIT_EVENT_NONE;
    // KIT_EVENT_KEY: a key went down.
    int key = 0;           // its DirectInput code, 0 when the kit has none for it
    std::string keyName;   // its own name ("F13"), "" when it has none
    int repeat = 0;        // 1: the key is held and repeats
    int alt = 0;           // 1: an Alt key is held with it
    // KIT_EVENT_CLICK: a mouse button went down at (x, y) of the 640 x 480 screen.
    int x = 0, y = 0;
    int button = MOUSE_BUTTON_OTHER;
    // KIT_EVENT_WHEEL: steps away from the player (> 0) or toward (< 0).
    int wheel = 0;
};

// --- the operations, as kit/operations.h lists them ----------------------
#define KIT_DECLARE_FREE(returns, name, parameters) returns name parameters;
#define KIT_DECLARE_OWN(returns, name, parameters)
#define KIT_OPERATION(returns, name, parameters, arguments, trace, form) KIT_DECLARE_##form(returns, name, parameters)
#include "kit/operations.h"
#undef KIT_OPERATION
#undef KIT_DECLARE_OWN
#undef KIT_DECLARE_FREE

// Their default arguments.
int PrefetchImage(int handle, int blendMode = BLEND_NONE);
int DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int flipX = 0,
                     int flipY = 0);
int DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent, int flipX = 0,
                      int flipY = 0);

// The operations the game calls in a form of its own.
int DrawText(int x, int y, unsigned color, const char* format, ...) __attribute__((format(printf, 4, 5)));
int GetMilliseconds(int unused);

// --- the kit's own, asking no backend ----------------------------------
// The working folder, for messages.
std::string HostWorkingFolder();
// A number that differs from run to run (the wall and steady clocks mixed),
// for seeding the game's chance when no seed is given.
uint32_t HostClockSeed();
unsigned MakeColor(int red, int green, int blue);  // 0x00RRGGBB

