#include "frame/play_scene.h"

// Stubs: filled in with the play scene.
void PlayScene() {}
void NewPlayReset() {}
