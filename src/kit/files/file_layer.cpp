// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/files/file_layer.h"

#include <cstdio>
#include <cstdlib>

#include "kit/files/archive.h"
#include "kit/files/loose_files.h"

namespace {
// Turns a game file name into bytes, asking the packed archive first for names in the data tree
// and falling back to a loose file when the archive cannot deliver the entry. CurrentArchive opens
// the archive when first needed and keeps the outcome, good or bad, until a setter clears
// archiveTried. Small text files are loaded whole by OpenForRead and then handed out line by line
// under a handle until Close.
const char DATA_PREFIX[] = "gameData";
}  // namespace

std::string DataTreePath(const char* name) {
    std::string path = HostPath(name);
    // The slash is part of what is compared, so a host path like "gameDataOld/x.png" does not
    // count as inside the data tree.
    std::string prefix = std::string(DATA_PREFIX) + "/";
    return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
}

FileLayer::FileLayer() : key(DEFAULT_ARCHIVE_KEY) {}

void FileLayer::UseArchive(bool on) {
    useArchive = on;
    archiveTried = false;
}

// Takes effect at the next lookup in the data tree, where CurrentArchive still prefers the
// environment variable if it is set.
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
        // Set before the attempt, so a missing or damaged archive is not tried again for every
        // file.
        archiveTried = true;
        const char* keyOverride = std::getenv(ARCHIVE_KEY_VARIABLE);
        // A new object is made instead of reopening the old one, which earlier readings may still
        // hold and use on another thread.
        archive = std::make_shared<Archive>();
        const std::string path = std::string(DATA_PREFIX) + "." + extension;
        if (!archive->Open(path, keyOverride ? keyOverride : key)) {
            // Said once: an archive that is there but not used would
            // otherwise pass for a missing one.
            if (!archive->Problem().empty() && archive->Problem() != archiveProblemSaid) {
                std::fprintf(stderr, "hazelnook: %s %s; it is not used (files are looked for in the folder %s)\n",
                             path.c_str(), archive->Problem().c_str(), DATA_PREFIX);
                std::fflush(stderr);
            }
            archiveProblemSaid = archive->Problem();
            archive.reset();
        }
    }
    return archive.get();
}

bool FileLayer::ReadWhole(const std::string& name, size_t maxBytes, std::vector<unsigned char>& bytes) {
    return Reader(name, maxBytes)(bytes);
}

// The archive is looked up now, on the caller's thread, and the returned function holds only
// copies, so it uses no member of FileLayer when it runs. Its share of the archive keeps that
// archive open even if the key or extension changes meanwhile.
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
        return ReadWholeLooseFile(path.c_str(), maxBytes, bytes);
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
    bool ok = length >= 0 && PeekFileRange(file, 0, static_cast<uint64_t>(length), headCount, tailCount, head, tail);
    std::fclose(file);
    // Written only on success; after a failure the caller's size is not set here.
    if (ok) *size = static_cast<uint64_t>(length);
    return ok;
}

// The bytes are held in memory, so no file stays open behind the handle. Handles start at 1, which
// leaves 0 free to mean failure.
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
        // Only a CR directly before an LF ends the line; a lone CR is kept as a character.
        if (c == '\r' && text.position + 1 < bytes.size() && bytes[text.position + 1] == '\n') {
            text.position += 2;
            break;
        }
        // Tested after the line ends, so a line that just fits still uses up its own end. With
        // size 4, "abc\n" is one read and leaves no empty line behind, while "abcdef\n" comes as
        // "abc" and then "def".
        if (length >= size - 1) break;  // the rest of a long line comes with the next read
        buffer[length++] = c;
        ++text.position;
    }
    buffer[length] = '\0';
    return 0;
}

int FileLayer::Close(int handle) { return openFiles.erase(handle) ? 0 : -1; }
