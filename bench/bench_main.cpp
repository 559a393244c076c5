// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// hazelnook-bench: runs the game and the tools the way a player and a
// developer do, and prints what each costs as Markdown tables.
//
//   hazelnook-bench --shim present-shim.so [--runs N] [--long-runs N] [--default-path] [--assets] [--only NAME[,NAME...]]
//                   [--replay NAME] (the instruction, draw and whole-run tables for one replay of tests/replays/,
//                   or "title": the title scripts)
//                   [--beside-ltris2 PATH|-] (only the side-by-side with LTris2, --runs rounds)
//                   [--write PAGE.md [--note TEXT]] (also write the tables as the performance page)
//
// First come instructions per frame under callgrind (instructions.h: the
// callgrind window shim, build/bench/callgrind-window-shim.so, dumps each
// frame of windows of the replays) and the draws each frame asks of SDL's
// renderer (draw_counts.h: build/bench/draw-count-shim.so).
// Run from the repository root with a display (./hazelnook.sh bench does both).
// Frame figures come from the present shim's log (the CPU time the process
// spent between two presents) and, for the whole-run table, from the thread
// CPU shim beside it (build/bench/thread-cpu-shim.so: the CPU time of the
// game's main thread between two presents, leaving out the picture decoder's
// thread). The game runs its replay with --fast for the frame costs (every
// frame computed and shown, no waiting), and normally paced for the pacing
// table. Every table gives the machine's load average (1, 5, 15 minutes) as
// it was measured.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "beside_ltris2.h"
#include "draw_counts.h"
#include "figures.h"
#include "instructions.h"
#include "replay_parts.h"
#include "report.h"

namespace {
namespace fs = std::filesystem;

struct Settings {
    std::string build = HAZELNOOK_BENCH_BUILD_DIR;
    std::string shim;
    int runs = 3;
    int longRuns = 1;
    bool defaultPath = false;
    bool assets = false;
    std::string only;
    std::string wholeOnly;  // one replay of the whole-run table (its file name without .txt)
    std::string ltris2;     // --beside-ltris2: the built LTris2 ("-": Hazelnook's half only)
};
Settings settings;

long long MonotonicNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

struct Present {
    long long enter = 0, leave = 0, cpu = 0;
    long long asked = -1, slept = -1;  // the presenting thread's waits since the present before (-1: not logged)
    long long threadCpu = -1;  // the presenting thread's CPU time (-1: not logged)
    long faults = -1, switches = -1;  // its minor page faults and involuntary switches so far (-1: not logged)
};
struct Run {
    std::vector<Present> presents;  // presents[i] is present number i + 1
    long long t0 = 0;
    long maxRssKb = 0;
    double cpuSeconds = 0, wallSeconds = 0;
    std::string renderer;
    int status = -1;
};

std::string ThreadCpuShim() { return settings.build + "/bench/thread-cpu-shim.so"; }

// Runs a program with extra environment, waits, and reads the shims' logs.
Run Launch(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    std::string log = (fs::temp_directory_path() / ("hazelnook-bench-" + std::to_string(getpid()) + ".log")).string();
    std::string threadLog = log + ".thread";
    fs::remove(log);
    fs::remove(threadLog);
    Run run;
    std::fflush(stdout);
    run.t0 = MonotonicNs();
    pid_t child = fork();
    if (child == 0) {
        for (const std::string& pair : environment) putenv(strdup(pair.c_str()));
        setenv("PRESENT_SHIM_LOG", log.c_str(), 1);
        setenv("PRESENT_SHIM_T0_NS", std::to_string(run.t0).c_str(), 1);
        setenv("THREAD_CPU_SHIM_LOG", threadLog.c_str(), 1);
        std::string preload = settings.shim;
        if (fs::exists(ThreadCpuShim())) preload += " " + ThreadCpuShim();
        if (!settings.shim.empty()) setenv("LD_PRELOAD", preload.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : arguments) argv.push_back(strdup(a.c_str()));
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.wallSeconds = static_cast<double>(MonotonicNs() - run.t0) / 1e9;
    run.status = status;
    run.maxRssKb = usage.ru_maxrss;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "P") {
            long long n;
            Present p;
            fields >> n >> p.enter >> p.leave >> p.cpu;
            if (!(fields >> p.asked >> p.slept)) p.asked = p.slept = -1;  // a shim before waits were logged
            run.presents.push_back(p);
        } else if (kind == "RENDERER") {
            fields >> run.renderer;
        }
    }
    fs::remove(log);
    std::ifstream threadIn(threadLog);
    while (std::getline(threadIn, line)) {
        std::istringstream fields(line);
        std::string kind;
        size_t n = 0;
        long long cpu = -1;
        long faults = -1, switches = -1;
        fields >> kind >> n >> cpu;
        if (!(fields >> faults >> switches)) faults = switches = -1;
        if (kind == "C" && n >= 1 && n <= run.presents.size()) {
            run.presents[n - 1].threadCpu = cpu;
            run.presents[n - 1].faults = faults;
            run.presents[n - 1].switches = switches;
        }
    }
    fs::remove(threadLog);
    return run;
}

