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

// What the kit's keyboard and joypad 1 give for one snapshot: the keys, with
// the pad's buttons folded in as the keys they stand for (see
// AddPadButtonKeys), and the pad's bit mask, untouched.
void ReadKeyboardAndPad(unsigned char* keys, int* pad);
// Presses, in keys, the codes that pad buttons (PadButton bits) stand for:
// the d-pad or left stick the codes bound to left, right, up and down; the
// lower face button the code bound to swap and also Z; Start the code bound
// to pause. Unbound (0) and invalid codes are left alone; nothing is released.
void AddPadButtonKeys(int buttons, const KeyBindings& bindings, unsigned char* keys);
