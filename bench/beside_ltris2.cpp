// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "beside_ltris2.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "child_run.h"
#include "figures.h"
#include "instructions.h"
#include "report.h"

namespace {
namespace fs = std::filesystem;

// A measured run: what it runs, and the presents measured.
struct Side {
    std::vector<std::string> command;
    std::vector<std::string> environment;  // beside LD_PRELOAD
    std::string preload;                   // shims before the measuring ones
    // Presents count from 1 and both ends belong to the window. first must be at least 2, since
    // the CPU cost of a present is taken against the one before it.
    long first, last;
    std::string directory;  // where it runs (empty: the repository)
};
struct Figures {
    double cpuMs = -1, instructions = -1;  // medians per frame; -1: failed
};

// LTris2 reads its settings from a file it writes at its first start: a
// fresh home for it, started once, then windowmode=3 (a window) set in it.
std::string FreshLtris2Home(const std::string& program, const std::string& top, const std::string& driveShim) {
    // The process id keeps benches running at the same time apart. A home left by an earlier
    // process with the same id is cleared, so that LTris2 finds no old settings.
    const fs::path home = fs::temp_directory_path() / ("hazelnook-bench-ltris2-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    RunChild({program}, {"HOME=" + home.string(), "LD_PRELOAD=" + driveShim, "DRIVE_QUIT_AFTER=30"}, false, top);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home)) {
        if (entry.path().filename() != "ltris2.conf") continue;
        std::ifstream in(entry.path());
        std::string line, text;
        bool set = false;
        while (std::getline(in, line)) {
            // rfind from position 0 can match only at the start of the line, so this is a prefix
            // test: windowmode=1 becomes windowmode=3.
            if (line.rfind("windowmode", 0) == 0) {
                line = "windowmode=3";
                set = true;
            }
            text += line + "\n";
        }
        if (!set) text += "windowmode=3\n";
        // The old text must have been read to its end by now, as opening the file for writing
        // empties it. The temporary stream closes with this statement, before LTris2 starts again.
        std::ofstream(entry.path()) << text;
    }
    return home.string();
}

// CPU ms per frame of the process over presents first..last (the present
// shim's log), median; -1 if the run fell short.
double CpuPerFrame(const Side& side, const BesideSetup& setup) {
    const std::string log = (fs::temp_directory_path() / ("hazelnook-bench-beside-" + std::to_string(getpid()))).string();
    // A log left behind could otherwise pass for this run's if the program never started.
    fs::remove(log);
    std::vector<std::string> environment = side.environment;
    environment.push_back("PRESENT_SHIM_LOG=" + log);
    // The window shim reads this in the plain run too, so passes long before the window skip their
    // waits and screen draws here as well. For a window from 24,253 those are passes 1 to 23,852
    // (WARM_UP is 400); for one from 301 there are none.
    environment.push_back("CALLGRIND_WINDOWS=" + std::to_string(side.first) + "-" + std::to_string(side.last));
    // The loader searches this list from left to right, so where two shims define the same
    // function the earlier one gets the program's call first.
    environment.push_back("LD_PRELOAD=" + setup.presentShim + " " + (side.preload.empty() ? "" : side.preload + " ") +
                          setup.windowShim);
    RunChild(side.command, environment, false, side.directory);
    std::vector<long long> cpu;  // cpu[n - 1]: process CPU ns after present n
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        long long n = 0, enter = 0, leave = 0, at = 0;
        // A present's place in cpu comes from the count of P lines, not from n, so the log must
        // hold each present once and in order.
        if (!(fields >> kind >> n >> enter >> leave >> at) || kind != "P") continue;
        cpu.push_back(at);
    }
    fs::remove(log);
    if (static_cast<long>(cpu.size()) < side.last) return -1;
    std::vector<double> costs;
    // The clock readings add up over the run, so a frame costs the difference of two neighbours:
    // for present 601 that is cpu[600] less cpu[599], and 4,000,000 ns give 4 ms.
    for (long n = side.first; n <= side.last; ++n)
        costs.push_back(static_cast<double>(cpu[static_cast<size_t>(n - 1)] - cpu[static_cast<size_t>(n - 2)]) / 1e6);
    return Median(costs);
}

