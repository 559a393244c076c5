// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "child_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int RunChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, bool keepErrors,
             const std::string& directory) {
    // Text still in the buffer would be copied into the child by fork, and its freopen would write
    // it out a second time.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // putenv keeps the pointer it is given, so each pair needs a copy of its own that stays
        // allocated until exec.
        for (const std::string& pair : environment) putenv(strdup(pair.c_str()));
        if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        for (const std::string& a : arguments) argv.push_back(strdup(a.c_str()));
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        if (!keepErrors && !freopen("/dev/null", "w", stderr)) _exit(126);
        execvp(argv[0], argv.data());
        // A program that cannot be run thus shows as exit code 127 in the wait status, not as -1.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}
