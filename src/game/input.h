// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The input snapshot the game is handed once per pass, the queries over it,
// and the six play-key bindings read from key_config.ini.
#pragma once

#include "kit/kit.h"

constexpr int KEY_ESCAPE = 1;
constexpr int KEY_S = 31;
constexpr int KEY_Z = 44;

// The six play keys, as kit key codes (0 = unbound).
struct KeyBindings {
    int swap = 0;
    int pause = 0;
    int left = 0;
    int right = 0;
    int up = 0;
    int down = 0;
};

// What is held in one pass: 256 key entries (1 = down) and the pad's bits.
struct InputFrame {
    unsigned char keys[KEY_COUNT] = {};
    int pad = 0;
};

struct InputState {
    unsigned char keyNow[KEY_COUNT] = {};
    unsigned char keyPrev[KEY_COUNT] = {};
    int padNow = 0;
    KeyBindings keyBindings;
};

// The last snapshot becomes the previous one, and frame the new one.
void TakeInputSnapshot(const InputFrame& frame);
bool IsKeyDown(int code);
bool IsKeyPressed(int code);
bool IsPadDown(int bit);

// Reads key_config.ini through the kit's file layer: a free first line, then
// six binding lines. A missing file leaves the bindings as they are.
void ReadKeyBindings(KeyBindings& bindings);
