// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL kit's pictures, checked by reading the back buffer back: transparency,
// blend modes, brightness, rotation, flips, stretching, divided images, text and
// the screenshot file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "kit/files/archive.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

constexpr uint32_t RED = 0xFFFF0000, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF, KEY_GREEN = 0xFF00FF00,
                   YELLOW = 0xFFFFFF00, CLEAR = 0x00000000;

class SdlVideoTest : public SdlKitTest {
protected:
    void BeforeStart() override { kit.SetTransparentColor(0, 255, 0); }
    void Started() override {
        kit.SetDrawFilter(1);
        kit.ClearScreen();
    }

    int Load(const std::string& relative, int width, int height, const std::function<uint32_t(int, int)>& colour) {
        EXPECT_TRUE(WritePng("gameData/" + relative, width, height, colour));
        return kit.LoadImage(("gameData\\" + relative).c_str());
    }

    // 0x00RRGGBB of one back-buffer pixel (reads the whole buffer: keep the
    // number of calls per test small, or use Snapshot).
    uint32_t Pixel(int x, int y) { return Snapshot()[static_cast<size_t>(y * SCREEN_WIDTH + x)]; }
    std::vector<uint32_t> Snapshot() {
        std::vector<uint32_t> pixels = kit.ReadBackBuffer();
        EXPECT_EQ(pixels.size(), static_cast<size_t>(SCREEN_WIDTH * SCREEN_HEIGHT));
        pixels.resize(static_cast<size_t>(SCREEN_WIDTH * SCREEN_HEIGHT));
        return pixels;
    }
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
        return pixels[static_cast<size_t>(y * SCREEN_WIDTH + x)];
    }
};

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", value);
    return text;
}

// Each channel within tolerance.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift : {16, 8, 0}) {
        int a = static_cast<int>((actual >> shift) & 255), e = static_cast<int>((expected >> shift) & 255);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << Hex(actual) << " is not near " << Hex(expected);
    }
    return ::testing::AssertionSuccess();
}

TEST_F(SdlVideoTest, PureGreenAndPngAlphaAreTransparentOverWhatIsBelow) {
    // Left column key green, middle column alpha 0 red, right column red.
    int image = Load("image/keyed.png", 3, 1, [](int x, int) { return x == 0 ? KEY_GREEN : x == 1 ? 0x00FF0000u : RED; });
    ASSERT_GT(image, 0);
    kit.DrawRect(0, 0, 20, 20, MakeColor(0, 0, 255), 1);
    kit.DrawImage(5, 5, image, 1);
    std::vector<uint32_t> pixels = Snapshot();
    EXPECT_EQ(At(pixels, 5, 5), 0x0000FFu);
    EXPECT_EQ(At(pixels, 6, 5), 0x0000FFu);
    EXPECT_EQ(At(pixels, 7, 5), 0xFF0000u);
    EXPECT_EQ(At(pixels, 8, 5), 0x0000FFu);  // nothing beyond the picture
}

TEST_F(SdlVideoTest, BlendModesMixAsTheKitDefines) {
    int grey = Load("image/grey.png", 8, 8, [](int, int) { return 0xFF326446u; });  // (50, 100, 70)
    ASSERT_GT(grey, 0);
    struct Case {
        const char* what;
        int mode, value;
        uint32_t below, expected;
    };
    const Case cases[] = {
        {"none draws opaque", BLEND_NONE, 0, 0x000000, 0x326446},
        {"alpha 128 over black", BLEND_ALPHA, 128, 0x000000, 0x193223},
        {"alpha above 255 is opaque", BLEND_ALPHA, 350, 0xFFFFFF, 0x326446},
        {"alpha below 0 draws nothing", BLEND_ALPHA, -20, 0xFFFFFF, 0xFFFFFF},
        {"additive at 255 adds", BLEND_ADD, 255, 0x640000, 0x966446},
        {"additive at 128 adds half", BLEND_ADD, 128, 0x640000, 0x7D3223},
        {"additive saturates", BLEND_ADD, 255, 0xF0F0F0, 0xFFFFFF},
        {"inverted colours, opaque", BLEND_INVERT, 255, 0x000000, 0xCD9BB9},
        {"inverted colours at half", BLEND_INVERT, 128, 0x000000, 0x674E5D},
    };
    int x = 0;
    for (const Case& c : cases) {
        kit.SetDrawBlend(BLEND_NONE, 255);
        kit.DrawRect(x, 0, x + 8, 8, c.below, 1);
        kit.SetDrawBlend(c.mode, c.value);
        kit.DrawImage(x, 0, grey, 1);
        x += 10;
    }
    kit.SetDrawBlend(BLEND_NONE, 255);
    std::vector<uint32_t> pixels = Snapshot();
    x = 0;
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(At(pixels, x + 4, 4), c.expected, 2)) << c.what;
        x += 10;
    }
    // The inverted copy is cached beside the picture: the picture itself is unchanged.
    kit.DrawImage(200, 0, grey, 1);
    EXPECT_EQ(Pixel(204, 4), 0x326446u);
}

