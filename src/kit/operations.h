// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's operations, each written once: what the kit offers the game, and
// the one list from which kit.h declares the free functions, kit.cpp forwards
// them, KitBackend declares its calls, ForwardingKit forwards them, QuietKit
// answers them with nothing and the fake records them.
//
//   KIT_OPERATION(returns, Name, (parameters), (arguments), trace, free function)
//
// trace          TRACED: the kit-call trace writes the call (TraceKit writes it);
//                NAMES: not written, but the trace learns the names of what it
//                loads; UNTRACED: the trace passes it on.
// free function  FREE: kit.h declares it and kit.cpp forwards it as written here;
//                OWN: kit.h and kit.cpp write it by hand (the note says why).
//
// A new operation: a line here, then its body in each backend that does
// something with it (the null kit answers 0 and does nothing), and in
// TraceKit when it is TRACED or NAMES.
//
// Beside these, kit.h has functions of the kit's own that ask no backend:
// HostWorkingFolder, HostClockSeed and MakeColor.
//
// Included with KIT_OPERATION defined, once per use (no include guard); the
// types it names come from kit.h.

// --- host ---------------------------------------------------------------
// Modal Yes/No/Cancel box; returns one of StartupAnswer.
KIT_OPERATION(int, AskYesNoCancel, (const char* caption, const char* text), (caption, text), UNTRACED, FREE)
KIT_OPERATION(void, HostSleep, (int milliseconds), (milliseconds), UNTRACED, FREE)
KIT_OPERATION(void, HostDebugOutput, (const char* text), (text), UNTRACED, FREE)
KIT_OPERATION(bool, HostCreateDirectory, (const char* path), (path), UNTRACED, FREE)
// Reads up to size bytes of a loose file; -1 when it cannot be opened,
// otherwise the number of bytes read.
KIT_OPERATION(int, HostReadFile, (const char* path, void* buffer, int size), (path, buffer, size), UNTRACED, FREE)
// Replaces a loose file with size bytes so that a failure at any point
// leaves the old file whole; false on any failure.
KIT_OPERATION(bool, HostWriteFile, (const char* path, const void* data, int size), (path, data, size), UNTRACED,
              FREE)
// True when anything (a file, a folder) has this name, readable or not.
KIT_OPERATION(bool, HostFileExists, (const char* path), (path), UNTRACED, FREE)
// Replaces a loose file under a lock that writers in other processes share,
// deciding from what the file holds at that moment: decide sees its first
// maxBytes bytes (nullptr when there is no file) and returns Write with next
// filled, or Keep. A file that exists but cannot be read is never replaced.
// Failed (reason set) when the file could not be read or written.
KIT_OPERATION(UpdateResult, HostUpdateFile,
              (const char* path, int maxBytes, const UpdateDecision& decide, std::string& reason),
              (path, maxBytes, decide, reason), UNTRACED, FREE)
// A loose text file of any length read one line at a time (lines of up to
// the kit's line cap): a handle, or 0 when it cannot be opened (reason set).
KIT_OPERATION(int, HostOpenLines, (const char* path, std::string& reason), (path, reason), UNTRACED, FREE)
// 1: the next line without its line end; 0: the end; -1: a line over the cap
// or a failed read (reason set).
KIT_OPERATION(int, HostReadLine, (int handle, std::string& line, std::string& reason), (handle, line, reason),
              UNTRACED, FREE)
// A loose file written as it goes: created (or emptied) now, a handle or 0
// (reason set); every append reaches the file at once.
KIT_OPERATION(int, HostCreateFile, (const char* path, std::string& reason), (path, reason), UNTRACED, FREE)
KIT_OPERATION(bool, HostAppendFile, (int handle, const std::string& text, std::string& reason),
              (handle, text, reason), UNTRACED, FREE)
// Closes a handle of HostOpenLines or HostCreateFile; false when closing a
// written file failed.
KIT_OPERATION(bool, HostCloseFile, (int handle, std::string& reason), (handle, reason), UNTRACED, FREE)