// CPU milliseconds of presents first+1 .. first+count (each minus the one before).
std::vector<double> FrameCpu(const Run& run, size_t first, size_t count) {
    std::vector<double> costs;
    for (size_t n = first; n < first + count && n < run.presents.size(); ++n)
        costs.push_back(static_cast<double>(run.presents[n].cpu - run.presents[n - 1].cpu) / 1e6);
    return costs;
}

std::string Game() { return settings.build + "/hazelnook"; }
std::string Repo() { return HAZELNOOK_BENCH_SOURCE_DIR; }

struct Scene {
    const char* name;
    const char* replay;  // relative to the repository
    size_t first;        // the 600 measured frames follow this present
};
const Scene SCENES[] = {
    {"title (fountain)", "bench/scripts/title.txt", 60},
    {"story page 9", "bench/scripts/story-page9.txt", 260},
    {"play, late game (last 600 frames of play)", "tests/replays/true-ending.txt", 25453},
    {"play, late game (end-of-play fade)", "tests/replays/true-ending.txt", 26100},
    {"staff roll", "tests/replays/true-ending.txt", 28222},
};

// Frame cost of every scene on one render path. Scenes of the same replay
// share its runs (the late game and the staff roll come from one run of the
// true ending, which takes minutes: it runs longRuns times).
void FrameTable(const char* path, const std::vector<std::string>& environment, int runs, int longRuns, long* peakKb) {
    Report("\n### Frame cost, %s path (CPU ms per frame over 600 frames; median over runs, spread in brackets)\n\n",
           path);
    Report("| scene | renderer | runs | median | p99 | max | present median |\n|---|---|---|---|---|---|---|\n");
    struct Figures {
        std::vector<double> medians, p99s, maxes, presents;
        std::string renderer;
    };
    std::vector<Figures> figures(std::size(SCENES));
    for (size_t i = 0; i < std::size(SCENES); ++i) {
        bool sharedEarlier = false;
        for (size_t j = 0; j < i; ++j) sharedEarlier |= std::strcmp(SCENES[j].replay, SCENES[i].replay) == 0;
        if (sharedEarlier) continue;
        size_t last = 0;
        for (const Scene& scene : SCENES)
            if (std::strcmp(scene.replay, SCENES[i].replay) == 0) last = std::max(last, scene.first + 601);
        int count = last > 5000 ? longRuns : runs;
        for (int r = 0; r < count; ++r) {
            Run run = Launch({Game(), "--window", "--replay", Repo() + "/" + SCENES[i].replay, "--fast", "--frames",
                              std::to_string(last)},
                             environment);
            *peakKb = std::max(*peakKb, run.maxRssKb);
            for (size_t k = i; k < std::size(SCENES); ++k) {
                const Scene& scene = SCENES[k];
                if (std::strcmp(scene.replay, SCENES[i].replay) != 0) continue;
                std::vector<double> costs = FrameCpu(run, scene.first, 600);
                if (costs.size() < 600) continue;
                Figures& f = figures[k];
                f.renderer = run.renderer;
                f.medians.push_back(Median(costs));
                f.p99s.push_back(Percentile(costs, 0.99));
                f.maxes.push_back(*std::max_element(costs.begin(), costs.end()));
                std::vector<double> presentCosts;
                for (size_t n = scene.first; n < scene.first + 600; ++n)
                    presentCosts.push_back(static_cast<double>(run.presents[n].leave - run.presents[n].enter) / 1e6);
                f.presents.push_back(Median(presentCosts));
            }
        }
    }
    for (size_t k = 0; k < std::size(SCENES); ++k) {
        const Figures& f = figures[k];
        if (f.medians.empty()) {
            Report("| %s | run failed | | | | | |\n", SCENES[k].name);
            continue;
        }
        Report("| %s | %s | %zu | %s (%s) | %s (%s) | %s | %s |\n", SCENES[k].name, f.renderer.c_str(),
               f.medians.size(), Fixed(Median(f.medians)).c_str(), Fixed(Spread(f.medians)).c_str(),
               Fixed(Median(f.p99s)).c_str(), Fixed(Spread(f.p99s)).c_str(), Fixed(Median(f.maxes)).c_str(),
               Fixed(Median(f.presents)).c_str());
    }
    std::fflush(stdout);
}