TEST_F(SdlVideoTest, BrightnessTintsPicturesRectanglesAndText) {
    int white = Load("image/white.png", 4, 4, [](int, int) { return WHITE; });
    kit.SetDrawBrightness(255, 255, 0);
    kit.DrawImage(0, 0, white, 1);
    kit.DrawRect(10, 0, 14, 4, MakeColor(255, 255, 255), 1);
    kit.SetDrawBrightness(255, 255, 255);
    kit.DrawImage(20, 0, white, 1);
    std::vector<uint32_t> pixels = Snapshot();
    EXPECT_EQ(At(pixels, 1, 1), 0xFFFF00u);
    EXPECT_EQ(At(pixels, 11, 1), 0xFFFF00u);
    EXPECT_EQ(At(pixels, 21, 1), 0xFFFFFFu);
}

// A 20 x 10 picture: top-left quarter red, top-right blue, bottom half white.
uint32_t Quarters(int x, int y) { return y >= 5 ? WHITE : x < 10 ? RED : BLUE; }

TEST_F(SdlVideoTest, RotationTurnsClockwiseAndFlipsMirror) {
    int image = Load("image/quarters.png", 20, 10, Quarters);
    ASSERT_GT(image, 0);
    // A quarter turn clockwise about (100, 100): 10 wide, 20 tall; the old top
    // edge is now the right edge, the old top-left corner the top-right one.
    kit.DrawImageRotated(100, 100, 1.0, 3.141592653589793 / 2, image, 1, 0, 0);
    // Unturned but mirrored left to right, centred on (300, 100).
    kit.DrawImageRotatedF(300.0f, 100.0f, 1.0, 0.0, image, 1, 1, 0);
    // Upside down by the game's own angle: the bottom half comes to the top.
    kit.DrawImageRotated(500, 100, 1.0, 3.141592, image, 1, 0, 0);
    std::vector<uint32_t> pixels = Snapshot();
    EXPECT_TRUE(Near(At(pixels, 103, 93), 0xFF0000, 8));   // right half, upper part: red
    EXPECT_TRUE(Near(At(pixels, 103, 107), 0x0000FF, 8));  // right half, lower part: blue
    EXPECT_TRUE(Near(At(pixels, 97, 93), 0xFFFFFF, 8));    // left half: white
    EXPECT_EQ(At(pixels, 93, 100), 0u);                    // nothing left of x 95 any more
    EXPECT_TRUE(Near(At(pixels, 293, 97), 0x0000FF, 8));   // mirrored: blue on the left
    EXPECT_TRUE(Near(At(pixels, 307, 97), 0xFF0000, 8));
    EXPECT_TRUE(Near(At(pixels, 500, 97), 0xFFFFFF, 8));   // upside down: white on top
    EXPECT_TRUE(Near(At(pixels, 493, 103), 0x0000FF, 8));  // and blue bottom-left
}

TEST_F(SdlVideoTest, ScaledAndStretchedDrawsFillTheirRectangles) {
    int image = Load("image/quarters.png", 20, 10, Quarters);
    kit.DrawImageStretched(0, 0, 80, 40, image, 1);   // four times as large
    kit.DrawImageRotated(300, 100, 2.0, 0.0, image, 1, 0, 0);  // 40 x 20 centred on (300, 100)
    std::vector<uint32_t> pixels = Snapshot();
    EXPECT_TRUE(Near(At(pixels, 10, 5), 0xFF0000, 4));
    EXPECT_TRUE(Near(At(pixels, 70, 5), 0x0000FF, 4));
    EXPECT_TRUE(Near(At(pixels, 40, 35), 0xFFFFFF, 4));
    EXPECT_NE(At(pixels, 79, 39), 0u);  // the last pixel inside
    EXPECT_EQ(At(pixels, 80, 20), 0u);  // the right edge is exclusive
    EXPECT_EQ(At(pixels, 20, 40), 0u);  // and so is the bottom one
    // Bilinear sampling: where red meets blue the colours mix.
    uint32_t seam = At(pixels, 40, 5);
    EXPECT_TRUE(((seam >> 16) & 255) > 0 && (seam & 255) > 0 && seam != 0xFF00FF) << Hex(seam);
    EXPECT_TRUE(Near(At(pixels, 285, 93), 0xFF0000, 4));
    EXPECT_TRUE(Near(At(pixels, 315, 93), 0x0000FF, 4));
    EXPECT_TRUE(Near(At(pixels, 300, 107), 0xFFFFFF, 4));
    EXPECT_EQ(At(pixels, 300, 89), 0u);
    EXPECT_NE(At(pixels, 300, 90), 0u);
    EXPECT_EQ(At(pixels, 279, 100), 0u);
    EXPECT_NE(At(pixels, 280, 100), 0u);
}

