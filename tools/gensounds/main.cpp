// hazelnook-gensounds: writes every sound effect and music track of the game
// below a data folder, the same bytes on every run.
//
//   hazelnook-gensounds [OUTDIR] [--threads N] [--quiet]
//
// OUTDIR defaults to the repository's gameData folder.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sounds.h"

#ifndef HAZELNOOK_DEFAULT_DATA_DIR
#define HAZELNOOK_DEFAULT_DATA_DIR "gameData"
#endif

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

    std::vector<gs::SoundJob> jobs = gs::MusicJobs();
    for (auto& j : gs::EffectJobs()) jobs.push_back(std::move(j));
    // Heaviest first so that two workers finish at about the same time.
    std::stable_sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a.weight > b.weight; });

    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex printLock;
    auto worker = [&] {
        for (size_t k = next++; k < jobs.size(); k = next++) {
            const auto& job = jobs[k];
            std::string info;
            bool ok = false;
            const auto started = std::chrono::steady_clock::now();
            try {
                ok = job.make(outDir + "/" + job.path, info);
            } catch (const std::exception& e) {
                info = e.what();
            }
            std::lock_guard<std::mutex> lock(printLock);
            if (!ok) {
                ++failures;
                std::fprintf(stderr, "failed: %s (%s)\n", job.path.c_str(), info.c_str());
            } else if (!quiet) {
                const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                std::printf("%-34s %s (%.2f s)\n", job.path.c_str(), info.c_str(), secs);
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    return failures ? 1 : 0;
}
