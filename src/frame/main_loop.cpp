#include "frame/main_loop.h"

// Stubs: filled in with start-up and the main loop.
int StartUp(WindowChoice) { return 0; }
bool MainLoopPass() { return false; }
void RunSceneHandler() {}
void PaceFrame() {}
int RunGame(WindowChoice) { return 0; }
