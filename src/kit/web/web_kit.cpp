// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/web/web_kit.h"

#include <cstring>
#include <utility>
#include <vector>

#include "kit/files/caps.h"
#include "kit/kit.h"
#include "kit/volume_curve.h"
#include "kit/web/page_imports.h"

namespace {
// The two values are bits, so a picture mirrored both ways passes 3. They must agree with the flip
// argument of draw_picture, which the page reads by these numbers.
constexpr int FLIP_ACROSS = 1;
constexpr int FLIP_DOWN = 2;

// PNG stores its numbers with the highest byte first: 00 00 02 80 gives 640. The casts come before
// the shifts so that a first byte of 0x80 or more does not run into the sign bit of an int.
uint32_t BigEndian32(const unsigned char* bytes) {
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}

// A PNG's size from its header chunk; false when the bytes are no PNG.
bool PngSize(const std::vector<unsigned char>& bytes, int& width, int& height) {
    // The 33 bytes asked for below are this signature (8) and the whole header chunk: length 4,
    // type 4, data 13, checksum 4. The length test must stay first, since the comparisons and the
    // reads up to byte 23 rely on it.
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 33 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0 || std::memcmp(&bytes[12], "IHDR", 4) != 0)
        return false;
    const uint32_t across = BigEndian32(&bytes[16]), down = BigEndian32(&bytes[20]);
    // Both outputs stay untouched on failure. The upper limit also keeps the casts to int below
    // from overflowing.
    if (across == 0 || down == 0 || across > 16384 || down > 16384) return false;
    width = static_cast<int>(across);
    height = static_cast<int>(down);
    return true;
}
}  // namespace

// --- host ----------------------------------------------------------------------

int WebKit::AskYesNoCancel(const char*, const char*) { return ANSWER_NO; }

// The page's passes never wait inside the module: the page paces them.
void WebKit::HostSleep(int) {}

// The page gets a pointer and a length, so the length is taken here; a null text is dropped
// because strlen cannot take one.
void WebKit::HostDebugOutput(const char* text) {
    if (text) PageDebugOutput(text, static_cast<int>(std::strlen(text)));
}

// --- the later piece of the data tree ---------------------------------------------

int WebKit::SetArchiveKey(const char* key) {
    // Both pieces of the data tree get the same key. Null becomes an empty string here because a
    // std::string cannot be built from a null pointer.
    later.SetKey(key ? key : "");
    return NullKit::SetArchiveKey(key);
}

// Works through the two waiting lists that LoadPicture and LoadSound fill, reading each file by
// its name and handing the bytes to the number the page gave out earlier. Call it only once the
// later piece is in the file system: before that each read fails, and the waiting entries would be
// used up with no bytes.
int WebKit::LaterArrived() {
    int lacking = 0;
    std::vector<unsigned char> bytes;
    for (const auto& [picture, name] : picturesToCome) {
        bytes.clear();
        const bool read = later.Read(name.c_str(), MAX_PICTURE_FILE_BYTES, bytes);
        lacking += !read;
        // After a failed read the length is forced to 0, whatever the buffer holds. The page must
        // still be told, or the picture would stay awaited.
        PagePictureArrived(picture, bytes.data(), read ? static_cast<int>(bytes.size()) : 0);
    }
    for (const auto& [sound, name] : soundsToCome) {
        bytes.clear();
        const bool read = later.Read(name.c_str(), MAX_SOUND_FILE_BYTES, bytes);
        lacking += !read;
        PageSoundArrived(sound, bytes.data(), read ? static_cast<int>(bytes.size()) : 0);
    }
    // Entries leave the lists whether or not their read worked, so nothing is tried twice and a
    // second call with no loads in between returns 0.
    picturesToCome.clear();
    soundsToCome.clear();
    return lacking;
}

// --- window and kit ------------------------------------------------------------

int WebKit::ChangeWindowMode(int windowed) {
    PageWindowMode(windowed);
    return 0;
}

int WebKit::KitInit() { return 0; }
int WebKit::KitEnd() { return 0; }
int WebKit::ProcessMessages() { return PageProcessMessages(); }

// --- pictures ------------------------------------------------------------------

int WebKit::SetTransparentColor(int red, int green, int blue) {
    // Packed as 0xRRGGBB, each part cut to 8 bits: (0, 255, 0) gives 0x00FF00. The key is sent
    // along with each picture as it is loaded, so a change reaches only pictures loaded
    // afterwards.
    transparentKey = (static_cast<uint32_t>(red & 255) << 16) | (static_cast<uint32_t>(green & 255) << 8) |
                     static_cast<uint32_t>(blue & 255);
    return 0;
}

// The first piece wins when both hold the name; the later one is asked only if that read fails.
bool WebKit::ReadData(const char* name, size_t maxBytes, std::vector<unsigned char>& bytes) {
    return files.ReadWhole(name, maxBytes, bytes) || later.Read(name, maxBytes, bytes);
}

