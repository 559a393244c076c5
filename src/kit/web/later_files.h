// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The data files the page fetches after the game has started: the second
// piece of the packed data tree, gameData-later.ris (the first, gameData.ris,
// holds what the title needs and is read by the file layer as on the
// desktop). Its index, gameData-later.txt, comes with the first piece: one
// line per file, its path below the data tree and, for a picture, its width
// and height, so that a picture can be given to the game before its bytes are
// here.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Archive;
class FileLayer;

class LaterFiles {
public:
    static constexpr const char* ARCHIVE = "gameData-later.ris";
    static constexpr const char* INDEX = "gameData-later.txt";

    LaterFiles();
    ~LaterFiles();
    void SetKey(const std::string& newKey) { key = newKey; }
    // Whether the file named as the game names it ("gameData\image/...") comes
    // in the later piece; a picture's size goes to width and height (0 for
    // other files). The index is read through files the first time.
    bool Expects(FileLayer& files, const char* name, int& width, int& height);
    // The file's bytes once the later piece is in the page's file system;
    // false before then, or when it lacks the file or it is over maxBytes.
    bool Read(const char* name, size_t maxBytes, std::vector<unsigned char>& bytes);

private:
    struct Entry {
        int width = 0, height = 0;
    };
    Archive* Opened();
    std::string key;
    bool indexRead = false;
    std::map<std::string, Entry> index;  // by lower-case path below the data tree
    std::unique_ptr<Archive> archive;    // once opened
};
