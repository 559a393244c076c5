// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/numbers.h"

#include <climits>

// Reads an optional minus sign and digits into a number, applies the sign and the bounds last, and
// writes value on success alone, so a caller's old value outlives a refused text.
bool ParseWholeNumber(const std::string& text, long long low, long long high, long long& value) {
    size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    // An empty text or a lone "-" has no digits and ends here.
    if (start == text.size()) return false;
    unsigned long long magnitude = 0;
    for (size_t i = start; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
        if (magnitude > static_cast<unsigned long long>(LLONG_MAX)) return false;
    }
    long long parsed = start == 1 ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}
