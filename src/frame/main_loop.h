// Start-up, the main loop with its scene switch, and the frame pacer.
#pragma once

// How the start-up question is answered: asked (the specified box), or
// answered beforehand from the command line.
enum class WindowChoice { Ask, Window, FullScreen };

// Start-up steps 1 to 14 up to the loop; returns 0 to go on, -1 to end with -1,
// 1 when the first ProcessMessages asked to stop (shut down at once).
int StartUp(WindowChoice choice);
// One pass of the main loop; false when the loop ends.
bool MainLoopPass();
// The same pass with the frame pacer on or off (off: no clock read, no wait),
// for runs that go as fast as they can.
bool RunMainLoopPass(bool pacing);
void RunSceneHandler();
// Called in every pass once the frame is drawn, before it is shown (nullptr: none).
void SetFrameDrawnHook(void (*hook)());
void PaceFrame();
// The whole program from start-up to shutdown; the exit code.
int RunGame(WindowChoice choice);
