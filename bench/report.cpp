// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Everything Report has printed so far. It only grows, and WritePerformancePage copies it whole.
std::string reported;

// What the game is held to. The tables below the targets on the page show
// where it stands.
struct Target {
    const char* what;
    const char* goal;
};
// These goals are text for the page: no figure is compared with them here, so a new goal needs
// only a new row.
const Target TARGETS[] = {
    {"title (fountain), story page 9, staff roll: CPU per frame", "p99 <= 8 ms"},
    {"late game (last 600 frames of play; end-of-play fade): CPU per frame", "median <= 3 ms, p99 <= 6 ms"},
    {"every frame of every replay played whole (main thread)", "<= 8 ms"},
    {"the OpenGL path (--default-path), every scene", "p99 < 16.67 ms (one 60 Hz frame)"},
    {"pacing of the title: mean interval", "within 0.05 ms of 16.667 ms"},
    {"pacing: p99 behind the pacer's slot", "<= 1.5 ms in each run"},
    {"pacing: longest interval; CPU busy", "< 20 ms; <= 10 %"},
    {"launch to the first present", "<= 150 ms"},
    {"peak resident memory, start-up and the whole true-ending replay", "<= 128 MB"},
    {"simulator", ">= 60,000 passes per CPU second"},
    {"generators from nothing (pictures and sounds)", "<= 60 s wall"},
};

// The first line of /proc/cpuinfo naming the processor ("-" if none).
std::string ProcessorName() {
    // Processors of one machine each have such a line; the first is enough. The + 2 steps over the
    // colon and the space after it.
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos)
            return line.substr(line.find(':') + 2);
    return "-";
}

// MemTotal of /proc/meminfo in whole GB ("-" if unknown).
std::string MemoryTotal() {
    // The file gives kB. Adding half a GB before the division rounds to the nearest: 32,500,000 kB
    // gives 31 GB, where plain division would give 30.
    std::ifstream in("/proc/meminfo");
    std::string key;
    long kb = 0;
    while (in >> key >> kb) {
        if (key == "MemTotal:") return std::to_string((kb + 512 * 1024) / (1024 * 1024)) + " GB";
        // Drops the unit and the line's end, so that the next read starts at a key.
        in.ignore(256, '\n');
    }
    return "-";
}

std::string TodayUtc() {
    time_t now = time(nullptr);
    tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

}  // namespace

// Formats twice: the first pass only finds the length, so text of any length is kept whole, and
// the second fills a string of that size. The first pass uses up its argument list, hence the copy
// made beforehand; each way out has to end that copy. On a format error nothing is printed or
// kept.
void Report(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    va_copy(copy, arguments);
    char small[512];
    const int length = std::vsnprintf(small, sizeof small, format, arguments);
    va_end(arguments);
    if (length < 0) {
        va_end(copy);
        return;
    }
    std::string text(static_cast<size_t>(length), '\0');
    // The size counts one more for the closing null, which lands on the string's own terminator.
    std::vsnprintf(text.data(), text.size() + 1, format, copy);
    va_end(copy);
    std::fputs(text.c_str(), stdout);
    reported += text;
}

// If the system cannot tell, the zeros stay and the text is "0.00/0.00/0.00".
std::string LoadNow() {
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f/%.2f/%.2f", load[0], load[1], load[2]);
    return text;
}

// Call it after the last table: it writes what has been reported up to then, and an older page at
// the path is replaced. The result also turns false if a write has failed by the end.
bool WritePerformancePage(const std::string& path, const PageFacts& facts) {
    std::ofstream page(path, std::ios::trunc);
    if (!page) return false;
    utsname system{};
    uname(&system);
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    // The four spaces before the command make it a code block in Markdown.
    page << "# Performance\n\n"
         << "Written by the bench (`bench/`, see its README for what each table measures and how); "
            "run it again rather than edit this page:\n\n    " << facts.command << "\n\n"
         << "## Targets\n\n| what | target |\n|---|---|\n";
    for (const Target& target : TARGETS) page << "| " << target.what << " | " << target.goal << " |\n";
    page << "\n## This run\n\n"
         << "- date: " << TodayUtc() << "\n"
         << "- machine: " << cores << " cores (" << ProcessorName() << "), " << MemoryTotal() << ", "
         << system.sysname << " " << system.release << " " << system.machine << "\n"
         << "- load average (1/5/15 minutes): " << facts.loadStart << " at the start, " << facts.loadEnd
         << " at the end; every table gives the load at its runs\n"
         << "- the figures are this machine's under that load, not a quiet machine's: CPU time holds up "
            "better than wall time on a busy machine, but not entirely\n";
    // Still an item of the list above, so it has to come before the tables.
    if (!facts.note.empty()) page << "- " << facts.note << "\n";
    page << reported;
    return static_cast<bool>(page);
}
