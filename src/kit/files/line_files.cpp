// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/files/line_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kit/files/loose_files.h"
#include "kit/files/output_places.h"

// Reads and writes loose files through plain descriptors. LooseLineReader refills a fixed buffer
// and joins the pieces of a line that spans several fills. LooseAppender opens a temporary, or the
// target itself when that is a stream; the first Append renames the temporary over the target and
// keeps writing through the same descriptor. A non-empty temporary therefore means that the target
// has not been replaced yet.
LooseLineReader::~LooseLineReader() {
    if (fd >= 0) ::close(fd);
}

bool LooseLineReader::Open(const char* path, std::string& reason) {
    if (fd >= 0) ::close(fd);
    position = filled = 0;
    ended = false;
    fd = OpenRegularFile(HostPath(path), &reason);
    return fd >= 0;
}

int LooseLineReader::Next(std::string& line, size_t maxLength, std::string& reason) {
    line.clear();
    if (fd < 0) return 0;
    for (;;) {
        if (position == filled) {
            if (ended) return line.empty() ? 0 : 1;  // a last line without its end
            ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) {
                reason = std::strerror(errno);
                return -1;
            }
            position = 0;
            filled = static_cast<size_t>(count);
            // The loop goes round once more, so that text already gathered in line is still
            // returned before the end is reported.
            if (count == 0) ended = true;
            continue;
        }
        const unsigned char* start = buffer + position;
        const void* found = std::memchr(start, '\n', filled - position);
        size_t take = found ? static_cast<size_t>(static_cast<const unsigned char*>(found) - start) : filled - position;
        // One more than maxLength for the CR of a CR LF line end.
        if (line.size() + take > maxLength + 1) {
            reason = "a line longer than " + std::to_string(maxLength) + " characters";
            return -1;
        }
        line.append(reinterpret_cast<const char*>(start), take);
        position += take;
        if (!found) continue;
        ++position;
        // Looking at line and not at the buffer also catches a CR that came at the end of the
        // previous fill.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Catches what the looser test above lets through: with maxLength 4, "abcde\n" passes
        // there with 5 characters and is refused here, while "abcd\r\n" has lost its CR and fits.
        if (line.size() > maxLength) {
            reason = "a line longer than " + std::to_string(maxLength) + " characters";
            return -1;
        }
        return 1;
    }
}

LooseAppender::~LooseAppender() {
    DropTemporary();
    if (fd >= 0) ::close(fd);
}

void LooseAppender::DropTemporary() {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
}

bool LooseAppender::Create(const char* path, std::string& reason) {
    DropTemporary();
    if (fd >= 0) ::close(fd);
    fd = -1;
    OutputPlace place = FindOutputPlace(HostPath(path));
    target = place.path;
    if (place.kind == OutputKind::Refused) {
        reason = place.problem;
        return false;
    }
    if (place.kind == OutputKind::Stream) {
        fd = OpenStreamOutput(target, reason);
        return fd >= 0;
    }
    fd = MakeTemporaryBeside(target, temporary, reason);
    // Cleared so that DropTemporary and PutInPlace do not act on a file that was not made.
    if (fd < 0) temporary.clear();
    return fd >= 0;
}

// Does nothing for a stream or once the rename is done. The descriptor follows the renamed file,
// so it needs no reopening. After a failed rename the name is kept, and the next Append tries
// again.
bool LooseAppender::PutInPlace(std::string& reason) {
    if (temporary.empty()) return true;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    temporary.clear();
    return true;
}

bool LooseAppender::Append(const void* data, size_t size, std::string& reason) {
    if (fd < 0) {
        reason = "not open";
        return false;
    }
    if (!PutInPlace(reason)) return false;
    if (!WriteFully(fd, data, size)) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

bool LooseAppender::Close(std::string& reason) {
    DropTemporary();
    if (fd < 0) return true;
    int result = ::close(fd);
    // Reset even when close fails, so the destructor does not close a number that may by then
    // belong to another file.
    fd = -1;
    if (result != 0) reason = std::strerror(errno);
    return result == 0;
}
