// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/files/output_places.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// More links in a row than this is a loop.
constexpr int MAX_LINKS_FOLLOWED = 40;

// The slash stays on, so a relative name can be appended directly: "saves/a.dat" gives "saves/",
// and a bare name gives an empty string.
std::string FolderPart(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// What is not a regular file, a character device or a pipe, in words.
const char* KindInWords(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISBLK(mode)) return "a block device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "not a regular file";
}

}  // namespace

std::string FollowLinks(const std::string& path) {
    std::string current = path;
    // Each turn resolves one link at the end of the name. When the limit runs out, the name
    // returned may still be a link, which FindOutputPlace detects with its own lstat.
    for (int hop = 0; hop < MAX_LINKS_FOLLOWED; ++hop) {
        struct stat info;
        // A missing name ends the walk too, so a link to nothing yields the name where the file
        // would be made.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        char target[PATH_MAX];
        ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
        if (length <= 0) return current;
        // readlink adds no terminating zero, so the returned length bounds the string.
        std::string next(target, static_cast<size_t>(length));
        // A link "data/save" holding "../real/x" becomes "data/../real/x". The ".." is left for
        // the system to resolve, because "data" may itself be a link.
        current = next[0] == '/' ? next : FolderPart(current) + next;
    }
    return current;
}

OutputPlace FindOutputPlace(const std::string& path) {
    OutputPlace place;
    place.path = FollowLinks(path);
    struct stat info;
    // lstat rather than stat, so that a link left over after the hop limit shows up as a link
    // here.
    if (::lstat(place.path.c_str(), &info) != 0) {
        // A missing folder also gives ENOENT, so such a path counts as File and fails only when
        // something is opened there. Other errors leave kind at its initial Refused.
        if (errno == ENOENT) {
            place.kind = OutputKind::File;
        } else {
            place.problem = std::strerror(errno);
        }
        return place;
    }
    if (S_ISREG(info.st_mode)) {
        place.kind = OutputKind::File;
    } else if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) {
        place.kind = OutputKind::Stream;
    } else if (S_ISLNK(info.st_mode)) {
        place.problem = "too many links in a row";
    } else {
        place.problem = KindInWords(info.st_mode);
    }
    return place;
}

namespace {

// Opens for writing without waiting on a pipe that nobody reads (refused, with
// reason), then lets writes wait as usual for a slow reader; -1 on failure.
int OpenForWriting(const std::string& path, int flags, std::string& reason) {
    // With O_NONBLOCK, opening a pipe that has no reader fails at once with ENXIO. The mode 0666
    // matters only when flags holds O_CREAT.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags, 0666);
    if (fd < 0) {
        reason = errno == ENXIO ? "a pipe that nobody reads" : std::strerror(errno);
        return -1;
    }
    // Left non-blocking, a full pipe would make write fail with EAGAIN, which WriteFully treats as
    // an error.
    int current = ::fcntl(fd, F_GETFL);
    if (current >= 0) ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK);
    return fd;
}

}  // namespace

int OpenStreamOutput(const std::string& path, std::string& reason) {
    int fd = OpenForWriting(path, 0, reason);
    if (fd < 0) return -1;
    struct stat info;
    // The name may have changed hands since FindOutputPlace looked at it, so the open descriptor
    // is checked: a regular file now there must not be written over in place.
    if (::fstat(fd, &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
        reason = "not a device or a pipe any more";
        ::close(fd);
        return -1;
    }
    return fd;
}

std::FILE* OpenOutputStream(const std::string& path, std::string& reason) {
    OutputPlace place = FindOutputPlace(path);
    int fd = -1;
    switch (place.kind) {
    // O_TRUNC empties the file at once, so unlike ReplaceFile this does not keep the old contents
    // if a later write fails.
    case OutputKind::File: fd = OpenForWriting(place.path, O_CREAT | O_TRUNC, reason); break;
    case OutputKind::Stream: fd = OpenStreamOutput(place.path, reason); break;
    case OutputKind::Refused: reason = place.problem; break;
    }
    if (fd < 0) return nullptr;
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close.
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        reason = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

int MakeTemporaryBeside(const std::string& target, std::string& name, std::string& reason) {
    // Being in the target's folder lets rename put it over the target in one step. The suffix has
    // the form RemoveStaleTemporaries looks for.
    name = target + ".tmp-XXXXXX";
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    // mkostemp makes the file private; give it the old file's mode, or the usual one.
    struct stat old;
    mode_t mode;
    if (::stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // umask can only be read by setting it, so the old mask is put back at once. A mask of 022
        // gives 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        ::unlink(name.c_str());
        return -1;
    }
    return fd;
}

// A name that does not exist gives false, even when both strings are equal.
bool SameExistingFile(const std::string& first, const std::string& second) {
    struct stat a, b;
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}
