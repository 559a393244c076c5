// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/json_writer.h"

#include <charconv>

namespace {
const char HEX_DIGITS[] = "0123456789abcdef";

// The shortest text of a double that reads back as it.
std::string_view Shortest(double value, char (&text)[40]) {
    // to_chars writes no terminating zero, and the view points into the caller's buffer, so it
    // must be used while that buffer lives.
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string_view(text, static_cast<size_t>(result.ptr - text));
}
}  // namespace

void JsonWriter::Separate() {
    // fresh means that the next item needs no comma, as after an opening bracket or a key.
    // Open('{'), Key("a"), Int(1), Key("b") gives {"a":1,"b": with one comma.
    if (!fresh && !out.empty()) out += ',';
    fresh = false;
}

void JsonWriter::Open(char bracket) {
    Separate();
    out += bracket;
    fresh = true;
}

void JsonWriter::Close(char bracket) {
    out += bracket;
    // A closed container is itself a finished value, so whatever follows needs a comma, even if
    // the container was empty.
    fresh = false;
}

void JsonWriter::Key(std::string_view key) {
    String(key);
    out += ':';
    // String cleared fresh, so it is set again to keep a comma from landing between the colon and
    // the value.
    fresh = true;
}

void JsonWriter::Int(long long value) {
    Separate();
    char text[24];
    auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

void JsonWriter::Bool(bool value) {
    Separate();
    out += value ? "true" : "false";
}

void JsonWriter::Null() {
    Separate();
    out += "null";
}

void JsonWriter::Number(double value) {
    Separate();
    char text[40];
    out += Shortest(value, text);
}

void JsonWriter::Fraction(double value) {
    Separate();
    char text[40];
    std::string_view written = Shortest(value, text);
    out += written;
    // Keeps the value recognisable as a fraction: 3 becomes 3.0, while 0.5 and 1e+30 stay as they
    // are. The 'n' catches "inf" and "nan", which get no suffix.
    if (written.find_first_of(".en") == std::string_view::npos) out += ".0";
}

void JsonWriter::String(std::string_view text) {
    Separate();
    out += '"';
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += HEX_DIGITS[byte >> 4];
            out += HEX_DIGITS[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

void JsonWriter::Written(std::string_view values) {
    // Returning before Separate avoids a stray comma and leaves fresh as it was. Several values in
    // one text must already have commas between them.
    if (values.empty()) return;
    Separate();
    out += values;
}
