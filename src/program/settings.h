// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings, kept between runs in settings.ini in the player's
// config folder. The setup program writes them; the game reads them at
// start-up (its command line wins over them). Plain "key = value" lines, '#'
// starts a comment, no sections:
//
//   start = ask | window | fullscreen
//   scale = 1 ... 8
//   music_volume = 0 ... 100
//   sfx_volume = 0 ... 100
//   focus_pause = on | off
//
// Unknown keys are allowed (and kept when the file is rewritten). A line
// that is not "key = value", or a known key with a bad value, is set aside
// on its own with a warning naming its line; every other line is used. A
// leading byte-order mark is skipped. The keys hold the player's choices
// (kit/player_choices.h); sfx_volume is effectsVolume.
//
// The game and the setup program read the file the same way, whole and
// through the kit (LoadSettings); a file over SETTINGS_FILE_CAP, or one that
// exists but cannot be read, is not used, and the setup never replaces it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/player_choices.h"

// The player's choices as the settings file holds them.
using Settings = PlayerChoices;

// $XDG_CONFIG_HOME/hazelnook/settings.ini, or $HOME/.config/hazelnook/settings.ini
// when XDG_CONFIG_HOME is unset, empty or relative; "" when neither gives an
// absolute folder. The arguments are the two variables (nullptr: unset).
std::string SettingsPath(const char* xdgConfigHome, const char* home);

// Reads the text of a settings file over settings, line by line: each good
// line is taken, each bad one is left out and gives one problem ("line 3:
// bad value '9' for scale (1 to 8)", control bytes written as \xNN).
std::vector<std::string> ParseSettings(const std::string& text, Settings& settings);

// The text of the settings file after writing settings into oldText: each
// known key keeps its line (and its comment) with the new value, a repeated
// one is dropped, a missing one is added at the end; comments, blank lines
// and unknown keys stay as they are; a line that is not "key = value" is kept
// commented out; a byte-order mark is dropped.
std::string RewriteSettings(const std::string& oldText, const Settings& settings);

// The most a settings file may hold; a larger one is not read.
constexpr size_t SETTINGS_FILE_CAP = size_t(64) << 10;

enum class SettingsRead {
    Missing,     // no file (or no path): the defaults
    Read,        // read; problems lists its bad lines, if any
    Unreadable,  // there is a file, but it cannot be read or is over the cap: not used
};
struct SettingsLoad {
    SettingsRead read = SettingsRead::Missing;
    // Read: one per bad line; Unreadable: why ("cannot be read (Permission
    // denied)", "larger than 64 KiB").
    std::vector<std::string> problems;
};
// Reads the file at path through the kit over settings (left untouched when
// it is Missing or Unreadable).
SettingsLoad LoadSettings(const std::string& path, Settings& settings);
// What the game says of a load on stderr, one warning a line ("<path>: line
// 3: ...; that line is not used"); none when the file was read cleanly or is
// missing.
std::vector<std::string> SettingsWarnings(const std::string& path, const SettingsLoad& load);

// Rewrites the file at path (its present text, if any, as RewriteSettings
// keeps it) through the kit's locked safe write, making its folders first.
// A file that exists but cannot be read, or is over the cap, is left as it
// is. False with reason (the system's word for it, as "No space left on
// device") when nothing was written.
bool SaveSettings(const std::string& path, const Settings& settings, std::string& reason);

// A small text file through the kit's line reader, its lines each ending in
// "\n"; false when it cannot be opened, a read fails or it holds more than
// maxBytes. (The setup reads key_config.ini's first line so.)
bool ReadSmallTextFile(const char* path, size_t maxBytes, std::string& text);
