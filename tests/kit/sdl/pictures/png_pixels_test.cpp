// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// 8-bit RGB and RGBA PNGs are read by libpng straight into ARGB; every other
// kind through SDL_image and a conversion. Whatever the kind, interlacing or
// damage, the straight read must give what the SDL path gives, bit for bit:
// the same pixels, or nothing for both.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kit/sdl/pictures/png_pixels.h"

namespace {

using Bytes = std::vector<unsigned char>;

void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
void Flush(png_structp) {}

struct Kind {
    const char* name;
    int colourType;
    int bitDepth;
    int interlace;
    bool clearColour = false;  // a transparency chunk naming one colour of an RGB picture as clear
};

// A 37 x 23 picture of the kind, with every channel varying, some pixels
// fully clear and some half clear; palettes get a transparency chunk.
Bytes WritePicture(const Kind& kind) {
    const int width = 37, height = 23;
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, Flush);
    png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colourType, kind.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<png_byte> clearness;
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int n = 0; n < 16; ++n)
            palette.push_back({static_cast<png_byte>(n * 16), static_cast<png_byte>(255 - n * 9), static_cast<png_byte>(n * 5)});
        for (int n = 0; n < 16; ++n) clearness.push_back(static_cast<png_byte>(n == 3 ? 0 : n == 5 ? 128 : 255));
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        png_set_tRNS(png, info, clearness.data(), static_cast<int>(clearness.size()), nullptr);
    }
    png_color_16 clear{};
    if (kind.clearColour) {  // the colour of pixel (0, 1): 13, 84, 155
        clear.red = 13;
        clear.green = 84;
        clear.blue = 155;
        png_set_tRNS(png, info, nullptr, 0, &clear);
    }
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const int bytesPerSample = kind.bitDepth == 16 ? 2 : 1;
    std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(static_cast<size_t>(width * channels * 2)));
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                int value = (x * 7 + y * 13 + c * 71) & 255;
                const bool alpha = c == channels - 1 && (channels == 4 || channels == 2);
                if (alpha) value = (x + y) % 5 == 0 ? 0 : (x + y) % 5 == 1 ? 128 : 255;
                if (kind.colourType == PNG_COLOR_TYPE_PALETTE) value = (x + y * 3) % 16;
                for (int b = 0; b < bytesPerSample; ++b)
                    rows[y][static_cast<size_t>((x * channels + c) * bytesPerSample + b)] = static_cast<png_byte>(value ^ b);
            }
        rowPointers.push_back(rows[y].data());
    }
    png_write_image(png, rowPointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Both reads of the bytes: the same size and pixels, or both nothing.
void ExpectSameAsSdl(const Bytes& bytes, const std::string& what) {
    SDL_Surface* straight = ReadPngAsArgb(bytes);
    SDL_Surface* sdl = ReadPngAsArgbThroughSdl(bytes);
    ASSERT_EQ(straight != nullptr, sdl != nullptr) << what;
    if (straight) {
        EXPECT_EQ(straight->format->format, static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888)) << what;
        ASSERT_EQ(straight->w * 1000 + straight->h, sdl->w * 1000 + sdl->h) << what;
        int differing = 0;
        for (int y = 0; y < sdl->h; ++y)
            differing += std::memcmp(static_cast<unsigned char*>(straight->pixels) + y * straight->pitch,
                                     static_cast<unsigned char*>(sdl->pixels) + y * sdl->pitch,
                                     static_cast<size_t>(sdl->w) * 4) != 0;
        EXPECT_EQ(differing, 0) << what << ": rows that differ";
    }
    SDL_FreeSurface(straight);
    SDL_FreeSurface(sdl);
}

const Kind KINDS[] = {
    {"RGBA", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE},
    {"RGB", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE},
    {"interlaced RGBA", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_ADAM7},
    {"interlaced RGB", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7},
    {"RGB with a clear colour", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, true},
    {"16-bit RGBA", PNG_COLOR_TYPE_RGBA, 16, PNG_INTERLACE_NONE},
    {"palette with clearness", PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_NONE},
    {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE},
};

TEST(SdlPngPixelsTest, EveryKindReadsAsThroughSdl) {
    for (const Kind& kind : KINDS) {
        const Bytes bytes = WritePicture(kind);
        ASSERT_FALSE(bytes.empty()) << kind.name;
        ExpectSameAsSdl(bytes, kind.name);
    }
}

TEST(SdlPngPixelsTest, StraightReadsKeepEveryChannel) {
    // The first pixel of the RGBA picture: red 0, green 71, blue 142, fully clear;
    // the second: 7, 78, 149, half clear. Checked against the bytes written, not
    // only against the SDL path.
    SDL_Surface* pixels = ReadPngAsArgb(WritePicture(KINDS[0]));
    ASSERT_NE(pixels, nullptr);
    const auto* row = static_cast<const uint32_t*>(pixels->pixels);
    EXPECT_EQ(row[0], 0x0000478Eu);
    EXPECT_EQ(row[1], 0x80074E95u);
    SDL_FreeSurface(pixels);
    // The RGB picture's clear colour is clear (pixel (0, 1)); its neighbour is opaque.
    pixels = ReadPngAsArgb(WritePicture(KINDS[4]));
    ASSERT_NE(pixels, nullptr);
    const auto* second = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(pixels->pixels) + pixels->pitch);
    EXPECT_EQ(second[0] >> 24, 0u);
    EXPECT_EQ(second[1] >> 24, 0xFFu);
    SDL_FreeSurface(pixels);
}

TEST(SdlPngPixelsTest, DamagedFilesReadAsThroughSdl) {
    for (const Kind& kind : {KINDS[0], KINDS[1], KINDS[2]}) {
        const Bytes whole = WritePicture(kind);
        // Cut short at points through the pixel data, and with bytes of the
        // pixel data changed (its checksum then fails).
        for (size_t keep : {whole.size() / 2, whole.size() * 3 / 4, whole.size() - 20, whole.size() - 1}) {
            Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
            ExpectSameAsSdl(cut, std::string(kind.name) + " cut to " + std::to_string(keep));
        }
        for (size_t at : {whole.size() / 2, whole.size() - 30}) {
            Bytes changed = whole;
            changed[at] ^= 0x5A;
            ExpectSameAsSdl(changed, std::string(kind.name) + " changed at " + std::to_string(at));
        }
    }
}

}  // namespace
