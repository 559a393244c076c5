// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What one read of a file may take, by kind of file.
//
// Every read of a file by name takes a regular file only (a directory, a
// device or a pipe is refused at once, without blocking) and never more than
// the cap of its kind: a longer file is refused whole, as if it could not be
// opened.
#pragma once

#include <cstddef>
#include <cstdint>

// Pictures (PNG) and sounds (WAV, MP3): the largest of the game's is below
// 2 MB; room for much finer ones.
constexpr size_t MAX_PICTURE_FILE_BYTES = size_t(32) << 20;
constexpr size_t MAX_SOUND_FILE_BYTES = size_t(64) << 20;
// Small text files read with the line reader (key_config.ini: seven lines).
constexpr size_t MAX_TEXT_FILE_BYTES = size_t(64) << 10;
// One line of a text file read line by line (a replay's frame line lists at
// most 256 key codes, under 1 KB); files read so may be of any length.
constexpr size_t MAX_TEXT_LINE_BYTES = 4096;
// The packed archive's directory.
constexpr uint32_t MAX_ARCHIVE_ENTRIES = 65536;
constexpr uint32_t MAX_ARCHIVE_NAME_BYTES = 1024;
