// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "instructions.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "child_run.h"
#include "figures.h"
#include "replay_parts.h"
#include "report.h"

namespace {
namespace fs = std::filesystem;

// The windows measured, by replay. The worst passes are those the whole-run
// CPU table (--only whole) flags; the rest are where the game does something
// once (the first play frame, a clear's sparks, the staff roll's start, the
// bad ending's zoom) and the late play the frame-cost table measures.
struct Window {
    // Both ends are counted, and passes number from 1: the table looks up the part of a pass at
    // index pass - 1.
    const char* what;
    long first, last;
};
// The windows of one replay must stand in rising order, as the end of the last one decides how
// many frames the game and the simulator run.
struct Windows {
    const char* name;
    const char* replay;  // relative to the repository
    std::vector<Window> windows;
};
// Windows of one replay do not overlap, so a pass enters the list of largest frames only once.
const Windows WINDOWS[] = {
    {"title script", "bench/scripts/title-long.txt", {{"the title's first 200 passes", 2, 200}}},
    {"game over",
     "tests/replays/game-over.txt",
     {{"the first play frames", 119, 160},
      {"a clear: its sparks from pass 1217", 1214, 1275},
      {"the worst play frame (6164), a clear at 6154", 6150, 6170},
      {"back to the title: the worst title frame (7571)", 7556, 7575}}},
    {"story", "tests/replays/story.txt", {{"the title's worst frame (4)", 2, 10}, {"the worst page (898)", 890, 905}}},
    {"true ending",
     "tests/replays/true-ending.txt",
     {{"the worst play frame (16704)", 16700, 16708},
      {"late play, paced", 24253, 26052},
      {"the worst page (27214)", 27210, 27218},
      {"the staff roll's start", 28222, 28421},
      {"the staff roll's worst frame (28841)", 28836, 28846}}},
    {"bad ending",
     "tests/replays/bad-ending.txt",
     {{"the worst play frame (35396)", 35392, 35400}, {"the bad ending, its zoom and all", 58781, 59321}}},
};

// A dump's number after `key` on its line ("summary: N"), -1 if none.
long long DumpNumber(const std::string& line, const char* key) {
    // The key must stand at the very start of the line. atoll stops at the first character that is
    // no digit, so of several costs on the line only the first is read: "totals: 1200 35" gives
    // 1200.
    const size_t length = std::char_traits<char>::length(key);
    if (line.compare(0, length, key) != 0) return -1;
    return std::atoll(line.c_str() + length);
}

}  // namespace

// Runs the program once for all the windows, then builds the result from the dump files alone:
// each names its present in its trigger line and its thread in its file name. A present without a
// usable dump has no entry in the map, so a failed run shows as an empty or thin map, not as an
// error.
std::map<long, FrameInstructions> CallgrindFrames(const std::vector<std::string>& command,
                                                 const std::vector<std::pair<long, long>>& windows,
                                                 const std::string& windowShim,
                                                 const std::vector<std::string>& environment,
                                                 const std::string& preload, const std::string& directory) {
    // The process ID keeps two benches running at once out of each other's dumps; the folder is
    // emptied first because an earlier process with the same ID may have left files that would be
    // added to these sums.
    const fs::path folder = fs::temp_directory_path() / ("hazelnook-bench-callgrind-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The windows as the shim's setting takes them, for example "119-160,1214-1275".
    std::string spans;
    for (const auto& [first, last] : windows)
        spans += (spans.empty() ? "" : ",") + std::to_string(first) + "-" + std::to_string(last);
    // Callgrind starts with counting off, so the passes before the first window run faster and add
    // nothing to its figures. Threads get separate dumps, which is what lets the main one be told
    // apart below, and callgrind puts the process ID in place of %p.
    std::vector<std::string> arguments = {"valgrind", "--tool=callgrind", "--instr-atstart=no",
                                          "--separate-threads=yes",
                                          "--callgrind-out-file=" + (folder / "cg.%p").string()};
    arguments.insert(arguments.end(), command.begin(), command.end());
    std::vector<std::string> settings = environment;
    settings.push_back("CALLGRIND_WINDOWS=" + spans);
    settings.push_back("LD_PRELOAD=" + (preload.empty() ? "" : preload + " ") + windowShim);
    RunChild(arguments, settings, false, directory);
    // Dumps are cg.PID.N-TT: TT is the thread, 01 the main one.
    std::map<long, FrameInstructions> frames;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The thread is what follows the last dash: "cg.4711.3-01" is dump 3 of the main thread.
        // Files without a dash are no thread's dump and are passed over.
        const size_t dash = name.rfind('-');
        if (dash == std::string::npos) continue;
        const bool mainThread = name.substr(dash + 1) == "01";
        std::ifstream in(entry.path());
        std::string line;
        long present = -1;
        long long summary = -1;
        // Reading stops as soon as both numbers are known. The total comes from whichever of
        // "summary: " and "totals: " stands first in the file.
        while (std::getline(in, line) && (present < 0 || summary < 0)) {
            if (line.rfind("desc: Trigger: Client Request: present ", 0) == 0)
                present = std::atol(line.c_str() + std::char_traits<char>::length("desc: Trigger: Client Request: present "));
            if (summary < 0) summary = DumpNumber(line, "summary: ");
            if (summary < 0) summary = DumpNumber(line, "totals: ");
        }
        // A dump not triggered by a present, such as the one callgrind writes when the program
        // ends, belongs to no frame and is dropped. The rest are added up, because several other
        // threads can each have a dump for the same present.
        if (present < 0 || summary < 0) continue;
        (mainThread ? frames[present].main : frames[present].others) += static_cast<double>(summary);
    }
    fs::remove_all(folder);
    return frames;
}

