// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// JSON written as it goes, appended to a string: objects, arrays, keys and
// values, with the commas between them. The state dump and the kit-call trace
// both write with it, so that a number or a string reads the same in each.
#pragma once

#include <string>
#include <string_view>

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out(out) {}

    void Open(char bracket);  // '{' or '['
    void Close(char bracket);
    void Key(std::string_view key);
    void Int(long long value);
    void Bool(bool value);
    void Null();
    // The shortest form that reads back as the same double: "1", "0.5", "1e+21".
    void Number(double value);
    // The same, but a whole value keeps a ".0" so that it reads as the
    // fraction it is: "1.0", "-0.0".
    void Fraction(double value);
    // Quoted; '"' and '\' escaped, control characters as \u00XX, every other
    // byte as it is.
    void String(std::string_view text);
    // Values another writer has written, comma-separated, spliced in as they are.
    void Written(std::string_view values);

private:
    void Separate();
    std::string& out;
    bool fresh = true;  // nothing written yet in the open object or array
};
