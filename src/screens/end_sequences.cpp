#include "screens/end_sequences.h"

// Stubs: filled in with the end-of-play sequences.
void GameOverStep() {}
void ClearStep() {}
void DrawGameOverScreen() {}
void DrawClearScreen() {}