// For each chosen replay the simulator tells which part of the game each pass shows and callgrind
// what each pass cost; the two are joined by pass number. A window that crosses from one part into
// another gets a row for each, so that cheap and dear scenes are not mixed in one median.
void InstructionTable(const InstructionSetup& setup) {
    Report("\n### Instructions per frame under callgrind (millions; the main thread, paced, over windows of the "
           "replays; pass p is the work from present p - 1 to present p)\n\n");
    Report("| replay | window | part | frames | median | p99 | largest (pass) | other threads, mean per frame |\n"
           "|---|---|---|---|---|---|---|---|\n");
    std::vector<std::pair<double, std::string>> largest;  // every frame: instructions, where
    for (const Windows& replayWindows : WINDOWS) {
        if (!ReplayChosen(setup.only, replayWindows.replay)) continue;
        const std::string replay = setup.repo + "/" + replayWindows.replay;
        std::vector<std::pair<long, long>> spans;
        for (const Window& window : replayWindows.windows) spans.emplace_back(window.first, window.last);
        const long lastPass = spans.back().second;
        // One entry more than the highest index used below: with lastPass 200 there are 201
        // entries, and pass 200 reads parts[199].
        const std::vector<std::string> parts = PartsOfPasses(setup.sim, replay, static_cast<int>(lastPass) + 1);
        const std::map<long, FrameInstructions> frames = CallgrindFrames(
            {setup.game, "--window", "--replay", replay, "--frames", std::to_string(lastPass)}, spans, setup.windowShim);
        for (const Window& window : replayWindows.windows) {
            const std::vector<std::string> order =
                PartsInOrder(parts, static_cast<size_t>(window.first), static_cast<size_t>(window.last));
            for (const std::string& part : order) {
                std::vector<double> mains, others;
                // Below any real count, so the first measured frame always takes its place.
                double worst = -1;
                long worstPass = 0;
                for (long pass = window.first; pass <= window.last; ++pass) {
                    const auto found = frames.find(pass);
                    // A pass without a dump is left out rather than counted as zero; the frames
                    // column then shows fewer passes than the window holds.
                    if (parts[static_cast<size_t>(pass - 1)] != part || found == frames.end()) continue;
                    const double instructions = found->second.main / 1e6;
                    mains.push_back(instructions);
                    others.push_back(found->second.others / 1e6);
                    largest.emplace_back(instructions, std::string(replayWindows.name) + " pass " + std::to_string(pass));
                    if (instructions > worst) {
                        worst = instructions;
                        worstPass = pass;
                    }
                }
                // Not one pass of this part was measured. The row is still printed, so the gap
                // shows in the table.
                if (mains.empty()) {
                    Report("| %s | %s | %s | run failed | | | | |\n", replayWindows.name, window.what, part.c_str());
                    continue;
                }
                // In short windows the p99 is simply the largest frame: with 21 frames the index
                // is 0.99 * 20 + 0.5 = 20.3, cut to 20, the last one.
                Report("| %s | %s | %s | %zu | %s | %s | %s (%ld) | %s |\n", replayWindows.name, window.what,
                       part.c_str(), mains.size(), Fixed(Median(mains)).c_str(), Fixed(Percentile(mains, 0.99)).c_str(),
                       Fixed(worst).c_str(), worstPass, Fixed(Mean(others)).c_str());
            }
        }
        // Standard output is buffered when it goes to a file or a pipe; flushing here shows a
        // replay's rows before the next slow run begins.
        std::fflush(stdout);
    }
    // Sorting through the reverse iterators puts the largest first. Pairs compare by instructions,
    // then by the text.
    std::sort(largest.rbegin(), largest.rend());
    std::string five;
    for (size_t i = 0; i < std::min<size_t>(5, largest.size()); ++i)
        five += (five.empty() ? "" : "; ") + largest[i].second + ": " + Fixed(largest[i].first) + " M";
    Report("\nThe five largest main-thread frames: %s\n", five.empty() ? "-" : five.c_str());
}
