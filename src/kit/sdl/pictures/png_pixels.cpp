// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/png_pixels.h"

#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <memory>

namespace {
struct MemoryReader {
    const unsigned char* data;
    size_t size;
    size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->at) png_error(png, "file ends early");
    SDL_memcpy(out, reader->data + reader->at, count);
    reader->at += count;
}

// libpng's word for what is wrong is kept as SDL's error text of this
// thread, as SDL_image's would be.
[[noreturn]] void StopReading(png_structp png, png_const_charp message) {
    SDL_SetError("%s", message);
    png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

// Reads 8-bit RGB or RGBA into a new ARGB8888 surface; null with *otherKind
// set when libpng's reading of the header finds another kind. libpng reports
// an error by jumping back to the setjmp: what the read owns lives on the
// heap behind a pointer set before it, so the jump loses nothing and the
// destructor frees it.
struct StraightRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    SDL_Surface* pixels = nullptr;
    std::vector<png_bytep> rows;
    ~StraightRead() {
        png_destroy_read_struct(&png, &info, nullptr);
        if (pixels) SDL_FreeSurface(pixels);
    }
};

SDL_Surface* ReadStraight(const std::vector<unsigned char>& bytes, bool* otherKind) {
    const auto owned = std::make_unique<StraightRead>();
    StraightRead& read = *owned;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopReading, IgnoreWarning);
    if (!read.png) return nullptr;
    read.info = png_create_info_struct(read.png);
    if (!read.info) return nullptr;
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    if (setjmp(png_jmpbuf(read.png))) return nullptr;
    png_set_read_fn(read.png, &reader, ReadFromMemory);
    png_read_info(read.png, read.info);
    const int colourType = png_get_color_type(read.png, read.info);
    if (png_get_bit_depth(read.png, read.info) != 8 ||
        (colourType != PNG_COLOR_TYPE_RGB && colourType != PNG_COLOR_TYPE_RGBA)) {
        *otherKind = true;
        return nullptr;
    }
    // B, G, R, A in memory: ARGB8888 on a little-endian machine.
    png_set_bgr(read.png);
    // An RGB picture may name one colour as clear: that colour gets alpha 0
    // (as SDL_image's colour key does once converted); else alpha is full.
    if (png_get_valid(read.png, read.info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(read.png);
    else if (colourType == PNG_COLOR_TYPE_RGB)
        png_set_filler(read.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(read.png);
    png_read_update_info(read.png, read.info);
    const png_uint_32 width = png_get_image_width(read.png, read.info);
    const png_uint_32 height = png_get_image_height(read.png, read.info);
    if (png_get_rowbytes(read.png, read.info) != static_cast<size_t>(width) * 4) return nullptr;
    read.pixels = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!read.pixels) return nullptr;
    read.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        read.rows[y] = static_cast<png_bytep>(read.pixels->pixels) + static_cast<size_t>(y) * read.pixels->pitch;
    png_read_image(read.png, read.rows.data());
    SDL_Surface* done = read.pixels;
    read.pixels = nullptr;
    return done;
}
}  // namespace

SDL_Surface* ReadPngAsArgbThroughSdl(const std::vector<unsigned char>& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return nullptr;
    SDL_Surface* loaded = IMG_LoadPNG_RW(stream);
    SDL_RWclose(stream);
    if (!loaded) return nullptr;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return pixels;
}

SDL_Surface* ReadPngAsArgb(const std::vector<unsigned char>& bytes) {
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        bool otherKind = false;
        SDL_Surface* pixels = ReadStraight(bytes, &otherKind);
        if (!otherKind) return pixels;
    }
    return ReadPngAsArgbThroughSdl(bytes);
}