// --- window and kit -----------------------------------------------------
KIT_OPERATION(int, SelectDisplay, (int index), (index), UNTRACED, FREE)
KIT_OPERATION(int, ChangeWindowMode, (int windowed), (windowed), UNTRACED, FREE)
KIT_OPERATION(int, GetMousePosition, (int* x, int* y), (x, y), UNTRACED, FREE)
KIT_OPERATION(int, SetWindowPosition, (int x, int y), (x, y), UNTRACED, FREE)
KIT_OPERATION(int, SetRunWhenInactive, (int flag), (flag), UNTRACED, FREE)
KIT_OPERATION(int, SetDesktopCompositionOff, (int flag), (flag), UNTRACED, FREE)
KIT_OPERATION(int, SelectGraphicsApi, (int api), (api), UNTRACED, FREE)
// The size in pixels of the desktop the window opens on (or is on); -1 (the
// sizes left as they are) when it cannot be told.
KIT_OPERATION(int, GetDesktopSize, (int* width, int* height), (width, height), UNTRACED, FREE)
KIT_OPERATION(int, SetWindowCaption, (const char* caption), (caption), UNTRACED, FREE)
KIT_OPERATION(int, SetSystemKeysOff, (int flag, const char* hookLibrary), (flag, hookLibrary), UNTRACED, FREE)
// -1 on failure.
KIT_OPERATION(int, KitInit, (), (), UNTRACED, FREE)
KIT_OPERATION(int, KitEnd, (), (), UNTRACED, FREE)
// Nonzero: the window was closed or the kit failed.
KIT_OPERATION(int, ProcessMessages, (), (), UNTRACED, FREE)

// --- file layer (archive aware) -----------------------------------------
KIT_OPERATION(int, UseArchive, (int flag), (flag), UNTRACED, FREE)
KIT_OPERATION(int, SetArchiveKey, (const char* key), (key), UNTRACED, FREE)
KIT_OPERATION(int, SetArchiveExtension, (const char* extension), (extension), UNTRACED, FREE)
// A handle, or 0 when it cannot be opened.
KIT_OPERATION(int, OpenFileForRead, (const char* path, int mode), (path, mode), UNTRACED, FREE)
// Next text line without its line end, at most size - 1 characters,
// terminated; 0 when a line was read, -1 at the end of the file.
KIT_OPERATION(int, ReadLine, (char* buffer, int size, int handle), (buffer, size, handle), UNTRACED, FREE)
KIT_OPERATION(int, CloseFile, (int handle), (handle), UNTRACED, FREE)

// --- pictures -----------------------------------------------------------
KIT_OPERATION(int, SetTransparentColor, (int red, int green, int blue), (red, green, blue), UNTRACED, FREE)
// A handle, or -1.
KIT_OPERATION(int, LoadImage, (const char* name), (name), NAMES, FREE)
// 0, or -1 (then every handle is -1).
KIT_OPERATION(int, LoadDividedImage,
              (const char* name, int count, int across, int down, int width, int height, int* handles),
              (name, count, across, down, width, height, handles), NAMES, FREE)
KIT_OPERATION(int, GetImageSize, (int handle, int* width, int* height), (handle, width, height), UNTRACED, FREE)
// A hint: the picture of handle will be drawn within the next frames (under
// blendMode: BLEND_INVERT asks for its inverted colours). The kit may get its
// pixels ready ahead of the draw; what is drawn, and when, is the same either
// way. 0, or -1 for an unknown handle. (kit.h gives blendMode its default.)
KIT_OPERATION(int, PrefetchImage, (int handle, int blendMode), (handle, blendMode), UNTRACED, FREE)
// The same hint for a picture that will be drawn by DrawImageRotated(F) at
// scale, unturned and unmirrored, under the draw filter set now: the kit may
// scale it ahead. 0, or -1 for an unknown handle.
KIT_OPERATION(int, PrefetchScaledImage, (int handle, double scale), (handle, scale), UNTRACED, FREE)

// --- drawing (to the 640 x 480 back buffer) ------------------------------
KIT_OPERATION(int, SetDrawTarget, (int target), (target), UNTRACED, FREE)
KIT_OPERATION(int, SetDrawFilter, (int mode), (mode), TRACED, FREE)
KIT_OPERATION(int, ClearScreen, (), (), TRACED, FREE)
KIT_OPERATION(int, DrawImage, (int x, int y, int handle, int transparent), (x, y, handle, transparent), TRACED, FREE)
KIT_OPERATION(int, DrawImageStretched, (int x1, int y1, int x2, int y2, int handle, int transparent),
              (x1, y1, x2, y2, handle, transparent), TRACED, FREE)
