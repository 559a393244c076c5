// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame pacer when the kit's flips wait for the display's refresh
// (vsync, GetPresentRefreshRate above 0). The frames keep to the same slots
// as the timer's pacer (frame_slots.h), but the display's refresh does the
// waiting: a frame is shown at the refresh nearest its slot, so the pacer
// sleeps only when that refresh is not the next one. "Near" is within half a
// refresh period, and 3 ms of leeway for the whole-millisecond clock and slots.
//
// - The next refresh near the slot: no sleep, the flip waits for it (at
//   60 Hz every frame; never a sleep and a wait both).
// - The next refresh further before the slot (a display faster than 60 Hz
//   has gained a frame): sleep until half a period before the slot, so that
//   the flip waits for the refresh after (the frame before stays up for two
//   refreshes).
// - The next refresh further after the slot (a display slower than 60 Hz has
//   lost a frame, or the frame itself is late): sleep until the slot if it is
//   still ahead, then show the frame at once without waiting for the display
//   (FlipScreenWithoutWait).
// So the frames hold 60 per second at any refresh rate, each shown within
// half a refresh period and the leeway of its slot. A frame 0 of a window
// shown more than a refresh period off its slot (the game stalled) starts the
// window anew, as the timer's pacer does, rather than hurrying on to make up
// the lost time.
//
// Plan and End are pure: the kit's clock reading is passed in, so tests
// drive them with a fake clock and a fake display.
#pragma once

struct VsyncPacer {
    bool started = false;    // a first frame has been shown
    int frameInWindow = 0;   // the frame to show next
    int windowStart = 0;     // the slot of this window's frame 0 (kit clock)
    int lastRefresh = 0;     // when the last flip that waited for the display came back
};

// What to do before showing the next frame.
struct VsyncPresent {
    int sleep = 0;                // milliseconds to sleep first
    bool waitForDisplay = true;   // flip with FlipScreen (true) or FlipScreenWithoutWait
};

// The plan for the next frame at kit clock reading now, with presents
// waiting for a refresh rate of refreshHz (above 0).
VsyncPresent PlanVsyncPresent(const VsyncPacer& pacer, int refreshHz, int now);
// After the flip: now is the clock read after it, waitedForDisplay how it flipped.
void EndVsyncPresent(VsyncPacer& pacer, int refreshHz, int now, bool waitedForDisplay);
