// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL kit: host services, the set-up and events of the kit and the clock,
// and every other call handed to the part that does it (the files are the
// null kit's).
#include "kit/sdl/sdl_kit.h"

#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <utility>

#include "kit/files/loose_files.h"
#include "kit/kit.h"
#include "kit/sdl/input/key_table.h"

SdlKit::SdlKit(const PlayerChoices& choices)
    : window(choices.scale), sound(files, choices.musicVolume, choices.effectsVolume) {}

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


// --- window and kit ------------------------------------------------------------

int SdlKit::SelectDisplay(int index) {
    window.SelectDisplay(index);
    return 0;
}

int SdlKit::ChangeWindowMode(int windowedFlag) {
    window.SetWindowed(windowedFlag != 0);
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
    window.SetPosition(x, y);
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

int SdlKit::SetWindowCaption(const char* text) {
    window.SetCaption(text);
    return 0;
}

int SdlKit::KitInit() {
    if (initialised) return 0;
    warmMemory.Begin();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "hazelnook: SDL_Init failed: %s\n", SDL_GetError());
        return -1;
    }
    if (!window.Open() || !presenter.Open(window.Window())) {
        EndVideo();
        SDL_Quit();
        return -1;
    }
    SDL_Renderer* renderer = presenter.Renderer();
    // A decoded picture's texture, and maybe a scaled or inverted copy of it,
    // are made on this thread soon after: their memory is made ready on the
    // decoder's thread, which has a processor then.
    pictures.SetAfterDecoding([this](size_t bytes) { warmMemory.Prepare(2 * bytes); });
    pictures.Open(renderer, presenter.Screen());
    // Kept scaled and turned copies reproduce the software renderer's own
    // scratch pictures; other renderers draw straight.
    pictureDrawer.Open(renderer, presenter.Screen(), presenter.RendererName() == "software", presenter.ScreenPixels());
    shapes.Open(renderer);
    IMG_Init(IMG_INIT_PNG);
    sound.Open();
    quitRequested = false;
    focusLost = false;
    initialised = true;
    return 0;
}

void SdlKit::EndVideo() {
    pictureDrawer.Clear();
    pictures.Clear();
    shapes.Clear();
    presenter.Close();
    window.Close();
}

int SdlKit::KitEnd() {
    if (!initialised) return 0;
    pads.CloseAll();
    sound.Close();
    EndVideo();
    IMG_Quit();
    SDL_Quit();
    initialised = false;
    return 0;
}

int SdlKit::ProcessMessages() {
    if (!initialised) return 1;
    inputEvents.Clear();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            quitRequested = true;
            break;
        case SDL_JOYDEVICEADDED:
            pads.Plugged(event.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            pads.Unplugged(event.jdevice.which);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            window.HandleKey(event.key);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost = true;
            break;
        default:
            break;
        }
        inputEvents.Offer(event);
    }
    return quitRequested ? 1 : 0;
}

// --- pictures and drawing ------------------------------------------------------

int SdlKit::SetTransparentColor(int red, int green, int blue) {
    pictures.SetKey((static_cast<uint32_t>(red & 255) << 16) | (static_cast<uint32_t>(green & 255) << 8) |
                    static_cast<uint32_t>(blue & 255));
    return 0;
}

int SdlKit::LoadImage(const char* name) {
    int handle = -1;
    pictures.Load(name, 1, 1, 0, 0, &handle);
    return handle;
}

int SdlKit::LoadDividedImage(const char* name, int count, int across, int down, int width, int height,
                             int* handles) {
    for (int i = 0; i < count; ++i) handles[i] = -1;
    if (count <= 0 || across <= 0 || down <= 0 || width <= 0 || height <= 0) return -1;
    return pictures.Load(name, count, across, width, height, handles);
}

int SdlKit::GetImageSize(int handle, int* width, int* height) {
    const PictureStore::Frame* frame = pictures.Find(handle);
    if (width) *width = frame ? frame->source.w : 0;
    if (height) *height = frame ? frame->source.h : 0;
    return frame ? 0 : -1;
}

// Where DrawImageRotated(F) puts a frame centred on (x, y) at scale, before turning.
static SDL_FRect RotatedDestination(const PictureStore::Frame& frame, float x, float y, double scale) {
    const double width = frame.source.w * scale;
    const double height = frame.source.h * scale;
    return {static_cast<float>(x - width / 2), static_cast<float>(y - height / 2), static_cast<float>(width),
            static_cast<float>(height)};
}

int SdlKit::PrefetchImage(int handle, int blendMode) {
    const PictureStore::Frame* frame = pictures.Find(handle);
    if (!frame) return -1;
    pictures.Prefetch(frame->picture, blendMode == BLEND_INVERT);
    return 0;
}

int SdlKit::PrefetchScaledImage(int handle, double scale) {
    const PictureStore::Frame* frame = pictures.Find(handle);
    if (!frame) return -1;
    pictures.Prefetch(frame->picture, false);
    const SDL_FRect size = RotatedDestination(*frame, 0.0f, 0.0f, scale);
    pictureDrawer.ExpectScaled(handle, static_cast<int>(size.w), static_cast<int>(size.h));
    return 0;
}

