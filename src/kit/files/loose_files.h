// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loose files of the host: named as the game names them (backslashes become
// '/'), read only when regular and up to a cap, replaced safely or under a
// lock. Plain C++ and POSIX only (no SDL), so that every backend and the
// tools share them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"

// The game writes Windows-style names ("data\playData.dat"): every backslash
// becomes a '/'.
std::string HostPath(const char* path);
// Opens a loose file for reading when it is a regular file; -1 otherwise,
// with reason (when given) saying why.
int OpenRegularFile(const std::string& path, std::string* reason);
// The same as a stdio stream, or nullptr.
std::FILE* OpenRegularStream(const std::string& path);
// -1 when the file cannot be opened, otherwise the number of bytes read (at
// most size: the rest of the file is never read).
int ReadLooseFile(const char* path, void* buffer, int size);
// True when something (a file, a folder, anything) has this name, readable or not.
bool LooseFileExists(const char* path);
// The whole file, at most maxBytes; false (reason set) when it cannot be
// opened, is larger, or a read fails.
bool ReadWholeLooseFile(const char* path, size_t maxBytes, std::string& bytes, std::string* reason = nullptr);
bool ReadWholeLooseFile(const char* path, size_t maxBytes, std::vector<unsigned char>& bytes,
                        std::string* reason = nullptr);
// The first headCount and last tailCount bytes of the bytes [start, start +
// size) of an open file (fewer when the range is shorter).
bool PeekFileRange(std::FILE* file, uint64_t start, uint64_t size, size_t headCount, size_t tailCount,
                   std::vector<unsigned char>& head, std::vector<unsigned char>& tail);
// Writes all size bytes to an open file (going on after interruptions).
bool WriteFully(int fd, const void* data, size_t size);
// Writes a temporary file beside the target, flushes and syncs it, then renames
// it over the target: the old file stays whole on any failure (and the
// temporary is removed). A link is written through: the file it names is the
// target (the temporary goes beside that file). A character device or a pipe
// is written into as it is (a pipe only when something reads it); anything
// else that is not a regular file is refused. reason (when given) says why
// the write failed.
bool WriteLooseFileSafely(const char* path, const void* data, int size, std::string* reason = nullptr);
// Replaces a loose file under an exclusive lock held on "<file>.lock" beside
// it, so that writers in other processes take turns; decide sees what the
// file holds at that moment (its first maxBytes bytes; nullptr when there is
// no file) and chooses. A file that exists but cannot be read is left alone
// (Failed). After a successful write, temporaries "<file>.tmp-XXXXXX" left by
// writes that were cut short are removed. The lock file is removed again by
// whoever holds it, before letting go (a writer that waited on a lock file
// since removed takes the lock again). A link is followed: the lock and the
// temporaries go beside the file it names. reason is set on Failed.
UpdateResult UpdateLooseFileLocked(const char* path, size_t maxBytes, const UpdateDecision& decide,
                                   std::string& reason);
// mkdir; a directory that already exists counts as success.
bool CreateLooseDirectory(const char* path);
