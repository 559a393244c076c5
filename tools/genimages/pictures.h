// The picture catalogue: every file the game loads, its size and how it is drawn.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace gen {

struct Picture {
    std::string path;  // relative to the data folder
    int width = 0, height = 0;
    std::function<void(Canvas&)> draw;
};

// In the game's load order.
std::vector<Picture> Catalogue();

}  // namespace gen
