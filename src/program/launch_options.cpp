#include "program/launch_options.h"

LaunchOptions ChooseLaunchOptions(const CommandLine& line, const Settings& settings) {
    LaunchOptions options;
    options.choice = line.choice.value_or(settings.start);
    options.scale = line.scale.value_or(settings.scale);
    options.musicPercent = line.mute ? 0 : line.musicPercent.value_or(settings.musicVolume);
    options.effectsPercent = line.mute ? 0 : line.effectsPercent.value_or(settings.sfxVolume);
    options.focusPause = !line.noFocusPause && settings.focusPause;
    return options;
}
