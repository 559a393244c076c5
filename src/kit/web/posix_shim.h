// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The few POSIX calls the file layer makes that WASI's C library leaves out.
// The page's file system keeps no owners or modes and runs one program at a
// time: a temporary file is made by trying names, the mode mask is always 0
// and a mode change does nothing. Included ahead of the file layer's sources
// in the browser build only. (flock, which WASI declares but leaves out, is
// defined in posix_shim.cpp.)
#pragma once

#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif
int mkstemp(char* pattern);
int mkostemp(char* pattern, int flags);
mode_t umask(mode_t mask);
int fchmod(int fd, mode_t mode);
#ifdef __cplusplus
}
#endif
