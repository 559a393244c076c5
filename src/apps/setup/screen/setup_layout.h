// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the setup screen puts things on the game's 640 x 480 screen, written
// once for the drawing, the mouse and the layout test: a wooden panel under
// a title plaque, the rows (label, value between "<" and ">") on the left,
// the pad's buttons on the right, the hint and the message at the foot.
#pragma once

#include <string>

namespace setup_layout {

// The title plaque above the panel, and the panel.
constexpr int PLAQUE_LEFT = 150, PLAQUE_TOP = 10, PLAQUE_RIGHT = 490, PLAQUE_BOTTOM = 50;
constexpr int TITLE_X = 232, TITLE_Y = 20;
constexpr int PANEL_LEFT = 16, PANEL_TOP = 58, PANEL_RIGHT = 624, PANEL_BOTTOM = 470;

// The rows: their band (the highlight and the mouse), the label, the value.
constexpr int ROW_LEFT = 32, ROW_RIGHT = 430;
constexpr int ROW_HEIGHT = 21;
constexpr int LABEL_X = 44;
constexpr int VALUE_X = 212;             // "<"
constexpr int VALUE_TEXT_X = 230;        // what is chosen
constexpr int VALUE_CLOSE_X = 414;       // ">"
constexpr int FIRST_KEY_TOP = 88;        // the six play keys
constexpr int FIRST_SETTING_TOP = 240;   // sound and screen
constexpr int FIRST_ACTION_TOP = 350;    // Save and Quit, each on a plate
constexpr int BUTTON_RIGHT = 150;

// The section plates and their headings.
constexpr int HEADING_HEIGHT = 20;
constexpr int KEYS_HEADING_TOP = 64;
constexpr int SETTINGS_HEADING_TOP = 216;

// A volume: a bar of ten steps, then its percent.
constexpr int BAR_WIDTH = 110, BAR_HEIGHT = 12, BAR_DROP = 4;  // BAR_DROP: below the row's top
constexpr int PERCENT_X = VALUE_TEXT_X + BAR_WIDTH + 12;

// The pad's column: a button, and under it, indented, what it does.
constexpr int PAD_LEFT = 442, PAD_RIGHT = 612;
constexpr int PAD_X = 452, PAD_USE_X = 466;
constexpr int PAD_FIRST_TOP = 88, PAD_LINE = 19, PAD_GAP = 6;

// The foot: how to drive the screen, then the message (up to two lines).
constexpr int HINT_Y = 398;
constexpr int MESSAGE_Y = 422, MESSAGE_LINE = 19;
constexpr int MESSAGE_LINES = 2;
constexpr int FOOT_RIGHT = 612;
// A message line holds about this many letters; longer messages wrap.
constexpr int MESSAGE_LINE_LETTERS = 60;

}  // namespace setup_layout

// One thing on the screen's face as the layout places it: a line of text or
// a volume bar, with the right edge of the cell it must keep left of.
struct ScreenItem {
    enum Kind { Text, Bar } kind = Text;
    int x = 0, y = 0;
    int cellRight = 0;
    std::string text;    // Text: what it says
    unsigned colour = 0; // Text
    int percent = 0;     // Bar: how full (0 to 100)
    int row = -1;        // the row it belongs to, or -1
};
