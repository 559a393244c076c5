#include "kit/files/file_layer.h"

#include <fcntl.h>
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

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bytes.clear();
    // One read into a buffer of the file's size (large pictures and music are
    // read at start-up); then whatever is left, should the file have grown.
    if (std::fseek(file, 0, SEEK_END) == 0) {
        long size = std::ftell(file);
        std::rewind(file);
        if (size > 0) {
            bytes.resize(static_cast<size_t>(size));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        }
    }
    unsigned char chunk[65536];
    size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + count);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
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

int ReadLooseFile(const char* path, void* buffer, int size) {
    std::FILE* file = std::fopen(HostPath(path).c_str(), "rb");
    if (!file) return -1;
    size_t count = size > 0 ? std::fread(buffer, 1, static_cast<size_t>(size), file) : 0;
    std::fclose(file);
    return static_cast<int>(count);
}

bool ReadWholeLooseFile(const char* path, std::string& bytes) {
    bytes.clear();
    std::FILE* file = std::fopen(HostPath(path).c_str(), "rb");
    if (!file) return false;
    char chunk[1 << 16];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, count);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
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
    file = std::fopen(path.c_str(), "rb");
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
    bool ok = read(magic, sizeof magic) && std::memcmp(magic, ARCHIVE_MAGIC, sizeof magic) == 0 && readU32(count);
    for (uint32_t i = 0; ok && i < count; ++i) {
        uint32_t length = 0;
        Entry entry{};
        ok = readU16(length);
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

bool Archive::Read(const std::string& name, std::vector<unsigned char>& bytes) const {
    auto found = entries.find(Lower(name));
    if (!file || found == entries.end()) return false;
    // A damaged directory may promise more than the file holds: check before
    // making room for it.
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    long fileSize = std::ftell(file);
    if (fileSize < 0 || uint64_t(found->second.offset) + found->second.size > uint64_t(fileSize)) return false;
    bytes.resize(found->second.size);
    if (std::fseek(file, static_cast<long>(found->second.offset), SEEK_SET) != 0) return false;
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
    Unscramble(bytes.data(), bytes.size(), found->second.offset);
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
        archive = std::make_unique<Archive>();
        if (!archive->Open(std::string(DATA_PREFIX) + "." + extension, keyOverride ? keyOverride : key))
            archive.reset();
    }
    return archive.get();
}

bool FileLayer::ReadWhole(const std::string& name, std::vector<unsigned char>& bytes) {
    std::string path = HostPath(name.c_str());
    std::string prefix = std::string(DATA_PREFIX) + "/";
    if (path.compare(0, prefix.size(), prefix) == 0) {
        Archive* packed = CurrentArchive();
        if (packed && packed->Read(path.substr(prefix.size()), bytes)) return true;
    }
    return ReadFileBytes(path, bytes);
}

bool FileLayer::Peek(const std::string& name, size_t headCount, size_t tailCount, std::vector<unsigned char>& head,
                     std::vector<unsigned char>& tail, uint64_t* size) {
    std::string path = HostPath(name.c_str());
    std::string prefix = std::string(DATA_PREFIX) + "/";
    if (path.compare(0, prefix.size(), prefix) == 0) {
        Archive* packed = CurrentArchive();
        if (packed && packed->Peek(path.substr(prefix.size()), headCount, tailCount, head, tail, size)) return true;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    long length = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    bool ok = length >= 0 && PeekRange(file, 0, static_cast<uint64_t>(length), headCount, tailCount, head, tail);
    std::fclose(file);
    if (ok) *size = static_cast<uint64_t>(length);
    return ok;
}

int FileLayer::OpenForRead(const std::string& name) {
    OpenText text;
    if (!ReadWhole(name, text.bytes)) return 0;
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
