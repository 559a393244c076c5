// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The kit on SDL2 with SDL2_image and SDL2_mixer: the backend the game runs on.
// SdlKit answers the kit's calls and hands each to the part that does the job:
//   game_window.h      the window, full screen and Alt+Enter
//   presenter.h        the 640 x 480 screen, showing it letterboxed, screenshots
//   picture_store.h    loaded pictures and their frames (png_header.h,
//                      picture_decoder.h: checking and decoding the files)
//   picture_drawer.h   drawing frames (scaled_copies.h, turned_sprites.h: kept copies;
//                      added_pixels.h: additive turns added onto the screen by hand)
//   shapes_and_text.h  rectangles and text
//   sound_player.h     sounds and music (music_stream.h, sound_volume.h)
//   pads.h             joypads; key_table.h: the keyboard
//   input_events.h     the window's events handed on one at a time
//   warm_memory.h      memory touched ahead for the textures made while drawing
//
// Environment variables it honours:
//   HAZELNOOK_RENDER_DRIVER   force an SDL render driver (see renderer_choice.h).
//   HAZELNOOK_ARCHIVE_KEY     the archive key (see files/archive.h).
//   HAZELNOOK_VSYNC           1 / 0: presents wait for the display's refresh or
//                             not, whatever its rate (see present_sync.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/null/null_kit.h"
#include "kit/player_choices.h"
#include "kit/sdl/pictures/draw_state.h"
#include "kit/sdl/window/game_window.h"
#include "kit/sdl/input/input_events.h"
#include "kit/sdl/input/pads.h"
#include "kit/sdl/pictures/picture_drawer.h"
#include "kit/sdl/pictures/picture_store.h"
#include "kit/sdl/window/presenter.h"
#include "kit/sdl/pictures/shapes_and_text.h"
#include "kit/sdl/sound/sound_player.h"
#include "kit/sdl/pictures/warm_memory.h"

// Built on the null kit: its files (the file layer, the host's loose files)
// are this kit's too, and what it leaves undone is done by nothing here:
// SelectGraphicsApi (the renderer is chosen in KitInit), SetSystemKeysOff (no
// system-menu keys to switch off), SetDrawTarget (the back buffer is the only
// target).
class SdlKit : public NullKit {
public:
    // Takes the window's scale and the player's volumes from choices.
    explicit SdlKit(const PlayerChoices& choices = {});
    ~SdlKit() override;

    // host
    int AskYesNoCancel(const char* caption, const char* text) override;
    void HostSleep(int milliseconds) override;
    void HostDebugOutput(const char* text) override;

    // window and kit
    int SelectDisplay(int index) override;
    int GetDesktopSize(int* width, int* height) override;  // window/desktop_size.cpp
    int ChangeWindowMode(int windowed) override;
    int GetMousePosition(int* x, int* y) override;
    int SetWindowPosition(int x, int y) override;
    int SetRunWhenInactive(int flag) override;
    int SetDesktopCompositionOff(int flag) override;
    int SetWindowCaption(const char* caption) override;
    int KitInit() override;
    int KitEnd() override;
    int ProcessMessages() override;

    // pictures
    int SetTransparentColor(int red, int green, int blue) override;
    int LoadImage(const char* name) override;
    int LoadDividedImage(const char* name, int count, int across, int down, int width, int height,
                         int* handles) override;
    int GetImageSize(int handle, int* width, int* height) override;
    int PrefetchImage(int handle, int blendMode) override;
    int PrefetchScaledImage(int handle, double scale) override;

    // drawing
    int SetDrawFilter(int mode) override;
    int ClearScreen() override;
    int DrawImage(int x, int y, int handle, int transparent) override;
    int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) override;
    int DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int flipX,
                         int flipY) override;
    int DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent, int flipX,
                          int flipY) override;
    int SetDrawBlend(int mode, int value) override;
    int SetDrawBrightness(int red, int green, int blue) override;
    int DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled) override;
    int DrawText(int x, int y, unsigned color, const std::string& text) override;
    int FlipScreen() override;
    int GetPresentRefreshRate() override { return presenter.PresentRefresh(); }
    int FlipScreenWithoutWait() override;
    int SaveScreenImage(int x1, int y1, int x2, int y2, const char* fileName, int kind, int jpegQuality,
                        int jpegSampling, int pngLevel) override;

    // input
    int GetKeyStates(unsigned char* states) override;
    int GetPadState(int pad) override;
    int GetPadButtons(int pad) override;
    int TakeWindowFocusLoss() override;
    int TakeInputEvent(KitEvent* event) override;
    std::string GetKeyName(int code) override;

    // sound
    int LoadSound(const char* name, int buffers, int sharedHandle) override;
    int SetSoundVolume(int volume, int handle) override;
    int PlaySound(int handle, int mode, int fromStart) override;
    int StopSound(int handle) override;

    // clock
    int GetMilliseconds() override;

    // --- for tests and tools -------------------------------------------------
    // The back buffer as 0x00RRGGBB pixels, row by row (empty before KitInit).
    std::vector<uint32_t> ReadBackBuffer() { return presenter.ReadBack(); }
    // How many scaled copies are kept now (for tests).
    size_t KeptScaledCopies() const { return pictureDrawer.KeptScaledCopies(); }
    // Name of the SDL render driver in use ("" before KitInit).
    std::string RendererName() const { return presenter.RendererName(); }
    // Channels of a sound handle that are playing right now.
    int PlayingChannels(int handle) const { return sound.PlayingChannels(handle); }
    // Whether the sound device opened (false: the game runs silently).
    bool AudioOpen() const { return sound.IsOpen(); }
    // The gain a sound's next samples get (the game's volume and the player's).
    float SoundGain(int handle) const { return sound.Gain(handle); }
    // Whether the window covers the screen now (Alt+Enter switches).
    bool FullScreen() const { return window.FullScreen(); }

private:
    void EndVideo();
    int Flip(bool waitForDisplay);

    // First: the picture decoder's thread calls it until the pictures are gone.
    WarmMemory warmMemory{24 << 20};  // about the textures of the largest pictures shown at once
    GameWindow window;
    Presenter presenter;
    DrawState drawState;
    PictureStore pictures{files};
    PictureDrawer pictureDrawer{pictures, drawState};
    ShapesAndText shapes{drawState};
    SoundPlayer sound;
    Pads pads;
    bool initialised = false;
    bool quitRequested = false;
    bool focusLost = false;  // the window lost the focus since TakeWindowFocusLoss last asked
    InputEvents inputEvents;  // the last ProcessMessages' key, click and wheel events
    // the clock: milliseconds since the kit was made, and the last reading
    std::chrono::steady_clock::time_point clockStart = std::chrono::steady_clock::now();
    int64_t lastClockReading = -1;
};
