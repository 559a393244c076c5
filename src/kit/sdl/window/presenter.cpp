// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/window/presenter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kit/files/loose_files.h"
#include "kit/kit.h"
#include "kit/sdl/window/present_sync.h"
#include "kit/sdl/window/renderer_choice.h"

namespace {
// The refresh rate of the display mode window is on, 0 when SDL does not know it.
int DisplayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}
}  // namespace

bool Presenter::Open(SDL_Window* window) {
    Close();
    windowRenderer = CreateGameRenderer(window);
    if (!windowRenderer) {
        std::fprintf(stderr, "hazelnook: cannot create a renderer: %s\n", SDL_GetError());
        return false;
    }
    presentRefresh = ChoosePresentRefresh(IsGpuRenderer(windowRenderer), DisplayRefreshRate(window),
                                          std::getenv("HAZELNOOK_VSYNC"));
    if (presentRefresh != 0 && SDL_RenderSetVSync(windowRenderer, 1) != 0) {
        std::fprintf(stderr, "hazelnook: presents cannot wait for the display: %s\n", SDL_GetError());
        presentRefresh = 0;
    }
    if (!(RendererName() == "software" ? OpenPixels() : OpenTexture())) {
        std::fprintf(stderr, "hazelnook: cannot create the back buffer: %s\n", SDL_GetError());
        Close();
        return false;
    }
    Clear();
    return true;
}

// The screen as pixels of our own with a software renderer of their own,
// and the streaming texture they are shown through.
bool Presenter::OpenPixels() {
    pixels = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = pixels ? SDL_CreateSoftwareRenderer(pixels) : nullptr;
    shown = renderer ? SDL_CreateTexture(windowRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         SCREEN_WIDTH, SCREEN_HEIGHT)
                     : nullptr;
    if (!shown) return false;
    SDL_SetTextureBlendMode(shown, SDL_BLENDMODE_NONE);
    return true;
}

// The screen as a texture the window's renderer draws into.
bool Presenter::OpenTexture() {
    renderer = windowRenderer;
    screen = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, SCREEN_WIDTH,
                               SCREEN_HEIGHT);
    if (!screen) return false;
    SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, screen);
    return true;
}

void Presenter::Close() {
    if (upscaled) SDL_DestroyTexture(upscaled);
    if (screen) SDL_DestroyTexture(screen);
    if (shown) SDL_DestroyTexture(shown);
    if (renderer && renderer != windowRenderer) SDL_DestroyRenderer(renderer);
    if (pixels) SDL_FreeSurface(pixels);
    if (windowRenderer) SDL_DestroyRenderer(windowRenderer);
    upscaled = nullptr;
    upscaledMultiple = 0;
    presentRefresh = 0;
    screen = nullptr;
    shown = nullptr;
    pixels = nullptr;
    renderer = nullptr;
    windowRenderer = nullptr;
}

std::string Presenter::RendererName() const {
    SDL_RendererInfo info;
    if (!windowRenderer || SDL_GetRendererInfo(windowRenderer, &info) != 0) return "";
    return info.name;
}

int Presenter::Clear() {
    if (!renderer) return -1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return 0;
}

