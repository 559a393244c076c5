// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/files/loose_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "kit/files/output_places.h"

namespace {

// Reads the rest of an open file into bytes, at most maxBytes (one more is
// asked for, to tell a file that is too long); closes the file.
template <typename Bytes>
bool ReadCapped(int fd, size_t maxBytes, Bytes& bytes, std::string* reason) {
    bytes.clear();
    struct stat info;
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        bytes.reserve(static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(info.st_size), maxBytes)));
    unsigned char chunk[65536];
    bool ok = true;
    for (;;) {
        size_t room = maxBytes - bytes.size();
        ssize_t count = ::read(fd, chunk, std::min(sizeof chunk, room + 1));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            if (reason) *reason = std::strerror(errno);
            ok = false;
            break;
        }
        if (count == 0) break;
        if (static_cast<size_t>(count) > room) {
            if (reason) *reason = "larger than " + std::to_string(maxBytes) + " bytes";
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    ::close(fd);
    if (!ok) Bytes().swap(bytes);
    return ok;
}

}  // namespace

std::string HostPath(const char* path) {
    std::string mapped = path ? path : "";
    std::replace(mapped.begin(), mapped.end(), '\\', '/');
    return mapped;
}

int OpenRegularFile(const std::string& path, std::string* reason) {
    // Not blocking on a pipe or a device while finding out what it is.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (reason) *reason = std::strerror(errno);
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        if (reason) *reason = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        if (reason) *reason = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
        ::close(fd);
        return -1;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::FILE* OpenRegularStream(const std::string& path) {
    int fd = OpenRegularFile(path, nullptr);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

bool WriteFully(int fd, const void* bytes, size_t size) {
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool PeekFileRange(std::FILE* file, uint64_t start, uint64_t size, size_t headCount, size_t tailCount,
                   std::vector<unsigned char>& head, std::vector<unsigned char>& tail) {
    head.resize(static_cast<size_t>(std::min<uint64_t>(headCount, size)));
    tail.resize(static_cast<size_t>(std::min<uint64_t>(tailCount, size)));
    if (std::fseek(file, static_cast<long>(start), SEEK_SET) != 0 ||
        std::fread(head.data(), 1, head.size(), file) != head.size())
        return false;
    return std::fseek(file, static_cast<long>(start + size - tail.size()), SEEK_SET) == 0 &&
           std::fread(tail.data(), 1, tail.size(), file) == tail.size();
}

int ReadLooseFile(const char* path, void* buffer, int size) {
    int fd = OpenRegularFile(HostPath(path), nullptr);
    if (fd < 0) return -1;
    size_t count = 0;
    while (size > 0 && count < static_cast<size_t>(size)) {
        ssize_t got = ::read(fd, static_cast<unsigned char*>(buffer) + count, static_cast<size_t>(size) - count);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        count += static_cast<size_t>(got);
    }
    ::close(fd);
    return static_cast<int>(count);
}

bool LooseFileExists(const char* path) {
    struct stat info;
    return ::lstat(HostPath(path).c_str(), &info) == 0;
}

bool ReadWholeLooseFile(const char* path, size_t maxBytes, std::string& bytes, std::string* reason) {
    bytes.clear();
    int fd = OpenRegularFile(HostPath(path), reason);
    return fd >= 0 && ReadCapped(fd, maxBytes, bytes, reason);
}

bool ReadWholeLooseFile(const char* path, size_t maxBytes, std::vector<unsigned char>& bytes, std::string* reason) {
    bytes.clear();
    int fd = OpenRegularFile(HostPath(path), reason);
    return fd >= 0 && ReadCapped(fd, maxBytes, bytes, reason);
}

namespace {

// The folder of a path and its last part.
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Fail(std::string* reason, const std::string& why) {
    if (reason) *reason = why;
    return false;
}

// A device or a pipe takes the bytes as they are: there is nothing to rename over.
bool WriteIntoStream(const std::string& path, const void* data, size_t size, std::string* reason) {
    std::string why;
    int fd = OpenStreamOutput(path, why);
    if (fd < 0) return Fail(reason, why);
    bool ok = WriteFully(fd, data, size);
    int error = errno;
    ok = ::close(fd) == 0 && ok;
    return ok || Fail(reason, std::strerror(error));
}

// Writes a temporary file beside target, then renames it over target.
bool ReplaceFile(const std::string& target, const void* data, size_t size, std::string* reason) {
    std::string temporary, why;
    int fd = MakeTemporaryBeside(target, temporary, why);
    if (fd < 0) return Fail(reason, why);
    bool ok = WriteFully(fd, data, size) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Fail(reason, std::strerror(error));
    }
    // Make the rename itself durable; a failure here leaves a good file anyway.
    int folderFd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

}  // namespace

bool WriteLooseFileSafely(const char* path, const void* data, int size, std::string* reason) {
    if (size < 0) return Fail(reason, "a negative size");
    OutputPlace place = FindOutputPlace(HostPath(path));
    switch (place.kind) {
    case OutputKind::File: return ReplaceFile(place.path, data, static_cast<size_t>(size), reason);
    case OutputKind::Stream: return WriteIntoStream(place.path, data, static_cast<size_t>(size), reason);
    case OutputKind::Refused: break;
    }
    return Fail(reason, place.problem);
}

bool CreateLooseDirectory(const char* path) {
    std::string mapped = HostPath(path);
    if (::mkdir(mapped.c_str(), 0777) == 0) return true;
    struct stat info;
    return errno == EEXIST && ::stat(mapped.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

// Removes "<name>.tmp-XXXXXX" beside the target: temporaries of writes that
// were cut short (the caller holds the file's lock, so none is in use).
void RemoveStaleTemporaries(const std::string& target) {
    const std::string prefix = NameOf(target) + ".tmp-";
    const std::string folder = FolderOf(target);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return;
    while (dirent* entry = ::readdir(listing)) {
        std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(listing);
}

// Takes the exclusive lock on lockName, made when missing; -1 with reason on
// failure. The lock file is removed by its holder when done, so a lock taken
// on a file that has since been removed (or replaced) is given up and taken
// again on the one that has the name now.
int TakeFileLock(const std::string& lockName, std::string& reason) {
    for (;;) {
        int lock = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
        if (lock < 0) {
            reason = "cannot open its lock file " + lockName + ": " + std::strerror(errno);
            return -1;
        }
        while (::flock(lock, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            reason = "cannot lock " + lockName + ": " + std::strerror(errno);
            ::close(lock);
            return -1;
        }
        struct stat held, named;
        if (::fstat(lock, &held) == 0 && ::stat(lockName.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return lock;
        ::close(lock);
    }
}

// Removes the lock file while still holding it, then lets go: nothing is left
// beside the file, and a writer waiting on the removed file tries again.
void GiveUpFileLock(const std::string& lockName, int lock) {
    ::unlink(lockName.c_str());
    ::close(lock);
}

}  // namespace

UpdateResult UpdateLooseFileLocked(const char* path, size_t maxBytes, const UpdateDecision& decide,
                                   std::string& reason) {
    // Through a link to the file it names: the lock and the temporaries go beside that file.
    const std::string target = FollowLinks(HostPath(path));
    const std::string lockName = target + ".lock";
    int lock = TakeFileLock(lockName, reason);
    if (lock < 0) return UpdateResult::Failed;
    auto done = [lock, &lockName](UpdateResult result) {
        GiveUpFileLock(lockName, lock);
        return result;
    };
    std::string current, next;
    bool exists = LooseFileExists(target.c_str());
    if (exists) {
        std::string why;
        int fd = OpenRegularFile(target, &why);
        if (fd < 0) {
            reason = "it exists but cannot be read (" + why + ")";
            return done(UpdateResult::Failed);
        }
        current.resize(maxBytes);
        ssize_t count;
        while ((count = ::read(fd, current.data(), maxBytes)) < 0 && errno == EINTR) {
        }
        ::close(fd);
        if (count < 0) {
            reason = std::string("it exists but cannot be read (") + std::strerror(errno) + ")";
            return done(UpdateResult::Failed);
        }
        current.resize(static_cast<size_t>(count));
    }
    if (decide(exists ? &current : nullptr, next) == UpdateChoice::Keep) return done(UpdateResult::Kept);
    if (!WriteLooseFileSafely(target.c_str(), next.data(), static_cast<int>(next.size()), &reason))
        return done(UpdateResult::Failed);
    RemoveStaleTemporaries(target);
    return done(UpdateResult::Written);
}