TEST_F(SdlVideoTest, DividedFramesRunLeftToRightThenDownAndKnowTheirSize) {
    // Three across, two down, 4 x 4 cells, a different colour in each.
    const uint32_t cell[6] = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF400000, 0xFF500000, 0xFF600000};
    ASSERT_TRUE(WritePng("gameData/image/cells.png", 12, 8, [&](int x, int y) { return cell[(y / 4) * 3 + x / 4]; }));
    int frames[6];
    ASSERT_EQ(kit.LoadDividedImage("gameData\\image/cells.png", 6, 3, 2, 4, 4, frames), 0);
    for (int k = 0; k < 6; ++k) kit.DrawImage(k * 10, 0, frames[k], 1);
    // A single frame of a divided image keeps only the top-left cell.
    int single;
    ASSERT_EQ(kit.LoadDividedImage("gameData\\image/cells.png", 1, 1, 1, 4, 4, &single), 0);
    kit.DrawImage(100, 0, single, 1);
    int whole = kit.LoadImage("gameData\\image/cells.png");
    std::vector<uint32_t> pixels = Snapshot();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(At(pixels, k * 10 + 1, 1), cell[k] & 0xFFFFFF) << "frame " << k;
    EXPECT_EQ(At(pixels, 103, 3), cell[0] & 0xFFFFFF);
    EXPECT_EQ(At(pixels, 104, 0), 0u);
    EXPECT_EQ(At(pixels, 100, 4), 0u);
    int width = 0, height = 0;
    EXPECT_EQ(kit.GetImageSize(frames[4], &width, &height), 0);
    EXPECT_EQ(width * 100 + height, 404);
    EXPECT_EQ(kit.GetImageSize(whole, &width, &height), 0);
    EXPECT_EQ(width * 100 + height, 1208);
}

TEST_F(SdlVideoTest, FailedLoadsGiveMinusOneAndDrawNothing) {
    EXPECT_EQ(kit.LoadImage("gameData\\image/missing.png"), -1);
    WriteText("gameData/image/broken.png", "not a picture");
    EXPECT_EQ(kit.LoadImage("gameData\\image/broken.png"), -1);
    int frames[4] = {7, 7, 7, 7};
    EXPECT_EQ(kit.LoadDividedImage("gameData\\image/missing.png", 4, 4, 1, 46, 40, frames), -1);
    for (int frame : frames) EXPECT_EQ(frame, -1);
    kit.DrawRect(0, 0, 10, 10, MakeColor(1, 2, 3), 1);
    for (int handle : {-1, 0, 999}) {
        kit.DrawImage(0, 0, handle, 1);
        kit.DrawImageRotated(5, 5, 1.0, 0.5, handle, 1, 0, 0);
        kit.DrawImageStretched(0, 0, 10, 10, handle, 1);
    }
    EXPECT_EQ(Pixel(5, 5), 0x010203u);
    int width = 5, height = 5;
    EXPECT_EQ(kit.GetImageSize(-1, &width, &height), -1);
    EXPECT_EQ(width + height, 0);
}

TEST_F(SdlVideoTest, RectanglesFilledOrOutlinedWithTheCurrentBlend) {
    kit.DrawRect(10, 10, 20, 20, MakeColor(255, 255, 255), 0);
    kit.SetDrawBlend(BLEND_ALPHA, 128);
    kit.DrawRect(30, 10, 40, 20, MakeColor(255, 0, 0), 1);
    kit.SetDrawBlend(BLEND_NONE, 255);
    std::vector<uint32_t> pixels = Snapshot();
    EXPECT_EQ(At(pixels, 10, 10), 0xFFFFFFu);
    EXPECT_EQ(At(pixels, 19, 19), 0xFFFFFFu);
    EXPECT_EQ(At(pixels, 15, 15), 0u);  // outline only
    EXPECT_EQ(At(pixels, 20, 20), 0u);  // x2, y2 exclusive
    EXPECT_TRUE(Near(At(pixels, 35, 15), 0x800000, 2));
}

