// One line of JSON describing the game state after a pass of the main loop:
// what the simulator prints and what a replay's final state is compared by.
#pragma once

#include <string>

// What the sound side knows of the current track: whether it was started
// and not stopped since, and the last volume set on it.
struct MusicStatus {
    bool playing = false;
    int volume = 0;
};

std::string DumpStateLine(int pass, const MusicStatus& music);

// Shortest text that reads back as the same double.
std::string FormatDouble(double value);
