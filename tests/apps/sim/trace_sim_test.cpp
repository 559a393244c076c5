// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's kit-call trace as a program writes it: the first passes of
// the title, the story and a play against calls written out by hand (the
// fixtures in tests/traces/), the state dump untouched by the trace, and the
// refusal of a trace file that cannot be written.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/disk_files.h"
#include <vector>

namespace {
namespace fs = std::filesystem;

using Call = std::vector<std::string>;  // the raw JSON text of each element: name, arguments

// Parses one JSON array of plain values starting at text[at] ('['); the
// fixtures' bare patterns (*, 104|105) are taken as they stand.
Call ParseCall(const std::string& text, size_t& at) {
    Call call;
    ++at;  // '['
    while (at < text.size() && text[at] != ']') {
        size_t start = at;
        if (text[at] == '"') {
            for (++at; at < text.size() && text[at] != '"'; ++at)
                if (text[at] == '\\') ++at;
            ++at;
        } else {
            while (at < text.size() && text[at] != ',' && text[at] != ']') ++at;
        }
        call.push_back(text.substr(start, at - start));
        if (at < text.size() && text[at] == ',') ++at;
    }
    ++at;  // ']'
    return call;
}

// The calls of one trace line {"pass":N,"calls":[...]}.
std::vector<Call> CallsOf(const std::string& line) {
    std::vector<Call> calls;
    size_t at = line.find("\"calls\":[");
    if (at == std::string::npos) return calls;
    at += 9;
    while (at < line.size() && line[at] == '[') {
        calls.push_back(ParseCall(line, at));
        if (line[at] == ',') ++at;
    }
    return calls;
}

std::string Show(const Call& call) {
    std::string text = "[";
    for (size_t i = 0; i < call.size(); ++i) text += (i ? "," : "") + call[i];
    return text + "]";
}

struct Expected {
    int least = 1, most = 1;
    Call pattern;
};

bool Matches(const Call& pattern, const Call& call) {
    if (pattern.size() != call.size()) return false;
    for (size_t i = 0; i < call.size(); ++i) {
        if (pattern[i] == "*") continue;
        std::stringstream choices(pattern[i]);
        bool any = false;
        for (std::string choice; std::getline(choices, choice, '|');) any = any || choice == call[i];
        if (!any) return false;
    }
    return true;
}

// pass -> expected calls, from a fixture file (form described in its head).
std::map<int, std::vector<Expected>> ReadFixture(const std::string& name) {
    std::ifstream file(fs::path(HAZELNOOK_SOURCE_DIR) / "tests" / "traces" / name);
    EXPECT_TRUE(file) << name;
    std::map<int, std::vector<Expected>> passes;
    int pass = -1;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("pass ", 0) == 0) {
            pass = std::stoi(line.substr(5));
            passes[pass];
            continue;
        }
        Expected expected;
        size_t bracket = line.find('[');
        if (bracket > 0) {  // "N x CALL" or "A-B x CALL"
            std::string count = line.substr(0, line.find(' '));
            size_t dash = count.find('-');
            expected.least = std::stoi(count.substr(0, dash));
            expected.most = dash == std::string::npos ? expected.least : std::stoi(count.substr(dash + 1));
        }
        expected.pattern = ParseCall(line, bracket);
        passes[pass].push_back(expected);
    }
    return passes;
}

// Runs hazelnook-sim in a fresh directory (with the default key_config.ini
// and the given input); returns its exit status, standard output and trace.
struct TracedRun {
    int status = -1;
    std::string dump, stderrText;
    std::vector<std::string> trace;
};

