// The SDL kit: host services, the window and its set-up, events, pads and the
// clock. Pictures live in sdl_video.cpp, sound in sdl_audio.cpp.
#include "kit/sdl/sdl_kit.h"

#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "kit/kit.h"
#include "kit/sdl/key_table.h"

SdlKit::SdlKit(SdlKitOptions kitOptions) : options(kitOptions) {
    if (options.windowScale < 1) options.windowScale = 1;
}

SdlKit::~SdlKit() {
    if (initialised) KitEnd();
}

// --- host ----------------------------------------------------------------------

int SdlKit::AskYesNoCancel(const char* boxCaption, const char* text) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, ANSWER_YES, "Yes"},
        {0, ANSWER_NO, "No"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, ANSWER_CANCEL, "Cancel"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = nullptr;
    box.title = boxCaption;
    box.message = text;
    box.numbuttons = 3;
    box.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        // No desktop to ask on: start in a window, which works everywhere.
        std::fprintf(stderr, "hazelnook: cannot show the start-up question (%s); starting in a window\n",
                     SDL_GetError());
        return ANSWER_NO;
    }
    if (pressed == ANSWER_YES || pressed == ANSWER_NO) return pressed;
    return ANSWER_CANCEL;  // Cancel, or the box was closed
}

// A wait worked out from the clock (the frame pacer's) ends when the clock
// reads its last reading plus the wait, not up to a millisecond later as a
// plain sleep from now would: frames go out on their millisecond.
void SdlKit::HostSleep(int milliseconds) {
    if (milliseconds <= 0) return;
    using namespace std::chrono;
    steady_clock::time_point now = steady_clock::now();
    steady_clock::time_point until = clockStart + std::chrono::milliseconds(lastClockReading + milliseconds);
    if (lastClockReading < 0 || until <= now) until = now + std::chrono::milliseconds(milliseconds);
    std::this_thread::sleep_until(until);
}

void SdlKit::HostDebugOutput(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}

bool SdlKit::HostCreateDirectory(const char* path) { return CreateLooseDirectory(path); }
int SdlKit::HostReadFile(const char* path, void* buffer, int size) { return ReadLooseFile(path, buffer, size); }
bool SdlKit::HostWriteFile(const char* path, const void* data, int size) {
    return WriteLooseFileSafely(path, data, size);
}

// --- window and kit ------------------------------------------------------------

int SdlKit::SelectDisplay(int index) {
    displayIndex = index < 0 ? 0 : index;
    return 0;
}

int SdlKit::ChangeWindowMode(int windowedFlag) {
    windowed = windowedFlag != 0;
    return 0;
}

int SdlKit::GetMousePosition(int* x, int* y) {
    // Asked before the kit is initialised: bring the video part up early.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *x = 0;
        *y = 0;
        return -1;
    }
    SDL_GetGlobalMouseState(x, y);
    return 0;
}

int SdlKit::SetWindowPosition(int x, int y) {
    positionGiven = true;
    windowX = x;
    windowY = y;
    if (window && windowed) SDL_SetWindowPosition(window, x, y);
    return 0;
}

int SdlKit::SetRunWhenInactive(int flag) {
    // SDL keeps running in the background anyway; keep the full-screen window
    // from minimising and the pad reporting while another window has the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, flag ? "0" : "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, flag ? "1" : "0");
    return 0;
}

int SdlKit::SetDesktopCompositionOff(int flag) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, flag ? "1" : "0");
    return 0;
}

int SdlKit::SelectGraphicsApi(int) { return 0; }  // the renderer is chosen in KitInit

int SdlKit::SetWindowCaption(const char* text) {
    caption = text ? text : "";
    if (window) SDL_SetWindowTitle(window, caption.c_str());
    return 0;
}

int SdlKit::SetSystemKeysOff(int, const char*) { return 0; }  // no system-menu keys to switch off here

