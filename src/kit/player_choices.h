// The player's choices the game starts with, one name each: how the window
// starts, its scale, the two volumes and the pause on focus loss. The
// settings file holds them (program/settings.h), the command line may give
// any of them for one run (program/launch_options.h lays it over the file),
// and the SDL kit and the session take the result. Nothing of the game's
// rules depends on them.
#pragma once

// How the start-up question is answered: asked (the game's question box), or
// answered beforehand.
enum class WindowChoice { Ask, Window, FullScreen };

struct PlayerChoices {
    WindowChoice start = WindowChoice::Ask;
    int scale = 1;            // whole-number scale of the window in window mode (1 to 8)
    // The player's volumes (0 to 100 %) on top of every volume the game sets:
    // music is whatever the game plays looped, effects everything else.
    int musicVolume = 100;
    int effectsVolume = 100;
    bool focusPause = true;  // a running play pauses when the window loses the focus

    bool operator==(const PlayerChoices&) const = default;
};
