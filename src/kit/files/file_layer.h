// The real file layer of the kit: loose files of the host, the game's data
// tree under "gameData\" and our packed archive "gameData.ris". Plain C++ and
// POSIX only (no SDL), so that the headless backend and the packer share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/kit.h"

// --- what one read may take, by kind of file ------------------------------
//
// Every read of a file by name takes a regular file only (a directory, a
// device or a pipe is refused at once, without blocking) and never more than
// the cap of its kind: a longer file is refused whole, as if it could not be
// opened.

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

// --- loose files of the host --------------------------------------------

// The game writes Windows-style names ("data\playData.dat"): every backslash
// becomes a '/'.
std::string HostPath(const char* path);
// The name of a file below the data tree as the game's catalogue writes it:
// "gameData\image/gamemain/nuts/nuts.png" is "image/gamemain/nuts/nuts.png".
// A name outside the data tree comes back as its host path.
std::string DataTreePath(const char* name);
// Opens a loose file for reading when it is a regular file; -1 otherwise,
// with reason (when given) saying why.
int OpenRegularFile(const std::string& path, std::string* reason);
// -1 when the file cannot be opened, otherwise the number of bytes read (at
// most size: the rest of the file is never read).
int ReadLooseFile(const char* path, void* buffer, int size);
// True when something (a file, a folder, anything) has this name, readable or not.
bool LooseFileExists(const char* path);
// The whole file, at most maxBytes; false (reason set) when it cannot be
// opened, is larger, or a read fails.
bool ReadWholeLooseFile(const char* path, size_t maxBytes, std::string& bytes, std::string* reason = nullptr);
// Writes a temporary file beside the target, flushes and syncs it, then renames
// it over the target: the old file stays whole on any failure (and the
// temporary is removed).
bool WriteLooseFileSafely(const char* path, const void* data, int size);
// Replaces a loose file under an exclusive lock held on "<file>.lock" beside
// it, so that writers in other processes take turns; decide sees what the
// file holds at that moment (its first maxBytes bytes; nullptr when there is
// no file) and chooses. A file that exists but cannot be read is left alone
// (Failed). After a successful write, temporaries "<file>.tmp-XXXXXX" left by
// writes that were cut short are removed. reason is set on Failed.
UpdateResult UpdateLooseFileLocked(const char* path, size_t maxBytes, const UpdateDecision& decide,
                                   std::string& reason);
// mkdir; a directory that already exists counts as success.
bool CreateLooseDirectory(const char* path);

// A loose text file read one line at a time, holding only the line being read.
class LooseLineReader {
public:
    ~LooseLineReader();
    bool Open(const char* path, std::string& reason);
    // 1: the next line, without its line end (LF or CR LF); 0: the end of the
    // file; -1: a line longer than maxLength, or a failed read (reason set).
    int Next(std::string& line, size_t maxLength, std::string& reason);

private:
    int fd = -1;
    unsigned char buffer[65536];
    size_t position = 0, filled = 0;
    bool ended = false;
};

// A loose file written as it goes: every Append reaches the file at once, so
// whatever ends the program, what was appended is there.
class LooseAppender {
public:
    ~LooseAppender();
    // Creates the file, or empties it.
    bool Create(const char* path, std::string& reason);
    bool Append(const void* data, size_t size, std::string& reason);
    bool Close(std::string& reason);

private:
    int fd = -1;
};

// --- the archive ----------------------------------------------------------
//
// Layout (all numbers little-endian):
//   "HZRIS1\0\0"                               8 bytes, plain
//   u32 entry count
//   per entry: u16 name length, name bytes, u32 data offset, u32 data size
//   entry data, back to back
// Everything after the magic is scrambled: the byte at file offset p is XORed
// with key[(p - 8) % key length] (an empty key leaves the bytes plain).
// Names are relative paths below the data tree with '/' separators
// ("image/gamemain/nuts/nuts.png"); they are looked up ignoring ASCII case.

constexpr char ARCHIVE_MAGIC[8] = {'H', 'Z', 'R', 'I', 'S', '1', '\0', '\0'};
// The key the game uses; the environment variable HAZELNOOK_ARCHIVE_KEY
// replaces it (and whatever the game sets) when present.
constexpr const char* DEFAULT_ARCHIVE_KEY = "quiltmop";
constexpr const char* ARCHIVE_KEY_VARIABLE = "HAZELNOOK_ARCHIVE_KEY";

struct ArchiveEntry {
    std::string name;
    std::vector<unsigned char> data;
};

// Writes an archive; false (and error filled) on failure.
bool WriteArchive(const std::string& path, const std::vector<ArchiveEntry>& entries,
                  const std::string& key, std::string* error);

class Archive {
public:
    ~Archive();
    bool Open(const std::string& path, const std::string& key);
    bool Contains(const std::string& name) const;
    // An entry of at most maxBytes; false when it is larger or cannot be read.
    bool Read(const std::string& name, size_t maxBytes, std::vector<unsigned char>& bytes) const;
    // The first headCount and last tailCount bytes of an entry (fewer if it is
    // shorter) and its whole size.
    bool Peek(const std::string& name, size_t headCount, size_t tailCount, std::vector<unsigned char>& head,
              std::vector<unsigned char>& tail, uint64_t* size) const;
    size_t EntryCount() const { return entries.size(); }

private:
    struct Entry { uint32_t offset; uint32_t size; };
    void Unscramble(unsigned char* bytes, size_t count, uint64_t fileOffset) const;
    std::FILE* file = nullptr;
    std::string key;
    std::map<std::string, Entry> entries;  // by lower-case name
};

// --- the game's file layer --------------------------------------------------

class FileLayer {
public:
    FileLayer();
    void UseArchive(bool on);
    void SetArchiveKey(const std::string& key);
    void SetArchiveExtension(const std::string& extension);

    // Reads a whole file named as the game names it: "gameData\image/..." is
    // looked up in the archive first (when in use and present), then below the
    // folder gameData/; any other name is a loose file. A file larger than
    // maxBytes (one of the caps above) is not read.
    bool ReadWhole(const std::string& name, size_t maxBytes, std::vector<unsigned char>& bytes);
    // The same reading, to be done later on any thread: what it needs (the
    // archive open at the time, the file's path) goes with it.
    using Reading = std::function<bool(std::vector<unsigned char>&)>;
    Reading Reader(const std::string& name, size_t maxBytes);
    // The first headCount and last tailCount bytes of the file ReadWhole would
    // read (fewer if it is shorter) and its whole size, without reading the
    // rest: enough to tell a picture's size or a sound's kind.
    bool Peek(const std::string& name, size_t headCount, size_t tailCount, std::vector<unsigned char>& head,
              std::vector<unsigned char>& tail, uint64_t* size);

    // A small text file (at most MAX_TEXT_FILE_BYTES); 0 when it cannot be opened.
    int OpenForRead(const std::string& name);
    // The next line without its line end (LF or CR LF), at most size - 1
    // characters, terminated; the rest of a longer line comes with the next
    // read. 0 when a line was read, -1 at the end of the file.
    int ReadLine(char* buffer, int size, int handle);
    int Close(int handle);

private:
    Archive* CurrentArchive();
    bool useArchive = false;
    std::string key;
    std::string extension = "ris";
    bool archiveTried = false;
    std::shared_ptr<Archive> archive;  // shared with readings still to be done
    struct OpenText { std::vector<unsigned char> bytes; size_t position = 0; };
    std::map<int, OpenText> openFiles;
    int nextHandle = 1;
};