// --- whole runs --------------------------------------------------------------

// Passes cheaper than this at their least are left out of a run's pace: the
// clock's own grain weighs too much in them.
constexpr double MIN_PACED_MS = 0.5;

// CPU of the game's main thread per frame over each replay played whole, by
// what the screen shows: the worst frame and the pass it came in.
void WholeRunTable() {
    Report("\n### Frame cost over whole replays, fastest path (CPU ms of the main thread per frame, --fast; "
           "median over runs, spread in brackets; every pass but the first, which holds the start-up)\n\n");
    Report("| replay | part | frames | median | p99 | max | pass of the max, each run: its least, page faults / "
           "switches in it | worst least (pass) | each run's pace | load at the run(s) |\n"
           "|---|---|---|---|---|---|---|---|---|---|\n");
    for (const TestReplay& whole : TEST_REPLAYS) {
        if (!settings.wholeOnly.empty() &&
            std::string(whole.replay) != "tests/replays/" + settings.wholeOnly + ".txt")
            continue;
        const std::string replay = Repo() + "/" + whole.replay;
        const int passes = ReplayPasses(replay);
        const std::vector<std::string> parts = PartsOfPasses(settings.build + "/hazelnook-sim", replay, passes);
        const std::vector<std::string> order = PartsInOrder(parts, 1, parts.size());
        struct Figures {
            std::vector<double> medians, p99s, maxes;
            std::vector<int> maxPasses;
            std::vector<std::string> maxFaults;  // "faults / switches" of each run's worst frame
            size_t frames = 0;
        };
        std::vector<Figures> figures(order.size());
        std::string loads;
        // Each pass does the same work in every run (the same replay): its
        // least cost over the runs is its own, without what the machine
        // added to it in one run (this virtual machine's host stalls a thread
        // now and then, and thread CPU time counts the stall).
        std::vector<double> least(static_cast<size_t>(passes) + 1, std::numeric_limits<double>::infinity());
        const int runs = passes > 10000 ? settings.longRuns : settings.runs;
        // Every pass's cost in each run (NaN where not measured), for the pace.
        std::vector<std::vector<double>> runCosts;
        for (int r = 0; r < runs; ++r) {
            Run run = Launch({Game(), "--window", "--replay", replay, "--fast", "--frames", std::to_string(passes)}, {});
            loads += (loads.empty() ? "" : ", ") + LoadNow();
            // A pass that ends the game (Escape held in the replay) shows nothing.
            const size_t shown = std::min(run.presents.size(), static_cast<size_t>(passes));
            if (shown + 10 < static_cast<size_t>(passes) || run.presents[shown - 1].threadCpu < 0) continue;
            runCosts.emplace_back(static_cast<size_t>(passes) + 1, std::numeric_limits<double>::quiet_NaN());
            for (size_t k = 0; k < order.size(); ++k) {
                std::vector<double> costs;
                double worst = -1;
                int worstPass = 0;
                for (size_t pass = 2; pass <= shown; ++pass) {
                    if (parts[pass - 1] != order[k]) continue;
                    double cost = static_cast<double>(run.presents[pass - 1].threadCpu -
                                                      run.presents[pass - 2].threadCpu) / 1e6;
                    costs.push_back(cost);
                    runCosts.back()[pass] = cost;
                    least[pass] = std::min(least[pass], cost);
                    if (cost > worst) {
                        worst = cost;
                        worstPass = static_cast<int>(pass);
                    }
                }
                if (costs.empty()) continue;
                Figures& f = figures[k];
                f.frames = costs.size();
                f.medians.push_back(Median(costs));
                f.p99s.push_back(Percentile(costs, 0.99));
                f.maxes.push_back(worst);
                f.maxPasses.push_back(worstPass);
                const Present& at = run.presents[static_cast<size_t>(worstPass) - 1];
                const Present& before = run.presents[static_cast<size_t>(worstPass) - 2];
                f.maxFaults.push_back(at.faults < 0 || before.faults < 0
                                          ? std::string("-")
                                          : std::to_string(at.faults - before.faults) + " / " +
                                                std::to_string(at.switches - before.switches));
            }
        }
        for (size_t k = 0; k < order.size(); ++k) {
            const Figures& f = figures[k];
            if (f.maxes.empty()) {
                Report("| %s | %s | run failed | | | | | | %s |\n", whole.name, order[k].c_str(), loads.c_str());
                continue;
            }
            // Each run's worst pass with its least over the runs (its own work)
            // and what its thread met in it: with no faults and no switches a
            // worst frame far over its least was the host running slower.
            std::string passList;
            for (size_t r = 0; r < f.maxPasses.size(); ++r)
                passList += (passList.empty() ? "" : "; ") + std::to_string(f.maxPasses[r]) + ": " +
                            Fixed(least[static_cast<size_t>(f.maxPasses[r])]) + ", " + f.maxFaults[r];
            double worstLeast = -1;
            size_t worstLeastPass = 0;
            for (size_t pass = 2; pass < least.size(); ++pass)
                if (parts[pass - 1] == order[k] && std::isfinite(least[pass]) && least[pass] > worstLeast) {
                    worstLeast = least[pass];
                    worstLeastPass = pass;
                }
            // How fast the machine ran each run: the median over the part's
            // passes of a pass's cost in that run over its least. The host of
            // this virtual machine runs whole stretches of minutes up to half
            // as fast again, and every frame of such a stretch costs that more.
            std::string paces;
            for (const std::vector<double>& costs : runCosts) {
                std::vector<double> ratios;
                for (size_t pass = 2; pass < least.size(); ++pass)
                    if (parts[pass - 1] == order[k] && !std::isnan(costs[pass]) && least[pass] >= MIN_PACED_MS)
                        ratios.push_back(costs[pass] / least[pass]);
                paces += (paces.empty() ? "" : ", ") + (ratios.empty() ? std::string("-") : Fixed(Median(ratios)));
            }
            Report("| %s | %s | %zu | %s (%s) | %s (%s) | %s (%s) | %s | %s (%zu) | %s | %s |\n", whole.name,
                   order[k].c_str(), f.frames, Fixed(Median(f.medians)).c_str(), Fixed(Spread(f.medians)).c_str(),
                   Fixed(Median(f.p99s)).c_str(), Fixed(Spread(f.p99s)).c_str(), Fixed(Median(f.maxes)).c_str(),
                   Fixed(Spread(f.maxes)).c_str(), passList.c_str(), Fixed(worstLeast).c_str(), worstLeastPass,
                   paces.c_str(), loads.c_str());
        }
        std::fflush(stdout);
    }
}

