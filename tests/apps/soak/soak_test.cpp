// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A short soak: 200,000 passes of the headless game over five seeds, bot-like
// and random input in turn, the pools checked after every pass and the heap
// flat. The full run (10 million passes) is the same program with --passes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>

namespace {

long long Field(const std::string& json, const std::string& key) {
    size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return -1;
    return std::strtoll(json.c_str() + at + key.size() + 3, nullptr, 10);
}

TEST(Soak, TwoHundredThousandPassesOverFiveSeeds) {
    std::string program = std::string(HAZELNOOK_BUILD_DIR) + "/hazelnook-soak";
    ASSERT_TRUE(std::filesystem::exists(program)) << program << " is not built";
    FILE* pipe = popen((program + " --passes 200000 --per-game 40000 --seed 1 --quiet 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("\"ok\":true"), std::string::npos) << output;
    EXPECT_EQ(Field(output, "passes"), 200000) << output;
    EXPECT_EQ(Field(output, "games"), 5) << output;
    // The input really plays: plays start and end in every game or so.
    EXPECT_GE(Field(output, "playsStarted"), 5) << output;
    EXPECT_GE(Field(output, "playOvers"), 5) << output;
    EXPECT_GT(Field(output, "maxScore"), 0) << output;
}

TEST(Soak, RejectsBadOptions) {
    std::string program = std::string(HAZELNOOK_BUILD_DIR) + "/hazelnook-soak";
    for (const char* options : {"--passes", "--passes x", "--passes 99999999999999999999", "--seed=abc",
                                "--player nobody", "--frames 3"}) {
        int status = std::system((program + " " + options + " >/dev/null 2>&1").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << options;
    }
}

}  // namespace
