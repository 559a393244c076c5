// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The kit numbers keys by DirectInput keyboard code (Escape 1, Z 44, cursor up
// 200, ...); SDL reports scancodes. This table joins the two.
#pragma once

#include <SDL.h>

struct KeyMapping {
    int code;               // DirectInput keyboard code, 0..255
    SDL_Scancode scancode;  // the SDL key behind it
};

extern const KeyMapping KEY_TABLE[];
extern const int KEY_TABLE_SIZE;

// Fills the kit's 256 key bytes (1 = down) from SDL's keyboard state array.
void FillKeyStates(const Uint8* sdlState, int sdlKeyCount, unsigned char* states);
