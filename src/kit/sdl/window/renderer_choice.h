// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which SDL renderer the game draws with.
//
// HAZELNOOK_RENDER_DRIVER (or SDL_RENDER_DRIVER) names one ("software",
// "opengl", ...). Without it a GPU's renderer is taken, unless it is a
// software OpenGL (llvmpipe, softpipe), which costs far more than SDL's own
// software renderer; with no GPU device node at all OpenGL is not tried.
#pragma once
#include <SDL.h>

// The renderer for window, able to draw into textures; null if none works.
SDL_Renderer* CreateGameRenderer(SDL_Window* window);

// Whether renderer draws on a GPU: SDL calls it accelerated and it is not an
// OpenGL that rasterises on the CPU.
bool IsGpuRenderer(SDL_Renderer* renderer);
