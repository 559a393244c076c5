// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/vsync_pacer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "program/frame_slots.h"

namespace {
// b - a on the kit's clock, which wraps to 0 after 2^31 - 1 (times over 2^30
// ms apart do not occur).
int Elapsed(int a, int b) {
    const long long difference = (static_cast<unsigned>(b) - static_cast<unsigned>(a)) & 0x7FFFFFFFu;
    return static_cast<int>(difference >= 0x40000000LL ? difference - 0x80000000LL : difference);
}

// a + milliseconds on the kit's clock.
int Later(int a, int milliseconds) {
    return static_cast<int>((static_cast<unsigned>(a) + static_cast<unsigned>(milliseconds)) & 0x7FFFFFFFu);
}

// How far past half a refresh period from its slot a refresh may come and
// still show the frame. The slots are whole milliseconds and so is the clock
// the refreshes are seen by: without this leeway a display a little off 60 Hz,
// whose frames sit near half a period from their slots, would be corrected
// one way and at once the other, frame after frame.
constexpr double LEEWAY_MS = 3;

double RefreshPeriod(int refreshHz) { return 1000.0 / refreshHz; }

int Slot(const VsyncPacer& pacer) { return Later(pacer.windowStart, SlotOffset(pacer.frameInWindow)); }
}  // namespace

VsyncPresent PlanVsyncPresent(const VsyncPacer& pacer, int refreshHz, int now) {
    if (!pacer.started) return {0, true};
    const double period = RefreshPeriod(refreshHz);
    const int toSlot = Elapsed(now, Slot(pacer));
    // The refresh a waiting flip made now would catch: the first one after
    // now, counted in whole periods from the last refresh seen.
    const int sinceRefresh = std::max(0, Elapsed(pacer.lastRefresh, now));
    const double toRefresh = (std::floor(sinceRefresh / period) + 1) * period - sinceRefresh;
    const double refreshBeforeSlot = toSlot - toRefresh;
    const double reach = period / 2 + LEEWAY_MS;
    if (refreshBeforeSlot > reach) return {static_cast<int>(std::ceil(toSlot - period / 2)), true};
    if (refreshBeforeSlot < -reach) return {std::max(0, toSlot), false};
    return {0, true};
}

void EndVsyncPresent(VsyncPacer& pacer, int refreshHz, int now, bool waitedForDisplay) {
    if (waitedForDisplay) pacer.lastRefresh = now;
    if (!pacer.started) {
        pacer.started = true;
        pacer.windowStart = now;
        pacer.frameInWindow = 1;
        return;
    }
    // A frame 0 more than a refresh off its slot starts the window anew.
    if (pacer.frameInWindow == 0 && std::abs(Elapsed(pacer.windowStart, now)) > RefreshPeriod(refreshHz))
        pacer.windowStart = now;
    pacer.frameInWindow = (pacer.frameInWindow + 1) % FRAMES_PER_WINDOW;
    if (pacer.frameInWindow == 0) pacer.windowStart = Later(pacer.windowStart, WINDOW_MILLISECONDS);
}
