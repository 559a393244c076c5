// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the package ships beside the programs and must keep in step with them:
// the game's manual page describes every option the game takes, the manual
// pages and the changelog name the version the build gives, and a page reads
// right both from the source tree and as installed.
#include <gtest/gtest.h>

// gcc 12 under AddressSanitizer warns falsely that std::regex's own
// std::function members may be used uninitialized.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// The manual pages in packaging/man/ and their built copies, as pairs.
std::vector<std::pair<fs::path, fs::path>> ManualPages() {
    std::vector<std::pair<fs::path, fs::path>> pages;
    for (const fs::directory_entry& entry : fs::directory_iterator(PACKAGING / "man"))
        if (entry.path().extension() == ".6")
            pages.emplace_back(entry.path(), fs::path(HAZELNOOK_BUILD_DIR) / "install" / "man" / entry.path().filename());
    return pages;
}

TEST(ManualPage, EveryPageShowsTheBuiltVersion) {
    // The build fills the version in (one typed into a page would go stale):
    // the heading shows it through a string the build defines.
    const auto pages = ManualPages();
    EXPECT_GE(pages.size(), 1u);
    for (const auto& [source, builtPath] : pages) {
        const std::string page = ReadDiskFile(source);
        const std::string built = ReadDiskFile(builtPath);
        std::smatch heading;
        ASSERT_TRUE(std::regex_search(built, heading, std::regex(R"(\n\.TH [^\n]*)"))) << source;
        EXPECT_NE(heading.str().find(R"( "Hazelnook \*(Hv")"), std::string::npos) << heading.str();
        EXPECT_NE(page.find("\n.ds Hv @PROJECT_VERSION@\n"), std::string::npos) << source;
        EXPECT_NE(built.find("\n.ds Hv " HAZELNOOK_TEST_VERSION "\n"), std::string::npos) << builtPath;
        EXPECT_EQ(built.find('@'), std::string::npos) << builtPath << ": a word the build did not fill in";
    }
}

// A page as man shows it, through groff (empty if groff is not there).
std::string Rendered(const fs::path& page) {
    const std::string command = "groff -man -Tutf8 -P-cbou '" + page.string() + "' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return "";
    std::string text;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) text.append(chunk, n);
    pclose(out);
    return text;
}

TEST(ManualPage, ReadsRightFromTheSourceTreeAndAsBuilt) {
    if (std::system("groff -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "groff is not installed";
    for (const auto& [source, builtPath] : ManualPages()) {
        // Read from the source tree: none of the build's words show.
        const std::string fromSource = Rendered(source);
        ASSERT_NE(fromSource.find("NAME"), std::string::npos) << source;
        EXPECT_EQ(fromSource.find('@'), std::string::npos) << source << ":\n" << fromSource;
        EXPECT_EQ(fromSource.find(HAZELNOOK_TEST_VERSION), std::string::npos) << source;
        // Installed: the footer names the version.
        const std::string installed = Rendered(builtPath);
        EXPECT_NE(installed.find("Hazelnook " HAZELNOOK_TEST_VERSION), std::string::npos) << builtPath << ":\n"
                                                                                          << installed;
        EXPECT_EQ(installed.find('@'), std::string::npos) << builtPath;
    }
}

// The store metadata as the build wrote it.
std::string BuiltMetainfo() {
    return ReadDiskFile(fs::path(HAZELNOOK_BUILD_DIR) / "install" / "org.hazelnook.hazelnook.metainfo.xml");
}

TEST(StoreMetadata, ReleaseNotesAreTheChangelogsEntriesNewestFirst) {
    const std::string metainfo = BuiltMetainfo();
    ASSERT_FALSE(metainfo.empty());
    std::vector<std::string> entries, releases;
    const std::string changelog = ReadDiskFile(PACKAGING / "changelog");
    const std::regex entry(R"((^|\n)hazelnook \(([^)]+)\))"), release(R"re(<release version="([^"]+)" date="\d{4}-\d\d-\d\d">)re");
    for (std::sregex_iterator it(changelog.begin(), changelog.end(), entry), end; it != end; ++it)
        entries.push_back((*it)[2]);
    for (std::sregex_iterator it(metainfo.begin(), metainfo.end(), release), end; it != end; ++it)
        releases.push_back((*it)[1]);
    EXPECT_GE(entries.size(), 1u);
    EXPECT_EQ(releases, entries);
    // Each bullet of the newest entry is an item of its notes, joined into one line.
    const std::string firstBullet = changelog.substr(changelog.find("  * ") + 4, 40);
    EXPECT_NE(metainfo.find("<li>" + firstBullet), std::string::npos) << metainfo;
}

TEST(StoreMetadata, NamesTheDesktopEntryByItsIdAndShowsScreensThatExist) {
    const std::string metainfo = BuiltMetainfo();
    std::smatch id;
    ASSERT_TRUE(std::regex_search(metainfo, id, std::regex("<id>([^<]+)</id>")));
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + id[1].str() + ".desktop</launchable>"), std::string::npos);
    // Every screenshot is a contact sheet of docs/screens/, published below the homepage.
    std::smatch homepage;
    ASSERT_TRUE(std::regex_search(metainfo, homepage, std::regex(R"(<url type="homepage">(https://[^<]+/)</url>)")));
    const std::regex image("<image>([^<]+)</image>");
    size_t images = 0;
    for (std::sregex_iterator it(metainfo.begin(), metainfo.end(), image), end; it != end; ++it, ++images) {
        const std::string url = (*it)[1];
        ASSERT_EQ(url.rfind(homepage[1].str() + "screens/", 0), 0u) << url;
        const std::string sheet = url.substr(homepage[1].length() + 8);
        EXPECT_TRUE(fs::is_regular_file(fs::path(HAZELNOOK_SOURCE_DIR) / "docs" / "screens" / sheet)) << sheet;
    }
    EXPECT_GE(images, 1u);
    EXPECT_NE(metainfo.find("<content_rating type=\"oars-1.1\">"), std::string::npos);
}

TEST(Changelog, TopEntryIsThisVersion) {
    const std::string changelog = ReadDiskFile(PACKAGING / "changelog");
    EXPECT_EQ(changelog.substr(0, changelog.find('\n')), "hazelnook (" HAZELNOOK_TEST_VERSION ") unstable; urgency=medium");
}

}  // namespace
