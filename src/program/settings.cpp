// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/settings.h"

#include <cstdio>
#include <vector>

#include "kit/kit.h"
#include "program/numbers.h"

namespace {

// Reads the settings file into Settings and writes it back while keeping what the player put
// there. Both ways take lines apart with TakeApart and look keys up in the KEYS table, which holds
// the reader and the writer of each setting. LoadSettings fetches the text and ParseSettings
// applies it line by line, gathering problems that SettingsWarnings turns into messages.
// SaveSettings passes the file's current text through RewriteSettings, which changes the lines of
// known keys, turns broken lines into comments and adds missing keys.
constexpr const char* NEW_FILE_HEADER = "# Hazelnook settings (hazelnook-setup writes this file; the command line wins over it)";
// A byte-order mark some editors put first: not part of the first line.
constexpr const char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

std::string WithoutByteOrderMark(const std::string& text) {
    // sizeof counts the ending NUL, so 1 is taken off to cut the mark's three bytes.
    return text.rfind(BYTE_ORDER_MARK, 0) == 0 ? text.substr(sizeof BYTE_ORDER_MARK - 1) : text;
}

// Text of the file as a message shows it: control bytes (a NUL among them)
// as \xNN, so that nothing cuts the message short or moves the terminal.
std::string Escaped(const std::string& text) {
    std::string shown;
    // Unsigned, because a signed char from 0x80 up would be negative, fall below 0x20 and turn
    // UTF-8 letters into codes. A tab becomes \x09.
    for (unsigned char byte : text) {
        if (byte >= 0x20 && byte != 0x7F) {
            shown += static_cast<char>(byte);
            continue;
        }
        // Room for the backslash, the x, two hex digits and the ending NUL.
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02X", byte);
        shown += code;
    }
    return shown;
}

// Shifting by 10 divides by 1024 and rounds down, so a cap of 65536 would show as "64 KiB".
std::string CapText() { return std::to_string(SETTINGS_FILE_CAP >> 10) + " KiB"; }

// Why a file that is there could not be opened, as the system says it.
std::string WhyUnreadable(const std::string& path) {
    std::string reason;
    int handle = HostOpenLines(path.c_str(), reason);
    if (handle == 0) return reason.empty() ? "it could not be opened" : reason;
    HostCloseFile(handle, reason);
    // The file opens now, so opening was not what failed; LoadSettings asks after its own read has
    // failed.
    return "a read failed";
}

// The value is a plain int so that one table type serves both the WindowChoice words and the
// on/off words.
struct Word {
    const char* text;
    int value;
};

const Word START_WORDS[] = {
    {"ask", static_cast<int>(WindowChoice::Ask)},
    {"window", static_cast<int>(WindowChoice::Window)},
    {"fullscreen", static_cast<int>(WindowChoice::FullScreen)},
};
const Word SWITCH_WORDS[] = {{"on", 1}, {"off", 0}};

// Matches the whole word, case included, and leaves value alone when nothing matches. N is taken
// from the table, so a word added there is found without further change.
template <size_t N>
bool ReadWord(const std::string& text, const Word (&words)[N], int& value) {
    for (const Word& word : words)
        if (text == word.text) {
            value = word.value;
            return true;
        }
    return false;
}

// The reverse of ReadWord. A value not in the table gives the first word, so the order matters:
// "ask" for START_WORDS, "on" for SWITCH_WORDS.
template <size_t N>
std::string WordOf(int value, const Word (&words)[N]) {
    for (const Word& word : words)
        if (word.value == value) return word.text;
    return words[0].text;
}

// Refuses the minus sign itself, as ParseWholeNumber would take "-0" for 0. The cast fits because
// low and high are ints, and value changes on success alone.
bool ReadBounded(const std::string& text, int low, int high, int& value) {
    long long parsed = 0;
    if (text.empty() || text[0] == '-' || !ParseWholeNumber(text, low, high, parsed)) return false;
    value = static_cast<int>(parsed);
    return true;
}

// One entry per key of the file: its name, what it accepts (for the
// message), how its value is read into the settings and written from them.
struct Key {
    const char* name;
    const char* accepts;
    bool (*read)(const std::string& value, Settings& settings);
    std::string (*write)(const Settings& settings);
};

// The order here is the order in which RewriteSettings adds missing keys. Each read leaves its
// setting untouched when it returns false, so a bad value keeps what was there before. The accepts
// text is separate from the check beside it, and the two must be changed together.
const Key KEYS[] = {
    {"start", "ask, window or fullscreen",
     [](const std::string& value, Settings& settings) {
         int word = 0;
         if (!ReadWord(value, START_WORDS, word)) return false;
         settings.start = static_cast<WindowChoice>(word);
         return true;
     },
     [](const Settings& settings) { return WordOf(static_cast<int>(settings.start), START_WORDS); }},
    {"scale", "1 to 8",
     [](const std::string& value, Settings& settings) { return ReadBounded(value, 1, 8, settings.scale); },
     [](const Settings& settings) { return std::to_string(settings.scale); }},
    {"music_volume", "0 to 100",
     [](const std::string& value, Settings& settings) { return ReadBounded(value, 0, 100, settings.musicVolume); },
     [](const Settings& settings) { return std::to_string(settings.musicVolume); }},
    {"sfx_volume", "0 to 100",
     [](const std::string& value, Settings& settings) { return ReadBounded(value, 0, 100, settings.effectsVolume); },
     [](const Settings& settings) { return std::to_string(settings.effectsVolume); }},
    {"focus_pause", "on or off",
     [](const std::string& value, Settings& settings) {
         int word = 0;
         if (!ReadWord(value, SWITCH_WORDS, word)) return false;
         settings.focusPause = word != 0;
         return true;
     },
     [](const Settings& settings) { return WordOf(settings.focusPause ? 1 : 0, SWITCH_WORDS); }},
};
// Taken from the table, so the written flags in RewriteSettings grow with each new entry.
constexpr size_t KEY_COUNT_IN_FILE = sizeof KEYS / sizeof KEYS[0];

// The pointer leads into KEYS itself, which RewriteSettings relies on to work out the entry's
// index.
const Key* FindKey(const std::string& name) {
    for (const Key& key : KEYS)
        if (name == key.name) return &key;
    return nullptr;
}

// A text of blanks alone has no first character to keep and gives "", which TakeApart counts as
// blank.
std::string Trim(const std::string& text) {
    const char* blanks = " \t\r";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A final line end adds no empty line, but blank lines inside count, so line numbers in messages
// match the file: "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// One line of the file taken apart.
struct Line {
    enum Kind { Blank, Setting, Broken } kind = Blank;
    std::string key;      // Setting: the key as written
    std::string value;    // Setting: the value as written
    std::string comment;  // from the '#' on ("" when none)
    std::string fault;    // Broken: what is wrong
};

// The first '#' starts the comment wherever it stands, so a value cannot hold one. The first '='
// parts key and value, so "a = b = c" has the value "b = c". The line " scale = 3 # big" gives the
// key "scale", the value "3" and the comment "# big".
Line TakeApart(const std::string& text) {
    Line line;
    size_t hash = text.find('#');
    if (hash != std::string::npos) line.comment = text.substr(hash);
    std::string content = Trim(text.substr(0, hash));
    if (content.empty()) return line;
    size_t equals = content.find('=');
    // Broken until both checks below are passed; the early returns rely on it.
    line.kind = Line::Broken;
    if (equals == std::string::npos) {
        // Put together by appending: GCC 12 in the package's build (-O3, fortified) takes a short
        // literal assigned or prepended to a string for an overlapping copy (-Wrestrict, a false
        // alarm), and the build stops on warnings.
        line.fault.append(1, '\'').append(Escaped(content)).append("' is not key = value");
        return line;
    }
    line.key = Trim(content.substr(0, equals));
    line.value = Trim(content.substr(equals + 1));
    if (line.key.empty()) {
        line.fault = "no key before '='";
        return line;
    }
    line.kind = Line::Setting;
    return line;
}

}  // namespace

// A relative or empty value is passed over: "/cfg" for the first gives
// "/cfg/hazelnook/settings.ini", while "cfg" falls through to home. An empty result makes
// LoadSettings read nothing and SaveSettings refuse.
std::string SettingsPath(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/hazelnook/settings.ini";
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/hazelnook/settings.ini";
    return "";
}

// Good lines take effect even when others are bad, and settings without a line keep the value the
// caller put in. When a key appears twice, the last good value wins.
std::vector<std::string> ParseSettings(const std::string& text, Settings& settings) {
    std::vector<std::string> problems;
    std::vector<std::string> lines = SplitLines(WithoutByteOrderMark(text));
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string where = "line " + std::to_string(i + 1) + ": ";
        Line line = TakeApart(lines[i]);
        if (line.kind == Line::Broken) {
            problems.push_back(where + line.fault);
            continue;
        }
        if (line.kind != Line::Setting) continue;
        const Key* key = FindKey(line.key);
        if (key == nullptr) continue;  // a key of another version: kept, not read
        if (!key->read(line.value, settings))
            problems.push_back(where + "bad value '" + Escaped(line.value) + "' for " + key->name + " (" + key->accepts +
                               ")");
    }
    return problems;
}

