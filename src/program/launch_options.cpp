// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/launch_options.h"

// Settles the game's starting choices: a value given on the command line wins, otherwise the
// settings supply it, and mute sets both volumes to 0 over either. FitScaleToDesktop then works on
// the merged result, lowering the scale in place when it is too large.
PlayerChoices ChoosePlayerChoices(const CommandLine& line, const PlayerChoices& settings) {
    const GivenChoices& given = line.choices;
    PlayerChoices chosen;
    chosen.start = given.start.value_or(settings.start);
    chosen.scale = given.scale.value_or(settings.scale);
    chosen.musicVolume = line.mute ? 0 : given.musicVolume.value_or(settings.musicVolume);
    chosen.effectsVolume = line.mute ? 0 : given.effectsVolume.value_or(settings.effectsVolume);
    chosen.focusPause = given.focusPause.value_or(settings.focusPause);
    return chosen;
}

std::string FitScaleToDesktop(PlayerChoices& choices, int desktopWidth, int desktopHeight) {
    const int fits = LargestScaleThatFits(desktopWidth, desktopHeight);
    if (choices.scale <= fits) return "";
    // Built before choices.scale is changed, because the note quotes both the scale asked for and
    // the one used.
    std::string note = "a window at scale " + std::to_string(choices.scale) + " (" +
                       std::to_string(SCREEN_WIDTH * choices.scale) + " x " +
                       std::to_string(SCREEN_HEIGHT * choices.scale) + ") is larger than the desktop (" +
                       std::to_string(desktopWidth) + " x " + std::to_string(desktopHeight) + "); it opens at scale " +
                       std::to_string(fits);
    choices.scale = fits;
    return note;
}
