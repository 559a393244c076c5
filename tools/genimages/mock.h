// Review aids: mock-ups of the play screen and the title (not game data).
#pragma once

#include <string>

namespace gen {
// Writes mock-play.png, mock-pause.png, mock-title.png and mock-start.png into folder.
void WriteMockups(const std::string& folder, float drift, int season);
}  // namespace gen
