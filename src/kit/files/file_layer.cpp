#include "kit/files/file_layer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

const char DATA_PREFIX[] = "gameData";

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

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

bool ReadFileBytes(const std::string& path, size_t maxBytes, std::vector<unsigned char>& bytes) {
    int fd = OpenRegularFile(path, nullptr);
    return fd >= 0 && ReadCapped(fd, maxBytes, bytes, nullptr);
}

// A regular file opened as a stdio stream, or nullptr.
std::FILE* OpenRegularStream(const std::string& path) {
    int fd = OpenRegularFile(path, nullptr);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

bool WriteAll(int fd, const unsigned char* data, size_t size) {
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

void PutU16(std::vector<unsigned char>& out, uint32_t value) {
    out.push_back(static_cast<unsigned char>(value & 255));
    out.push_back(static_cast<unsigned char>((value >> 8) & 255));
}

void PutU32(std::vector<unsigned char>& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

}  // namespace

// --- loose files -------------------------------------------------------------

std::string HostPath(const char* path) {
    std::string mapped = path ? path : "";
    std::replace(mapped.begin(), mapped.end(), '\\', '/');
    return mapped;
}

std::string DataTreePath(const char* name) {
    std::string path = HostPath(name);
    std::string prefix = std::string(DATA_PREFIX) + "/";
    return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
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

bool WriteLooseFileSafely(const char* path, const void* data, int size) {
    if (size < 0) return false;
    std::string target = HostPath(path);
    std::string temporary = target + ".tmp-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    // mkstemp makes the file private; give it the old file's mode, or the usual one.
    struct stat old;
    mode_t mode;
    if (::stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, static_cast<const unsigned char*>(data), static_cast<size_t>(size));
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here leaves a good file anyway.
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash == 0 ? 1 : slash);
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool CreateLooseDirectory(const char* path) {
    std::string mapped = HostPath(path);
    if (::mkdir(mapped.c_str(), 0777) == 0) return true;
    struct stat info;
    return errno == EEXIST && ::stat(mapped.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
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

}  // namespace

UpdateResult UpdateLooseFileLocked(const char* path, size_t maxBytes, const UpdateDecision& decide,
                                   std::string& reason) {
    const std::string target = HostPath(path);
    const std::string lockName = target + ".lock";
    int lock = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (lock < 0) {
        reason = "cannot open its lock file " + lockName + ": " + std::strerror(errno);
        return UpdateResult::Failed;
    }
    while (::flock(lock, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        reason = "cannot lock " + lockName + ": " + std::strerror(errno);
        ::close(lock);
        return UpdateResult::Failed;
    }
    auto done = [lock](UpdateResult result) {
        ::close(lock);  // and with it the lock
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
    errno = 0;
    if (!WriteLooseFileSafely(target.c_str(), next.data(), static_cast<int>(next.size()))) {
        reason = errno != 0 ? std::strerror(errno) : "the write failed";
        return done(UpdateResult::Failed);
    }
    RemoveStaleTemporaries(target);
    return done(UpdateResult::Written);
}

// --- line by line, and as it goes ---------------------------------------------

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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > maxLength) {
            reason = "a line longer than " + std::to_string(maxLength) + " characters";
            return -1;
        }
        return 1;
    }
}

LooseAppender::~LooseAppender() {
    if (fd >= 0) ::close(fd);
}

bool LooseAppender::Create(const char* path, std::string& reason) {
    if (fd >= 0) ::close(fd);
    fd = ::open(HostPath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = "not a regular file";
        ::close(fd);
        fd = -1;
        return false;
    }
    return true;
}

bool LooseAppender::Append(const void* data, size_t size, std::string& reason) {
    if (fd < 0) {
        reason = "not open";
        return false;
    }
    if (!WriteAll(fd, static_cast<const unsigned char*>(data), size)) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

bool LooseAppender::Close(std::string& reason) {
    if (fd < 0) return true;
    int result = ::close(fd);
    fd = -1;
    if (result != 0) reason = std::strerror(errno);
    return result == 0;
}

// --- archive -----------------------------------------------------------------

bool WriteArchive(const std::string& path, const std::vector<ArchiveEntry>& entries, const std::string& key,
                  std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::vector<unsigned char> table;
    PutU32(table, static_cast<uint32_t>(entries.size()));
    uint64_t tableSize = 4;
    for (const ArchiveEntry& entry : entries) {
        if (entry.name.empty() || entry.name.size() > 0xFFFF) return fail("bad entry name '" + entry.name + "'");
        tableSize += 2 + entry.name.size() + 8;
    }
    uint64_t offset = sizeof ARCHIVE_MAGIC + tableSize;
    for (const ArchiveEntry& entry : entries) {
        if (offset + entry.data.size() > 0xFFFFFFFFull) return fail("archive larger than 4 GiB");
        PutU16(table, static_cast<uint32_t>(entry.name.size()));
        table.insert(table.end(), entry.name.begin(), entry.name.end());
        PutU32(table, static_cast<uint32_t>(offset));
        PutU32(table, static_cast<uint32_t>(entry.data.size()));
        offset += entry.data.size();
    }
    std::vector<unsigned char> bytes(ARCHIVE_MAGIC, ARCHIVE_MAGIC + sizeof ARCHIVE_MAGIC);
    bytes.insert(bytes.end(), table.begin(), table.end());
    for (const ArchiveEntry& entry : entries) bytes.insert(bytes.end(), entry.data.begin(), entry.data.end());
    if (!key.empty())
        for (size_t p = sizeof ARCHIVE_MAGIC; p < bytes.size(); ++p)
            bytes[p] ^= static_cast<unsigned char>(key[(p - sizeof ARCHIVE_MAGIC) % key.size()]);
    if (!WriteLooseFileSafely(path.c_str(), bytes.data(), static_cast<int>(bytes.size())))
        return fail("cannot write " + path + ": " + std::strerror(errno));
    return true;
}

Archive::~Archive() {
    if (file) std::fclose(file);
}

void Archive::Unscramble(unsigned char* bytes, size_t count, uint64_t fileOffset) const {
    if (key.empty()) return;
    size_t k = static_cast<size_t>((fileOffset - sizeof ARCHIVE_MAGIC) % key.size());
    for (size_t i = 0; i < count; ++i) {
        bytes[i] ^= static_cast<unsigned char>(key[k]);
        if (++k == key.size()) k = 0;
    }
}

bool Archive::Open(const std::string& path, const std::string& archiveKey) {
    if (file) std::fclose(file);
    entries.clear();
    key = archiveKey;
    file = OpenRegularStream(path);
    if (!file) return false;
    uint64_t position = 0;
    auto read = [&](void* out, size_t count) {
        if (std::fread(out, 1, count, file) != count) return false;
        if (position >= sizeof ARCHIVE_MAGIC) Unscramble(static_cast<unsigned char*>(out), count, position);
        position += count;
        return true;
    };
    auto readU16 = [&](uint32_t& value) {
        unsigned char b[2];
        if (!read(b, 2)) return false;
        value = b[0] | (uint32_t(b[1]) << 8);
        return true;
    };
    auto readU32 = [&](uint32_t& value) {
        uint32_t low, high;
        if (!readU16(low) || !readU16(high)) return false;
        value = low | (high << 16);
        return true;
    };
    char magic[sizeof ARCHIVE_MAGIC];
    uint32_t count = 0;
    bool ok = read(magic, sizeof magic) && std::memcmp(magic, ARCHIVE_MAGIC, sizeof magic) == 0 && readU32(count) &&
              count <= MAX_ARCHIVE_ENTRIES;
    for (uint32_t i = 0; ok && i < count; ++i) {
        uint32_t length = 0;
        Entry entry{};
        ok = readU16(length) && length <= MAX_ARCHIVE_NAME_BYTES;
        std::string name(length, '\0');
        ok = ok && read(name.data(), length) && readU32(entry.offset) && readU32(entry.size);
        if (ok) entries[Lower(name)] = entry;
    }
    if (!ok) {
        std::fclose(file);
        file = nullptr;
        entries.clear();
    }
    return ok;
}

bool Archive::Contains(const std::string& name) const { return entries.count(Lower(name)) > 0; }

// Read with pread on the stream's descriptor, which moves no file position:
// the picture decoder's thread reads entries while the game's thread peeks.
bool Archive::Read(const std::string& name, size_t maxBytes, std::vector<unsigned char>& bytes) const {
    auto found = entries.find(Lower(name));
    if (!file || found == entries.end() || found->second.size > maxBytes) return false;
    const int fd = ::fileno(file);
    const Entry& entry = found->second;
    // A damaged directory may promise more than the file holds: check before
    // making room for it.
    struct stat info;
    if (::fstat(fd, &info) != 0 || uint64_t(entry.offset) + entry.size > uint64_t(info.st_size)) return false;
    bytes.resize(entry.size);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(entry.offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    Unscramble(bytes.data(), bytes.size(), entry.offset);
    return true;
}

// Reads head and tail of the bytes [start, start + size) of an open file.
static bool PeekRange(std::FILE* file, uint64_t start, uint64_t size, size_t headCount, size_t tailCount,
               std::vector<unsigned char>& head, std::vector<unsigned char>& tail) {
    head.resize(static_cast<size_t>(std::min<uint64_t>(headCount, size)));
    tail.resize(static_cast<size_t>(std::min<uint64_t>(tailCount, size)));
    if (std::fseek(file, static_cast<long>(start), SEEK_SET) != 0 ||
        std::fread(head.data(), 1, head.size(), file) != head.size())
        return false;
    return std::fseek(file, static_cast<long>(start + size - tail.size()), SEEK_SET) == 0 &&
           std::fread(tail.data(), 1, tail.size(), file) == tail.size();
}

bool Archive::Peek(const std::string& name, size_t headCount, size_t tailCount, std::vector<unsigned char>& head,
                   std::vector<unsigned char>& tail, uint64_t* size) const {
    auto found = entries.find(Lower(name));
    if (!file || found == entries.end()) return false;
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    long fileSize = std::ftell(file);
    const Entry& entry = found->second;
    if (fileSize < 0 || uint64_t(entry.offset) + entry.size > uint64_t(fileSize)) return false;
    if (!PeekRange(file, entry.offset, entry.size, headCount, tailCount, head, tail)) return false;
    Unscramble(head.data(), head.size(), entry.offset);
    Unscramble(tail.data(), tail.size(), uint64_t(entry.offset) + entry.size - tail.size());
    *size = entry.size;
    return true;
}

// --- file layer ----------------------------------------------------------------

FileLayer::FileLayer() : key(DEFAULT_ARCHIVE_KEY) {}

void FileLayer::UseArchive(bool on) {
    useArchive = on;
    archiveTried = false;
}

void FileLayer::SetArchiveKey(const std::string& newKey) {
    key = newKey;
    archiveTried = false;
}

void FileLayer::SetArchiveExtension(const std::string& newExtension) {
    extension = newExtension;
    archiveTried = false;
}

Archive* FileLayer::CurrentArchive() {
    if (!useArchive) return nullptr;
    if (!archiveTried) {
        archiveTried = true;
        const char* keyOverride = std::getenv(ARCHIVE_KEY_VARIABLE);
        archive = std::make_shared<Archive>();
        if (!archive->Open(std::string(DATA_PREFIX) + "." + extension, keyOverride ? keyOverride : key))
            archive.reset();
    }
    return archive.get();
}

bool FileLayer::ReadWhole(const std::string& name, size_t maxBytes, std::vector<unsigned char>& bytes) {
    return Reader(name, maxBytes)(bytes);
}

FileLayer::Reading FileLayer::Reader(const std::string& name, size_t maxBytes) {
    const std::string path = HostPath(name.c_str());
    const std::string prefix = std::string(DATA_PREFIX) + "/";
    std::shared_ptr<const Archive> packed;
    std::string entry;
    if (path.compare(0, prefix.size(), prefix) == 0) {
        if (CurrentArchive()) packed = archive;
        entry = path.substr(prefix.size());
    }
    return [packed, entry, path, maxBytes](std::vector<unsigned char>& bytes) {
        if (packed && packed->Read(entry, maxBytes, bytes)) return true;
        return ReadFileBytes(path, maxBytes, bytes);
    };
}

bool FileLayer::Peek(const std::string& name, size_t headCount, size_t tailCount, std::vector<unsigned char>& head,
                     std::vector<unsigned char>& tail, uint64_t* size) {
    std::string path = HostPath(name.c_str());
    std::string prefix = std::string(DATA_PREFIX) + "/";
    if (path.compare(0, prefix.size(), prefix) == 0) {
        Archive* packed = CurrentArchive();
        if (packed && packed->Peek(path.substr(prefix.size()), headCount, tailCount, head, tail, size)) return true;
    }
    std::FILE* file = OpenRegularStream(path);
    if (!file) return false;
    long length = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    bool ok = length >= 0 && PeekRange(file, 0, static_cast<uint64_t>(length), headCount, tailCount, head, tail);
    std::fclose(file);
    if (ok) *size = static_cast<uint64_t>(length);
    return ok;
}

int FileLayer::OpenForRead(const std::string& name) {
    OpenText text;
    if (!ReadWhole(name, MAX_TEXT_FILE_BYTES, text.bytes)) return 0;
    int handle = nextHandle++;
    openFiles[handle] = std::move(text);
    return handle;
}

int FileLayer::ReadLine(char* buffer, int size, int handle) {
    auto found = openFiles.find(handle);
    if (found == openFiles.end() || size <= 0) return -1;
    OpenText& text = found->second;
    const std::vector<unsigned char>& bytes = text.bytes;
    if (text.position >= bytes.size()) {
        buffer[0] = '\0';
        return -1;
    }
    int length = 0;
    while (text.position < bytes.size()) {
        char c = static_cast<char>(bytes[text.position]);
        if (c == '\n') {
            ++text.position;
            break;
        }
        if (c == '\r' && text.position + 1 < bytes.size() && bytes[text.position + 1] == '\n') {
            text.position += 2;
            break;
        }
        if (length >= size - 1) break;  // the rest of a long line comes with the next read
        buffer[length++] = c;
        ++text.position;
    }
    buffer[length] = '\0';
    return 0;
}

int FileLayer::Close(int handle) { return openFiles.erase(handle) ? 0 : -1; }
