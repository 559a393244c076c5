// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page (web/kit/*.js) does for the web kit: the functions the
// module imports from "hazelnook". Pictures and sounds are handed over as
// their files' bytes and named by the page's numbers from then on; texts
// go as pointer and length.
#pragma once

#include <cstdint>

#define PAGE_IMPORT(name) __attribute__((import_module("hazelnook"), import_name(name)))

extern "C" {
// host
PAGE_IMPORT("debug_output") void PageDebugOutput(const char* text, int length);
PAGE_IMPORT("milliseconds") int PageMilliseconds();
// Nonzero once the page is being closed.
PAGE_IMPORT("process_messages") int PageProcessMessages();
PAGE_IMPORT("window_mode") void PageWindowMode(int windowed);

// pictures: a picture's number (>= 0), or -1 when the page cannot take it.
PAGE_IMPORT("picture_load") int PagePictureLoad(const unsigned char* bytes, int length, int width, int height,
                                                uint32_t key);
// A picture whose bytes come later (picture_arrived; length 0: they could
// not be read, and it is drawn as nothing).
PAGE_IMPORT("picture_to_come") int PagePictureToCome(int width, int height, uint32_t key);
PAGE_IMPORT("picture_arrived") void PagePictureArrived(int picture, const unsigned char* bytes, int length);
// A hint: the picture will be drawn soon, so its decoding goes first.
PAGE_IMPORT("picture_hint") void PagePictureHint(int picture);
// drawing: the draw state, then draws of a part of a picture
PAGE_IMPORT("draw_filter") void PageDrawFilter(int mode);
PAGE_IMPORT("draw_blend") void PageDrawBlend(int mode, int value);
PAGE_IMPORT("draw_brightness") void PageDrawBrightness(int red, int green, int blue);
PAGE_IMPORT("clear") void PageClear();
// The source part (sx, sy, sw, sh) of a picture on the screen's box (x, y, w,
// h), turned by radians clockwise about the box's centre and mirrored (flip
// bit 1 across, bit 2 down).
PAGE_IMPORT("draw_picture")
void PageDrawPicture(int picture, int sx, int sy, int sw, int sh, float x, float y, float w, float h,
                     double radians, int flip, int transparent);
PAGE_IMPORT("draw_rect") void PageDrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled);
PAGE_IMPORT("draw_text") void PageDrawText(int x, int y, unsigned color, const char* text, int length);
PAGE_IMPORT("flip") void PageFlip();
PAGE_IMPORT("save_screen")
int PageSaveScreen(int x1, int y1, int x2, int y2, const char* name, int length);

// input
PAGE_IMPORT("key_states") void PageKeyStates(unsigned char* states);
PAGE_IMPORT("pad_buttons") int PagePadButtons();
PAGE_IMPORT("take_focus_loss") int PageTakeFocusLoss();

// sound: a sound's number (>= 0) or -1
PAGE_IMPORT("sound_load") int PageSoundLoad(const unsigned char* bytes, int length);
// A sound whose bytes come later, as a picture's do.
PAGE_IMPORT("sound_to_come") int PageSoundToCome();
PAGE_IMPORT("sound_arrived") void PageSoundArrived(int sound, const unsigned char* bytes, int length);
PAGE_IMPORT("sound_volume") void PageSoundVolume(int sound, double gain);
PAGE_IMPORT("sound_play") void PageSoundPlay(int sound, int loop);
PAGE_IMPORT("sound_stop") void PageSoundStop(int sound);
}
