// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/setup/model/setup_model.h"

#include "kit/kit.h"

// Keeps a working copy of the play keys and settings beside a copy of what was last read or
// written, and compares the two to tell whether anything is unsaved. Load has to come first: it
// fills both copies and the first line that Save writes back. This table drives comparing,
// rebinding and writing alike, so its order is also the order of the lines in the file.
const PlayAction PLAY_ACTIONS[PLAY_ACTION_COUNT] = {
    {"Swap", "KEY_SWAP", &KeyBindings::swap},
    {"Pause", "KEY_PAUSE", &KeyBindings::pause},
    {"Move left", "KEY_MOVE_LEFT", &KeyBindings::left},
    {"Move right", "KEY_MOVE_RIGHT", &KeyBindings::right},
    {"Slow down (up)", "KEY_MOVE_UP", &KeyBindings::up},
    {"Drop (down)", "KEY_MOVE_DOWN", &KeyBindings::down},
};

namespace {
constexpr const char* KEY_CONFIG_FILE = "key_config.ini";

// The game's fixed keys, which a play key may not take.
struct FixedKey {
    int code;
    const char* why;
};
const FixedKey FIXED_KEYS[] = {
    {KEY_ESCAPE, "Escape quits the game"},
    {KEY_S, "S saves the screen while held"},
};

bool SameBindings(const KeyBindings& a, const KeyBindings& b) {
    for (const PlayAction& action : PLAY_ACTIONS)
        if (a.*action.binding != b.*action.binding) return false;
    return true;
}

// The first line of a text, without its line end, cut to what the game reads.
std::string FirstLineOf(const std::string& text) {
    // Without a line end, find gives npos and substr takes the whole text.
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > KEY_CONFIG_LINE_LIMIT) line.resize(KEY_CONFIG_LINE_LIMIT);
    return line;
}
}  // namespace

void SetupModel::Load(const std::string& path) {
    bindings = KeyBindings{};
    ReadKeyBindings(bindings);
    savedBindings = bindings;
    std::string text;
    firstLine = ReadSmallTextFile(KEY_CONFIG_FILE, SETTINGS_FILE_CAP, text) ? FirstLineOf(text) : KEY_CONFIG_HEADER;

    settingsPath = path;
    settings = Settings{};
    settingsFound = LoadSettings(path, settings);
    savedSettings = settings;
}

RebindOutcome SetupModel::Rebind(int action, int code) {
    RebindOutcome outcome;
    for (const FixedKey& fixed : FIXED_KEYS)
        if (code == fixed.code) {
            outcome.kind = RebindOutcome::Refused;
            outcome.why = fixed.why;
            return outcome;
        }
    // 0 stands for an action with no key, so it cannot be chosen as one.
    if (code <= 0 || code >= KEY_COUNT) {
        outcome.kind = RebindOutcome::Refused;
        outcome.why = "the game cannot read that key";
        return outcome;
    }
    // References into bindings, so the old code must be handed over before mine is overwritten.
    // With Swap on 44 and Pause on 25, giving Swap 25 first puts 44 on Pause, then 25 on Swap. An
    // action that had no key passes on its 0, which leaves the other one unbound.
    int& mine = bindings.*PLAY_ACTIONS[action].binding;
    if (mine == code) {
        outcome.kind = RebindOutcome::Unchanged;
        return outcome;
    }
    for (int other = 0; other < PLAY_ACTION_COUNT; ++other) {
        int& theirs = bindings.*PLAY_ACTIONS[other].binding;
        if (other == action || theirs != code) continue;
        theirs = mine;
        outcome.kind = RebindOutcome::Swapped;
        outcome.otherAction = other;
        break;
    }
    mine = code;
    return outcome;
}

bool SetupModel::Changed() const { return !SameBindings(bindings, savedBindings) || settings != savedSettings; }

std::string SetupModel::KeyConfigText() const {
    std::string text = firstLine + "\n";
    for (const PlayAction& action : PLAY_ACTIONS)
        text += std::string(action.fileName) + "=" + std::to_string(bindings.*action.binding) + "\n";
    return text;
}

bool SetupModel::Save(std::string& error) {
    // Written whatever it holds now, with the system's reason when it cannot be.
    const std::string text = KeyConfigText();
    auto replace = [&text](const std::string*, std::string& next) {
        next = text;
        return UpdateChoice::Write;
    };
    std::string why;
    if (HostUpdateFile(KEY_CONFIG_FILE, static_cast<int>(SETTINGS_FILE_CAP), replace, why) != UpdateResult::Written) {
        error = std::string("could not write ") + KEY_CONFIG_FILE + " (" + why + ")";
        return false;
    }
    // Noted before the settings are tried: if those fail, Changed compares the keys with what is
    // now in their file.
    savedBindings = bindings;
    std::string reason;
    if (!SaveSettings(SettingsSavePath(), settings, reason)) {
        error = "could not write " + (settingsPath.empty() ? std::string("the settings") : SettingsSavePath()) + " (" +
                reason + ")";
        return false;
    }
    savedSettings = settings;
    // After a save to the ".new" file the finding stays Unreadable, so later saves keep going
    // there and leave the original alone.
    if (!SavesElsewhere()) settingsFound = SettingsLoad{SettingsRead::Read, {}};  // its bad lines are mended
    return true;
}

std::string SetupModel::SettingsSavePath() const { return SavesElsewhere() ? settingsPath + ".new" : settingsPath; }