// Returns the page's number for the picture, not a handle. Bytes that can be read now give the
// size from the PNG header; otherwise the size comes from the later piece's index. Width and
// height mean something only when the result is not negative.
int WebKit::LoadPicture(const char* name, int& width, int& height) {
    if (!name) return -1;
    std::vector<unsigned char> bytes;
    if (ReadData(name, MAX_PICTURE_FILE_BYTES, bytes)) {
        if (!PngSize(bytes, width, height)) return -1;
        return PagePictureLoad(bytes.data(), static_cast<int>(bytes.size()), width, height, transparentKey);
    }
    // Expects reports 0 by 0 for files that are no pictures, so the size test turns those away.
    // The size must be known now, because the callers cut their frames from it before the bytes
    // are here.
    if (!later.Expects(files, name, width, height) || width <= 0 || height <= 0) return -1;
    const int picture = PagePictureToCome(width, height, transparentKey);
    // Only a picture the page accepted is noted; LaterArrived finds its file again by this name.
    if (picture >= 0) picturesToCome.emplace_back(picture, name);
    return picture;
}

int WebKit::LoadImage(const char* name) {
    int width = 0, height = 0;
    const int picture = LoadPicture(name, width, height);
    if (picture < 0) return -1;
    // One frame covers the whole picture. Handles count up from 1 and are not reused, and loading
    // the same name again gives a new one.
    frames[nextHandle] = {picture, 0, 0, width, height};
    return nextHandle++;
}

int WebKit::LoadDividedImage(const char* name, int count, int across, int down, int width, int height,
                             int* handles) {
    // Filled in before any check, so after a failure each slot holds -1, which Find does not know
    // and the draw calls refuse. The caller must provide room for count handles.
    for (int i = 0; i < count; ++i) handles[i] = -1;
    if (count <= 0 || across <= 0 || down <= 0 || width <= 0 || height <= 0) return -1;
    int pictureWidth = 0, pictureHeight = 0;
    const int picture = LoadPicture(name, pictureWidth, pictureHeight);
    // The rows needed are count / across rounded up: 8 pieces, 4 across, give (8 + 3) / 4 = 2
    // rows, so pieces of 46 by 40 need a picture of at least 184 by 80.
    if (picture < 0 || across * width > pictureWidth || ((count + across - 1) / across) * height > pictureHeight)
        return -1;
    for (int i = 0; i < count; ++i) {
        // Pieces are numbered along each row, then down: with 4 across, piece 5 is column 1, row
        // 1, at (46, 40) for pieces of 46 by 40. They all share one page picture.
        frames[nextHandle] = {picture, (i % across) * width, (i / across) * height, width, height};
        handles[i] = nextHandle++;
    }
    return 0;
}

// The pointer leads into the map, where adding further frames does not move it. An unknown handle,
// -1 included, gives null, which callers must test.
const WebKit::Frame* WebKit::Find(int handle) const {
    auto found = frames.find(handle);
    return found == frames.end() ? nullptr : &found->second;
}

// Gives the size of the handle's own piece, not of the whole picture. Either pointer may be null,
// and an unknown handle writes zeros.
int WebKit::GetImageSize(int handle, int* width, int* height) {
    const Frame* frame = Find(handle);
    if (width) *width = frame ? frame->width : 0;
    if (height) *height = frame ? frame->height : 0;
    return frame ? 0 : -1;
}

// The page decodes pictures in the background; a hinted one goes first.
int WebKit::PrefetchImage(int handle, int /*blendMode*/) {
    // The hint names the page's picture, so hinting one piece of a divided image covers its sister
    // pieces too.
    const Frame* frame = Find(handle);
    if (!frame) return -1;
    PagePictureHint(frame->picture);
    return 0;
}

int WebKit::PrefetchScaledImage(int handle, double /*scale*/) { return PrefetchImage(handle, 0); }

// --- drawing -------------------------------------------------------------------

int WebKit::SetDrawFilter(int mode) {
    PageDrawFilter(mode);
    return 0;
}

int WebKit::ClearScreen() {
    PageClear();
    return 0;
}

int WebKit::Draw(const Frame& frame, float x, float y, float width, float height, double radians, int flip,
                 int transparent) {
    PageDrawPicture(frame.picture, frame.x, frame.y, frame.width, frame.height, x, y, width, height, radians, flip,
                    transparent);
    return 0;
}

int WebKit::DrawImage(int x, int y, int handle, int transparent) {
    const Frame* frame = Find(handle);
    if (!frame) return -1;
    return Draw(*frame, static_cast<float>(x), static_cast<float>(y), static_cast<float>(frame->width),
                static_cast<float>(frame->height), 0.0, 0, transparent);
}

