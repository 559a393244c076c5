// What the package ships beside the programs and must keep in step with them:
// the game's manual page describes every option the game takes, and the
// manual pages and the changelog name the version the build gives.
#include <gtest/gtest.h>

// gcc 12 under AddressSanitizer warns falsely that std::regex's own
// std::function members may be used uninitialized.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "program/command_line.h"
#include "support/disk_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path PACKAGING = fs::path(HAZELNOOK_SOURCE_DIR) / "packaging";

// The options a text names: "--name" in the help, "\-\-name" in a manual page
// (where a hyphen is written "\-").
std::set<std::string> OptionsIn(std::string text, bool manualPage) {
    if (manualPage) text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    std::set<std::string> options;
    const std::regex option(R"((^|[^-\w])(--[a-z][a-z-]*))");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) options.insert((*it)[2]);
    return options;
}

TEST(ManualPage, DescribesEveryOptionOfTheGameAndNoOther) {
    const std::string page = ReadDiskFile(PACKAGING / "man" / "hazelnook.6");
    ASSERT_FALSE(page.empty());
    const std::set<std::string> help = OptionsIn(CommandLineHelp(), false);
    ASSERT_GT(help.size(), 10u);  // the whole list was read
    // Each option has its own entry: a tagged paragraph that starts with it.
    std::set<std::string> described;
    std::istringstream lines(page);
    std::string line, previous;
    while (std::getline(lines, line)) {
        if (previous == ".TP" && (line.rfind(".B ", 0) == 0 || line.rfind(".BI ", 0) == 0)) {
            std::set<std::string> named = OptionsIn(line, true);
            described.insert(named.begin(), named.end());
        }
        previous = line;
    }
    EXPECT_EQ(described, help);
    // Nothing else in the page passes for an option.
    for (const std::string& named : OptionsIn(page, true)) EXPECT_TRUE(help.count(named)) << named;
}

TEST(ManualPage, EveryPageShowsTheBuiltVersion) {
    // Pages are filled in by the build; one with a version typed in would go stale.
    int pages = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(PACKAGING / "man")) {
        if (entry.path().extension() != ".6") continue;
        ++pages;
        const std::string page = ReadDiskFile(entry.path());
        const std::string built = ReadDiskFile(fs::path(HAZELNOOK_BUILD_DIR) / "install" / "man" / entry.path().filename());
        std::smatch heading;
        ASSERT_TRUE(std::regex_search(built, heading, std::regex(R"(\n\.TH [^\n]*)"))) << entry.path();
        EXPECT_NE(heading.str().find(" " HAZELNOOK_TEST_VERSION "\""), std::string::npos) << heading.str();
        EXPECT_NE(page.find("@PROJECT_VERSION@"), std::string::npos) << entry.path();
        EXPECT_EQ(built.find('@'), std::string::npos) << entry.path() << ": a word the build did not fill in";
    }
    EXPECT_GE(pages, 1);
}

TEST(Changelog, TopEntryIsThisVersion) {
    const std::string changelog = ReadDiskFile(PACKAGING / "changelog");
    EXPECT_EQ(changelog.substr(0, changelog.find('\n')), "hazelnook (" HAZELNOOK_TEST_VERSION ") unstable; urgency=medium");
}

}  // namespace