// For settings with scale 4, the old lines "scale = 2 # big" and "scale = 4" become the single
// line "scale = 4  # big": the first keeps its place and comment and takes the current value, the
// second is dropped.
std::string RewriteSettings(const std::string& oldText, const Settings& settings) {
    std::vector<std::string> out;
    bool written[KEY_COUNT_IN_FILE] = {};
    for (const std::string& text : SplitLines(WithoutByteOrderMark(oldText))) {
        Line line = TakeApart(text);
        if (line.kind == Line::Broken) {
            // As a comment the line keeps its text, and the next load finds nothing wrong with it.
            out.push_back("# " + text);
            continue;
        }
        const Key* key = line.kind == Line::Setting ? FindKey(line.key) : nullptr;
        if (key == nullptr) {
            // Blank lines, comments and keys not in KEYS go through unchanged.
            out.push_back(text);
            continue;
        }
        size_t index = static_cast<size_t>(key - KEYS);
        if (written[index]) continue;
        written[index] = true;
        out.push_back(std::string(key->name) + " = " + key->write(settings) +
                      (line.comment.empty() ? "" : "  " + line.comment));
    }
    // Checked before the missing keys are added, since out is never empty after that; the header
    // thus goes into a new or empty file alone.
    if (out.empty()) out.push_back(NEW_FILE_HEADER);
    for (size_t i = 0; i < KEY_COUNT_IN_FILE; ++i)
        if (!written[i]) out.push_back(std::string(KEYS[i].name) + " = " + KEYS[i].write(settings));
    std::string text;
    for (const std::string& line : out) text += line + "\n";
    return text;
}

