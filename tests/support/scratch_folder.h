// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh working folder for a test, and whole text files in it.
#pragma once

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder that is the working directory while the object lives.
class ScratchFolder {
public:
    ScratchFolder() {
        char pattern[] = "/tmp/hazelnook-kit-XXXXXX";
        path = mkdtemp(pattern);
        char current[PATH_MAX];
        previous = getcwd(current, sizeof current) ? current : "/";
        if (chdir(path.c_str()) != 0) std::perror("chdir");
    }
    ~ScratchFolder() {
        if (chdir(previous.c_str()) != 0) std::perror("chdir");
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;

private:
    std::string previous;
};

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
