// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, one pass of the main loop, and the frame pacers.
#pragma once

#include <functional>

#include "kit/player_choices.h"
#include "program/vsync_pacer.h"

class InputSource;
struct InputContext;

// What the input sources need of the game as it stands now (the bindings,
// whether a play is running, whether the pause key is down): the main loop
// hands it to the pass's source.
InputContext CurrentInputContext();

// Everything from the start-up question up to the main loop; returns 0 to go
// on, -1 to end with -1, 1 when the first ProcessMessages asked to stop
// (shut down at once).
int StartUp(WindowChoice choice);

// One pass: clear, the input snapshot from input, the scene, the screenshot
// while S is held, frameDrawn (when given) once the frame is drawn, the pace
// (when pacing; off: no clock read, no wait, and a flip that does not wait
// for the display either) and the flip (ShowPacedFrame when pacing). False
// when the loop ends (Escape held, or the window closed).
bool RunMainLoopPass(InputSource& input, bool pacing, const std::function<void()>& frameDrawn = {});

// The timer's pacer: 60 frames in every 1000 ms window of the kit's clock
// (frame_slots.h), slept out before each flip.
struct FramePacer {
    int frameInWindow = 0;
    int windowStart = 0;
    int lastFrameTime = 0;
};
extern FramePacer framePacer;
void PaceFrame();

// The pacer of vsync_pacer.h, used while the kit's flips wait for the display.
extern VsyncPacer vsyncPacer;

// Paces and flips the frame: with flips that never wait for the display
// (GetPresentRefreshRate 0), PaceFrame and FlipScreen; otherwise as
// vsync_pacer.h plans it.
void ShowPacedFrame();
