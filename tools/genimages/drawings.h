// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing functions behind the catalogue entries.
#pragma once

#include <functional>
#include <string>

#include "canvas.h"

namespace gen {

// Renders frame k of a sheet into its own cell, so no frame spills into the next.
void Frames(Canvas& c, int across, int down, int fw, int fh, const std::function<void(Canvas&, int)>& frame);

// Sprites, effects and the head-up display (pictures_play.cpp).
void DrawNuts(Canvas& c);
void DrawIceSheet(Canvas& c, int content);
void DrawNutsLight(Canvas& c);
void DrawRisSide(Canvas& c, bool left);
void DrawRisFront(Canvas& c);
void DrawPause(Canvas& c);
void DrawSpark(Canvas& c);
void DrawHeartPicture(Canvas& c);
void DrawSeasonBit(Canvas& c, int which);  // 0 petal, 1 leaf, 2-4 autumn leaves, 5 snowflake
void DrawRisuko(Canvas& c);
void DrawIkari(Canvas& c, int which);
void DrawNumFont(Canvas& c);
void DrawFukidashi(Canvas& c, int which);
void DrawCombo(Canvas& c);
void DrawGameStart(Canvas& c);
void DrawYear(Canvas& c);
void DrawMonth(Canvas& c);
void DrawSeasonPlates(Canvas& c);
void DrawSeasonTree(Canvas& c, int season);
void DrawPlayBoard(Canvas& c);

// Full-screen pictures: title, game over, clear (pictures_screens.cpp).
void DrawBackground01(Canvas& c);
void DrawTitle(Canvas& c);
void DrawCircleName(Canvas& c);
void DrawTitleStart(Canvas& c);
void DrawIceSelecter(Canvas& c);
void DrawGameOverBackground(Canvas& c);
void DrawGameOverRis(Canvas& c);
void DrawGameOverFont(Canvas& c);
void DrawClearBackground(Canvas& c);
void DrawClearTree(Canvas& c);
void DrawClearRis(Canvas& c);
void DrawClearFont(Canvas& c);

// The story and the endings (pictures_story.cpp).
void DrawStory(Canvas& c, const std::string& name);
void DrawEnding(Canvas& c, int k);
void DrawEndingText(Canvas& c, int k);
void DrawWebEnd(Canvas& c);
void DrawBadEnding(Canvas& c, int n);
void DrawStaffTree(Canvas& c);
void DrawStaffFont(Canvas& c);
int StaffFontHeight();

}  // namespace gen
