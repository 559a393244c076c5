// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 640 x 480 screen the game draws on, and showing it in the window:
// scaled as large as it fits with its aspect kept, letterboxed, crisp at
// whole-number scales, in step with the display's refresh when
// present_sync.h says so. Also reads the screen back (screenshots, tests).
//
// With a GPU renderer the screen is a texture the window's renderer draws
// into. With SDL's software renderer it is pixels of our own, drawn by a
// software renderer of their own and copied into the window's at each
// present: the game's draws never switch a render target, and the kit may
// work on the pixels itself (ScreenPixels).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

class Presenter {
public:
    ~Presenter() { Close(); }

    // Makes the renderer for window (renderer_choice.h) and the screen, and
    // clears it to black; false (with the reason on stderr) if either fails.
    // Whether presents wait for the display's refresh is decided here, from
    // the renderer and the display mode window is on (present_sync.h).
    bool Open(SDL_Window* window);
    // Lets the screen and the renderer go.
    void Close();

    // The renderer the game draws with, and its render target for the
    // screen (null: the renderer's own pixels).
    SDL_Renderer* Renderer() const { return renderer; }
    SDL_Texture* Screen() const { return screen; }
    // The screen's pixels with the software renderer (null with another):
    // they hold the game's draws after SDL_RenderFlush(Renderer()).
    SDL_Surface* ScreenPixels() const { return pixels; }
    // Name of the SDL render driver in use ("" when not open).
    std::string RendererName() const;

    // The refresh rate in Hz that Present waits for, 0 when it never waits.
    int PresentRefresh() const { return presentRefresh; }

    int Clear();
    // Shows the screen in the window; the screen keeps what was drawn. When
    // presents wait for the display's refresh, waitForDisplay false shows
    // this one at once instead (the frame pacer catching up).
    int Present(bool waitForDisplay = true);
    // The screen as 0x00RRGGBB pixels, row by row (empty when not open).
    std::vector<uint32_t> ReadBack();
    // Writes the part of the screen between the corners (cut to the screen)
    // to path as a 24-bit BMP, through the safe write; a failure is said on
    // stderr (once while the same file keeps failing) and gives -1.
    int SaveBmp(int x1, int y1, int x2, int y2, const std::string& path);

private:
    bool OpenPixels();
    bool OpenTexture();
    SDL_Renderer* windowRenderer = nullptr;  // shows the screen in the window
    SDL_Renderer* renderer = nullptr;        // draws the screen (the window's, or the pixels' own)
    SDL_Texture* screen = nullptr;           // the screen as a texture of the window's renderer
    SDL_Surface* pixels = nullptr;           // the screen drawn in software
    SDL_Texture* shown = nullptr;            // the pixels copied for the window's renderer
    SDL_Texture* upscaled = nullptr;  // whole-multiple copy for fractional window scales
    int upscaledMultiple = 0;
    int presentRefresh = 0;  // see PresentRefresh
    std::string lastFailedSave;  // the file the last save failed on, if it did
};
