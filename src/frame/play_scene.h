// The play scene: one frame of a play, and the reset before a new play.
#pragma once

void PlayScene();
void NewPlayReset();
