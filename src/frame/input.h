// The input snapshot taken once per pass, and the play-key bindings.
#pragma once

#include "frame/game_state.h"

constexpr int KEY_ESCAPE = 1;
constexpr int KEY_S = 31;
constexpr int KEY_Z = 44;

void TakeInputSnapshot();
void ReadKeyBindings(KeyBindings& bindings);
bool IsKeyDown(int code);
bool IsKeyPressed(int code);
bool IsPadDown(int bit);

// The source of the snapshot's new keyNow (256 entries, 1 = down) and padNow.
// nullptr (the default) reads the kit's keyboard and joypad 1; a replay puts
// its recorded input here.
using InputSource = void (*)(unsigned char* keys, int* pad);
void SetInputSource(InputSource source);
