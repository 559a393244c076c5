// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/png_header.h"

#include <cstring>
#include <utility>

namespace {

// Each byte is widened before its shift: as a plain int, a first byte of 0x80 or more shifted by
// 24 would not fit. Bytes 00 00 01 02 give 258.
uint32_t BigEndian(const unsigned char* at) {
    return (static_cast<uint32_t>(at[0]) << 24) | (static_cast<uint32_t>(at[1]) << 16) |
           (static_cast<uint32_t>(at[2]) << 8) | at[3];
}

constexpr uint32_t MOST_SIDE = 16384;
constexpr uint64_t MOST_PIXELS = 64ull << 20;

}  // namespace

// Leaves header untouched on failure. The sizes are checked before any byte is compared; the reads
// reach head + 23, so PNG_HEAD_BYTES must be at least 24.
bool ReadPngHeader(const unsigned char* head, size_t headSize, uint64_t fileSize, PngHeader* header) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (fileSize < PNG_SMALLEST_FILE || headSize < PNG_HEAD_BYTES || std::memcmp(head, SIGNATURE, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    header->headerLength = BigEndian(head + 8);
    header->width = BigEndian(head + 16);
    header->height = BigEndian(head + 20);
    return true;
}

bool PngSize(const std::vector<unsigned char>& head, const std::vector<unsigned char>& tail, uint64_t fileSize,
             int* width, int* height) {
    PngHeader header;
    if (!ReadPngHeader(head.data(), head.size(), fileSize, &header) || tail.size() < PNG_TAIL_BYTES ||
        std::memcmp(&tail[tail.size() - PNG_TAIL_BYTES], "IEND", 4) != 0)
        return false;
    // Checked while still unsigned, so a side too big for an int never reaches the casts below.
    if (header.width > MOST_SIDE || header.height > MOST_SIDE) return false;
    *width = static_cast<int>(header.width);
    *height = static_cast<int>(header.height);
    return *width > 0 && *height > 0;
}

bool PngSize(const std::vector<unsigned char>& bytes, int* width, int* height) {
    // Keeps both iterator ranges below inside bytes; PNG_SMALLEST_FILE must not be less than
    // either end's length.
    if (bytes.size() < PNG_SMALLEST_FILE) return false;
    std::vector<unsigned char> head(bytes.begin(), bytes.begin() + PNG_HEAD_BYTES),
        tail(bytes.end() - PNG_TAIL_BYTES, bytes.end());
    return PngSize(head, tail, bytes.size(), width, height);
}

bool IsWholePng(const std::vector<unsigned char>& bytes, std::string* problem) {
    auto fail = [problem](std::string why) {
        if (problem) *problem = std::move(why);
        return false;
    };
    PngHeader header;
    if (!ReadPngHeader(bytes.data(), bytes.size(), bytes.size(), &header) || header.headerLength != 13)
        return fail("it does not begin as a PNG file does");
    // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 and pass the limit.
    uint64_t pixels = static_cast<uint64_t>(header.width) * header.height;
    if (header.width == 0 || header.height == 0 || pixels > MOST_PIXELS)
        return fail("its header claims " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                    " pixels (a picture may have 1 to " + std::to_string(MOST_PIXELS) + ")");
    size_t at = 8;
    // A chunk is a length, a type, its data and a checksum, 12 bytes besides the data. This
    // condition also keeps the subtraction below from wrapping.
    while (at + 12 <= bytes.size()) {
        uint64_t length = BigEndian(&bytes[at]);
        if (length > bytes.size() - at - 12)
            return fail("its chunk at byte " + std::to_string(at) + " runs past the end of the file");
        // Bytes after the end chunk are accepted here, while PngSize wants IEND at the file's very
        // end.
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
        // From 8, a header chunk of 13 bytes leads to 33.
        at += static_cast<size_t>(length) + 12;
    }
    return fail("the file ends before its end chunk");
}
