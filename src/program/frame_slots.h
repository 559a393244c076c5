// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's frame slots: 60 frames in every 1000 ms window of the kit's
// clock, frame k of a window due k * 1000 / 60 ms (rounded down) after the
// window's start. Both pacers (main_loop.h, vsync_pacer.h) keep to them.
#pragma once

constexpr int FRAMES_PER_WINDOW = 60;
constexpr int WINDOW_MILLISECONDS = 1000;

// Milliseconds from a window's start to the slot of its frame frameInWindow.
constexpr int SlotOffset(int frameInWindow) { return frameInWindow * WINDOW_MILLISECONDS / FRAMES_PER_WINDOW; }
