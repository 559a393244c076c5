// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/input.h"

#include <climits>
#include <cstring>
#include <iterator>
#include <string>

#include "game/state.h"
#include "kit/kit.h"

namespace {
bool ValidCode(int code) { return code >= 0 && code < KEY_COUNT; }

void RemoveSpaces(char* line) {
    char* out = line;
    for (const char* in = line; *in != '\0'; ++in)
        if (*in != ' ') *out++ = *in;
    *out = '\0';
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Leading white space, an optional sign, then decimal digits up to the first
// non-digit; no digits give 0. Values beyond the int range stick at its ends.
int ParseCode(const char* text) {
    while (IsWhiteSpace(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (*text - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The play key a line names: the last of the names, in this order, that the
// line holds anywhere; nullptr when it holds none.
struct Name { const char* text; int KeyBindings::*binding; };
const Name NAMES[] = {
    {"KEY_SWAP", &KeyBindings::swap},       {"KEY_MOVE_LEFT", &KeyBindings::left},
    {"KEY_MOVE_RIGHT", &KeyBindings::right}, {"KEY_MOVE_UP", &KeyBindings::up},
    {"KEY_MOVE_DOWN", &KeyBindings::down},   {"KEY_PAUSE", &KeyBindings::pause},
};
constexpr int NAME_COUNT = static_cast<int>(std::size(NAMES));

const Name* NamedKey(const char* line) {
    const Name* found = nullptr;
    for (const Name& name : NAMES)
        if (std::strstr(line, name.text) != nullptr) found = &name;
    return found;
}

const char KEY_CONFIG_FILE[] = "key_config.ini";
// The header line and six binding lines; nothing after them is read as a binding.
constexpr int KEY_CONFIG_LINES = 7;

// For each play key (in the order of NAMES), the first line that names it
// where no binding is read: the header (line 1) or a line after the
// seventh. 0 where there is none.
struct NamedElsewhere {
    int line[NAME_COUNT] = {};
    void Note(const char* text, int number) {
        if (const Name* name = NamedKey(text); name && line[name - NAMES] == 0) line[name - NAMES] = number;
    }
};

// Whether a binding's code is a key that can fire (1-255; 0 is no key).
bool Fires(int code) { return code > 0 && code < KEY_COUNT; }

// One warning naming the file and every play key that no key can fire:
// without them the game cannot be played. A key
// named where no binding is read is said with its line.
void WarnOfUnboundKeys(const KeyBindings& bindings, bool fileRead, const NamedElsewhere& elsewhere = {}) {
    std::string unbound, misplaced;
    for (const Name& name : NAMES) {
        if (Fires(bindings.*name.binding)) continue;
        unbound += (unbound.empty() ? "" : ", ") + std::string(name.text);
        if (const int line = elsewhere.line[&name - NAMES]; line != 0)
            misplaced += (misplaced.empty() ? "" : "; ") + std::string(name.text) + " is on line " +
                         std::to_string(line) + (line == 1 ? ", the header" : "");
    }
    if (unbound.empty()) return;
    std::string message = std::string("hazelnook: ") + KEY_CONFIG_FILE +
                          (fileRead ? " leaves these play keys unbound: " : " cannot be read; these play keys are unbound: ") +
                          unbound;
    if (!misplaced.empty())
        message += " (only its first seven lines are read, a header and six bindings: " + misplaced + ")";
    message += "\n";
    HostDebugOutput(message.c_str());
}

bool AnyUnbound(const KeyBindings& bindings) {
    for (const Name& name : NAMES)
        if (!Fires(bindings.*name.binding)) return true;
    return false;
}
}  // namespace

void TakeInputSnapshot(const InputFrame& frame) {
    std::memcpy(game.keyPrev, game.keyNow, sizeof game.keyPrev);
    std::memcpy(game.keyNow, frame.keys, sizeof game.keyNow);
    game.padNow = frame.pad;
}

void ReadKeyBindings(KeyBindings& bindings) {
    int file = OpenFileForRead(KEY_CONFIG_FILE, 0);
    if (file == 0) {
        WarnOfUnboundKeys(bindings, false);
        return;
    }
    // A free header line, then six binding lines; nothing after the seventh is read as a binding.
    NamedElsewhere elsewhere;
    char line[128] = {};
    for (int lineNumber = 1; lineNumber <= KEY_CONFIG_LINES; ++lineNumber) {
        if (ReadLine(line, sizeof line, file) != 0) line[0] = '\0';
        line[sizeof line - 1] = '\0';
        RemoveSpaces(line);
        if (lineNumber == 1) {
            elsewhere.Note(line, lineNumber);
            continue;
        }
        const Name* name = NamedKey(line);
        if (name == nullptr) continue;
        const char* equals = std::strchr(line, '=');
        bindings.*name->binding = ParseCode(equals != nullptr ? equals + 1 : line);
    }
    // A key left unbound may stand further down (after a comment or a blank
    // line): the rest is read only to say where.
    if (AnyUnbound(bindings)) {
        for (int lineNumber = KEY_CONFIG_LINES + 1; ReadLine(line, sizeof line, file) == 0; ++lineNumber) {
            line[sizeof line - 1] = '\0';
            RemoveSpaces(line);
            elsewhere.Note(line, lineNumber);
        }
    }
    CloseFile(file);
    WarnOfUnboundKeys(bindings, true, elsewhere);
}

bool IsKeyDown(int code) { return ValidCode(code) && game.keyNow[code] == 1; }

bool IsKeyPressed(int code) { return ValidCode(code) && game.keyNow[code] == 1 && game.keyPrev[code] != 1; }

bool IsPadDown(int bit) { return (game.padNow & bit) != 0; }