int SdlKit::KitInit() {
    if (initialised) return 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "hazelnook: SDL_Init failed: %s\n", SDL_GetError());
        return -1;
    }
    int displays = SDL_GetNumVideoDisplays();
    if (displays > 0 && displayIndex >= displays) displayIndex = 0;

    Uint32 flags = SDL_WINDOW_SHOWN;
    int x, y, width = SCREEN_WIDTH, height = SCREEN_HEIGHT;
    if (windowed) {
        width *= options.windowScale;
        height *= options.windowScale;
        x = positionGiven ? windowX : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex));
        y = positionGiven ? windowY : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex));
    } else {
        // Desktop full screen, created at the display's own size so that it
        // covers the screen even where no window manager resizes it.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(displayIndex, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
            x = bounds.x;
            y = bounds.y;
            width = bounds.w;
            height = bounds.h;
        } else {
            x = y = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex));
        }
    }
    window = SDL_CreateWindow(caption.c_str(), x, y, width, height, flags);
    if (!window) {
        std::fprintf(stderr, "hazelnook: cannot create the window: %s\n", SDL_GetError());
        SDL_Quit();
        return -1;
    }
    if (!CreateRenderer()) {
        std::fprintf(stderr, "hazelnook: cannot create a renderer: %s\n", SDL_GetError());
        DestroyVideo();
        SDL_Quit();
        return -1;
    }
    backBuffer = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, SCREEN_WIDTH,
                                   SCREEN_HEIGHT);
    if (!backBuffer) {
        std::fprintf(stderr, "hazelnook: cannot create the back buffer: %s\n", SDL_GetError());
        DestroyVideo();
        SDL_Quit();
        return -1;
    }
    SDL_SetTextureBlendMode(backBuffer, SDL_BLENDMODE_NONE);
    ChooseKeptCopies();
    SDL_SetRenderTarget(renderer, backBuffer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    BuildFontTexture();
    IMG_Init(IMG_INIT_PNG);
    OpenAudio();

    const char* quitAfter = std::getenv("HAZELNOOK_TEST_QUIT_AFTER_FRAMES");
    quitAfterFrames = quitAfter && *quitAfter ? std::atoi(quitAfter) : -1;
    framesShown = 0;
    quitRequested = false;
    initialised = true;
    return 0;
}

int SdlKit::KitEnd() {
    if (!initialised) return 0;
    for (Pad& pad : pads) {
        if (pad.controller) SDL_GameControllerClose(pad.controller);
        else if (pad.joystick) SDL_JoystickClose(pad.joystick);
    }
    pads.clear();
    CloseAudio();
    DestroyVideo();
    IMG_Quit();
    SDL_Quit();
    initialised = false;
    return 0;
}

void SdlKit::OpenPad(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& pad : pads)
        if (pad.id == id) return;
    Pad pad{id, nullptr, nullptr};
    if (SDL_IsGameController(deviceIndex)) pad.controller = SDL_GameControllerOpen(deviceIndex);
    if (!pad.controller) pad.joystick = SDL_JoystickOpen(deviceIndex);
    if (pad.controller || pad.joystick) pads.push_back(pad);
}

void SdlKit::ClosePad(SDL_JoystickID id) {
    for (size_t i = 0; i < pads.size(); ++i) {
        if (pads[i].id != id) continue;
        if (pads[i].controller) SDL_GameControllerClose(pads[i].controller);
        else SDL_JoystickClose(pads[i].joystick);
        pads.erase(pads.begin() + static_cast<long>(i));
        return;
    }
}

int SdlKit::ProcessMessages() {
    if (!initialised) return 1;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            quitRequested = true;
            break;
        case SDL_JOYDEVICEADDED:
            OpenPad(event.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            ClosePad(event.jdevice.which);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleFullScreenKey(event.key);
            break;
        default:
            break;
        }
    }
    return quitRequested ? 1 : 0;
}

// Alt+Enter switches between the window and full screen at any time; the game
// never hears of it. The Enter of that press is kept from the game's keys until
// it is let go, so that a play key bound to Enter does not fire as well.
void SdlKit::HandleFullScreenKey(const SDL_KeyboardEvent& key) {
    SDL_Scancode scancode = key.keysym.scancode;
    if (scancode != SDL_SCANCODE_RETURN && scancode != SDL_SCANCODE_KP_ENTER) return;
    if (key.type == SDL_KEYUP) {
        if (scancode == fullScreenEnter) fullScreenEnter = SDL_SCANCODE_UNKNOWN;
        return;
    }
    if ((key.keysym.mod & KMOD_ALT) == 0) return;
    fullScreenEnter = scancode;
    if (!key.repeat) ToggleFullScreen();
}

void SdlKit::ToggleFullScreen() {
    if (!window) return;
    if (windowed) {
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
        windowed = false;
    } else {
        if (SDL_SetWindowFullscreen(window, 0) != 0) return;
        windowed = true;
        SDL_SetWindowSize(window, SCREEN_WIDTH * options.windowScale, SCREEN_HEIGHT * options.windowScale);
        if (positionGiven) SDL_SetWindowPosition(window, windowX, windowY);
        else SDL_SetWindowPosition(window, static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex)),
                                   static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex)));
    }
}

