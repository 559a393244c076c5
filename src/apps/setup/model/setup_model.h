// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the setup program edits, without a window: the six play keys as the
// game reads them from key_config.ini in the working folder, the player's
// settings file, rebinding a key (swapping with the action that had it), and
// saving both files through the kit's safe write. The screen (screen/) shows
// it and hands it the player's choices; the tests drive it directly.
#pragma once

#include <string>

#include "game/input.h"
#include "program/settings.h"

// The play actions in the order the setup shows them and writes them.
struct PlayAction {
    const char* label;     // as shown: "Swap"
    const char* fileName;  // as written in key_config.ini: "KEY_SWAP"
    int KeyBindings::*binding;
};
constexpr int PLAY_ACTION_COUNT = 6;
extern const PlayAction PLAY_ACTIONS[PLAY_ACTION_COUNT];

// The first line of a key_config.ini the setup writes anew.
constexpr const char* KEY_CONFIG_HEADER = "Hazelnook key configuration (DirectInput key codes)";
// The game reads lines of at most this many characters; a longer first line
// would push a binding out of the seven lines it reads.
constexpr size_t KEY_CONFIG_LINE_LIMIT = 127;

struct RebindOutcome {
    enum Kind { Bound, Unchanged, Swapped, Refused } kind = Bound;
    int otherAction = -1;  // Swapped: the action that had the key and got the old one
    std::string why;       // Refused: in a word, why
};

class SetupModel {
public:
    // Reads key_config.ini of the working folder (the game's own reading;
    // missing: no keys bound, as in the game) and the settings at
    // settingsPath as the game reads them (every good line; SettingsFound
    // tells of the bad ones, or why the file could not be read).
    void Load(const std::string& settingsPath);

    int Code(int action) const { return bindings.*PLAY_ACTIONS[action].binding; }
    const KeyBindings& Bindings() const { return bindings; }
    // action gets code; Escape and S, the game's fixed keys, and codes
    // outside the keyboard are refused.
    RebindOutcome Rebind(int action, int code);

    Settings& Choices() { return settings; }
    const Settings& Choices() const { return settings; }
    const std::string& SettingsPath() const { return settingsPath; }
    // What reading the settings file found (since the last save that mended it).
    const SettingsLoad& SettingsFound() const { return settingsFound; }
    // Where Save writes the settings: their own file, or, when that exists
    // but could not be read (it is never replaced then), "<file>.new" beside it.
    std::string SettingsSavePath() const;
    bool SavesElsewhere() const { return settingsFound.read == SettingsRead::Unreadable; }

    // Whether anything differs from what was read or last saved.
    bool Changed() const;
    // key_config.ini as it would be saved: the first line that was read (cut
    // to what the game reads), then the six bindings.
    std::string KeyConfigText() const;
    // Writes key_config.ini and the settings (to SettingsSavePath); false
    // with error naming the file that could not be written and why.
    bool Save(std::string& error);

private:
    KeyBindings bindings;
    KeyBindings savedBindings;
    Settings settings;
    Settings savedSettings;
    std::string firstLine = KEY_CONFIG_HEADER;
    std::string settingsPath;
    SettingsLoad settingsFound;
};