fs::path RunDirectory() {
    fs::path dir = fs::temp_directory_path() / ("hazelnook-trace-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(HAZELNOOK_SOURCE_DIR) / "key_config.ini", dir / "key_config.ini");
    return dir;
}

TracedRun Sim(const std::string& arguments) {
    fs::path dir = RunDirectory();
    std::string command = "cd '" + dir.string() + "' && '" HAZELNOOK_BUILD_DIR "/hazelnook-sim' " + arguments +
                          " >stdout.txt 2>stderr.txt";
    TracedRun run;
    run.status = WEXITSTATUS(std::system(command.c_str()));
    run.dump = ReadDiskFile(dir / "stdout.txt");
    run.stderrText = ReadDiskFile(dir / "stderr.txt");
    std::ifstream trace(dir / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) run.trace.push_back(line);
    fs::remove_all(dir);
    return run;
}

std::string InputFile(const std::string& name) {
    return "'" + (fs::path(HAZELNOOK_SOURCE_DIR) / "tests" / "traces" / name).string() + "'";
}

// Checks the traced passes that the fixture names, call by call.
void ExpectFixture(const TracedRun& run, const std::string& fixture) {
    ASSERT_EQ(run.status, 0) << run.stderrText;
    for (const auto& [pass, expected] : ReadFixture(fixture)) {
        SCOPED_TRACE(fixture + ", pass " + std::to_string(pass));
        ASSERT_LT(pass, static_cast<int>(run.trace.size()));
        const std::string& line = run.trace[pass];
        ASSERT_EQ(line.rfind("{\"pass\":" + std::to_string(pass) + ",\"calls\":[", 0), 0u) << line;
        ASSERT_EQ(line.substr(line.size() - 2), "]}");
        std::vector<Call> calls = CallsOf(line);
        size_t at = 0;
        for (size_t e = 0; e < expected.size(); ++e) {
            int taken = 0;
            while (taken < expected[e].most && at < calls.size() && Matches(expected[e].pattern, calls[at])) {
                ++taken;
                ++at;
            }
            ASSERT_GE(taken, expected[e].least)
                << "expected line " << e << ": " << Show(expected[e].pattern) << "\ngot call " << at << ": "
                << (at < calls.size() ? Show(calls[at]) : "nothing more");
        }
        EXPECT_EQ(at, calls.size()) << "an unexpected call: " << Show(calls[at]);
    }
}

TEST(TraceSimTest, TitleMenuAndStoryPagesDrawWhatTheirStepsSay) {
    ExpectFixture(Sim("--frames 30 --dump none --input " + InputFile("story-start.txt") + " --trace trace.jsonl"),
                  "story-start.trace");
}

TEST(TraceSimTest, PlayStartBannerAndFirstPairDrawWhatTheirStepsSay) {
    ExpectFixture(Sim("--frames 140 --dump none --input " + InputFile("play-start.txt") + " --trace trace.jsonl"),
                  "play-start.trace");
}

TEST(TraceSimTest, OneLinePerPassInOrderEndingWithTheFlip) {
    TracedRun run = Sim("--frames 50 --dump none --trace trace.jsonl");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ASSERT_EQ(run.trace.size(), 50u);
    for (int pass = 0; pass < 50; ++pass) {
        const std::string& line = run.trace[pass];
        EXPECT_EQ(line.rfind("{\"pass\":" + std::to_string(pass) + ",\"calls\":[[\"ClearScreen\"],", 0), 0u) << line;
        EXPECT_EQ(line.substr(line.size() - 17), ",[\"FlipScreen\"]]}") << line;
    }
}

// Escape (key code 1) ends the run in its pass, before the flip: that pass
// is written without one, and it is the last line.
TEST(TraceSimTest, ThePassThatQuitsIsWrittenWithoutAFlip) {
    fs::path input = fs::temp_directory_path() / ("hazelnook-trace-escape-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(input) << "\n\n1\n";
    TracedRun run = Sim("--frames 10 --dump none --input '" + input.string() + "' --trace trace.jsonl");
    fs::remove(input);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ASSERT_EQ(run.trace.size(), 3u);
    EXPECT_NE(run.trace[1].find("[\"FlipScreen\"]"), std::string::npos);
    EXPECT_EQ(run.trace[2].find("[\"FlipScreen\"]"), std::string::npos) << run.trace[2];
}

// The dump of whole replays, every pass, with and without the trace.
TEST(TraceSimTest, TheDumpIsTheSameWithAndWithoutTheTrace) {
    for (const char* replay : {"game-over.txt", "story.txt"}) {
        std::string input = "--input '" + (fs::path(HAZELNOOK_SOURCE_DIR) / "tests" / "replays" / replay).string() + "'";
        TracedRun plain = Sim(input + " --frames 100000");
        TracedRun traced = Sim(input + " --frames 100000 --trace trace.jsonl");
        ASSERT_EQ(plain.status, 0) << plain.stderrText;
        ASSERT_EQ(traced.status, 0) << traced.stderrText;
        EXPECT_FALSE(plain.dump.empty());
        EXPECT_TRUE(plain.dump == traced.dump) << replay;
        EXPECT_EQ(traced.trace.size(), static_cast<size_t>(std::count(plain.dump.begin(), plain.dump.end(), '\n')))
            << replay;
    }
}

// A trace file that cannot be written stops the simulator before the run:
// exit status 2, a message naming the problem, nothing on standard output.
TEST(TraceSimTest, ATraceFileThatCannotBeWrittenIsRefusedBeforeTheRun) {
    struct Case { const char* name; std::string arguments; const char* message; };
    const Case cases[] = {
        {"empty name", "--trace ''", "bad value '' for --trace"},
        {"a folder", "--trace .", "cannot be written"},
        {"in a missing folder", "--trace no-such-folder/trace.jsonl", "no-such-folder/trace.jsonl: cannot be written"},
        {"no name at all", "--trace", "--trace needs a value FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TracedRun run = Sim("--frames 5 " + c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.dump, "");
        EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText;
    }
}

// A trace that fails while it is written (a full disk) does not pass for a
// whole one: the run ends with status 1 and a message after the dump.
TEST(TraceSimTest, ATraceThatFailsWhileWrittenEndsWithStatusOne) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TracedRun run = Sim("--frames 20 --dump last --trace /dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.dump.find("\"pass\":19,"), std::string::npos) << run.dump;
    EXPECT_NE(run.stderrText.find("/dev/full: the trace could not be written whole"), std::string::npos)
        << run.stderrText;
}

// A bad input file is reported as before, and no trace is started for it.
TEST(TraceSimTest, AMalformedInputLeavesNoTraceBehind) {
    fs::path input = fs::temp_directory_path() / ("hazelnook-trace-bad-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(input) << "44\nnot-a-key\n";
    fs::path dir = RunDirectory();
    std::string command = "cd '" + dir.string() + "' && '" HAZELNOOK_BUILD_DIR "/hazelnook-sim' --input '" +
                          input.string() + "' --trace trace.jsonl >/dev/null 2>&1";
    int status = WEXITSTATUS(std::system(command.c_str()));
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(fs::exists(dir / "trace.jsonl"));
    fs::remove_all(dir);
    fs::remove(input);
}

}  // namespace
