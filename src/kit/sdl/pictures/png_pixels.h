// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A PNG's pixels as ARGB8888, as read from the file (no key colour, no
// inversion: the picture decoder does those).
//
// The game's own pictures are 8-bit RGBA: those (and 8-bit RGB) are read by
// libpng straight into the ARGB surface, in one block of memory and with no
// pass to reorder the channels (no second block the size of the picture, no
// second pass over it: what the large season trees feel most). Every other
// kind goes through SDL_image and a conversion.
#pragma once
#include <SDL.h>

#include <vector>

// Null if the bytes do not decode (SDL_GetError on the same thread then
// says why). The caller has checked them with IsWholePng. Safe on any thread.
SDL_Surface* ReadPngAsArgb(const std::vector<unsigned char>& bytes);

// The same through SDL_image and SDL's conversion whatever the kind (what
// ReadPngAsArgb does for the kinds it does not read itself).
SDL_Surface* ReadPngAsArgbThroughSdl(const std::vector<unsigned char>& bytes);
