// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's window: where it opens (display, place, window or full
// screen, the window's whole-number scale), its caption and icon, that it
// opens only where someone can see it, and Alt+Enter, which switches between
// the window and full screen at any time without the game hearing of it.
#pragma once
#include <SDL.h>

#include <string>

class GameWindow {
public:
    explicit GameWindow(int scale) : scale(scale < 1 ? 1 : scale) {}
    ~GameWindow() { Close(); }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Set-up, before Open (the caption and the place also after).
    void SelectDisplay(int index) { display = index < 0 ? 0 : index; }
    void SetWindowed(bool flag) { windowed = flag; }
    void SetPosition(int x, int y);
    void SetCaption(const char* text);

    // Opens the window as set up; false (with the reason on stderr) if it
    // cannot, or if SDL found no display and fell back to a driver that shows
    // nothing without SDL_VIDEODRIVER asking for it.
    bool Open();
    void Close();
    SDL_Window* Window() const { return window; }
    bool FullScreen() const { return !windowed; }

    // Sees every key event: Alt+Enter switches. The Enter of that press is
    // kept from the game's keys until it is let go (HeldEnter), so that a
    // play key bound to Enter does not fire as well.
    void HandleKey(const SDL_KeyboardEvent& key);
    SDL_Scancode HeldEnter() const { return heldEnter; }

private:
    void ToggleFullScreen();
    int CentredOnDisplay() const { return static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)); }

    const int scale;
    int display = 0;
    bool windowed = true;
    bool positionGiven = false;
    int windowX = 0, windowY = 0;
    std::string caption = "Hazelnook";
    SDL_Window* window = nullptr;
    SDL_Scancode heldEnter = SDL_SCANCODE_UNKNOWN;  // the Enter of an Alt+Enter, while held
};
