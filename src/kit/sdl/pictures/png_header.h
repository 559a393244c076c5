// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's pictures are PNG files, and two questions are asked of one:
// how large it says it is (at load, from its first and last bytes, to size
// its frames and to choose whether it waits in its file until drawn), and
// whether it is whole (before the decoder sees it). Both start from the same
// header check, each with its own bound on the size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The smallest PNG: the signature, the header chunk and the end chunk.
constexpr size_t PNG_SMALLEST_FILE = 8 + 25 + 12;
// The header check needs a file's first PNG_HEAD_BYTES bytes; the end chunk
// sits in its last PNG_TAIL_BYTES.
constexpr size_t PNG_HEAD_BYTES = 24;
constexpr size_t PNG_TAIL_BYTES = 8;

// What the start of a PNG file says: the signature, then a chunk named IHDR
// of headerLength bytes declaring width x height. False when head is not
// the start of a PNG file of fileSize bytes.
struct PngHeader {
    uint32_t headerLength = 0;
    uint32_t width = 0, height = 0;
};
bool ReadPngHeader(const unsigned char* head, size_t headSize, uint64_t fileSize, PngHeader* header);

// The size of a picture to load, from its file's first PNG_HEAD_BYTES and
// last PNG_TAIL_BYTES bytes and its size: a PNG ending in its end chunk, each
// side 1 to 16384 pixels.
bool PngSize(const std::vector<unsigned char>& head, const std::vector<unsigned char>& tail, uint64_t fileSize,
             int* width, int* height);
// The same from the whole file.
bool PngSize(const std::vector<unsigned char>& bytes, int* width, int* height);

// Whether a file is a whole PNG the decoder may have: a 13-byte header chunk
// of at most 64 M pixels, and every chunk within the file up to the end chunk.
// (The general picture loader would take any kind the bytes suggest, some of
// which trust sizes a broken file claims.) When it is not, *problem (if
// given) says why.
bool IsWholePng(const std::vector<unsigned char>& bytes, std::string* problem = nullptr);
