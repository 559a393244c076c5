// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the fuzz targets: a scratch working folder made once per
// run, and whole-file writes into it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Makes a fresh folder under /tmp the working directory (once per process):
// the targets that go through real files write their inputs there.
inline void EnterScratchFolder() {
    static bool done = false;
    if (done) return;
    done = true;
    char pattern[] = "/tmp/hazelnook-fuzz-XXXXXX";
    const char* path = mkdtemp(pattern);
    if (!path || chdir(path) != 0) {
        std::perror("hazelnook fuzz: scratch folder");
        std::abort();
    }
    static std::string kept = path;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(kept, ignored);
    });
}

inline void WriteWhole(const std::string& path, const unsigned char* data, size_t size) {
    std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::abort();
    if (size && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);
}

// A check of the target's own: a failure stops the fuzzer like a crash.
#define FUZZ_CHECK(condition)                                                                \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)
