// The kit: every contact the game has with the outside world goes through
// these free functions (window, pictures, sound, keys, clock, chance, files).
// They forward to the backend installed with SetKitBackend: the SDL one for
// the game, a recording fake for tests, a null one for the simulator and the
// tools. The kit knows nothing of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

constexpr int KIT_ERROR = -1;

// Answers of the start-up question box.
enum StartupAnswer { ANSWER_YES = 6, ANSWER_NO = 7, ANSWER_CANCEL = 2 };

// SetDrawBlend modes.
enum BlendMode { BLEND_NONE = 0, BLEND_ALPHA = 1, BLEND_ADD = 2, BLEND_INVERT = 10 };

// PlaySound modes.
enum PlayMode { PLAY_ONCE = 1, PLAY_LOOP = 3 };

constexpr int DRAW_TARGET_BACK = -2;
constexpr int PAD_INPUT_1 = 0x10;
constexpr int KEY_COUNT = 256;
constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

// --- host ---------------------------------------------------------------
// Modal Yes/No/Cancel box; returns one of StartupAnswer.
int AskYesNoCancel(const char* caption, const char* text);
void HostSleep(int milliseconds);
void HostDebugOutput(const char* text);
bool HostCreateDirectory(const char* path);
// Reads up to size bytes of a loose file; -1 when it cannot be opened,
// otherwise the number of bytes read.
int HostReadFile(const char* path, void* buffer, int size);
// Replaces a loose file with size bytes so that a failure at any point
// leaves the old file whole; false on any failure.
bool HostWriteFile(const char* path, const void* data, int size);
// True when anything (a file, a folder) has this name, readable or not.
bool HostFileExists(const char* path);
// Replaces a loose file under a lock that writers in other processes share,
// deciding from what the file holds at that moment: decide sees its first
// maxBytes bytes (nullptr when there is no file) and returns Write with next
// filled, or Keep. A file that exists but cannot be read is never replaced.
// Failed (reason set) when the file could not be read or written.
enum class UpdateChoice { Write, Keep };
enum class UpdateResult { Written, Kept, Failed };
using UpdateDecision = std::function<UpdateChoice(const std::string* current, std::string& next)>;
UpdateResult HostUpdateFile(const char* path, int maxBytes, const UpdateDecision& decide, std::string& reason);
// A loose text file of any length read one line at a time (lines of up to
// the kit's line cap): a handle, or 0 when it cannot be opened (reason set).
int HostOpenLines(const char* path, std::string& reason);
// 1: the next line without its line end; 0: the end; -1: a line over the cap
// or a failed read (reason set).
int HostReadLine(int handle, std::string& line, std::string& reason);
// A loose file written as it goes: created (or emptied) now, a handle or 0
// (reason set); every append reaches the file at once.
int HostCreateFile(const char* path, std::string& reason);
bool HostAppendFile(int handle, const std::string& text, std::string& reason);
// Closes a handle of HostOpenLines or HostCreateFile; false when closing a
// written file failed.
bool HostCloseFile(int handle, std::string& reason);
// The working folder, for messages.
std::string HostWorkingFolder();
// A number that differs from run to run (the wall and steady clocks mixed),
// for seeding the game's chance when no seed is given.
uint32_t HostClockSeed();

// --- window and kit -----------------------------------------------------
int SelectDisplay(int index);
int ChangeWindowMode(int windowed);
int GetMousePosition(int* x, int* y);
int SetWindowPosition(int x, int y);
int SetRunWhenInactive(int flag);
int SetDesktopCompositionOff(int flag);
int SelectGraphicsApi(int api);
int SetWindowCaption(const char* caption);
int SetSystemKeysOff(int flag, const char* hookLibrary);
int KitInit();  // -1 on failure
int KitEnd();
int ProcessMessages();  // nonzero: the window was closed or the kit failed

// --- file layer (archive aware) -----------------------------------------
int UseArchive(int flag);
int SetArchiveKey(const char* key);
int SetArchiveExtension(const char* extension);
int OpenFileForRead(const char* path, int mode);  // 0 when it cannot be opened
// Next text line without its line end, at most size - 1 characters,
// terminated; 0 when a line was read, -1 at the end of the file.
int ReadLine(char* buffer, int size, int handle);
int CloseFile(int handle);

// --- pictures -----------------------------------------------------------
int SetTransparentColor(int red, int green, int blue);
int LoadImage(const char* name);  // handle, or -1
int LoadDividedImage(const char* name, int count, int across, int down, int width, int height,
                     int* handles);  // 0, or -1 (then every handle is -1)
int GetImageSize(int handle, int* width, int* height);
// A hint: the picture of handle will be drawn within the next frames (under
// blendMode: BLEND_INVERT asks for its inverted colours). The kit may get its
// pixels ready ahead of the draw; what is drawn, and when, is the same either
// way. 0, or -1 for an unknown handle.
int PrefetchImage(int handle, int blendMode = BLEND_NONE);
// The same hint for a picture that will be drawn by DrawImageRotated(F) at
// scale, unturned and unmirrored, under the draw filter set now: the kit may
// scale it ahead. 0, or -1 for an unknown handle.
int PrefetchScaledImage(int handle, double scale);

// --- drawing (to the 640 x 480 back buffer) ------------------------------
int SetDrawTarget(int target);
int SetDrawFilter(int mode);
int ClearScreen();
int DrawImage(int x, int y, int handle, int transparent);
int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent);
int DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent,
                     int flipX = 0, int flipY = 0);
int DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent,
                      int flipX = 0, int flipY = 0);
int SetDrawBlend(int mode, int value);
int SetDrawBrightness(int red, int green, int blue);
int DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled);
unsigned MakeColor(int red, int green, int blue);  // 0x00RRGGBB
int DrawText(int x, int y, unsigned color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int FlipScreen();
// The refresh rate in Hz that FlipScreen waits for (it shows the frame in
// step with the display), or 0 when FlipScreen never waits for the display.
int GetPresentRefreshRate();
// FlipScreen that shows the frame at once, even when flips wait for the
// display; the next FlipScreen waits again.
int FlipScreenWithoutWait();
int SaveScreenImage(int x1, int y1, int x2, int y2, const char* fileName, int kind, int jpegQuality,
                    int jpegSampling, int pngLevel);

// --- input --------------------------------------------------------------
int GetKeyStates(unsigned char* states);  // 256 entries, 1 = down
int GetPadState(int pad);
// The buttons of a pad held down now, as PadButton bits (0 when there is no
// such pad); the game folds them into the key snapshot.
enum PadButton {
    PAD_BUTTON_UP = 1 << 0,
    PAD_BUTTON_DOWN = 1 << 1,
    PAD_BUTTON_LEFT = 1 << 2,
    PAD_BUTTON_RIGHT = 1 << 3,
    PAD_BUTTON_SOUTH = 1 << 4,  // the lower face button
    PAD_BUTTON_START = 1 << 5,
};
int GetPadButtons(int pad);
// 1 when the game's window has lost the input focus since the last call
// (the loss is then forgotten), else 0. Backends without a window give 0.
int TakeWindowFocusLoss();

// --- sound --------------------------------------------------------------
int LoadSound(const char* name, int buffers, int sharedHandle);  // handle, or -1
int SetSoundVolume(int volume, int handle);
int PlaySound(int handle, int mode, int fromStart);
int StopSound(int handle);

// --- clock --------------------------------------------------------------
int GetMilliseconds(int unused);
