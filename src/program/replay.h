// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Input scripts and replays: one line of held keys per pass of the main loop,
// optionally headed by "hazelnook-replay 1 seed=S keys=A,B,C,D,E,F". Files
// are read and written one line at a time, so that a replay of any length
// costs the memory of one line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/input.h"

struct ReplayPass {
    std::vector<int> keys;  // codes 0..255 held in this pass
    bool pad1 = false;      // first joypad button (pad bit 0x10)
};

// What a replay's header sets.
struct ReplayHeading {
    std::optional<uint32_t> seed;            // from the header
    std::optional<KeyBindings> bindings;     // from the header's keys=
};

// A whole script in memory (scripts made by tests and tools).
struct ReplayScript : ReplayHeading {
    std::vector<ReplayPass> passes;
};

constexpr int REPLAY_VERSION = 1;

// The lines of one script, in order: the header (allowed on the first line
// only) fills heading, every other line is a pass.
class ReplayLineParser {
public:
    explicit ReplayLineParser(std::string fileName) : fileName(std::move(fileName)) {}
    // False, with error naming the file and the line ("FILE:LINE: ..."), for
    // a malformed line; otherwise isPass tells whether pass was filled.
    bool Parse(const std::string& line, ReplayPass& pass, bool& isPass, std::string& error);
    const ReplayHeading& Heading() const { return heading; }

private:
    std::string fileName;
    size_t lineIndex = 0;
    ReplayHeading heading;
};

// Parses a whole script held in memory. On failure returns false and sets
// error to a message naming the file and the line ("FILE:LINE: ...").
bool ParseReplay(const std::string& text, const std::string& fileName, ReplayScript& script, std::string& error);

// A replay file read through the kit one line at a time.
class ReplayFile {
public:
    ReplayFile() = default;
    ReplayFile(const ReplayFile&) = delete;
    ReplayFile& operator=(const ReplayFile&) = delete;
    ~ReplayFile();
    // Opens the file and reads its header, if it has one; false with error
    // when it cannot be read or its first line is malformed.
    bool Open(const std::string& fileName, std::string& error);
    const ReplayHeading& Heading() const { return parser.Heading(); }
    // 1: the next pass; 0: the end; -1: a malformed line or a failed read (error set).
    int Next(ReplayPass& pass, std::string& error);
    // Closes the file (the destructor does too; both need the kit's backend).
    void Close();

private:
    int handle = 0;
    std::string fileName;
    ReplayLineParser parser{""};
    std::optional<ReplayPass> first;  // the pass read with the header's line
};

// Reads a replay file through once: false, with error naming the file (and
// the line), when it cannot be read, a line is malformed, or it holds no
// frame line at all. passes: how many it holds.
bool CheckReplayFile(const std::string& fileName, long long& passes, std::string& error);

// What a pass of the main loop held, as a replay pass (keys in increasing order).
ReplayPass PassOf(const InputFrame& frame);
// The header line of a recording and the line of one pass (keys in increasing
// code order without repeats, then pad1), both without a line end.
std::string ReplayHeader(uint32_t seed, const KeyBindings& bindings);
std::string ReplayPassLine(const ReplayPass& pass);
// A whole recording: the header, then a line per pass.
std::string ReplayText(uint32_t seed, const KeyBindings& bindings, const std::vector<ReplayPass>& passes);

// A recording written as the play goes: its place is made ready at once (so
// that a destination that cannot be written is known before the play starts)
// without touching a file already there, which is replaced only by the header,
// written once the start has succeeded and the bindings are known; then each
// pass goes in the moment it is read. However the program ends after that, the
// file is a replay of every pass read so far; a start that fails leaves the old
// file as it was.
class ReplayRecorder {
public:
    ReplayRecorder() = default;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    ~ReplayRecorder();
    bool Create(const std::string& fileName, std::string& error);
    void Begin(uint32_t seed, const KeyBindings& bindings);
    void Add(const ReplayPass& pass);
    // Closes the file; false, with error, when any write failed.
    bool Finish(std::string& error);

private:
    void Append(const std::string& line);
    int handle = 0;
    std::string fileName;
    std::string failure;  // the first failed write
};
