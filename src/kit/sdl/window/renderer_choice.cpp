// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/window/renderer_choice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

int DriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

// An OpenGL renderer that is really a CPU rasteriser (Mesa llvmpipe, softpipe).
bool IsSoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetStringFunction = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetStringFunction>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned GL_RENDERER_NAME = 0x1F01;
    const char* name = reinterpret_cast<const char*>(getString(GL_RENDERER_NAME));
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, software)) return true;
    return false;
}

// Without a GPU device node an OpenGL driver can only rasterise on the CPU:
// then the (costly) probe of the OpenGL renderer is skipped.
bool HasGpuDevice() {
    std::error_code error;
    for (const char* node : {"/dev/nvidia0", "/dev/dxg"})
        if (std::filesystem::exists(node, error)) return true;
    return std::filesystem::is_directory("/dev/dri", error) &&
           std::filesystem::directory_iterator("/dev/dri", error) != std::filesystem::directory_iterator();
}

}  // namespace

SDL_Renderer* CreateGameRenderer(SDL_Window* window) {
    // Draws are queued and handed to the driver together, as SDL does when it
    // picks the renderer itself (naming one turns that off); far cheaper on a
    // software OpenGL. SDL_RENDER_BATCHING in the environment still decides.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const char* forced = std::getenv("HAZELNOOK_RENDER_DRIVER");
    if (!forced || !*forced) forced = std::getenv("SDL_RENDER_DRIVER");
    if (forced && *forced) {
        int index = DriverIndex(forced);
        if (index < 0) {
            std::fprintf(stderr, "hazelnook: no render driver named '%s'\n", forced);
        } else {
            if (std::strcmp(forced, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            SDL_Renderer* renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_TARGETTEXTURE);
            if (renderer) return renderer;
            std::fprintf(stderr, "hazelnook: render driver '%s' failed: %s\n", forced, SDL_GetError());
        }
    } else if (HasGpuDevice()) {
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer && IsSoftwareOpenGl(renderer)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (renderer) return renderer;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, DriverIndex("software"), SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

bool IsGpuRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_ACCELERATED) != 0 && !IsSoftwareOpenGl(renderer);
}
