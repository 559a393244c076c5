/*
 * Turns replay text into a ReplayScript and writes the same format back. LoadReplayFile reads the
 * whole file and hands it to ParseReplay, which splits each line into words and takes it as the
 * header or as one pass of held keys. ParseHeader reports a bare problem, and ParseReplay puts the
 * file and line in front of it. ReplayHeader and ReplayPassLine produce lines that this parser
 * accepts, so a change to either side needs the matching change on the other.
 */
#include "frame/replay.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kit/kit.h"

namespace {
const char HEADER_WORD[] = "hazelnook-replay";

std::vector<std::string> SplitSpaces(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Whole decimal number within [low, high]; false for anything else.
bool ParseNumber(const std::string& text, long long low, long long high, long long& value) {
    // Twelve characters hold the widest values used here, such as -2147483648 and 4294967295, and
    // keep strtoll far from overflow.
    if (text.empty() || text.size() > 12) return false;
    size_t start = text[0] == '-' ? 1 : 0;
    // A lone minus sign has no digits and is refused.
    if (start == text.size()) return false;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return value >= low && value <= high;
}

// Lines are counted from 0 inside and from 1 in messages: index 2 gives "name:3: ".
std::string Where(const std::string& fileName, size_t lineIndex) {
    return fileName + ":" + std::to_string(lineIndex + 1) + ": ";
}

bool ParseHeader(const std::vector<std::string>& words, ReplayScript& script, std::string& problem) {
    long long version = 0;
    if (words.size() < 2 || !ParseNumber(words[1], 0, INT_MAX, version)) {
        problem = "malformed replay header";
        return false;
    }
    // Tested before the fields, so a script of another version is reported as such and not as
    // having an unexpected word.
    if (version != REPLAY_VERSION) {
        problem = "replay of version " + words[1] + " is not supported (this game reads version " +
                  std::to_string(REPLAY_VERSION) + ")";
        return false;
    }
    bool seenSeed = false, seenKeys = false;
    for (size_t i = 2; i < words.size(); ++i) {
        const std::string& word = words[i];
        long long value = 0;
        // rfind from position 0 is a starts-with test. A second seed= fails it through seenSeed
        // and ends as an unexpected word, as does a second keys=.
        if (word.rfind("seed=", 0) == 0 && !seenSeed) {
            if (!ParseNumber(word.substr(5), 0, UINT32_MAX, value)) {
                problem = "bad seed in replay header";
                return false;
            }
            script.seed = static_cast<uint32_t>(value);
            seenSeed = true;
        } else if (word.rfind("keys=", 0) == 0 && !seenKeys) {
            std::vector<int> codes;
            std::stringstream list(word.substr(5));
            for (std::string item; std::getline(list, item, ',');) {
                if (!ParseNumber(item, INT_MIN, INT_MAX, value)) {
                    problem = "bad key code in replay header";
                    return false;
                }
                codes.push_back(static_cast<int>(value));
            }
            // getline yields no item after a final comma, so "1,2,3,4,5,6," would count as six
            // codes without the second test. An empty item in the middle has already failed in
            // ParseNumber.
            if (codes.size() != 6 || word.back() == ',') {
                problem = "replay header needs six key codes";
                return false;
            }
            // Filled by position: this order must agree with the members of KeyBindings and with
            // the order ReplayHeader writes.
            script.bindings = KeyBindings{codes[0], codes[1], codes[2], codes[3], codes[4], codes[5]};
            seenKeys = true;
        } else {
            problem = "unexpected '" + word + "' in replay header";
            return false;
        }
    }
    // The seed is required in a header, while keys= may be left out and leaves bindings unset.
    if (!seenSeed) {
        problem = "replay header without seed=";
        return false;
    }
    return true;
}
}  // namespace

bool ParseReplay(const std::string& text, const std::string& fileName, ReplayScript& script, std::string& error) {
    // Clears what an earlier parse left. After a failure the script may be partly filled, so the
    // caller must go by the return value.
    script = ReplayScript{};
    std::istringstream in(text);
    std::string line;
    for (size_t lineIndex = 0; std::getline(in, line); ++lineIndex) {
        // LoadReplayFile opens in binary mode, so the carriage return of a CRLF line end is still
        // there.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words = SplitSpaces(line);
        std::string problem;
        if (!words.empty() && words[0] == HEADER_WORD) {
            if (lineIndex != 0) {
                error = Where(fileName, lineIndex) + "replay header is allowed only on the first line";
                return false;
            }
            if (!ParseHeader(words, script, problem)) {
                error = Where(fileName, lineIndex) + problem;
                return false;
            }
            continue;
        }
        // A blank line becomes a pass with nothing held, so blank lines count in the timing. The
        // header line adds no pass.
        ReplayPass pass;
        for (const std::string& word : words) {
            long long code = 0;
            if (word == "pad1") {
                // The range 0 to 255 matters beyond this parser: the session uses these codes as
                // indexes into the key array.
                pass.pad1 = true;
            } else if (ParseNumber(word, 0, 255, code)) {
                pass.keys.push_back(static_cast<int>(code));
            } else {
                error = Where(fileName, lineIndex) + "'" + word + "' is neither a key code 0-255 nor pad1";
                return false;
            }
        }
        script.passes.push_back(std::move(pass));
    }
    return true;
}

bool LoadReplayFile(const std::string& fileName, ReplayScript& script, std::string& error) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        error = fileName + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    // An empty file is no error; it gives a script with no passes.
    text << file.rdbuf();
    if (file.bad()) {
        error = fileName + ": cannot be read";
        return false;
    }
    return ParseReplay(text.str(), fileName, script, error);
}

std::string ReplayHeader(uint32_t seed, const KeyBindings& b) {
    std::ostringstream out;
    out << HEADER_WORD << ' ' << REPLAY_VERSION << " seed=" << seed << " keys=" << b.swap << ',' << b.pause << ','
        << b.left << ',' << b.right << ',' << b.up << ',' << b.down;
    return out.str();
}

// Keys 28 and 200 held with pad button 1 give "28 200 pad1"; nothing held gives an empty line,
// which reads back as an idle pass. Other pad bits are not kept.
std::string ReplayPassLine(const unsigned char keys[256], int padMask) {
    std::string line;
    for (int code = 0; code < 256; ++code) {
        if (!keys[code]) continue;
        if (!line.empty()) line += ' ';
        line += std::to_string(code);
    }
    if (padMask & PAD_INPUT_1) line += line.empty() ? "pad1" : " pad1";
    return line;
}
