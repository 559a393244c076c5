// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one PNG header check of the SDL kit and its two uses: the size read at
// load (from a file's ends; each side at most 16384) and the whole-file check
// before decoding (at most 64 M pixels, every chunk within the file). The
// two bounds differ on purpose and must stay as they are.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/sdl/pictures/png_header.h"

namespace {

using Bytes = std::vector<unsigned char>;

void PutBig(Bytes& bytes, uint32_t value) {
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<unsigned char>(value >> shift));
}

void PutChunk(Bytes& bytes, uint32_t length, const std::string& name, size_t dataBytes) {
    PutBig(bytes, length);
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.insert(bytes.end(), dataBytes + 4, 0);  // the data and a CRC nobody here reads
}

// A PNG of the given header with no pixel data: the signature, the header
// chunk (claiming headerLength bytes), the end chunk, then `after` bytes.
Bytes Png(uint32_t width, uint32_t height, uint32_t headerLength = 13, size_t after = 0,
          const std::string& header = "IHDR") {
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutBig(bytes, headerLength);
    bytes.insert(bytes.end(), header.begin(), header.end());
    PutBig(bytes, width);
    PutBig(bytes, height);
    bytes.insert(bytes.end(), 5 + 4, 0);  // depth, colour type, methods; CRC
    PutChunk(bytes, 0, "IEND", 0);
    bytes.insert(bytes.end(), after, 0);
    return bytes;
}

TEST(SdlPngHeader, SizeAtLoadAndWholeFileKeepTheirOwnBounds) {
    Bytes longChunk = Png(4, 4);
    longChunk.insert(longChunk.end() - 12, {0, 0, 0, 200, 't', 'E', 'X', 't'});  // claims 200 bytes, has none
    Bytes badSignature = Png(4, 4);
    badSignature[1] = 'J';
    Bytes cut = Png(4, 4);
    cut.erase(cut.end() - 12, cut.end());
    struct Case {
        const char* what;
        Bytes bytes;
        bool sized;  // PngSize gives the size
        bool whole;  // IsWholePng lets it be decoded
        int width = 0, height = 0;  // the size given
    };
    const Case cases[] = {
        {"smallest picture", Png(1, 1), true, true, 1, 1},
        {"sides of 16384", Png(16384, 16384), true, false, 16384, 16384},
        {"a side of 16385", Png(16385, 2), false, true},
        {"a tall side of 16385", Png(2, 16385), false, true},
        {"64 M pixels", Png(8192, 8192), true, true, 8192, 8192},
        {"one row over 64 M pixels", Png(8192, 8193), true, false, 8192, 8193},
        {"a width of 0", Png(0, 5), false, false},
        {"a height of 0", Png(5, 0), false, false},
        {"header chunk not of 13 bytes", Png(4, 4, 12), true, false, 4, 4},
        {"bytes after the end chunk", Png(4, 4, 13, 3), false, true},
        {"a chunk longer than the file (its ends look right)", longChunk, true, false, 4, 4},
        {"not a PNG signature", badSignature, false, false},
        {"another chunk first", Png(4, 4, 13, 0, "IDAT"), false, false},
        {"cut before the end chunk", cut, false, false},
        {"nothing", Bytes(), false, false},
    };
    for (const Case& c : cases) {
        int width = -1, height = -1;
        EXPECT_EQ(PngSize(c.bytes, &width, &height), c.sized) << c.what;
        if (c.sized) {
            EXPECT_EQ(width, c.width) << c.what;
            EXPECT_EQ(height, c.height) << c.what;
        }
        EXPECT_EQ(IsWholePng(c.bytes), c.whole) << c.what;
    }
}

// At load only the file's ends are read: the same answer as from the whole file.
TEST(SdlPngHeader, SizeFromTheEndsOfTheFile) {
    const Bytes file = Png(300, 200, 13, 0);
    Bytes head(file.begin(), file.begin() + PNG_HEAD_BYTES), tail(file.end() - PNG_TAIL_BYTES, file.end());
    int width = 0, height = 0;
    ASSERT_TRUE(PngSize(head, tail, file.size(), &width, &height));
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
    // A file too short to be a PNG, or ends that are too short, say nothing.
    EXPECT_FALSE(PngSize(head, tail, PNG_SMALLEST_FILE - 1, &width, &height));
    EXPECT_FALSE(PngSize(Bytes(head.begin(), head.end() - 1), tail, file.size(), &width, &height));
    EXPECT_FALSE(PngSize(head, Bytes(tail.begin() + 1, tail.end()), file.size(), &width, &height));
}

}  // namespace