// The title in real time: each present against the pacer's slots.
//
// The game's pacer starts every window of 60 frames from the clock reading
// of its frame 0 and puts frame k of it k * 1000 / 60 whole milliseconds
// later, so after a late frame 0 the whole window runs that much later, each
// frame still on its slot. "Behind the slot" follows that: each window's
// slots are placed where its earliest present allows, and a frame 0 is
// measured against the slot the window before gave it (1000 ms after that
// window's start). "Behind a fixed grid" is one exact 60 Hz grid over all
// 600 frames: it also counts the windows' shifts and the rounding of the
// slots to whole milliseconds (up to 0.67 ms).
//
// The longest interval is taken apart into the frame's work (everything but
// the waits and the present), its waits and its present; a wait's lateness is
// how much longer the thread was away than it asked for: the machine woke it
// late, which no game can help.
struct PacingFigures {
    double behindSlotP99 = 0, behindGridP99 = 0, presentP99 = 0, longestInterval = 0;
    bool waitsLogged = false;
    double longestWork = 0, longestSlept = 0, longestLate = 0, longestPresent = 0;
    double lateP99 = 0, lateMax = 0;  // the waits' lateness per frame
};

PacingFigures MeasurePacing(const std::vector<Present>& presents, size_t first, size_t count) {
    const double period = 1e9 / 60.0;
    auto slotOffset = [](size_t frame) { return static_cast<double>(frame * 1000 / 60) * 1e6; };
    // presents[n] is pass n + 1, frame n % 60 of window n / 60.
    std::vector<double> windowStart(first / 60 + count / 60 + 2, std::numeric_limits<double>::max());
    for (size_t n = (first / 60) * 60; n < first + count; ++n) {
        double& start = windowStart[n / 60];
        start = std::min(start, static_cast<double>(presents[n].leave) - slotOffset(n % 60));
    }
    std::vector<double> behindSlot, behindGrid, inPresent, intervals, late;
    for (size_t n = first; n < first + count; ++n) {
        const double leave = static_cast<double>(presents[n].leave);
        const double slot = n % 60 != 0 ? windowStart[n / 60] + slotOffset(n % 60) : windowStart[n / 60 - 1] + 1e9;
        behindSlot.push_back((leave - slot) / 1e6);
        behindGrid.push_back(leave - static_cast<double>(presents[first].leave) - static_cast<double>(n - first) * period);
        inPresent.push_back(static_cast<double>(presents[n].leave - presents[n].enter) / 1e6);
        intervals.push_back(static_cast<double>(presents[n].leave - presents[n - 1].leave) / 1e6);
        if (presents[n].slept >= 0) late.push_back(static_cast<double>(presents[n].slept - presents[n].asked) / 1e6);
    }
    const double earliest = *std::min_element(behindGrid.begin(), behindGrid.end());
    for (double& offset : behindGrid) offset = (offset - earliest) / 1e6;
    const size_t longest = static_cast<size_t>(std::max_element(intervals.begin(), intervals.end()) - intervals.begin());
    PacingFigures figures{Percentile(behindSlot, 0.99), Percentile(behindGrid, 0.99), Percentile(inPresent, 0.99),
                          intervals[longest]};
    if (late.size() == count) {
        const Present& frame = presents[first + longest];
        figures.waitsLogged = true;
        figures.longestSlept = static_cast<double>(frame.slept) / 1e6;
        figures.longestLate = static_cast<double>(frame.slept - frame.asked) / 1e6;
        figures.longestPresent = inPresent[longest];
        figures.longestWork = intervals[longest] - figures.longestSlept - figures.longestPresent;
        figures.lateP99 = Percentile(late, 0.99);
        figures.lateMax = *std::max_element(late.begin(), late.end());
    }
    return figures;
}