// This is a second run, under callgrind, apart from CpuPerFrame's. Only the main thread's count is
// used, in millions; fewer frames than the window holds (1,800 for 601 to 2,400) give -1.
double InstructionsPerFrame(const Side& side, const BesideSetup& setup) {
    const auto frames = CallgrindFrames(side.command, {{side.first, side.last}}, setup.windowShim, side.environment,
                                        side.preload, side.directory);
    std::vector<double> mains;
    for (const auto& [present, frame] : frames) mains.push_back(frame.main / 1e6);
    return static_cast<long>(mains.size()) < side.last - side.first + 1 ? -1 : Median(mains);
}

Figures Measure(const Side& side, const BesideSetup& setup) {
    return {CpuPerFrame(side, setup), InstructionsPerFrame(side, setup)};
}

std::string Shown(double value) { return value < 0 ? std::string("-") : Fixed(value); }
// A peer value of 0 gives a dash as well, as it cannot be divided by. Below 1 Hazelnook needs less
// than LTris2.
std::string Ratio(double hazelnook, double peer) {
    return hazelnook < 0 || peer <= 0 ? std::string("-") : Fixed(hazelnook / peer);
}

}  // namespace

void BesideLtris2(const BesideSetup& setup) {
    const bool peer = setup.ltris2 != "-";
    std::string program = setup.ltris2;
    if (peer && fs::is_directory(program)) program = (fs::path(program) / "src" / "ltris2").string();
    // Built without installing, it runs from the top of its tree.
    const std::string peerTop = peer ? fs::path(program).parent_path().parent_path().string() : "";
    // Both LTris2 scenes and all rounds share this one home, so its settings are made once.
    const std::string home = peer ? FreshLtris2Home(program, peerTop, setup.driveShim) : "";
    // LTris2: four Return presses from its menu start a level-0 game that
    // then plays itself (pieces fall, nothing is steered); its menu alone.
    const Side peerPlay{{program}, {"HOME=" + home, "DRIVE_RETURN_AT=60,120,180,240", "DRIVE_QUIT_AFTER=2400"},
                        setup.driveShim, 601, 2400, peerTop};
    const Side peerMenu{{program}, {"HOME=" + home, "DRIVE_QUIT_AFTER=2100"}, setup.driveShim, 301, 2100, peerTop};
    const Side latePlay{
        {setup.game, "--window", "--replay", setup.repo + "/tests/replays/true-ending.txt", "--frames", "26052"},
        {}, "", 24253, 26052, ""};
    const Side title{
        {setup.game, "--window", "--replay", setup.repo + "/bench/scripts/title-long.txt", "--frames", "2100"},
        {}, "", 301, 2100, ""};
    Report("\n### Beside LTris2 (median per frame; CPU ms of the process in a normal run, millions of instructions "
           "of the main thread under callgrind; ratio Hazelnook / LTris2)\n\n");
    Report("| round | scene | LTris2 CPU ms | Hazelnook CPU ms | ratio | LTris2 M instructions | Hazelnook M "
           "instructions | ratio | load at the round |\n|---|---|---|---|---|---|---|---|---|\n");
    for (int round = 1; round <= setup.rounds; ++round) {
        Figures none;
        const Figures play = peer ? Measure(peerPlay, setup) : none;
        const Figures late = Measure(latePlay, setup);
        const Figures menu = peer ? Measure(peerMenu, setup) : none;
        const Figures shown = Measure(title, setup);
        const std::string load = LoadNow();
        Report("| %d | LTris2 level-0 play / late play (24,253-26,052) | %s | %s | %s | %s | %s | %s | %s |\n", round,
               Shown(play.cpuMs).c_str(), Shown(late.cpuMs).c_str(), Ratio(late.cpuMs, play.cpuMs).c_str(),
               Shown(play.instructions).c_str(), Shown(late.instructions).c_str(),
               Ratio(late.instructions, play.instructions).c_str(), load.c_str());
        Report("| %d | LTris2 menu / title (presents 301-2,100) | %s | %s | %s | %s | %s | %s | %s |\n", round,
               Shown(menu.cpuMs).c_str(), Shown(shown.cpuMs).c_str(), Ratio(shown.cpuMs, menu.cpuMs).c_str(),
               Shown(menu.instructions).c_str(), Shown(shown.instructions).c_str(),
               Ratio(shown.instructions, menu.instructions).c_str(), load.c_str());
        std::fflush(stdout);
    }
}
