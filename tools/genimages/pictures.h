// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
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

// Every picture of the game's catalogue, in its load order, with its size and
// painter; empty with missing set to the first path nothing paints.
std::vector<Picture> Catalogue(std::string& missing);

}  // namespace gen
