// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Adds pixels onto the screen's own pixels as SDL's software renderer adds an
// opaque picture (additive blending): each colour the sum of the two, white
// at most, the screen's alpha left as it was. SDL's blender takes a pixel
// apart and puts it together again, some forty instructions a pixel; here
// four pixels go in one saturated add. The sparks of a large clear add some
// hundred turned copies in a frame.
#pragma once
#include <SDL.h>

#include <cstdint>

// Adds the width x height pixels at `from` (rows `pitch` pixels apart, their
// alpha ignored) onto the ARGB8888 `onto` with their corner at (x, y), cut
// to onto's clip rectangle.
void AddPixels(SDL_Surface* onto, int x, int y, const uint32_t* from, int width, int height, int pitch);