void PacingTable() {
    Report("\n### Frame pacing, title in a window at normal speed (600 frames)\n\n");
    Report("| run | mean interval ms | p99 ms behind the slot | p99 ms behind a fixed grid | p99 ms in the present | "
           "max interval ms | of it: work / waits (late) / present ms | waits woken late, p99 / max ms | "
           "CPU busy %% | load at the run |\n"
           "|---|---|---|---|---|---|---|---|---|---|\n");
    for (int r = 0; r < settings.runs; ++r) {
        Run run = Launch({Game(), "--window", "--replay", Repo() + "/bench/scripts/title.txt", "--frames", "661"}, {});
        if (run.presents.size() < 661) {
            Report("| %d | run failed | | | | | | | | %s |\n", r + 1, LoadNow().c_str());
            continue;
        }
        const size_t first = 61;
        const PacingFigures figures = MeasurePacing(run.presents, first, 600);
        double mean = static_cast<double>(run.presents[first + 599].leave - run.presents[first - 1].leave) / 600 / 1e6;
        double busy = static_cast<double>(run.presents[first + 599].cpu - run.presents[first - 1].cpu) /
                      static_cast<double>(run.presents[first + 599].leave - run.presents[first - 1].leave) * 100;
        std::string parts = "-", late = "-";
        if (figures.waitsLogged) {
            parts = Fixed(figures.longestWork) + " / " + Fixed(figures.longestSlept) + " (" +
                    Fixed(figures.longestLate) + ") / " + Fixed(figures.longestPresent);
            late = Fixed(figures.lateP99) + " / " + Fixed(figures.lateMax);
        }
        Report("| %d | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", r + 1, Fixed(mean, 3).c_str(),
               Fixed(figures.behindSlotP99).c_str(), Fixed(figures.behindGridP99).c_str(),
               Fixed(figures.presentP99).c_str(), Fixed(figures.longestInterval).c_str(), parts.c_str(),
               late.c_str(), Fixed(busy, 1).c_str(), LoadNow().c_str());
        std::fflush(stdout);
    }
}

