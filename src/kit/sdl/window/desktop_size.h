// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How large a display's desktop is, asked of SDL with or without a window
// (the game asks before its kit is made, to fit the window's scale to it).
#pragma once

// The desktop size of display index (0: the first); false when SDL's video
// cannot start or does not know it.
bool DesktopSize(int display, int& width, int& height);