// (kit.h gives flipX and flipY their default 0, here and in the next.)
KIT_OPERATION(int, DrawImageRotated,
              (int x, int y, double scale, double angle, int handle, int transparent, int flipX, int flipY),
              (x, y, scale, angle, handle, transparent, flipX, flipY), TRACED, FREE)
KIT_OPERATION(int, DrawImageRotatedF,
              (float x, float y, double scale, double angle, int handle, int transparent, int flipX, int flipY),
              (x, y, scale, angle, handle, transparent, flipX, flipY), TRACED, FREE)
KIT_OPERATION(int, SetDrawBlend, (int mode, int value), (mode, value), TRACED, FREE)
KIT_OPERATION(int, SetDrawBrightness, (int red, int green, int blue), (red, green, blue), TRACED, FREE)
KIT_OPERATION(int, DrawRect, (int x1, int y1, int x2, int y2, unsigned color, int filled),
              (x1, y1, x2, y2, color, filled), TRACED, FREE)
// The game calls it printf-style (kit.h: DrawText(x, y, color, format, ...));
// the backend gets the text as formatted.
KIT_OPERATION(int, DrawText, (int x, int y, unsigned color, const std::string& text), (x, y, color, text), TRACED,
              OWN)
KIT_OPERATION(int, FlipScreen, (), (), TRACED, FREE)
// The refresh rate in Hz that FlipScreen waits for (it shows the frame in
// step with the display), or 0 when FlipScreen never waits for the display.
KIT_OPERATION(int, GetPresentRefreshRate, (), (), UNTRACED, FREE)
// FlipScreen that shows the frame at once, even when flips wait for the
// display; the next FlipScreen waits again. Traced as a FlipScreen.
KIT_OPERATION(int, FlipScreenWithoutWait, (), (), TRACED, FREE)
KIT_OPERATION(int, SaveScreenImage,
              (int x1, int y1, int x2, int y2, const char* fileName, int kind, int jpegQuality, int jpegSampling,
               int pngLevel),
              (x1, y1, x2, y2, fileName, kind, jpegQuality, jpegSampling, pngLevel), TRACED, FREE)

// --- input --------------------------------------------------------------
// 256 entries, 1 = down.
KIT_OPERATION(int, GetKeyStates, (unsigned char* states), (states), UNTRACED, FREE)
KIT_OPERATION(int, GetPadState, (int pad), (pad), UNTRACED, FREE)
// The buttons of a pad held down now, as PadButton bits (0 when there is no
// such pad); the game folds them into the key snapshot.
KIT_OPERATION(int, GetPadButtons, (int pad), (pad), UNTRACED, FREE)
// 1 when the game's window has lost the input focus since the last call
// (the loss is then forgotten), else 0. Backends without a window give 0.
KIT_OPERATION(int, TakeWindowFocusLoss, (), (), UNTRACED, FREE)
// 1 with the oldest window event (KitEvent: key down, click, wheel) that the
// last ProcessMessages met and no one took yet; 0 when none is left. Each
// ProcessMessages forgets what was not taken. Backends without a window give 0.
KIT_OPERATION(int, TakeInputEvent, (KitEvent* event), (event), UNTRACED, FREE)
// The name of the key with this DirectInput code ("Z", "Left", "Space"); ""
// when the kit has none.
KIT_OPERATION(std::string, GetKeyName, (int code), (code), UNTRACED, FREE)

// --- sound --------------------------------------------------------------
// A handle, or -1.
KIT_OPERATION(int, LoadSound, (const char* name, int buffers, int sharedHandle), (name, buffers, sharedHandle),
              NAMES, FREE)
KIT_OPERATION(int, SetSoundVolume, (int volume, int handle), (volume, handle), TRACED, FREE)
KIT_OPERATION(int, PlaySound, (int handle, int mode, int fromStart), (handle, mode, fromStart), TRACED, FREE)
KIT_OPERATION(int, StopSound, (int handle), (handle), TRACED, FREE)

// --- clock --------------------------------------------------------------
// Milliseconds of the kit's clock. The game calls GetMilliseconds(int), its
// argument unused (kit.h); the backend is asked without it.
KIT_OPERATION(int, GetMilliseconds, (), (), UNTRACED, OWN)