int WebKit::DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
    const Frame* frame = Find(handle);
    if (!frame) return -1;
    int flip = 0;
    // Corners given in reverse order mean a mirrored picture: x1 = 100, x2 = 40 becomes a box at
    // 40, 60 wide, flipped across. Without the swap the width would be negative.
    if (x2 < x1) {
        std::swap(x1, x2);
        flip |= FLIP_ACROSS;
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        flip |= FLIP_DOWN;
    }
    return Draw(*frame, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                static_cast<float>(y2 - y1), 0.0, flip, transparent);
}

// Centred on (x, y) at scale, turned by angle radians clockwise.
int WebKit::DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent, int flipX,
                              int flipY) {
    const Frame* frame = Find(handle);
    if (!frame) return -1;
    // The page turns the box about its centre, so placing the box evenly around (x, y) keeps that
    // point fixed at any angle. A 46 by 40 frame at scale 2 on (100, 100) gives a box at (54, 60)
    // of 92 by 80.
    const double width = frame->width * scale, height = frame->height * scale;
    return Draw(*frame, static_cast<float>(x - width / 2), static_cast<float>(y - height / 2),
                static_cast<float>(width), static_cast<float>(height), angle,
                (flipX ? FLIP_ACROSS : 0) | (flipY ? FLIP_DOWN : 0), transparent);
}

int WebKit::DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int flipX,
                             int flipY) {
    return DrawImageRotatedF(static_cast<float>(x), static_cast<float>(y), scale, angle, handle, transparent, flipX,
                             flipY);
}

int WebKit::SetDrawBlend(int mode, int value) {
    PageDrawBlend(mode, value);
    return 0;
}

int WebKit::SetDrawBrightness(int red, int green, int blue) {
    PageDrawBrightness(red, green, blue);
    return 0;
}

int WebKit::DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled) {
    PageDrawRect(x1, y1, x2, y2, color, filled);
    return 0;
}

int WebKit::DrawText(int x, int y, unsigned color, const std::string& text) {
    // The length counts bytes, not characters.
    PageDrawText(x, y, color, text.data(), static_cast<int>(text.size()));
    return 0;
}

int WebKit::FlipScreen() {
    PageFlip();
    return 0;
}

int WebKit::FlipScreenWithoutWait() { return FlipScreen(); }

// Only BMP files are written, as on the desktop; the page keeps them (a
// screenshot is offered as a download).
int WebKit::SaveScreenImage(int x1, int y1, int x2, int y2, const char* fileName, int kind, int, int, int) {
    if (!fileName || kind != 0) return -1;
    return PageSaveScreen(x1, y1, x2, y2, fileName, static_cast<int>(std::strlen(fileName)));
}

// --- input ---------------------------------------------------------------------

int WebKit::GetKeyStates(unsigned char* states) {
    PageKeyStates(states);
    return 0;
}

// Only pad 1 is answered, and only its south button is passed on, as PAD_INPUT_1; the other
// buttons are had through GetPadButtons.
int WebKit::GetPadState(int pad) { return pad == 1 && (PagePadButtons() & PAD_BUTTON_SOUTH) ? PAD_INPUT_1 : 0; }

int WebKit::GetPadButtons(int pad) { return pad == 1 ? PagePadButtons() : 0; }

int WebKit::TakeWindowFocusLoss() { return PageTakeFocusLoss(); }

// --- sound ---------------------------------------------------------------------

int WebKit::LoadSound(const char* name, int, int) {
    if (!name) return -1;
    std::vector<unsigned char> bytes;
    int sound = -1;
    int width = 0, height = 0;
    // Same order as LoadPicture: bytes that are here now, else a promise from the index. Width and
    // height exist only because Expects fills them in.
    if (ReadData(name, MAX_SOUND_FILE_BYTES, bytes)) {
        if (bytes.empty()) return -1;
        sound = PageSoundLoad(bytes.data(), static_cast<int>(bytes.size()));
    } else if (later.Expects(files, name, width, height)) {
        sound = PageSoundToCome();
        if (sound >= 0) soundsToCome.emplace_back(sound, name);
    }
    if (sound < 0) return -1;
    // Sound handles have their own count, so a sound and an image may carry the same number; each
    // must go only to its own kind of call.
    sounds[nextSound] = sound;
    return nextSound++;
}

int WebKit::SetSoundVolume(int volume, int handle) {
    auto found = sounds.find(handle);
    if (found == sounds.end()) return -1;
    PageSoundVolume(found->second, KitVolumeGain(volume));
    return 0;
}

int WebKit::PlaySound(int handle, int mode, int) {
    auto found = sounds.find(handle);
    if (found == sounds.end()) return -1;
    // Any mode other than PLAY_LOOP plays the sound once through.
    PageSoundPlay(found->second, mode == PLAY_LOOP ? 1 : 0);
    return 0;
}

int WebKit::StopSound(int handle) {
    auto found = sounds.find(handle);
    if (found == sounds.end()) return -1;
    PageSoundStop(found->second);
    return 0;
}

// --- clock ---------------------------------------------------------------------

int WebKit::GetMilliseconds() { return PageMilliseconds() & 0x7FFFFFFF; }
