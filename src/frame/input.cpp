#include "frame/input.h"

// Stubs: filled in with the input snapshot and key bindings.
void TakeInputSnapshot() {}
void ReadKeyBindings(KeyBindings&) {}
bool IsKeyDown(int) { return false; }
bool IsKeyPressed(int) { return false; }
bool IsPadDown(int) { return false; }
