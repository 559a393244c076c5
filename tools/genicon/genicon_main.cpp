// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// hazelnook-genicon: draws the desktop icon, the board's front-facing squirrel
// with a hazelnut on a round autumn badge, with the picture generator's
// painter and figures.
//
//   hazelnook-genicon OUTPUT.png [SIZE]     SIZE in pixels, 16 to 1024 (default 256)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art.h"
#include "canvas.h"

using namespace gen;

namespace {
Canvas DrawIcon(int size) {
    Canvas c(size, size);
    c.Fill(Rgb(0, 0, 0, 0));
    // Everything below is laid out on a 100 x 100 grid.
    View grid{0, 0, size / 100.0f};
    Disc(c, grid, 50, 50, 48, Solid(pal::woodDark));
    Disc(c, grid, 50, 50, 45, Radial(40, 32, 60, Rgb(255, 214, 140), Rgb(214, 120, 52)));
    Ellipse(c, grid, 50, 86, 34, 7, Solid(Rgb(150, 84, 40, 0.55f)));
    SquirrelPose pose;
    pose.tail = 0.15f;
    SquirrelFront(c, grid.Sub(47, 52, 2.0f), pose);
    Nut(c, grid.Sub(76, 76, 1.0f), 12);
    return c;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [SIZE]\n", argv[0]);
        return 2;
    }
    int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "hazelnook-genicon: SIZE must be 16 to 1024\n");
        return 2;
    }
    if (!WritePng(DrawIcon(size), argv[1])) {
        std::fprintf(stderr, "hazelnook-genicon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
