// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MP3 bytes held in memory, read by libmpg123 through its reader callbacks
// (mpg123_replace_reader_handle with Read and Seek, then mpg123_open_handle
// with the file). The music stream plays tracks this way; the sound
// generator and its test decode through the same reader to hear what the
// game hears.
#pragma once

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

struct Mp3MemoryFile {
    const std::vector<unsigned char>* bytes = nullptr;
    size_t position = 0;

    static mpg123_ssize_t Read(void* self, void* into, size_t size) {
        auto* file = static_cast<Mp3MemoryFile*>(self);
        size = std::min(size, file->bytes->size() - file->position);
        std::memcpy(into, file->bytes->data() + file->position, size);
        file->position += size;
        return static_cast<mpg123_ssize_t>(size);
    }
    static off_t Seek(void* self, off_t offset, int whence) {
        auto* file = static_cast<Mp3MemoryFile*>(self);
        const off_t base = whence == SEEK_SET ? 0
                           : whence == SEEK_CUR ? static_cast<off_t>(file->position)
                                                : static_cast<off_t>(file->bytes->size());
        const off_t target = base + offset;
        if (target < 0 || target > static_cast<off_t>(file->bytes->size())) return -1;
        file->position = static_cast<size_t>(target);
        return target;
    }
};