int SdlKit::SetDrawFilter(int mode) {
    drawState.filter = mode;
    return 0;
}

int SdlKit::SetDrawBlend(int mode, int value) {
    drawState.blendMode = mode;
    drawState.blendValue = value;
    return 0;
}

int SdlKit::SetDrawBrightness(int red, int green, int blue) {
    drawState.brightness[0] = Clamp255(red);
    drawState.brightness[1] = Clamp255(green);
    drawState.brightness[2] = Clamp255(blue);
    return 0;
}

int SdlKit::ClearScreen() { return presenter.Clear(); }

int SdlKit::DrawImage(int x, int y, int handle, int transparent) {
    const PictureStore::Frame* frame = pictures.Find(handle);
    if (!frame) return -1;
    SDL_FRect destination{static_cast<float>(x), static_cast<float>(y), static_cast<float>(frame->source.w),
                          static_cast<float>(frame->source.h)};
    return pictureDrawer.Draw(handle, transparent, destination, 0.0, SDL_FLIP_NONE);
}

int SdlKit::DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
    int flip = SDL_FLIP_NONE;
    if (x2 < x1) {
        std::swap(x1, x2);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_FRect destination{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                          static_cast<float>(y2 - y1)};
    return pictureDrawer.Draw(handle, transparent, destination, 0.0, static_cast<SDL_RendererFlip>(flip));
}

int SdlKit::DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent, int flipX,
                              int flipY) {
    const PictureStore::Frame* frame = pictures.Find(handle);
    if (!frame) return -1;
    const SDL_FRect destination = RotatedDestination(*frame, x, y, scale);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Radians clockwise on the screen; SDL turns clockwise by degrees.
    return pictureDrawer.Draw(handle, transparent, destination, angle * (180.0 / M_PI),
                              static_cast<SDL_RendererFlip>(flip));
}

int SdlKit::DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int flipX,
                             int flipY) {
    return DrawImageRotatedF(static_cast<float>(x), static_cast<float>(y), scale, angle, handle, transparent, flipX,
                             flipY);
}

int SdlKit::DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled) {
    return shapes.DrawRect(x1, y1, x2, y2, color, filled);
}

int SdlKit::DrawText(int x, int y, unsigned color, const std::string& text) {
    return shapes.DrawText(x, y, color, text);
}

int SdlKit::FlipScreen() { return Flip(true); }
int SdlKit::FlipScreenWithoutWait() { return Flip(false); }

int SdlKit::Flip(bool waitForDisplay) {
    if (presenter.Present(waitForDisplay) != 0) return -1;
    pictures.EndFrame();
    pictureDrawer.EndFrame();
    warmMemory.AfterFrame();
    return 0;
}

// Only BMP files are written (the game saves nothing else); the JPEG and PNG
// settings have nothing to set.
int SdlKit::SaveScreenImage(int x1, int y1, int x2, int y2, const char* fileName, int kind, int, int, int) {
    if (!fileName || kind != 0) return -1;
    return presenter.SaveBmp(x1, y1, x2, y2, HostPath(fileName));
}

// --- input ---------------------------------------------------------------------

int SdlKit::GetKeyStates(unsigned char* states) {
    int count = 0;
    const Uint8* sdlState = SDL_GetKeyboardState(&count);
    FillKeyStates(sdlState, count, states);
    // The Enter of an Alt+Enter is the window's, not the game's.
    if (window.HeldEnter() == SDL_SCANCODE_RETURN) states[0x1C] = 0;
    if (window.HeldEnter() == SDL_SCANCODE_KP_ENTER) states[0x9C] = 0;
    return 0;
}

int SdlKit::GetPadState(int pad) { return pads.State(pad); }
int SdlKit::GetPadButtons(int pad) { return pads.Buttons(pad); }

int SdlKit::TakeWindowFocusLoss() {
    bool lost = focusLost;
    focusLost = false;
    return lost ? 1 : 0;
}

int SdlKit::TakeInputEvent(KitEvent* event) { return event != nullptr && inputEvents.Take(*event) ? 1 : 0; }

std::string SdlKit::GetKeyName(int code) { return NameOfKeyCode(code); }

// --- sound ---------------------------------------------------------------------

int SdlKit::LoadSound(const char* name, int buffers, int) { return sound.Load(name, buffers); }
int SdlKit::SetSoundVolume(int volume, int handle) { return sound.SetVolume(volume, handle); }
int SdlKit::PlaySound(int handle, int mode, int) { return sound.Play(handle, mode); }
int SdlKit::StopSound(int handle) { return sound.Stop(handle); }

// --- clock -----------------------------------------------------------------------

int SdlKit::GetMilliseconds() {
    using namespace std::chrono;
    lastClockReading = duration_cast<milliseconds>(steady_clock::now() - clockStart).count();
    return static_cast<int>(lastClockReading & 0x7FFFFFFF);
}
