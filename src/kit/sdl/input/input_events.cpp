// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/input/input_events.h"

#include <algorithm>

#include "kit/sdl/input/key_table.h"

namespace {

// Turns SDL key, mouse button and wheel events into KitEvents and queues them in order of arrival.
// Offer picks the converter by event type and appends its result; Take removes from the front, so
// the oldest comes out first. The two lookups at the end search the same key table in opposite
// directions, from scancode to code and from code to name.
struct ButtonName {
    Uint8 sdl;
    MouseButton kit;
};
constexpr ButtonName BUTTONS[] = {
    {SDL_BUTTON_LEFT, MOUSE_BUTTON_LEFT},
    {SDL_BUTTON_MIDDLE, MOUSE_BUTTON_MIDDLE},
    {SDL_BUTTON_RIGHT, MOUSE_BUTTON_RIGHT},
};

KitEvent KeyDown(const SDL_KeyboardEvent& key) {
    KitEvent event;
    event.kind = KIT_EVENT_KEY;
    event.key = CodeOfScancode(key.keysym.scancode);
    const char* name = SDL_GetScancodeName(key.keysym.scancode);
    // A std::string must not be built from a null pointer.
    event.keyName = name != nullptr ? name : "";
    event.repeat = key.repeat != 0 ? 1 : 0;
    event.alt = (key.keysym.mod & KMOD_ALT) != 0 ? 1 : 0;
    return event;
}

KitEvent Click(const SDL_MouseButtonEvent& button) {
    KitEvent event;
    event.kind = KIT_EVENT_CLICK;
    event.x = button.x;
    event.y = button.y;
    // From the window to the letterboxed 640 x 480 screen.
    if (SDL_Window* window = SDL_GetWindowFromID(button.windowID)) {
        int width = SCREEN_WIDTH, height = SCREEN_HEIGHT;
        SDL_GetWindowSize(window, &width, &height);
        // The smaller ratio fits the whole screen in. A 1280 x 1080 window gives min(2, 2.25) = 2
        // with bars of 60 above and below, so a click at (640, 540) becomes (320, 240).
        double scale = std::min(width / double(SCREEN_WIDTH), height / double(SCREEN_HEIGHT));
        // At scale 0 the division is skipped and the window coordinates stay.
        if (scale > 0) {
            // Clicks on the bars are not clamped, so a result can lie outside the screen.
            event.x = static_cast<int>((button.x - (width - SCREEN_WIDTH * scale) / 2) / scale);
            event.y = static_cast<int>((button.y - (height - SCREEN_HEIGHT * scale) / 2) / scale);
        }
    }
    // A button missing from the table keeps MOUSE_BUTTON_OTHER.
    for (const ButtonName& name : BUTTONS)
        if (name.sdl == button.button) event.button = name.kit;
    return event;
}

KitEvent Wheel(const SDL_MouseWheelEvent& wheel) {
    KitEvent event;
    event.kind = KIT_EVENT_WHEEL;
    event.wheel = wheel.y;
    return event;
}

}  // namespace

void InputEvents::Offer(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN: queue.push_back(KeyDown(event.key)); break;
    case SDL_MOUSEBUTTONDOWN: queue.push_back(Click(event.button)); break;
    case SDL_MOUSEWHEEL: queue.push_back(Wheel(event.wheel)); break;
    default: break;
    }
}

// When the queue is empty, event is left untouched.
bool InputEvents::Take(KitEvent& event) {
    if (queue.empty()) return false;
    event = queue.front();
    queue.pop_front();
    return true;
}

int CodeOfScancode(SDL_Scancode scancode) {
    for (int i = 0; i < KEY_TABLE_SIZE; ++i)
        if (KEY_TABLE[i].scancode == scancode) return KEY_TABLE[i].code;
    return 0;
}

std::string NameOfKeyCode(int code) {
    for (int i = 0; i < KEY_TABLE_SIZE; ++i)
        if (KEY_TABLE[i].code == code) {
            const char* name = SDL_GetScancodeName(KEY_TABLE[i].scancode);
            // A nameless entry doesn't end the search; a later one with the same code may have a
            // name.
            if (name != nullptr && name[0] != '\0') return name;
        }
    return "";
}
