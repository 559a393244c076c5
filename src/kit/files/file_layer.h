// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's file layer: files named as the game names them, the data tree
// under "gameData\" looked up in our packed archive "gameData.ris" (archive.h)
// before the folder, every other name a loose file of the host
// (loose_files.h); and the small text files it reads line by line. Plain C++
// and POSIX only (no SDL), so that the headless backend and the packer share
// it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/files/caps.h"

class Archive;

// The name of a file below the data tree as the game's catalogue writes it:
// "gameData\image/gamemain/nuts/nuts.png" is "image/gamemain/nuts/nuts.png".
// A name outside the data tree comes back as its host path.
std::string DataTreePath(const char* name);

class FileLayer {
public:
    FileLayer();
    void UseArchive(bool on);
    void SetArchiveKey(const std::string& key);
    void SetArchiveExtension(const std::string& extension);
    // An archive that is there but cannot be used (damaged, unreadable) is
    // said on stderr, once, at the first reading that looks for it.

    // Reads a whole file named as the game names it: "gameData\image/..." is
    // looked up in the archive first (when in use and present), then below the
    // folder gameData/; any other name is a loose file. A file larger than
    // maxBytes (one of the caps of caps.h) is not read.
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
    std::string archiveProblemSaid;    // what was last said of an archive that is not used
    struct OpenText { std::vector<unsigned char> bytes; size_t position = 0; };
    std::map<int, OpenText> openFiles;
    int nextHandle = 1;
};
