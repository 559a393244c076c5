// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The bench's figures from a list of measurements, and how they are printed.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// Sorts its own copy of the values, so the caller's order stays as it was, and picks the nearest
// rank without interpolating. For 200 values and 0.99 the index is 0.99 * 199 + 0.5 = 197.51, cut
// to 197: the third largest. With an even count the median is the upper middle value, not a mean
// of two: for 2 values the index is 1.
inline double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}
inline double Median(const std::vector<double>& values) { return Percentile(values, 0.5); }
inline double Spread(const std::vector<double>& values) {
    if (values.empty()) return 0;
    return *std::max_element(values.begin(), values.end()) - *std::min_element(values.begin(), values.end());
}
inline double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double value : values) sum += value;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// The buffer cuts the text at 31 characters, far more than the tables' figures need.
inline std::string Fixed(double value, int digits = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}