// Stops reading once text has passed maxBytes, so it overshoots by one line at most. The size
// counts the newline added to each line, the last one included. If the file cannot be opened text
// stays as it was; after a later failure it holds what was read.
bool ReadSmallTextFile(const char* path, size_t maxBytes, std::string& text) {
    std::string reason;
    int handle = HostOpenLines(path, reason);
    if (handle == 0) return false;
    text.clear();
    std::string line;
    int got = 0;
    while ((got = HostReadLine(handle, line, reason)) == 1 && text.size() <= maxBytes) text += line + "\n";
    HostCloseFile(handle, reason);
    // got is still 1 when the size ended the loop, so 0 means that the end was reached.
    return got == 0 && text.size() <= maxBytes;
}

// With no path or no file, settings stays as it is and no problem is reported. A file over the cap
// is refused whole, not read in part.
SettingsLoad LoadSettings(const std::string& path, Settings& settings) {
    SettingsLoad load;
    if (path.empty()) return load;
    std::string text(SETTINGS_FILE_CAP + 1, '\0');  // one byte more tells a file over the cap
    int got = HostReadFile(path.c_str(), text.data(), static_cast<int>(text.size()));
    if (got < 0) {
        // Tells a file that is not there, which is no problem, from one that is there but fails to
        // read.
        if (!HostFileExists(path.c_str())) return load;
        load.read = SettingsRead::Unreadable;
        load.problems.push_back("cannot be read (" + WhyUnreadable(path) + ")");
        return load;
    }
    if (static_cast<size_t>(got) > SETTINGS_FILE_CAP) {
        load.read = SettingsRead::Unreadable;
        load.problems.push_back("larger than " + CapText());
        return load;
    }
    text.resize(static_cast<size_t>(got));
    load.read = SettingsRead::Read;
    load.problems = ParseSettings(text, settings);
    return load;
}

std::vector<std::string> SettingsWarnings(const std::string& path, const SettingsLoad& load) {
    // One ending fits all problems of a load, since an unreadable file reports just its own
    // problem and ParseSettings reports single lines.
    const char* outcome =
        load.read == SettingsRead::Unreadable ? "; the settings file is not used" : "; that line is not used";
    std::vector<std::string> warnings;
    for (const std::string& problem : load.problems) warnings.push_back(path + ": " + problem + outcome);
    return warnings;
}

// Makes each folder along the path in turn, for "/home/ann/.config" first "/home", then
// "/home/ann", and goes on whether or not that worked. The result of the update decides what is
// returned.
bool SaveSettings(const std::string& path, const Settings& settings, std::string& reason) {
    if (path.empty()) {
        reason = "there is no home folder to keep it in";
        return false;
    }
    // The config folder and ours below it may not be there yet.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        HostCreateDirectory(path.substr(0, slash).c_str());
    // Read as LoadSettings reads it: a file over the cap is not ours to cut.
    auto rewrite = [&settings](const std::string* current, std::string& next) {
        // current is null when there is no old text, and RewriteSettings then starts from an empty
        // one.
        if (current != nullptr && current->size() > SETTINGS_FILE_CAP) return UpdateChoice::Keep;
        next = RewriteSettings(current != nullptr ? *current : "", settings);
        return UpdateChoice::Write;
    };
    UpdateResult result = HostUpdateFile(path.c_str(), static_cast<int>(SETTINGS_FILE_CAP + 1), rewrite, reason);
    // Kept comes from the size check in rewrite, so the reason is given here.
    if (result == UpdateResult::Kept) reason = "it is larger than " + CapText() + " and is left as it is";
    return result == UpdateResult::Written;
}
