// The title screen with its menu, and the game-start banner.
#pragma once

#include "game/state.h"

// Start-up values of the title menu (cursor picture included).
void InitTitleState();
void TitleMenuStep(TitleMenu& menu);
void TitleScene();
void PlayStartScene();
