// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw_counts.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "child_run.h"
#include "figures.h"
#include "replay_parts.h"
#include "report.h"

namespace {
namespace fs = std::filesystem;

// The shim's counts, in the order of its log lines.
enum Count { COPIES, PIXELS, BLENDED, SCALED, TURNED, CLEARS, FILLS, FILL_PIXELS, SWITCHES, READ_BACKS, MADE, UPDATED,
             // Standing last, this equals the number of counts before it (12) and sizes every
             // array of them.
             COUNTS };
using Counts = std::array<double, COUNTS>;

const TestReplay TITLE_SCRIPT = {"title script", "bench/scripts/title.txt"};

// counts[n - 1] is what the frame ending at present n asked for.
std::vector<Counts> CountFrames(const DrawCountSetup& setup, const std::string& replay, int passes) {
    const std::string log = (fs::temp_directory_path() / ("hazelnook-bench-draws-" + std::to_string(getpid()))).string();
    // The shim opens its log for appending, so old lines would stay in front and be taken for this
    // run's first frames.
    fs::remove(log);
    RunChild({setup.game, "--window", "--replay", replay, "--fast", "--frames", std::to_string(passes)},
             {"LD_PRELOAD=" + setup.shim, "DRAW_COUNT_SHIM_LOG=" + log}, false);
    std::vector<Counts> frames;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        size_t n = 0;
        Counts counts{};
        fields >> kind >> n;
        for (double& count : counts) fields >> count;
        if (kind != "D" || !fields || n != frames.size() + 1) continue;
        frames.push_back(counts);
    }
    fs::remove(log);
    return frames;
}

std::string Millions(double value) { return Fixed(value / 1e6, 2); }
// Small means keep one decimal, so that 12.5 copies stay 12.5, while values from 100 on are shown
// without any.
std::string Whole(double value) { return Fixed(value, value < 100 ? 1 : 0); }

}  // namespace

void DrawCountTable(const DrawCountSetup& setup) {
    Report("\n### Draws per frame, by part (the draw count shim; --fast, every pass but the first; mean per frame, "
           "the largest in brackets, and the median of switches, read-backs and textures made; pixels in millions)\n\n");
    Report("| replay | part | frames | copies | pixels copied | of them blended | scaled | turned | clears | fills "
           "(pixels) | render-target switches | read-backs | textures made | textures updated |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::vector<TestReplay> replays = {TITLE_SCRIPT};
    replays.insert(replays.end(), std::begin(TEST_REPLAYS), std::end(TEST_REPLAYS));
    for (const TestReplay& played : replays) {
        if (!ReplayChosen(setup.only, played.replay)) continue;
        const std::string replay = setup.repo + "/" + played.replay;
        const int passes = ReplayPasses(replay);
        const std::vector<std::string> parts = PartsOfPasses(setup.sim, replay, passes);
        const std::vector<Counts> frames = CountFrames(setup, replay, passes);
        // Pass 1 is left out of the table, so a single frame leaves nothing to average. The other
        // replays are still played.
        if (frames.size() < 2) {
            Report("| %s | run failed | | | | | | | | | | | | |\n", played.name);
            continue;
        }
        // This range must match the loop over passes below: a part without a frame there would
        // leave its lists empty, and max_element would then give an end iterator that must not be
        // read.
        const std::vector<std::string> order = PartsInOrder(parts, 2, frames.size());
        for (const std::string& part : order) {
            std::array<std::vector<double>, COUNTS> values;
            // Passes count from 1 and both vectors from 0, so pass 2 is parts[1] and frames[1]. A
            // run that ended early is tabled with the frames it has.
            for (size_t pass = 2; pass <= frames.size(); ++pass)
                if (parts[pass - 1] == part)
                    for (size_t c = 0; c < COUNTS; ++c) values[c].push_back(frames[pass - 1][c]);
            // Gives the mean with the largest in brackets: copies of 10, 10 and 40 have a mean of
            // 20 and a largest of 40, so one costly frame is not lost in the mean.
            auto both = [&](Count c, bool millions) {
                const double largest = *std::max_element(values[c].begin(), values[c].end());
                return millions ? Millions(Mean(values[c])) + " (" + Millions(largest) + ")"
                                : Whole(Mean(values[c])) + " (" + Whole(largest) + ")";
            };
            // Work that should not come every frame: its median too, which
            // is 0 when it comes only now and then.
            auto rare = [&](Count c) { return both(c, false) + ", median " + Whole(Median(values[c])); };
            // Each frame of the part adds one value to every list, so the length of the COPIES
            // list is the part's number of frames.
            Report("| %s | %s | %zu | %s | %s | %s | %s | %s | %s | %s, %s | %s | %s | %s | %s |\n", played.name,
                   part.c_str(), values[COPIES].size(), both(COPIES, false).c_str(), both(PIXELS, true).c_str(),
                   both(BLENDED, true).c_str(), both(SCALED, true).c_str(), both(TURNED, true).c_str(),
                   both(CLEARS, false).c_str(), both(FILLS, false).c_str(), Millions(Mean(values[FILL_PIXELS])).c_str(),
                   rare(SWITCHES).c_str(), rare(READ_BACKS).c_str(), rare(MADE).c_str(),
                   both(UPDATED, false).c_str());
        }
        // Rows of a finished replay are pushed out before the next one, which may run for long.
        std::fflush(stdout);
    }
}
