// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// hazelnook-gensounds: writes every sound effect and music track of the game
// below a data folder, the same bytes on every run.
//
//   hazelnook-gensounds [OUTDIR] [--threads N] [--quiet]
//
// OUTDIR defaults to the repository's gameData folder. A line per file as it
// is written says how far the run is (with the sound's length and the time it
// took, and then a loudness table of them all; --quiet leaves those out).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <malloc.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "levels.h"
#include "sounds.h"

#ifndef HAZELNOOK_DEFAULT_DATA_DIR
#define HAZELNOOK_DEFAULT_DATA_DIR "gameData"
#endif

namespace {

// How every sound is heard in the game: the file's loudness, the gain of the
// volume the game plays it at, and the sum; for an effect also how far it
// stands above the music it sounds over.
void PrintLoudness(const std::vector<gs::SoundJob>& jobs, const std::vector<gs::SoundReport>& reports) {
    namespace lv = gs::levels;
    auto heardOf = [&](const std::string& path) {
        for (size_t k = 0; k < jobs.size(); ++k) {
            if (jobs[k].path == path) return reports[k].fileLufs + lv::HeardGainDb(path);
        }
        return -200.0;
    };
    std::printf("\nLoudness as heard (music integrated, effects their loudest 400 ms), planned music %.1f LUFS\n",
                lv::kMusicLufs);
    std::printf("%-30s %9s %8s %9s %7s %14s\n", "file", "file LUFS", "gain dB", "heard", "dBTP", "over music LU");
    for (int i = 0; i < SOUND_LOAD_COUNT; ++i) {
        const std::string path = SOUND_LOADS[i].path;
        bool seen = false;
        for (int j = 0; j < i; ++j) seen = seen || path == SOUND_LOADS[j].path;
        if (seen) continue;
        for (size_t k = 0; k < jobs.size(); ++k) {
            if (jobs[k].path != path) continue;
            const double heard = reports[k].fileLufs + lv::HeardGainDb(path);
            std::string over;
            if (const lv::EffectPlan* plan = lv::PlanOf(path)) {
                double lo = 1e9, hi = -1e9;
                for (const char* music : plan->over) {
                    lo = std::min(lo, heard - heardOf(music));
                    hi = std::max(hi, heard - heardOf(music));
                }
                char text[40];
                std::snprintf(text, sizeof text, "%+.1f..%+.1f", lo, hi);
                over = text;
            }
            std::printf("%-30s %9.1f %8.1f %9.1f %7.1f %14s\n", path.c_str(), reports[k].fileLufs, lv::HeardGainDb(path),
                        heard, reports[k].truePeakDb, over.c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir = HAZELNOOK_DEFAULT_DATA_DIR;
    int threads = 2;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--threads" && i + 1 < argc) {
            threads = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--help" || a == "-h") {
            std::printf("usage: %s [OUTDIR] [--threads N] [--quiet]\n", argv[0]);
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        } else {
            outDir = a;
        }
    }

    // The music is mixed in buffers of tens of megabytes, made and dropped
    // again and again: keep freed memory for the next one instead of handing
    // it back to the system and faulting it in anew each time.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);

    std::vector<gs::SoundJob> jobs = gs::MusicJobs();
    for (auto& j : gs::EffectJobs()) jobs.push_back(std::move(j));
    // Heaviest first so that two workers finish at about the same time.
    std::stable_sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a.weight > b.weight; });

    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex printLock;
    size_t finished = 0;
    std::vector<gs::SoundReport> reports(jobs.size());
    auto worker = [&] {
        for (size_t k = next++; k < jobs.size(); k = next++) {
            const auto& job = jobs[k];
            gs::SoundReport& report = reports[k];
            bool ok = false;
            const auto started = std::chrono::steady_clock::now();
            try {
                ok = job.make(outDir + "/" + job.path, report);
            } catch (const std::exception& e) {
                report.error = e.what();
            }
            std::lock_guard<std::mutex> lock(printLock);
            ++finished;
            if (!ok) {
                ++failures;
                std::fprintf(stderr, "failed: %s (%s)\n", job.path.c_str(), report.error.c_str());
            } else if (!quiet) {
                const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                std::printf("[%zu/%zu] %-34s %6.1f s long, made in %.2f s\n", finished, jobs.size(), job.path.c_str(),
                            report.seconds, secs);
            } else {
                // Quiet: no loudness table, but still how far it is.
                std::printf("hazelnook-gensounds: [%zu/%zu] %s\n", finished, jobs.size(), job.path.c_str());
            }
            std::fflush(stdout);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    if (!quiet && !failures) PrintLoudness(jobs, reports);
    return failures ? 1 : 0;
}
