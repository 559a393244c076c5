// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/replay.h"

#include <climits>
#include <sstream>

#include "kit/kit.h"
#include "program/numbers.h"

namespace {
// Turns replay text into passes of held input and back, one line per pass. Reading goes through
// ReplayLineParser::Parse, whether the text is in memory (ParseReplay) or comes line by line from
// a file (ReplayFile). The parser counts the lines it is given, so a script's lines must go to one
// parser in order. ReplayFile::Open reads as far as the first pass, so the heading is complete
// when it returns. ReplayRecorder writes through ReplayHeader and ReplayPassLine and holds back
// its first write failure until Finish.
const char HEADER_WORD[] = "hazelnook-replay";

// A run of blanks parts two words, so a blank line gives no words, which Parse takes as a pass
// with nothing held.
std::vector<std::string> SplitSpaces(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// lineIndex counts from 0 and messages from 1: index 0 of "a.txt" gives "a.txt:1: ".
std::string Where(const std::string& fileName, size_t lineIndex) {
    return fileName + ":" + std::to_string(lineIndex + 1) + ": ";
}

// The fields may come in either order; seed= is required, keys= is not. Each is stored as soon as
// it is read, so a refused header can leave script partly filled.
bool ParseHeader(const std::vector<std::string>& words, ReplayHeading& script, std::string& problem) {
    long long version = 0;
    if (words.size() < 2 || !ParseWholeNumber(words[1], 0, INT_MAX, version)) {
        problem = "malformed replay header";
        return false;
    }
    if (version != REPLAY_VERSION) {
        problem = "replay of version " + words[1] + " is not supported (this game reads version " +
                  std::to_string(REPLAY_VERSION) + ")";
        return false;
    }
    bool seenSeed = false, seenKeys = false;
    for (size_t i = 2; i < words.size(); ++i) {
        const std::string& word = words[i];
        long long value = 0;
        // The seen flags send a second seed= or keys= down to the last branch, which refuses it as
        // unexpected.
        if (word.rfind("seed=", 0) == 0 && !seenSeed) {
            if (!ParseWholeNumber(word.substr(5), 0, UINT32_MAX, value)) {
                problem = "bad seed in replay header";
                return false;
            }
            script.seed = static_cast<uint32_t>(value);
            seenSeed = true;
        } else if (word.rfind("keys=", 0) == 0 && !seenKeys) {
            std::vector<int> codes;
            std::stringstream list(word.substr(5));
            for (std::string item; std::getline(list, item, ',');) {
                if (!ParseWholeNumber(item, 0, KEY_COUNT - 1, value)) {
                    problem = "'" + item + "' in the replay header's keys= is not a key code 0-255";
                    return false;
                }
                codes.push_back(static_cast<int>(value));
            }
            // getline gives no empty item after a final comma, so "1,2,3,4,5,6," yields six codes
            // and is caught by its last character.
            if (codes.size() != 6 || word.back() == ',') {
                problem = "replay header needs six key codes";
                return false;
            }
            // Filled by position, so ReplayHeader must write the codes in this same order.
            script.bindings = KeyBindings{codes[0], codes[1], codes[2], codes[3], codes[4], codes[5]};
            seenKeys = true;
        } else {
            problem = "unexpected '" + word + "' in replay header";
            return false;
        }
    }
    if (!seenSeed) {
        problem = "replay header without seed=";
        return false;
    }
    return true;
}
}  // namespace

bool ReplayLineParser::Parse(const std::string& text, ReplayPass& pass, bool& isPass, std::string& error) {
    const size_t index = lineIndex++;
    std::string line = text;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words = SplitSpaces(line);
    std::string problem;
    if (!words.empty() && words[0] == HEADER_WORD) {
        isPass = false;
        if (index != 0) {
            error = Where(fileName, index) + "replay header is allowed only on the first line";
            return false;
        }
        if (!ParseHeader(words, heading, problem)) {
            error = Where(fileName, index) + problem;
            return false;
        }
        return true;
    }
    isPass = true;
    // Callers hand in the same pass again and again; without this the keys of earlier lines would
    // pile up.
    pass = ReplayPass{};
    for (const std::string& word : words) {
        long long code = 0;
        if (word == "pad1") {
            pass.pad1 = true;
        } else if (ParseWholeNumber(word, 0, KEY_COUNT - 1, code)) {
            pass.keys.push_back(static_cast<int>(code));
        } else {
            error = Where(fileName, index) + "'" + word + "' is neither a key code 0-255 nor pad1";
            return false;
        }
    }
    return true;
}

// A final line end adds no pass: "65\n66\n" gives two passes, while "65\n\n" also gives two, the
// second with nothing held. On failure script keeps the passes read so far but gets no heading.
bool ParseReplay(const std::string& text, const std::string& fileName, ReplayScript& script, std::string& error) {
    script = ReplayScript{};
    ReplayLineParser parser(fileName);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ReplayPass pass;
        bool isPass = false;
        if (!parser.Parse(text.substr(start, end - start), pass, isPass, error)) return false;
        if (isPass) script.passes.push_back(std::move(pass));
        start = end + 1;
    }
    // Assigns the heading part alone and leaves passes as they are.
    static_cast<ReplayHeading&>(script) = parser.Heading();
    return true;
}

