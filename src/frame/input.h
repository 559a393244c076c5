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
