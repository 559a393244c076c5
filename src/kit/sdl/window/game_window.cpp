// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/window/game_window.h"

#include <cstdio>
#include <string>

#include "kit/kit.h"
#include "kit/sdl/window/window_icon.h"

// Keeps the window's wanted state (display, place, mode, caption) apart from the SDL window
// itself, so setters work before or after Open. Open turns that state into a window once the
// driver check has passed. HandleKey then leads to ToggleFullScreen, which reuses the same state
// when it returns to windowed mode. That is why a position given during full screen is only stored
// here and takes effect at the switch back.
void GameWindow::SetPosition(int x, int y) {
    positionGiven = true;
    windowX = x;
    windowY = y;
    if (window && windowed) SDL_SetWindowPosition(window, x, y);
}

void GameWindow::SetCaption(const char* text) {
    caption = text ? text : "";
    if (window) SDL_SetWindowTitle(window, caption.c_str());
}

namespace {

// SDL's video drivers that show nothing. SDL falls back to one when it finds
// no display: used unasked, the game would run where nobody sees it.
const char* const DRIVERS_THAT_SHOW_NOTHING[] = {"offscreen", "dummy", "evdev"};

bool ShowsNothing(const char* driver) {
    for (const char* unseen : DRIVERS_THAT_SHOW_NOTHING)
        if (driver && SDL_strcasecmp(driver, unseen) == 0) return true;
    return false;
}

// Whether SDL_VIDEODRIVER (a name, or names separated by commas) names driver.
bool AskedFor(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string names = asked ? asked : "";
    // Cuts the list at each comma: "x11,dummy" compares "x11" (start 0, end 3), then "dummy"
    // (start 4, end 9), and start 10 ends the loop.
    for (size_t start = 0; start <= names.size();) {
        size_t end = names.find(',', start);
        if (end == std::string::npos) end = names.size();
        if (SDL_strcasecmp(names.substr(start, end - start).c_str(), driver) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Why no display was found, in the player's words.
std::string NoDisplayReason() {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return "DISPLAY and WAYLAND_DISPLAY are not set";
    std::string reason = "the display ";
    reason += x11 && *x11 ? std::string("'") + x11 + "' (DISPLAY)" : std::string("'") + wayland + "' (WAYLAND_DISPLAY)";
    return reason + " cannot be reached";
}

}  // namespace

bool GameWindow::Open() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // ShowsNothing is false for a null driver, so AskedFor and the message below only get a real
    // name.
    if (ShowsNothing(driver) && !AskedFor(driver)) {
        std::fprintf(stderr,
                     "hazelnook: no display was found (%s), so there is nowhere to show the window. Start it from a "
                     "desktop session; to run it unseen on purpose, set SDL_VIDEODRIVER=%s.\n",
                     NoDisplayReason().c_str(), driver);
        return false;
    }
    int displays = SDL_GetNumVideoDisplays();
    // With two displays, index 2 becomes 0. The member itself is changed, so later centring uses
    // the same display; if SDL cannot count the displays, the index stays as it was.
    if (displays > 0 && display >= displays) display = 0;
    Uint32 flags = SDL_WINDOW_SHOWN;
    int x, y, width = SCREEN_WIDTH, height = SCREEN_HEIGHT;
    if (windowed) {
        width *= scale;
        height *= scale;
        x = positionGiven ? windowX : CentredOnDisplay();
        y = positionGiven ? windowY : CentredOnDisplay();
    } else {
        // Desktop full screen, created at the display's own size so that it
        // covers the screen even where no window manager resizes it.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
            x = bounds.x;
            y = bounds.y;
            width = bounds.w;
            height = bounds.h;
        } else {
            x = y = CentredOnDisplay();
        }
    }
    window = SDL_CreateWindow(caption.c_str(), x, y, width, height, flags);
    if (!window) {
        std::fprintf(stderr, "hazelnook: cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    SetWindowIcon(window);
    return true;
}

void GameWindow::Close() {
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
}

void GameWindow::HandleKey(const SDL_KeyboardEvent& key) {
    SDL_Scancode scancode = key.keysym.scancode;
    if (scancode != SDL_SCANCODE_RETURN && scancode != SDL_SCANCODE_KP_ENTER) return;
    if (key.type == SDL_KEYUP) {
        // Releases are handled before the Alt test, so letting go of Alt first still clears the
        // held key. The other Enter key's release does not match and changes nothing.
        if (scancode == heldEnter) heldEnter = SDL_SCANCODE_UNKNOWN;
        return;
    }
    if ((key.keysym.mod & KMOD_ALT) == 0) return;
    heldEnter = scancode;
    // Key repeats are skipped, or holding Alt+Enter would keep flipping the mode.
    if (!key.repeat) ToggleFullScreen();
}

void GameWindow::ToggleFullScreen() {
    if (!window) return;
    if (windowed) {
        // The flag changes only after SDL has accepted the switch, so a failure leaves
        // FullScreen() telling the truth.
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
        windowed = false;
    } else {
        if (SDL_SetWindowFullscreen(window, 0) != 0) return;
        windowed = true;
        // A window opened in full screen was created at the display's size, so the scaled size
        // must be set here, before centring, which depends on it.
        SDL_SetWindowSize(window, SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale);
        if (positionGiven) SDL_SetWindowPosition(window, windowX, windowY);
        else SDL_SetWindowPosition(window, CentredOnDisplay(), CentredOnDisplay());
    }
}
