#include "frame/input.h"

#include <climits>
#include <cstring>

#include "kit/kit.h"

namespace {
// Where the snapshot comes from: the kit's keyboard and joypad 1, unless a
// replay has put its own source in place.
InputSource inputSource = nullptr;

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

// The binding a line names: the last of the names, in this order, that the
// line holds anywhere; nullptr when it holds none.
int* NamedBinding(const char* line, KeyBindings& bindings) {
    struct Name { const char* text; int KeyBindings::*binding; };
    static const Name NAMES[] = {
        {"KEY_SWAP", &KeyBindings::swap},       {"KEY_MOVE_LEFT", &KeyBindings::left},
        {"KEY_MOVE_RIGHT", &KeyBindings::right}, {"KEY_MOVE_UP", &KeyBindings::up},
        {"KEY_MOVE_DOWN", &KeyBindings::down},   {"KEY_PAUSE", &KeyBindings::pause},
    };
    int* found = nullptr;
    for (const Name& name : NAMES)
        if (std::strstr(line, name.text) != nullptr) found = &(bindings.*name.binding);
    return found;
}
}  // namespace

void SetInputSource(InputSource source) { inputSource = source; }

void AddPadButtonKeys(int buttons, const KeyBindings& bindings, unsigned char* keys) {
    auto press = [keys](int code) {
        if (code != 0 && ValidCode(code)) keys[code] = 1;
    };
    if (buttons & PAD_BUTTON_LEFT) press(bindings.left);
    if (buttons & PAD_BUTTON_RIGHT) press(bindings.right);
    if (buttons & PAD_BUTTON_UP) press(bindings.up);
    if (buttons & PAD_BUTTON_DOWN) press(bindings.down);
    if (buttons & PAD_BUTTON_SOUTH) {
        press(bindings.swap);
        press(KEY_Z);
    }
    if (buttons & PAD_BUTTON_START) press(bindings.pause);
}

void ReadKeyboardAndPad(unsigned char* keys, int* pad) {
    GetKeyStates(keys);
    *pad = GetPadState(1);
    AddPadButtonKeys(GetPadButtons(1), game.keyBindings, keys);
}

void TakeInputSnapshot() {
    std::memcpy(game.keyPrev, game.keyNow, sizeof game.keyPrev);
    if (inputSource != nullptr) {
        inputSource(game.keyNow, &game.padNow);
        return;
    }
    ReadKeyboardAndPad(game.keyNow, &game.padNow);
}

void ReadKeyBindings(KeyBindings& bindings) {
    int file = OpenFileForRead("key_config.ini", 0);
    if (file == 0) return;
    // A free header line, then six binding lines; nothing after the seventh is read.
    for (int lineNumber = 0; lineNumber < 7; ++lineNumber) {
        char line[128] = {};
        if (ReadLine(line, sizeof line, file) != 0) line[0] = '\0';
        line[sizeof line - 1] = '\0';
        if (lineNumber == 0) continue;
        RemoveSpaces(line);
        int* binding = NamedBinding(line, bindings);
        if (binding == nullptr) continue;
        const char* equals = std::strchr(line, '=');
        *binding = ParseCode(equals != nullptr ? equals + 1 : line);
    }
    CloseFile(file);
}

bool IsKeyDown(int code) { return ValidCode(code) && game.keyNow[code] == 1; }

bool IsKeyPressed(int code) { return ValidCode(code) && game.keyNow[code] == 1 && game.keyPrev[code] != 1; }

bool IsPadDown(int bit) { return (game.padNow & bit) != 0; }