// --- file layer ----------------------------------------------------------------

int SdlKit::UseArchive(int flag) {
    files.UseArchive(flag != 0);
    return 0;
}

int SdlKit::SetArchiveKey(const char* key) {
    files.SetArchiveKey(key ? key : "");
    return 0;
}

int SdlKit::SetArchiveExtension(const char* extension) {
    files.SetArchiveExtension(extension ? extension : "");
    return 0;
}

int SdlKit::OpenFileForRead(const char* path, int) { return files.OpenForRead(path ? path : ""); }
int SdlKit::ReadLine(char* buffer, int size, int handle) { return files.ReadLine(buffer, size, handle); }
int SdlKit::CloseFile(int handle) { return files.Close(handle); }

// --- input ---------------------------------------------------------------------

int SdlKit::GetKeyStates(unsigned char* states) {
    int count = 0;
    const Uint8* sdlState = SDL_GetKeyboardState(&count);
    FillKeyStates(sdlState, count, states);
    if (fullScreenEnter == SDL_SCANCODE_RETURN) states[0x1C] = 0;
    if (fullScreenEnter == SDL_SCANCODE_KP_ENTER) states[0x9C] = 0;
    return 0;
}

int SdlKit::GetPadState(int pad) {
    if (pad != 1 || pads.empty()) return 0;
    const Pad& first = pads.front();
    bool down = first.controller ? SDL_GameControllerGetButton(first.controller, SDL_CONTROLLER_BUTTON_A) != 0
                                 : SDL_JoystickGetButton(first.joystick, 0) != 0;
    return down ? PAD_INPUT_1 : 0;
}

// The first pad's d-pad, left stick (pushed past about half way), lower face
// button and Start. A plain joystick without a controller mapping offers its
// first hat, its first two axes and its first button (no Start).
int SdlKit::GetPadButtons(int pad) {
    if (pad != 1 || pads.empty()) return 0;
    constexpr int STICK_THRESHOLD = 16000;
    const Pad& first = pads.front();
    int buttons = 0;
    int stickX = 0, stickY = 0;
    if (first.controller) {
        SDL_GameController* c = first.controller;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) buttons |= PAD_BUTTON_UP;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) buttons |= PAD_BUTTON_DOWN;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) buttons |= PAD_BUTTON_LEFT;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) buttons |= PAD_BUTTON_RIGHT;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A)) buttons |= PAD_BUTTON_SOUTH;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_START)) buttons |= PAD_BUTTON_START;
        stickX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        stickY = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    } else {
        SDL_Joystick* j = first.joystick;
        if (SDL_JoystickNumHats(j) > 0) {
            Uint8 hat = SDL_JoystickGetHat(j, 0);
            if (hat & SDL_HAT_UP) buttons |= PAD_BUTTON_UP;
            if (hat & SDL_HAT_DOWN) buttons |= PAD_BUTTON_DOWN;
            if (hat & SDL_HAT_LEFT) buttons |= PAD_BUTTON_LEFT;
            if (hat & SDL_HAT_RIGHT) buttons |= PAD_BUTTON_RIGHT;
        }
        if (SDL_JoystickGetButton(j, 0)) buttons |= PAD_BUTTON_SOUTH;
        if (SDL_JoystickNumAxes(j) >= 2) {
            stickX = SDL_JoystickGetAxis(j, 0);
            stickY = SDL_JoystickGetAxis(j, 1);
        }
    }
    if (stickX <= -STICK_THRESHOLD) buttons |= PAD_BUTTON_LEFT;
    if (stickX >= STICK_THRESHOLD) buttons |= PAD_BUTTON_RIGHT;
    if (stickY <= -STICK_THRESHOLD) buttons |= PAD_BUTTON_UP;
    if (stickY >= STICK_THRESHOLD) buttons |= PAD_BUTTON_DOWN;
    return buttons;
}

// --- clock -----------------------------------------------------------------------

int SdlKit::GetMilliseconds() {
    using namespace std::chrono;
    lastClockReading = duration_cast<milliseconds>(steady_clock::now() - clockStart).count();
    return static_cast<int>(lastClockReading & 0x7FFFFFFF);
}
