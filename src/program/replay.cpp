#include "program/replay.h"

#include <climits>
#include <sstream>

#include "kit/kit.h"
#include "program/numbers.h"

namespace {
const char HEADER_WORD[] = "hazelnook-replay";

std::vector<std::string> SplitSpaces(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string Where(const std::string& fileName, size_t lineIndex) {
    return fileName + ":" + std::to_string(lineIndex + 1) + ": ";
}

bool ParseHeader(const std::vector<std::string>& words, ReplayScript& script, std::string& problem) {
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
                if (!ParseWholeNumber(item, INT_MIN, INT_MAX, value)) {
                    problem = "bad key code in replay header";
                    return false;
                }
                codes.push_back(static_cast<int>(value));
            }
            if (codes.size() != 6 || word.back() == ',') {
                problem = "replay header needs six key codes";
                return false;
            }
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

bool ParseReplay(const std::string& text, const std::string& fileName, ReplayScript& script, std::string& error) {
    script = ReplayScript{};
    std::istringstream in(text);
    std::string line;
    for (size_t lineIndex = 0; std::getline(in, line); ++lineIndex) {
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
        ReplayPass pass;
        for (const std::string& word : words) {
            long long code = 0;
            if (word == "pad1") {
                pass.pad1 = true;
            } else if (ParseWholeNumber(word, 0, 255, code)) {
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
    std::string text;
    if (!HostReadWholeFile(fileName.c_str(), text)) {
        error = fileName + ": cannot be read";
        return false;
    }
    return ParseReplay(text, fileName, script, error);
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

bool WriteReplay(const std::string& fileName, uint32_t seed, const KeyBindings& bindings,
                 const std::vector<ReplayPass>& passes) {
    std::string text = ReplayHeader(seed, bindings) + "\n";
    for (const ReplayPass& pass : passes) text += ReplayPassLine(pass) + "\n";
    return HostWriteFile(fileName.c_str(), text.data(), static_cast<int>(text.size()));
}
