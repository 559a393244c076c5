// The title screen with its menu, and the game-start banner.
#pragma once

#include "frame/game_state.h"

// Start-up values of the title menu (cursor picture included).
void InitTitleState();
void TitleMenuStep(TitleMenu& menu);
void TitleScene();
void PlayStartScene();
