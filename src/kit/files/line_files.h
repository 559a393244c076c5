// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loose text files of any length, read a line at a time or written as they
// go (replays, input scripts, recordings).
#pragma once

#include <cstddef>
#include <string>

// A loose text file read one line at a time, holding only the line being read.
class LooseLineReader {
public:
    ~LooseLineReader();
    bool Open(const char* path, std::string& reason);
    // 1: the next line, without its line end (LF or CR LF); 0: the end of the
    // file; -1: a line longer than maxLength, or a failed read (reason set).
    int Next(std::string& line, size_t maxLength, std::string& reason);

private:
    int fd = -1;
    unsigned char buffer[65536];
    size_t position = 0, filled = 0;
    bool ended = false;
};

// A loose file written as it goes: every Append reaches the file at once, so
// whatever ends the program, what was appended is there. Create takes nothing
// away: a regular file (or a missing one) is first written as a temporary
// beside it, which the first Append puts in its place; closed before any
// Append, the temporary is removed and the old file is left as it was. A link
// is written through (the temporary goes beside the file it names); a
// character device or a pipe is written into directly (a pipe only when
// something reads it: creating never waits).
class LooseAppender {
public:
    ~LooseAppender();
    bool Create(const char* path, std::string& reason);
    bool Append(const void* data, size_t size, std::string& reason);
    bool Close(std::string& reason);

private:
    bool PutInPlace(std::string& reason);
    void DropTemporary();
    int fd = -1;
    std::string temporary;  // while not yet in place: its name
    std::string target;
};