ReplayFile::~ReplayFile() { Close(); }

// Clearing the handle keeps the destructor or the next Open from closing it twice. A pass waiting
// in first stays, and Next still hands it out.
void ReplayFile::Close() {
    std::string ignored;
    if (handle) HostCloseFile(handle, ignored);
    handle = 0;
}

bool ReplayFile::Open(const std::string& name, std::string& error) {
    Close();
    fileName = name;
    parser = ReplayLineParser(name);
    first.reset();
    std::string reason;
    handle = HostOpenLines(name.c_str(), reason);
    if (!handle) {
        error = name + ": cannot be read (" + reason + ")";
        return false;
    }
    ReplayPass pass;
    // Next reads past a header, so a malformed line right after the header fails here too. An
    // empty file gives 0 and still opens.
    int got = Next(pass, error);
    if (got < 0) return false;
    if (got > 0) first = std::move(pass);
    return true;
}

int ReplayFile::Next(ReplayPass& pass, std::string& error) {
    if (!handle && !first) return 0;
    if (first) {
        pass = std::move(*first);
        first.reset();
        return 1;
    }
    for (;;) {
        std::string line, reason;
        int got = HostReadLine(handle, line, reason);
        if (got == 0) return 0;
        if (got < 0) {
            error = fileName + ": cannot be read (" + reason + ")";
            return -1;
        }
        bool isPass = false;
        if (!parser.Parse(line, pass, isPass, error)) return -1;
        // A header is no pass, so the loop reads on; Parse refuses a header further down, so this
        // happens once at most.
        if (isPass) return 1;
    }
}

// Runs through the whole file with one reused pass, so bad lines show up before a play without the
// script being held in memory.
bool CheckReplayFile(const std::string& fileName, long long& passes, std::string& error) {
    passes = 0;
    ReplayFile file;
    if (!file.Open(fileName, error)) return false;
    ReplayPass pass;
    int got;
    while ((got = file.Next(pass, error)) > 0) ++passes;
    if (got < 0) return false;
    if (passes == 0) {
        error = fileName + ": holds no frame lines (a replay has one line per frame after its header)";
        return false;
    }
    return true;
}

ReplayPass PassOf(const InputFrame& frame) {
    ReplayPass pass;
    for (int code = 0; code < KEY_COUNT; ++code)
        if (frame.keys[code]) pass.keys.push_back(code);
    pass.pad1 = (frame.pad & PAD_INPUT_1) != 0;
    return pass;
}

std::string ReplayHeader(uint32_t seed, const KeyBindings& b) {
    std::ostringstream out;
    out << HEADER_WORD << ' ' << REPLAY_VERSION << " seed=" << seed << " keys=" << b.swap << ',' << b.pause << ','
        << b.left << ',' << b.right << ',' << b.up << ',' << b.down;
    return out.str();
}

// Marking the codes in a table sorts them, drops repeats and leaves out codes out of range: keys
// 80, 65, 80 with pad1 give "65 80 pad1". Nothing held gives an empty line, which Parse reads back
// as an empty pass.
std::string ReplayPassLine(const ReplayPass& pass) {
    bool held[KEY_COUNT] = {};
    for (int code : pass.keys)
        if (code >= 0 && code < KEY_COUNT) held[code] = true;
    std::string line;
    for (int code = 0; code < KEY_COUNT; ++code) {
        if (!held[code]) continue;
        if (!line.empty()) line += ' ';
        line += std::to_string(code);
    }
    if (pass.pad1) line += line.empty() ? "pad1" : " pad1";
    return line;
}

std::string ReplayText(uint32_t seed, const KeyBindings& bindings, const std::vector<ReplayPass>& passes) {
    std::string text = ReplayHeader(seed, bindings) + "\n";
    for (const ReplayPass& pass : passes) text += ReplayPassLine(pass) + "\n";
    return text;
}

ReplayRecorder::~ReplayRecorder() {
    std::string ignored;
    if (handle) HostCloseFile(handle, ignored);
}

bool ReplayRecorder::Create(const std::string& name, std::string& error) {
    fileName = name;
    std::string reason;
    handle = HostCreateFile(name.c_str(), reason);
    if (!handle) error = "cannot write the replay " + name + ": " + reason;
    return handle != 0;
}

// After one failure nothing more is written, so failure keeps the first reason.
void ReplayRecorder::Append(const std::string& line) {
    std::string reason;
    if (handle && failure.empty() && !HostAppendFile(handle, line + "\n", reason))
        failure = "could not write the replay " + fileName + ": " + reason;
}

void ReplayRecorder::Begin(uint32_t seed, const KeyBindings& bindings) { Append(ReplayHeader(seed, bindings)); }

void ReplayRecorder::Add(const ReplayPass& pass) { Append(ReplayPassLine(pass)); }

bool ReplayRecorder::Finish(std::string& error) {
    std::string reason;
    // The close comes before failure.empty() in the condition, so the handle is closed even after
    // a failed write; a failed close is kept as the reason if there was none before.
    if (handle && !HostCloseFile(handle, reason) && failure.empty())
        failure = "could not write the replay " + fileName + ": " + reason;
    handle = 0;
    error = failure;
    return failure.empty();
}