int Presenter::Present(bool waitForDisplay) {
    if (!renderer) return -1;
    SDL_Texture* drawn = screen;
    if (pixels) {
        SDL_RenderFlush(renderer);
        SDL_UpdateTexture(shown, nullptr, pixels->pixels, pixels->pitch);
        drawn = shown;
    }
    int outputWidth = SCREEN_WIDTH, outputHeight = SCREEN_HEIGHT;
    SDL_GetRendererOutputSize(windowRenderer, &outputWidth, &outputHeight);
    // The largest picture that fits with its aspect kept, centred (letterboxed).
    double scale = std::min(static_cast<double>(outputWidth) / SCREEN_WIDTH,
                            static_cast<double>(outputHeight) / SCREEN_HEIGHT);
    SDL_Rect destination{0, 0, static_cast<int>(SCREEN_WIDTH * scale), static_cast<int>(SCREEN_HEIGHT * scale)};
    destination.x = (outputWidth - destination.w) / 2;
    destination.y = (outputHeight - destination.h) / 2;
    // Whole-number scales stay crisp with nearest sampling. Otherwise the picture
    // is first blown up with nearest sampling to the largest whole multiple that
    // fits, and only the remaining fraction is sampled linearly: sharp pixels
    // without uneven rows.
    bool exact = scale >= 1.0 && scale == std::floor(scale);
    int multiple = static_cast<int>(std::floor(scale));
    SDL_Texture* source = drawn;
    if (!exact && multiple >= 2) {
        if (!upscaled || upscaledMultiple != multiple) {
            if (upscaled) SDL_DestroyTexture(upscaled);
            upscaled = SDL_CreateTexture(windowRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         SCREEN_WIDTH * multiple, SCREEN_HEIGHT * multiple);
            upscaledMultiple = multiple;
            if (upscaled) SDL_SetTextureBlendMode(upscaled, SDL_BLENDMODE_NONE);
        }
        if (upscaled) {
            SDL_SetRenderTarget(windowRenderer, upscaled);
            SDL_SetTextureScaleMode(drawn, SDL_ScaleModeNearest);
            SDL_RenderCopy(windowRenderer, drawn, nullptr, nullptr);
            source = upscaled;
        }
    }
    if (screen || source == upscaled) SDL_SetRenderTarget(windowRenderer, nullptr);
    SDL_SetTextureScaleMode(source, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(windowRenderer, 0, 0, 0, 255);
    if (destination.w != outputWidth || destination.h != outputHeight) SDL_RenderClear(windowRenderer);
    SDL_RenderCopy(windowRenderer, source, nullptr, &destination);
    bool once = presentRefresh != 0 && !waitForDisplay;  // this present alone does not wait
    if (once) SDL_RenderSetVSync(windowRenderer, 0);
    SDL_RenderPresent(windowRenderer);
    if (once) SDL_RenderSetVSync(windowRenderer, 1);
    if (screen) SDL_SetRenderTarget(windowRenderer, screen);
    return 0;
}

std::vector<uint32_t> Presenter::ReadBack() {
    std::vector<uint32_t> pixels;
    if (!renderer) return pixels;
    pixels.resize(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), SCREEN_WIDTH * 4) != 0)
        pixels.clear();
    for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
    return pixels;
}

namespace {
// Room for a BMP file's headers before the rows (54 bytes for a plain 24-bit
// picture; the largest header SDL writes is 138).
constexpr size_t BMP_HEADER_ROOM = 256;
}  // namespace

int Presenter::SaveBmp(int x1, int y1, int x2, int y2, const std::string& path) {
    if (!renderer) return -1;
    SDL_Rect area{std::max(0, std::min(x1, x2)), std::max(0, std::min(y1, y2)), 0, 0};
    area.w = std::min(SCREEN_WIDTH, std::max(x1, x2)) - area.x;
    area.h = std::min(SCREEN_HEIGHT, std::max(y1, y2)) - area.y;
    if (area.w <= 0 || area.h <= 0) return -1;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return -1;
    int result = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    // No alpha in the file: a plain 24-bit picture.
    SDL_Surface* plain = result == 0 ? SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_BGR24, 0) : nullptr;
    SDL_FreeSurface(shot);
    if (!plain) return -1;
    // Made in memory, then written through the safe write: a full disk leaves
    // the old file whole (or none), never part of a picture.
    std::vector<unsigned char> bytes(BMP_HEADER_ROOM + static_cast<size_t>(plain->pitch) * plain->h);
    SDL_RWops* memory = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    result = memory && SDL_SaveBMP_RW(plain, memory, 0) == 0 ? 0 : -1;
    Sint64 size = memory ? SDL_RWtell(memory) : -1;
    if (memory) SDL_RWclose(memory);
    SDL_FreeSurface(plain);
    std::string reason = result == 0 ? "" : SDL_GetError();
    if (result == 0 && size > 0 && WriteLooseFileSafely(path.c_str(), bytes.data(), static_cast<int>(size), &reason)) {
        lastFailedSave.clear();
        return 0;
    }
    // Said once while the same file keeps failing (S held on a full disk).
    if (lastFailedSave != path)
        std::fprintf(stderr, "hazelnook: could not save the screen to %s: %s\n", path.c_str(), reason.c_str());
    lastFailedSave = path;
    return -1;
}
