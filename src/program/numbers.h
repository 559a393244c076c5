// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of whole numbers in what people type: command lines and
// replay files.
#pragma once

#include <string>

// An optional '-' and decimal digits, nothing else, within [low, high];
// false for anything else (an empty text, signs, spaces, overflow).
bool ParseWholeNumber(const std::string& text, long long low, long long high, long long& value);