void StartupTable() {
    Report("\n### Start-up (launch to the first present)\n\n");
    std::vector<double> startups, cpus, mainCpus;
    const std::string loadBefore = LoadNow();
    int runs = std::max(5, settings.runs);
    for (int r = 0; r < runs; ++r) {
        Run run = Launch({Game(), "--window", "--replay", Repo() + "/bench/scripts/title.txt", "--frames", "1"}, {});
        if (run.presents.empty()) continue;
        startups.push_back(static_cast<double>(run.presents[0].leave - run.t0) / 1e6);
        cpus.push_back(static_cast<double>(run.presents[0].cpu) / 1e6);
        if (run.presents[0].threadCpu >= 0) mainCpus.push_back(static_cast<double>(run.presents[0].threadCpu) / 1e6);
    }
    Report("| what | median | min | max |\n|---|---|---|---|\n");
    if (!startups.empty())
        Report("| start-up ms (%zu runs) | %s | %s | %s |\n", startups.size(), Fixed(Median(startups), 0).c_str(),
               Fixed(*std::min_element(startups.begin(), startups.end()), 0).c_str(),
               Fixed(*std::max_element(startups.begin(), startups.end()), 0).c_str());
    if (!cpus.empty())
        Report("| CPU ms of the process up to the first present | %s | %s | %s |\n", Fixed(Median(cpus), 0).c_str(),
               Fixed(*std::min_element(cpus.begin(), cpus.end()), 0).c_str(),
               Fixed(*std::max_element(cpus.begin(), cpus.end()), 0).c_str());
    if (!mainCpus.empty())
        Report("| CPU ms of the main thread up to the first present | %s | %s | %s |\n",
               Fixed(Median(mainCpus), 0).c_str(),
               Fixed(*std::min_element(mainCpus.begin(), mainCpus.end()), 0).c_str(),
               Fixed(*std::max_element(mainCpus.begin(), mainCpus.end()), 0).c_str());
    Report("\nload before and after: %s, %s\n", loadBefore.c_str(), LoadNow().c_str());
}

