// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files broken in ways the picture fuzz target found: the SDL kit
// loads each as absent (-1, whole and cut into frames) without a fault, and
// goes on loading and drawing a sound picture afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_test_support.h"

// A decoder asked for an impossible picture size gets no memory and gives up,
// as malloc says no outside the sanitizer too; under the sanitizer that must
// not stop the program instead.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes += static_cast<char>(value);
    return bytes;
}

// An input kept in the fuzz corpus.
std::string CorpusFile(const std::string& name) {
    return ReadText(std::string(HAZELNOOK_SOURCE_DIR) + "/fuzz/corpus/" + name);
}

const std::string PNG_SIGNATURE = Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});

struct BrokenPicture {
    const char* what;
    std::string bytes;
};

class SdlBrokenPictures : public SdlKitFixture<::testing::TestWithParam<BrokenPicture>> {
protected:
    void BeforeStart() override { kit.SetTransparentColor(0, 255, 0); }
};

TEST_P(SdlBrokenPictures, LoadAsAbsentAndTheKitGoesOn) {
    WriteText("gameData/image/broken.png", GetParam().bytes);
    EXPECT_EQ(kit.LoadImage("gameData\\image/broken.png"), -1);
    int frames[4] = {7, 7, 7, 7};
    EXPECT_EQ(kit.LoadDividedImage("gameData\\image/broken.png", 4, 2, 2, 16, 16, frames), -1);
    for (int frame : frames) EXPECT_EQ(frame, -1);

    ASSERT_TRUE(WritePng("gameData/image/good.png", 4, 4, [](int, int) { return 0xFF0000FFu; }));
    int good = kit.LoadImage("gameData\\image/good.png");
    ASSERT_GT(good, 0);
    kit.ClearScreen();
    kit.DrawImage(10, 10, good, 1);
    std::vector<uint32_t> pixels = kit.ReadBackBuffer();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(SCREEN_WIDTH * SCREEN_HEIGHT));
    EXPECT_EQ(pixels[static_cast<size_t>(11 * SCREEN_WIDTH + 11)] & 0xFFFFFF, 0x0000FFu);
}

INSTANTIATE_TEST_SUITE_P(
    FoundByFuzzing, SdlBrokenPictures,
    ::testing::Values(
        // A BMP whose header works out at a picture of petabytes: the decoder's
        // surface cannot be had.
        BrokenPicture{"bmp_of_petabytes",
                      Bytes({'B', 'M', 0x02, 'B', 'M', 'D', 'R', 0, 0, 0, 0x04, 0, 0, 0, 0x03, 0x08, 0x06, 0, 0, 0,
                             0xB4, 0, 0, 0xB4, 0xF4, 0xAE, 0, 0x1D, 0x02})},
        // A PNG whose first chunk claims 1.8 GB of a file of 225 bytes: the reader
        // skips through the claimed length and then fails.
        BrokenPicture{"png_chunk_longer_than_the_file",
                      PNG_SIGNATURE + Bytes({0x6F, 0x6F, 0x6F, 0x6F, 'o', 'o', 'o', 'o'}) + std::string(26, 'o') +
                          std::string(16, '\0') + Bytes({0xAE, 0, 'D', 0, 'E', 'B', 'N', '`', 0x82}) +
                          std::string(120, '\xFF') + std::string(38, 'm')},
        // Bytes a general picture loader reads as a GIMP picture of 8.8 GB (an
        // ordinary build grew to 17 GB and crashed): only PNG is decoded.
        BrokenPicture{"gimp_picture_of_gigabytes", CorpusFile("image/xcf-of-gigabytes.png")},
        // Bytes a general picture loader reads as an SVG picture, whose reader
        // leaks on them.
        BrokenPicture{"svg_picture", CorpusFile("image/svg-leak.png")}),
    [](const ::testing::TestParamInfo<BrokenPicture>& info) { return std::string(info.param.what); });

}  // namespace
