// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/web/posix_shim.h"

#include <errno.h>
#include <fcntl.h>

#include <cstring>

// flags beyond O_CLOEXEC mean nothing here: no program is started.
extern "C" int mkostemp(char* pattern, int) { return mkstemp(pattern); }

extern "C" int mkstemp(char* pattern) {
    const size_t length = std::strlen(pattern);
    if (length < 6 || std::strcmp(pattern + length - 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        unsigned value = ++counter * 2654435761u;
        for (size_t i = length - 6; i < length; ++i) {
            pattern[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[value % 36];
            value /= 36;
        }
        int fd = ::open(pattern, O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

extern "C" mode_t umask(mode_t) { return 0; }

extern "C" int fchmod(int, mode_t) { return 0; }

// One game runs in a page's file system at a time: a lock is always had.
extern "C" int flock(int, int) { return 0; }
