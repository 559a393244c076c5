// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the screen is shown in step with the display's refresh (vsync),
// decided once when the renderer is made.
//
// With a GPU's renderer the presents wait for the display's refresh when the
// display runs within 1 Hz of 60 (59 to 61 as SDL reports it; 59.94 Hz reads
// as 59 or 60): no tearing, and the game's frame pacer then lets the display
// pace its frames. At any other refresh rate, and always on the software
// renderer (which cannot wait for the display), the presents never wait and
// the game's own timer paces the frames.
//
// HAZELNOOK_VSYNC overrides the refresh rate test: "1" waits for the display
// at any refresh rate (a GPU's renderer only), "0" never waits. Any other
// value, or none, leaves the choice to the display mode.
#pragma once

// The refresh rate in Hz the presents will wait for, or 0 when they do not
// wait. accelerated: the renderer is a GPU's; displayHz: the display mode's
// refresh rate as SDL reports it (0 = unknown); vsyncSetting: the value of
// HAZELNOOK_VSYNC (null when unset). Forced on with the refresh rate
// unknown, the presents are taken to come at 60 Hz.
int ChoosePresentRefresh(bool accelerated, int displayHz, const char* vsyncSetting);
