// What the game starts with: each choice from the command line when given
// there, else from the player's settings file, else the game's own default
// (the settings' defaults are the game's).
#pragma once

#include "program/command_line.h"
#include "program/main_loop.h"
#include "program/settings.h"

struct LaunchOptions {
    WindowChoice choice = WindowChoice::Ask;
    int scale = 1;
    int musicPercent = 100;
    int effectsPercent = 100;
    bool focusPause = true;
};

// --mute silences both volumes whatever else says; --no-focus-pause turns
// the pause on focus loss off whatever the file says.
LaunchOptions ChooseLaunchOptions(const CommandLine& line, const Settings& settings);