void MemoryTable(long* peakKb) {
    Report("\n### Memory\n\n| what | MB |\n|---|---|\n");
    // A whole replay through the true ending's music and pictures, at full speed.
    Run whole = Launch({Game(), "--window", "--replay", Repo() + "/tests/replays/true-ending.txt", "--fast",
                        "--frames", "29010"},
                       {});
    *peakKb = std::max(*peakKb, whole.maxRssKb);
    Report("| peak resident, start-up and the whole true-ending replay | %s |\n",
           Fixed(static_cast<double>(whole.maxRssKb) / 1024, 0).c_str());
    Report("| peak resident, any run of this bench (default path included if run) | %s |\n",
           Fixed(static_cast<double>(*peakKb) / 1024, 0).c_str());
    Report("\nload after the replay: %s\n", LoadNow().c_str());
}

void SimTable() {
    Report("\n### Simulator (hazelnook-sim --dump none, true-ending replay, 29,006 passes)\n\n");
    Report("| run | CPU s | passes per CPU second | times real time | load at the run |\n|---|---|---|---|---|\n");
    std::vector<double> rates;
    for (int r = 0; r < settings.runs; ++r) {
        Run run = Launch({settings.build + "/hazelnook-sim", "--dump", "none", "--input",
                          Repo() + "/tests/replays/true-ending.txt", "--frames", "29006"},
                         {});
        double rate = 29006 / std::max(run.cpuSeconds, 1e-6);
        rates.push_back(rate);
        Report("| %d | %s | %s | %s | %s |\n", r + 1, Fixed(run.cpuSeconds, 3).c_str(), Fixed(rate, 0).c_str(),
               Fixed(rate / 60, 0).c_str(), LoadNow().c_str());
    }
    Report("| median | | %s | %s | |\n", Fixed(Median(rates), 0).c_str(), Fixed(Median(rates) / 60, 0).c_str());
}

void AssetTable() {
    Report("\n### Asset generation from nothing (wall seconds, into a scratch folder)\n\n");
    Report("| generator | wall s | CPU s | load at the run |\n|---|---|---|---|\n");
    fs::path out = fs::temp_directory_path() / ("hazelnook-bench-data-" + std::to_string(getpid()));
    fs::remove_all(out);
    double wall = 0;
    for (auto [name, args] : {std::pair<std::string, std::vector<std::string>>{"genimages", {}},
                              {"gensounds", {"--quiet"}}}) {
        std::vector<std::string> command = {settings.build + "/tools/" + name + "/hazelnook-" + name, out.string()};
        command.insert(command.end(), args.begin(), args.end());
        Run run = Launch(command, {});
        wall += run.wallSeconds;
        Report("| %s | %s | %s | %s |\n", name.c_str(), Fixed(run.wallSeconds, 1).c_str(),
               Fixed(run.cpuSeconds, 1).c_str(), LoadNow().c_str());
    }
    Report("| both | %s | | |\n", Fixed(wall, 1).c_str());
    fs::remove_all(out);
}

// The command that makes the page again (the script passes the shim, the
// build and --assets itself).
std::string PageCommand(int argc, char** argv) {
    std::string command = "./hazelnook.sh bench";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--shim" || a == "--build") {
            ++i;
            continue;
        }
        if (a == "--assets") continue;
        command += " " + (a.find(' ') == std::string::npos ? a : "'" + a + "'");
    }
    return command;
}

}  // namespace

