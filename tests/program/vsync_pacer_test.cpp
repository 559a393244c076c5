// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The vsync pacer against a fake display whose refreshes come every period
// from a phase, and a fake millisecond clock: a minute of frames at refresh
// rates near 60 Hz (as the kit reports them, and as they really run) must
// hold 60 frames a second, each shown near its slot, without sleeping when
// the flip waits anyway and without waiting for two refreshes unless a
// faster display needs it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "program/frame_slots.h"
#include "program/vsync_pacer.h"

namespace {

struct FakeDisplay {
    double period;  // ms
    double phase;   // a refresh comes at phase + k * period
    double NextRefreshAfter(double t) const { return phase + (std::floor((t - phase) / period) + 1) * period; }
};

// The kit's clock: whole milliseconds, wrapping to 0 after 2^31 - 1.
int Clock(double t, long long offset) {
    return static_cast<int>((static_cast<long long>(std::floor(t)) + offset) & 0x7FFFFFFF);
}

struct Shown {
    double at;
    bool waited;
    bool slept;
};

// Plays frames from t = start until until: each frame's own work (ms), the
// pacer's plan, the sleep (it ends on the millisecond, as the kit's does),
// the flip, and the pacer told the clock after it. The clock reads t plus
// clockOffset.
std::vector<Shown> Play(const FakeDisplay& display, int reportedHz, double start, double until,
                        const std::function<double(int)>& work, VsyncPacer& pacer, long long clockOffset = 0) {
    std::vector<Shown> shown;
    double t = start;
    for (int frame = 0; t < until; ++frame) {
        t += work(frame);
        const VsyncPresent plan = PlanVsyncPresent(pacer, reportedHz, Clock(t, clockOffset));
        if (plan.sleep > 0) t = std::max(t, std::floor(t) + plan.sleep + 0.05);
        if (plan.waitForDisplay) t = display.NextRefreshAfter(t);
        shown.push_back({t, plan.waitForDisplay, plan.sleep > 0});
        t += 0.03;  // the flip returning
        EndVsyncPresent(pacer, reportedHz, Clock(t, clockOffset), plan.waitForDisplay);
    }
    return shown;
}

// The slot of frame n counted from a window started at start.
double SlotOf(double start, int n) {
    return start + (n / FRAMES_PER_WINDOW) * WINDOW_MILLISECONDS + SlotOffset(n % FRAMES_PER_WINDOW);
}

double SteadyWork(int frame) { return (frame * 37 % 80) / 10.0; }  // 0 to 7.9 ms

struct RateCase {
    double hz;       // the display's real refresh rate
    int reportedHz;  // what the kit reports
};

const RateCase RATES[] = {{59.0, 59}, {59.94, 59}, {59.94, 60}, {60.0, 60}, {60.5, 60}, {60.5, 61}, {61.0, 61}};
const double PHASES[] = {0.0, 0.37, 0.81};  // of a period

// Plays `milliseconds` of steady work on a fresh pacer for every rate and
// phase above; check gets the case, its display and the frames shown.
void ForEveryDisplay(double milliseconds,
                     const std::function<void(const RateCase&, const FakeDisplay&, const std::vector<Shown>&)>& check) {
    for (const RateCase& rate : RATES) {
        for (double phase : PHASES) {
            const FakeDisplay display{1000.0 / rate.hz, phase * 1000.0 / rate.hz};
            VsyncPacer pacer;
            const std::vector<Shown> shown = Play(display, rate.reportedHz, 5000.4, 5000.4 + milliseconds, SteadyWork, pacer);
            SCOPED_TRACE(testing::Message() << rate.hz << " Hz reported " << rate.reportedHz << ", phase " << phase);
            check(rate, display, shown);
        }
    }
}

TEST(VsyncPacerTest, AMinuteHoldsSixtyFramesASecondAtEveryRateNearSixty) {
    ForEveryDisplay(61000, [](const RateCase&, const FakeDisplay& display, const std::vector<Shown>& shown) {
        const double first = shown.front().at;
        int inMinute = 0;
        for (const Shown& s : shown) inMinute += s.at < first + 60000 ? 1 : 0;
        EXPECT_NEAR(inMinute, 3600, 1);

        // Every frame within about half a refresh of its slot: no drift.
        double worst = 0;
        for (size_t n = 0; n < shown.size(); ++n) worst = std::max(worst, std::fabs(shown[n].at - SlotOf(first, int(n))));
        EXPECT_LE(worst, display.period / 2 + 4) << "ms off the slot";  // the leeway is 3 ms
    });
}

TEST(VsyncPacerTest, FramesWaitForOneRefreshUnlessTheDisplayRunsFast) {
    ForEveryDisplay(60000, [](const RateCase& rate, const FakeDisplay& display, const std::vector<Shown>& shown) {
        int sleeps = 0, atOnce = 0, twoRefreshes = 0, longer = 0;
        for (size_t n = 0; n < shown.size(); ++n) {
            sleeps += shown[n].slept && shown[n].waited ? 1 : 0;
            atOnce += shown[n].waited ? 0 : 1;
            if (n == 0) continue;
            const double refreshes = (shown[n].at - shown[n - 1].at) / display.period;
            twoRefreshes += refreshes > 1.5 && refreshes < 2.5 ? 1 : 0;
            longer += refreshes >= 2.5 ? 1 : 0;
        }
        // Frames a second the display gains (repeats needed) or loses (frames shown at once).
        const double gained = (rate.hz - 60) * 60;
        EXPECT_EQ(longer, 0);
        if (rate.hz > 60) {
            EXPECT_NEAR(twoRefreshes, gained, 2);
            EXPECT_EQ(sleeps, twoRefreshes);  // a sleep only to skip a refresh
            EXPECT_EQ(atOnce, 0);
        } else {
            EXPECT_EQ(twoRefreshes, 0);
            EXPECT_EQ(sleeps, 0);  // the flip's wait is the only wait
            EXPECT_NEAR(atOnce, -gained, 2);
        }
    });
}

TEST(VsyncPacerTest, TheFirstFrameWaitsForTheDisplayAndStartsTheWindow) {
    VsyncPacer pacer;
    const VsyncPresent plan = PlanVsyncPresent(pacer, 60, 1234);
    EXPECT_EQ(plan.sleep, 0);
    EXPECT_TRUE(plan.waitForDisplay);
    EndVsyncPresent(pacer, 60, 1240, true);
    EXPECT_TRUE(pacer.started);
    EXPECT_EQ(pacer.windowStart, 1240);
    EXPECT_EQ(pacer.lastRefresh, 1240);
    EXPECT_EQ(pacer.frameInWindow, 1);
}

TEST(VsyncPacerTest, EachCaseOfThePlanAtSixtyHertz) {
    // Frame 1's slot is 1016; refreshes come every 16.67 ms from the last one
    // seen. Half a period and the leeway: 11.3 ms.
    struct Case { const char* what; int lastRefresh; int now; VsyncPresent expected; };
    const Case cases[] = {
        {"the next refresh (1016.7) at the slot: just wait for it", 1000, 1005, {0, true}},
        {"the next refresh (982.7) 33 ms early: sleep to half a period before the slot", 966, 971, {37, true}},
        {"the work ran past the slot; the next refresh (1033.3) 17 ms late: at once", 1000, 1020, {0, false}},
        {"the refresh at 1012.7 missed, the next (1029.3) 13 ms late: sleep to the slot, then at once", 996, 1014,
         {2, false}},
        {"the next refresh (1026.3) 10 ms late, within half a period and the leeway: wait for it", 993, 1012,
         {0, true}},
        {"the next refresh (1006.3) 10 ms early, within half a period and the leeway: wait for it", 973, 1000,
         {0, true}},
    };
    for (const Case& c : cases) {
        VsyncPacer pacer{true, 1, 1000, c.lastRefresh};
        const VsyncPresent plan = PlanVsyncPresent(pacer, 60, c.now);
        EXPECT_EQ(plan.sleep, c.expected.sleep) << c.what;
        EXPECT_EQ(plan.waitForDisplay, c.expected.waitForDisplay) << c.what;
    }
}

TEST(VsyncPacerTest, AStalledFrameIsMadeUpWithinItsWindowAndForgivenAtTheNext) {
    const FakeDisplay display{1000.0 / 60, 0.2};
    for (int stalled : {10, 59}) {
        VsyncPacer pacer;
        auto work = [&](int frame) { return frame == stalled ? 200.0 : 3.0; };
        const std::vector<Shown> shown = Play(display, 60, 1000, 1000 + 3000, work, pacer);
        SCOPED_TRACE(testing::Message() << "frame " << stalled << " stalls");
        const double first = shown.front().at;
        // After the stall the frames go out at once until they are on their slots again.
        int atOnce = 0;
        for (size_t n = stalled; n < shown.size() && !shown[n].waited; ++n) ++atOnce;
        if (stalled == 10) {
            EXPECT_GE(atOnce, 12);  // 200 ms is 12 slots
            // then on their slots for the rest of the first window and after
            for (size_t n = stalled + atOnce + 1; n < shown.size(); ++n)
                ASSERT_LE(std::fabs(shown[n].at - SlotOf(first, int(n))), display.period / 2 + 4) << n;
        } else {
            // Frame 59 is late, frame 0 of the next window later still: the window starts anew
            // from it, and its frames keep to their slots from there.
            EXPECT_LE(atOnce, 2);
            const double restart = shown[60].at;
            for (size_t n = 61; n < shown.size(); ++n)
                ASSERT_LE(std::fabs(shown[n].at - SlotOf(restart, int(n) - 60)), display.period / 2 + 4) << n;
        }
    }
}

TEST(VsyncPacerTest, TheClockWrappingChangesNothing) {
    const FakeDisplay display{1000.0 / 59.94, 3.1};
    for (long long offset : {2147483647LL - 3000, 2147483647LL - 7}) {
        VsyncPacer plainPacer, wrappingPacer;
        const std::vector<Shown> plain = Play(display, 60, 1000, 11000, SteadyWork, plainPacer);
        const std::vector<Shown> wrapping = Play(display, 60, 1000, 11000, SteadyWork, wrappingPacer, offset);
        ASSERT_EQ(wrapping.size(), plain.size()) << offset;
        for (size_t n = 0; n < plain.size(); ++n) {
            ASSERT_EQ(wrapping[n].at, plain[n].at) << offset << ", frame " << n;
            ASSERT_EQ(wrapping[n].waited, plain[n].waited) << offset << ", frame " << n;
        }
    }
}

}  // namespace
