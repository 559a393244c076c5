// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where a file the programs write really goes, decided before anything is
// opened for writing: links are followed to the file they name (so a link is
// written through, never replaced), a regular file or a missing one is
// replaced beside itself, a character device (/dev/null, a terminal) or a pipe
// is written into as it is, and anything else (a folder, a block device, a
// socket) is refused with a reason a player can read.
#pragma once

#include <cstdio>
#include <string>

enum class OutputKind {
    File,     // a regular file, or none yet: written beside and renamed over
    Stream,   // a character device or a pipe: written into, never replaced
    Refused,  // problem says why
};

struct OutputPlace {
    std::string path;  // the name with every link at its end followed
    OutputKind kind = OutputKind::Refused;
    std::string problem;
};

// The name with the links at its end followed (a relative link is taken from
// the link's folder); a link to nothing gives the name it points at.
std::string FollowLinks(const std::string& path);
OutputPlace FindOutputPlace(const std::string& path);
// Opens a Stream place for writing without waiting for a reader: a pipe that
// nobody reads is refused at once (reason set), not waited on. -1 on failure.
int OpenStreamOutput(const std::string& path, std::string& reason);
// A stdio stream written from the start: a regular file is made or emptied
// (through a link, the file it names), a device or a pipe is opened as
// OpenStreamOutput does; nullptr with reason on failure.
std::FILE* OpenOutputStream(const std::string& path, std::string& reason);
// Makes the temporary "<target>.tmp-XXXXXX" beside target, with the mode of
// the file it is to replace (or the usual one for a new file), open for
// writing; its name in name. -1 with reason on failure (nothing is left).
int MakeTemporaryBeside(const std::string& target, std::string& name, std::string& reason);
// True when both names lead to one existing file (same device and inode,
// links followed).
bool SameExistingFile(const std::string& first, const std::string& second);
