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
// Unknown keys are allowed (and kept when the file is rewritten); a known key
// with a bad value, or a line that is not "key = value", breaks the file.
// The keys hold the player's choices (kit/player_choices.h); sfx_volume is
// effectsVolume.
#pragma once

#include <cstddef>
#include <string>

#include "kit/player_choices.h"

// The player's choices as the settings file holds them.
using Settings = PlayerChoices;

// $XDG_CONFIG_HOME/hazelnook/settings.ini, or $HOME/.config/hazelnook/settings.ini
// when XDG_CONFIG_HOME is unset, empty or relative; "" when neither gives an
// absolute folder. The arguments are the two variables (nullptr: unset).
std::string SettingsPath(const char* xdgConfigHome, const char* home);

// Reads the text of a settings file over settings. A broken file leaves
// settings untouched and gives false, with problem naming the first fault
// ("line 3: ...").
bool ParseSettings(const std::string& text, Settings& settings, std::string& problem);

// The text of the settings file after writing settings into oldText: each
// known key keeps its line (and its comment) with the new value, a repeated
// one is dropped, a missing one is added at the end; comments, blank lines
// and unknown keys stay as they are; a line that broke the file is kept
// commented out.
std::string RewriteSettings(const std::string& oldText, const Settings& settings);

enum class SettingsRead { Missing, Read, Broken };
// The most a settings or key file may hold; a larger one is not read.
constexpr size_t SETTINGS_FILE_CAP = size_t(64) << 10;
// A small text file through the kit, its lines each ending in "\n"; false
// when it cannot be opened, a read fails or it holds more than maxBytes.
bool ReadSmallTextFile(const char* path, size_t maxBytes, std::string& text);
// Reads the file at path through the kit (a missing or unreadable file is
// Missing, settings untouched).
SettingsRead LoadSettings(const std::string& path, Settings& settings, std::string& problem);
// Rewrites the file at path (its present text, if any, as RewriteSettings
// keeps it) through the kit's safe write, making its folders first. False
// when it could not be written.
bool SaveSettings(const std::string& path, const Settings& settings);
