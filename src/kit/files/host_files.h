// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The host's loose files open by handle: the line readers of HostOpenLines and
// the appenders of HostCreateFile, behind the handles the kit gives out.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "kit/files/line_files.h"

class HostFiles {
public:
    // A handle, or 0 when the file cannot be opened (reason set).
    int OpenLines(const char* path, std::string& reason);
    // 1: the next line; 0: the end; -1: a line over the cap, a failed read or
    // a handle not open for reading (reason set).
    int ReadLine(int handle, std::string& line, std::string& reason);
    // A handle, or 0 when the file cannot be created (reason set).
    int Create(const char* path, std::string& reason);
    bool Append(int handle, const std::string& text, std::string& reason);
    // False for an unknown handle, or when closing a written file failed.
    bool Close(int handle, std::string& reason);

private:
    struct OpenFile {
        std::unique_ptr<LooseLineReader> lines;
        std::unique_ptr<LooseAppender> appender;
    };
    int Keep(OpenFile file);
    std::map<int, OpenFile> open;
    int nextHandle = 1;
};
