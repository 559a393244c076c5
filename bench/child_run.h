// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Runs a program of the bench's with extra environment and waits for it.
#pragma once

#include <string>
#include <vector>

// Runs arguments[0] with the rest as its arguments and `environment`
// ("NAME=value") added; its standard output (and standard error, unless
// keepErrors) goes to /dev/null; it runs in directory (empty: the bench's
// own). The wait status, or -1 if it could not start.
int RunChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
             bool keepErrors = true, const std::string& directory = "");
