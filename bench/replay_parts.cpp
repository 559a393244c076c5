// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay_parts.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

// A whole number of a state dump line's record (-1 if the line is not JSON or
// the field is not a number).
int DumpField(const nlohmann::json& state, const char* key) {
    // A missing field, a fraction or a string all give -1. The state must be a JSON object, which
    // the caller checks first.
    const auto field = state.find(key);
    return field != state.end() && field->is_number_integer() ? field->get<int>() : -1;
}

// What the screen shows in a pass: the scene it starts in (and the staff roll
// apart from the rest of the true ending).
std::string PartName(int scene, int pageStep) {
    // pageStep matters only in scene 6, where 25 and above is the staff roll. A scene without a
    // name here keeps its number, so an unreadable one shows as "scene -1".
    switch (scene) {
    case 0: return "title";
    case 1: return "game-start banner";
    case 2: return "play (with the end of play)";
    case 3: return "story";
    case 5: return "bad ending";
    case 6: return pageStep >= 25 ? "true ending: staff roll and closing" : "true ending: pages 1-24";
    default: return "scene " + std::to_string(scene);
    }
}

}  // namespace

// A file that cannot be opened or is empty has no lines, and the maximum turns the -1 into 0
// passes.
int ReplayPasses(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) ++lines;
    return std::max(0, lines - 1);
}

// The state dumped for pass p is stored at parts[p], the entry of pass p + 1: what one pass leaves
// is the scene the next one starts in. So parts[0] is never written and stays "title", as does any
// entry whose line is missing, or the whole list if the simulator cannot be started.
std::vector<std::string> PartsOfPasses(const std::string& sim, const std::string& replay, int passes) {
    std::vector<std::string> parts(static_cast<size_t>(passes), PartName(0, 1));
    std::string command = sim + " --dump every --input '" + replay + "' --frames " + std::to_string(passes);
    FILE* dump = popen(command.c_str(), "r");
    if (!dump) return parts;
    std::string line;
    char chunk[4096];
    // fgets hands over at most 4095 characters at a time, so longer lines are pieced together
    // until their newline comes; only then is the line parsed and cleared.
    while (std::fgets(chunk, sizeof chunk, dump)) {
        line += chunk;
        if (line.empty() || line.back() != '\n') continue;
        // With exceptions turned off, a line that is not JSON gives a discarded value, which is no
        // object and so is skipped.
        const nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
        const int pass = state.is_object() ? DumpField(state, "pass") : -1;
        if (pass >= 1 && pass < passes)
            parts[static_cast<size_t>(pass)] = PartName(DumpField(state, "scene"), DumpField(state, "pageStep"));
        line.clear();
    }
    pclose(dump);
    return parts;
}

// "story" chooses tests/replays/story.txt, and "title" any path that begins with
// bench/scripts/title, such as title-long.txt.
bool ReplayChosen(const std::string& chosen, const std::string& path) {
    if (chosen.empty() || path == "tests/replays/" + chosen + ".txt") return true;
    return chosen == "title" && path.rfind("bench/scripts/title", 0) == 0;
}

const TestReplay TEST_REPLAYS[4] = {
    {"game over", "tests/replays/game-over.txt"},
    {"bad ending", "tests/replays/bad-ending.txt"},
    {"true ending", "tests/replays/true-ending.txt"},
    {"story", "tests/replays/story.txt"},
};

// Parts that come back are listed once: title, title, play, title gives title, play. first must be
// at least 1, as pass p is read at p - 1; a last beyond the list is cut to its end.
std::vector<std::string> PartsInOrder(const std::vector<std::string>& parts, size_t first, size_t last) {
    std::vector<std::string> order;
    for (size_t pass = first; pass <= last && pass <= parts.size(); ++pass)
        if (std::find(order.begin(), order.end(), parts[pass - 1]) == order.end()) order.push_back(parts[pass - 1]);
    return order;
}
