/*
 * Turns single argument values into JSON text, each appended to the caller's string without
 * touching what is already there. Separators between values are left to the caller.
 */
#include "kit/trace/trace_forms.h"

#include <charconv>
#include <string_view>

void AppendTraceInt(std::string& out, long long value) {
    // The longest value, -9223372036854775808, takes 20 characters, and to_chars writes no
    // terminator.
    char text[24];
    auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

void AppendTraceDouble(std::string& out, double value) {
    char text[40];
    auto result = std::to_chars(text, text + sizeof text, value);
    // The search for ".en" below also finds the n of "inf" and "nan", so only whole numbers such
    // as 3 become 3.0.
    std::string_view written(text, static_cast<size_t>(result.ptr - text));
    out += written;
    // The shortest form of a whole double has neither point nor exponent.
    if (written.find_first_of(".en") == std::string_view::npos) out += ".0";
}

void AppendTraceColour(std::string& out, unsigned colour) {
    static const char DIGITS[] = "0123456789abcdef";
    out += "\"#";
    // Six digits from bit 23 down: 0x00ff8000 gives ff8000.
    for (int shift = 20; shift >= 0; shift -= 4) out += DIGITS[(colour >> shift) & 15];
    out += '"';
}

void AppendTraceString(std::string& out, const std::string& text) {
    static const char DIGITS[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += DIGITS[byte >> 4];
            out += DIGITS[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}