int main(int argc, char** argv) {
    std::string writeTo, note;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--shim" && i + 1 < argc) settings.shim = fs::absolute(argv[++i]).string();
        else if (a == "--runs" && i + 1 < argc) settings.runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--long-runs" && i + 1 < argc) settings.longRuns = std::max(1, std::atoi(argv[++i]));
        else if (a == "--build" && i + 1 < argc) settings.build = argv[++i];
        else if (a == "--only" && i + 1 < argc) settings.only = argv[++i];
        else if (a == "--replay" && i + 1 < argc) settings.wholeOnly = argv[++i];
        else if (a == "--write" && i + 1 < argc) writeTo = argv[++i];
        else if (a == "--note" && i + 1 < argc) note = argv[++i];
        else if (a == "--beside-ltris2" && i + 1 < argc) settings.ltris2 = argv[++i];
        else if (a == "--default-path") settings.defaultPath = true;
        else if (a == "--assets") settings.assets = true;
        else {
            std::fprintf(stderr,
                         "usage: hazelnook-bench --shim present-shim.so [--runs N] [--long-runs N] [--build DIR] [--default-path] "
                         "[--assets] [--only instructions|draws|whole|frames|pacing|startup|memory|sim|assets] "
                         "[--replay game-over|bad-ending|true-ending|story|title] [--beside-ltris2 PATH|-] [--write PAGE.md] "
                         "[--note TEXT]\n");
            return 2;
        }
    }
    if (settings.shim.empty()) {
        std::fprintf(stderr, "hazelnook-bench: --shim is needed (the present shim, built from its source)\n");
        return 2;
    }
    PageFacts facts{PageCommand(argc, argv), note, LoadNow(), ""};
    std::printf("## Hazelnook benchmark\n\nmachine: %ld cores, load average at start %s\n",
                sysconf(_SC_NPROCESSORS_ONLN), facts.loadStart.c_str());
    // --only takes one table or several, separated by commas.
    auto want = [](const char* part) {
        return settings.only.empty() || ("," + settings.only + ",").find("," + std::string(part) + ",") != std::string::npos;
    };
    long peakKb = 0;
    const std::string bench = settings.build + "/bench/";
    if (!settings.ltris2.empty()) {
        BesideLtris2({settings.ltris2, Game(), Repo(), settings.shim, ThreadCpuShim(),
                      bench + "callgrind-window-shim.so", bench + "drive-shim.so", settings.runs});
        return 0;
    }
    if (want("instructions"))
        InstructionTable({Game(), settings.build + "/hazelnook-sim", bench + "callgrind-window-shim.so", Repo(),
                          settings.wholeOnly});
    if (want("draws"))
        DrawCountTable({Game(), settings.build + "/hazelnook-sim", bench + "draw-count-shim.so", Repo(), settings.wholeOnly});
    if (want("whole")) WholeRunTable();
    if (want("frames")) FrameTable("fastest (the kit's own choice)", {}, settings.runs, settings.longRuns, &peakKb);
    if (want("frames") && settings.defaultPath)
        FrameTable("SDL default (OpenGL)", {"HAZELNOOK_RENDER_DRIVER=opengl"}, 1, 1, &peakKb);
    if (want("pacing")) PacingTable();
    if (want("startup")) StartupTable();
    if (want("memory")) MemoryTable(&peakKb);
    if (want("sim")) SimTable();
    if (want("assets") && settings.assets) AssetTable();
    facts.loadEnd = LoadNow();
    std::printf("\nload average at the end %s\n", facts.loadEnd.c_str());
    if (!writeTo.empty()) {
        if (!WritePerformancePage(writeTo, facts)) {
            std::fprintf(stderr, "hazelnook-bench: cannot write %s\n", writeTo.c_str());
            return 1;
        }
        std::printf("written to %s\n", writeTo.c_str());
    }
    return 0;
}
