// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON writer of the state dump and the kit-call trace: where the commas
// go, how strings are escaped, and the two forms of a double.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "kit/json_writer.h"

namespace {

// Runs a list of writer calls against an empty string and returns the text they produced, which
// the tests compare with the exact JSON expected. One JsonWriter lives for the whole callback, so
// its comma state carries over from call to call. This helper is a free function; the writer's own
// Written, called as w.Written, splices in finished JSON.
std::string Written(const std::function<void(JsonWriter&)>& write) {
    std::string out;
    JsonWriter writer(out);
    write(writer);
    return out;
}

TEST(JsonWriterTest, CommasSeparateValuesAndKeysAtEveryDepth) {
    EXPECT_EQ(Written([](JsonWriter& w) {
                  w.Open('{');
                  w.Key("a"); w.Int(-3);
                  // No comma follows a key or an opening bracket. The empty object and array count
                  // as values, so one stands between them.
                  w.Key("b"); w.Open('['); w.Bool(true); w.Null(); w.Open('{'); w.Close('}'); w.Open('['); w.Close(']');
                  w.Close(']');
                  w.Key("c"); w.String("x");
                  w.Close('}');
              }),
              R"({"a":-3,"b":[true,null,{},[]],"c":"x"})");
    // Values written at the top level one after another, as the trace's calls are.
    EXPECT_EQ(Written([](JsonWriter& w) {
                  for (int i = 0; i < 3; ++i) {
                      w.Open('[');
                      w.String("Op");
                      w.Int(i);
                      w.Close(']');
                  }
              }),
              R"(["Op",0],["Op",1],["Op",2])");
}

TEST(JsonWriterTest, WrittenValuesAreSplicedInWithTheirCommas) {
    EXPECT_EQ(Written([](JsonWriter& w) {
                  w.Open('[');
                  // The spliced text brings its inner comma along; the writer adds only the one
                  // before the 2.
                  w.Written(R"(["A"],["B",1])");
                  w.Int(2);
                  // Empty text counts as no value: the result goes on with "2,3", not "2,,3".
                  w.Written("");
                  w.Written("3");
                  w.Close(']');
              }),
              R"([["A"],["B",1],2,3])");
    EXPECT_EQ(Written([](JsonWriter& w) {
                  w.Open('[');
                  w.Written("");
                  w.Close(']');
              }),
              "[]");
}

TEST(JsonWriterTest, StringsEscapeQuotesBackslashesAndControlCharacters) {
    struct Case { std::string text; std::string written; };
    const Case cases[] = {
        {"PRESS Z KEY", R"("PRESS Z KEY")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"tab\there", R"("tab\u0009here")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\n\r\x1f", R"("\u000a\u000d\u001f")"},
        {"\x7f and \xc3\xa4 stay bytes", "\"\x7f and \xc3\xa4 stay bytes\""},
        {"image/gamemain/nuts/nuts.png#3", R"("image/gamemain/nuts/nuts.png#3")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written([&](JsonWriter& w) { w.String(c.text); }), c.written) << c.written;
        // Keys must be escaped just as values are.
        EXPECT_EQ(Written([&](JsonWriter& w) { w.Open('{'); w.Key(c.text); w.Int(1); w.Close('}'); }),
                  "{" + c.written + ":1}");
    }
}

TEST(JsonWriterTest, DoublesAsNumbersAndAsFractions) {
    // The fraction form adds ".0" only where the number has neither a point nor an exponent: 114
    // becomes 114.0, but 1e+21 stays.
    struct Case { double value; const char* number; const char* fraction; };
    const Case cases[] = {
        {1.0, "1", "1.0"},
        {-0.0, "-0", "-0.0"},
        {114.0, "114", "114.0"},
        {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
        {static_cast<float>(-242.9), "-242.89999389648438", "-242.89999389648438"},
        {1e21, "1e+21", "1e+21"},
        {5e-324, "5e-324", "5e-324"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written([&](JsonWriter& w) { w.Number(c.value); }), c.number);
        EXPECT_EQ(Written([&](JsonWriter& w) { w.Fraction(c.value); }), c.fraction);
    }
}

TEST(JsonWriterTest, DoublesReadBackExactly) {
    // The list reaches from the smallest double above zero, 5e-324, to the largest finite one.
    for (double value : {0.1, 1.0 / 3.0, -243.89999389648438, 1e-300, 5e-324, 1.7976931348623157e308, 114.0, -1.0}) {
        std::string number = Written([&](JsonWriter& w) { w.Number(value); });
        std::string fraction = Written([&](JsonWriter& w) { w.Fraction(value); });
        // Exact equality is meant: a digit too few in the text would read back as a neighbouring
        // double.
        EXPECT_EQ(std::strtod(number.c_str(), nullptr), value) << number;
        EXPECT_EQ(std::strtod(fraction.c_str(), nullptr), value) << fraction;
    }
}

}  // namespace
