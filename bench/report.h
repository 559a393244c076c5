// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bench's report: Markdown printed as it is measured, and kept so that
// the performance page (--write) holds the same tables.
#pragma once

#include <string>
#include <vector>

// Prints to standard output and keeps the text for the page.
void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The load average now, as "1-minute/5-minute/15-minute".
std::string LoadNow();

struct PageFacts {
    std::string command;    // the bench's command line
    std::string note;       // the --note line, if any
    std::string loadStart;  // load average when the bench started
    std::string loadEnd;    // and when it ended
};

// Writes the performance page: what it is, the targets, the machine and its
// load, the date, then every table the run printed. False if it cannot.
bool WritePerformancePage(const std::string& path, const PageFacts& facts);
