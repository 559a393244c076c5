// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A PNG file read whole into straight RGBA, for the tests that look at the
// generated pictures.
#pragma once

#include <png.h>

#include <cstddef>
#include <string>
#include <vector>

struct PngPicture {
    bool ok = false;            // read whole; the size and pixels are only set then
    bool fileHasAlpha = false;  // the file itself has an alpha channel
    int w = 0, h = 0;
    std::vector<unsigned char> px;  // RGBA, straight alpha
    const unsigned char* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

inline PngPicture ReadPng(const std::string& path) {
    PngPicture out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    out.fileHasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    out.px.resize(PNG_IMAGE_SIZE(image));
    out.ok = png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr) != 0;
    if (!out.ok) {
        out.px.clear();
        return out;
    }
    out.w = static_cast<int>(image.width);
    out.h = static_cast<int>(image.height);
    return out;
}