// A fade's black screen at the ends of its range: nothing at 0 (and below),
// a plain fill at 255 (and above), on any background.
TEST_F(SdlVideoTest, BlendedRectanglesAtNoAndFullOpacity) {
    for (int value : {-5, 0, 255, 400}) {
        kit.DrawRect(0, 0, 64, 8, MakeColor(40, 90, 200), 1);
        kit.SetDrawBlend(BLEND_ALPHA, value);
        kit.DrawRect(0, 0, 32, 8, MakeColor(250, 0, 10), 1);
        kit.SetDrawBlend(BLEND_ADD, value);
        kit.DrawRect(32, 0, 64, 8, MakeColor(10, 100, 10), 1);
        kit.SetDrawBlend(BLEND_NONE, 255);
        std::vector<uint32_t> pixels = Snapshot();
        bool full = value >= 255;
        EXPECT_EQ(At(pixels, 5, 5), full ? 0xFA000Au : 0x285AC8u) << value;
        EXPECT_EQ(At(pixels, 40, 5), full ? 0x32BED2u : 0x285AC8u) << value;
    }
}

// Text is lettered in a real font, 16 pixels to the em, anti-aliased: only
// shades of its own colour, from its top left corner, capitals at least 11
// rows tall, and the space between the words left empty.
TEST_F(SdlVideoTest, TextIsLetteredInItsColourFromItsCorner) {
    kit.DrawText(100, 50, 255, "PRESS Z KEY");  // the colour value 255 is pure blue
    std::vector<uint32_t> pixels = Snapshot();
    int full = 0, stray = 0, top = 480, bottom = -1, right = -1;
    std::vector<bool> litColumn(640, false);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            uint32_t p = At(pixels, x, y);
            if (p == 0) continue;
            bool inside = x >= 100 && x < 260 && y >= 50 && y < 70;
            if (!inside || (p & 0xFFFF00) != 0) ++stray;  // outside its place, or not a shade of blue
            full += p == 0x0000FF;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            right = std::max(right, x);
            litColumn[x] = true;
        }
    EXPECT_EQ(stray, 0);
    EXPECT_GT(full, 60);
    EXPECT_GE(bottom - top + 1, 11) << "capitals from row " << top << " to " << bottom;
    EXPECT_GT(right, 100 + 11 * 7) << "eleven characters of a 16-pixel font";
    // Two gaps between words, each wider than the gaps between letters.
    int wide = 0, run = 0;
    for (int x = 100; x <= right; ++x) {
        run = litColumn[x] ? 0 : run + 1;
        if (run == 4) ++wide;
    }
    EXPECT_EQ(wide, 2);
}

TEST_F(SdlVideoTest, ScreenshotIsA640By480BmpOfTheBackBuffer) {
    kit.DrawRect(0, 0, 640, 480, MakeColor(10, 20, 30), 1);
    kit.DrawRect(600, 400, 640, 480, MakeColor(200, 100, 50), 1);
    ASSERT_EQ(kit.SaveScreenImage(0, 0, 640, 480, "Save.bmp", 0, 80, 1, -1), 0);
    kit.FlipScreen();  // showing the frame leaves the back buffer as it was
    ASSERT_EQ(kit.SaveScreenImage(0, 0, 640, 480, "shot\\again.bmp", 0, 80, 1, -1), -1);  // no such folder
    SDL_Surface* saved = SDL_LoadBMP("Save.bmp");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 640);
    EXPECT_EQ(saved->h, 480);
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0);
    auto at = [&](int x, int y) {
        return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pixels->pixels) + y * pixels->pitch)[x] &
               0xFFFFFF;
    };
    EXPECT_EQ(at(5, 5), 0x0A141Eu);
    EXPECT_EQ(at(639, 479), 0xC86432u);
    SDL_FreeSurface(pixels);
    SDL_FreeSurface(saved);
    EXPECT_EQ(Pixel(639, 479), 0xC86432u);
}

TEST_F(SdlVideoTest, PicturesComeFromTheArchiveBeforeTheFolder) {
    // The same name in both places, told apart by size.
    ASSERT_TRUE(WritePng("gameData/image/both.png", 5, 5, [](int, int) { return BLUE; }));
    ASSERT_TRUE(WritePng("packed/image/both.png", 3, 3, [](int, int) { return RED; }));
    std::vector<ArchiveEntry> entries(1);
    entries[0].name = "image/both.png";
    {
        std::ifstream in("packed/image/both.png", std::ios::binary);
        entries[0].data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_TRUE(WriteArchive("gameData.ris", entries, "quiltmop", nullptr));
    int width = 0, height = 0;
    kit.GetImageSize(kit.LoadImage("gameData\\image/both.png"), &width, &height);
    EXPECT_EQ(width, 5);  // archive not switched on yet
    kit.UseArchive(1);
    kit.SetArchiveKey("quiltmop");
    kit.SetArchiveExtension("ris");
    int packed = kit.LoadImage("gameData\\image/both.png");
    kit.GetImageSize(packed, &width, &height);
    EXPECT_EQ(width, 3);
    kit.DrawImage(0, 0, packed, 1);
    EXPECT_EQ(Pixel(1, 1), 0xFF0000u);
}

}  // namespace
