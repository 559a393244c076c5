#include "program/launch_options.h"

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
