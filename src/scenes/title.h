// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen with its menu, and the game-start banner.
#pragma once

#include "game/state.h"

// Start-up values of the title menu (cursor picture included).
void InitTitleState();
void TitleMenuStep(TitleMenu& menu);
void TitleScene();
void PlayStartScene();
// Hints to the kit that the title's pictures are drawn soon (at start-up,
// and when a scene is about to go back to the title).
void PrefetchTitlePictures();
