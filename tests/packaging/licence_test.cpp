// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The licence: every source file of the tree carries its header, the header
// script writes it in each kind of file's own comments and leaves data alone,
// and the places that name the licence to a packager or a software centre
// name the same one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/disk_files.h"

namespace fs = std::filesystem;

namespace {

// Both constants are built when the program starts, in the order they stand here. SCRIPT is made
// from SOURCE, so SOURCE must stay above it.
const fs::path SOURCE = HAZELNOOK_SOURCE_DIR;
const std::string SCRIPT = (SOURCE / "tools" / "spdx_headers.sh").string();

// Runs a shell command; its exit code (its output goes to `log`).
int RunShell(const std::string& command, const fs::path& log) {
    // The redirection goes at the end, so both output streams of the command land in the log. A
    // single `>` empties the log first: it holds the output of the latest command only, and a
    // caller must read it before running the next one. The quotes keep a log path with spaces in
    // one piece.
    int status = std::system((command + " >'" + log.string() + "' 2>&1").c_str());
    // std::system gives a wait status, not an exit code: on Linux an exit code of 1 comes back as
    // 256. A command ended by a signal gives -1, which matches neither the 0 nor the 1 the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LicenceHeaders, EverySourceFileOfTheTreeCarriesTheHeader) {
    // The process id in the name keeps test programs that run at the same time from writing to one
    // log.
    const fs::path log = fs::temp_directory_path() / ("hazelnook-licence-" + std::to_string(::getpid()) + ".log");
    // Any failure counts here, also that of a shell that finds no git (127), so a source tree
    // unpacked without its repository skips the test rather than failing it.
    if (RunShell("git -C '" + SOURCE.string() + "' rev-parse --is-inside-work-tree", log) != 0)
        GTEST_SKIP() << "not a git work tree: the tracked files are not known";
    // The message is put together only when the check fails, and by then the log holds what the
    // script said, since this run has overwritten git's output.
    EXPECT_EQ(RunShell("'" + SCRIPT + "' --check '" + SOURCE.string() + "'", log), 0) << ReadDiskFile(log);
    fs::remove(log);
}

// Each test gets a git repository of its own in the temporary directory: SetUp makes it empty,
// Write fills it, Run stages the files and starts the script on it, TearDown removes it. The real
// source tree is never written to.
class HeaderScript : public ::testing::Test {
protected:
    void SetUp() override {
        tree = fs::temp_directory_path() / ("hazelnook-headers-" + std::to_string(::getpid()));
        // A run that was broken off may have left a directory under the same process id, and its
        // files would be staged along with those of the test.
        fs::remove_all(tree);
        fs::create_directories(tree);
        // The log lies beside the tree, not in it, or `git add -A` would stage it and the script
        // would meet it as one more file.
        log = tree.string() + ".log";
        // If this fails the test body is not run, but TearDown still is.
        ASSERT_EQ(RunShell("git init -q '" + tree.string() + "'", log), 0) << ReadDiskFile(log);
    }
    void TearDown() override {
        fs::remove_all(tree);
        fs::remove(log);
    }
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((tree / name).parent_path());
        // Binary mode keeps the bytes as given, which the exact comparisons need. The stream is a
        // temporary, so the file is closed and complete at the end of this statement, before git
        // or the script reads it.
        std::ofstream(tree / name, std::ios::binary) << text;
    }
    int Run(const std::string& options) {
        // Staging is enough to make a file tracked, so nothing is committed and git needs no user
        // name. It comes before the script, whose output then replaces git's in the log.
        EXPECT_EQ(RunShell("git -C '" + tree.string() + "' add -A", log), 0);
        return RunShell("'" + SCRIPT + "' " + options + " '" + tree.string() + "'", log);
    }

    fs::path tree, log;
};

const std::string COPYRIGHT = "SPDX-FileCopyrightText: 2026 The Hazelnook developers";
const std::string LICENCE = "SPDX-License-Identifier: GPL-3.0-or-later";

TEST_F(HeaderScript, WritesTheHeaderInEachKindsCommentsAfterALineThatMustStayFirst) {
    struct Case {
        const char* name;
        std::string before, after;
    };
    const std::string cpp = "// " + COPYRIGHT + "\n// " + LICENCE + "\n";
    const std::string hash = "# " + COPYRIGHT + "\n# " + LICENCE + "\n";
    // A `#!` line or an XML declaration stays on top and the header follows it, while a doctype
    // moves below the header. For run.sh that gives `#!/bin/sh`, the two `#` lines, then `echo
    // hi`. Files to be left alone have the same text before and after. No row may be of a kind the
    // script doesn't know, as that would make the adding run fail.
    const Case cases[] = {
        {"src/board.cpp", "#include \"board.h\"\n", cpp + "#include \"board.h\"\n"},
        {"src/board.h", "#pragma once\n", cpp + "#pragma once\n"},
        {"web/shell.js", "'use strict';\n", cpp + "'use strict';\n"},
        {"src/CMakeLists.txt", "add_library(x)\n", hash + "add_library(x)\n"},
        {"cmake/rules.cmake", "set(a 1)\n", hash + "set(a 1)\n"},
        {"run.sh", "#!/bin/sh\necho hi\n", "#!/bin/sh\n" + hash + "echo hi\n"},
        {"tools/sheet.py", "#!/usr/bin/env python3\nprint(1)\n", "#!/usr/bin/env python3\n" + hash + "print(1)\n"},
        {".ci/run", "#!/usr/bin/env bash\nmake\n", "#!/usr/bin/env bash\n" + hash + "make\n"},
        {"cmake/launcher.sh.in", "#!/bin/sh\nexec @X@\n", "#!/bin/sh\n" + hash + "exec @X@\n"},
        {"cmake/game.desktop.in", "[Desktop Entry]\n", hash + "[Desktop Entry]\n"},
        {"web/index.html", "<!doctype html>\n",
         "<!-- " + COPYRIGHT + " -->\n<!-- " + LICENCE + " -->\n<!doctype html>\n"},
        {"web/page.css", "body {}\n", "/* " + COPYRIGHT + " */\n/* " + LICENCE + " */\nbody {}\n"},
        {"packaging/meta.xml.in", "<?xml version=\"1.0\"?>\n<component/>\n",
         "<?xml version=\"1.0\"?>\n<!-- " + COPYRIGHT + " -->\n<!-- " + LICENCE + " -->\n<component/>\n"},
        {"packaging/man/game.6", ".TH GAME 6\n", ".\\\" " + COPYRIGHT + "\n.\\\" " + LICENCE + "\n.TH GAME 6\n"},
        // Already carrying it: left as it is (even with other words around it).
        {"src/done.cpp", "// Done.\n// " + LICENCE + "\nint x;\n", "// Done.\n// " + LICENCE + "\nint x;\n"},
        // Data: no header.
        {"tests/replays/end.txt", "hazelnook-replay 1 seed=3\n44\n", "hazelnook-replay 1 seed=3\n44\n"},
        {"tests/traces/start.trace", "frame 0\n", "frame 0\n"},
        {"key_config.ini", "keys\nKEY_SWAP=44\n", "keys\nKEY_SWAP=44\n"},
        {"docs/pic.png", "\x89PNG\r\n", "\x89PNG\r\n"},
        {"LICENSE", "GNU GENERAL PUBLIC LICENSE\n", "GNU GENERAL PUBLIC LICENSE\n"},
        {"README.md", "# Game\n", "# Game\n"},
    };
    for (const Case& c : cases) Write(c.name, c.before);
    // The script has to rewrite this file to put the header in. The execute bit set here shows
    // below whether the file's mode survives that.
    fs::permissions(tree / "run.sh", fs::perms::owner_all, fs::perm_options::add);

    ASSERT_EQ(Run("--check"), 1) << ReadDiskFile(log);
    ASSERT_EQ(Run(""), 0) << ReadDiskFile(log);
    for (const Case& c : cases) EXPECT_EQ(ReadDiskFile(tree / c.name), c.after) << c.name;
    EXPECT_TRUE((fs::status(tree / "run.sh").permissions() & fs::perms::owner_exec) != fs::perms::none);
    // The data files still have no header at this point, so a result of 0 also shows that the
    // check doesn't ask for one there.
    EXPECT_EQ(Run("--check"), 0) << ReadDiskFile(log);

    // A second run changes nothing.
    ASSERT_EQ(Run(""), 0) << ReadDiskFile(log);
    for (const Case& c : cases) EXPECT_EQ(ReadDiskFile(tree / c.name), c.after) << c.name;
}

TEST_F(HeaderScript, CheckNamesTheFilesWithoutTheHeaderAndTheFilesOfNoKnownKind) {
    Write("src/done.cpp", "// " + LICENCE + "\n");
    Write("src/bare.cpp", "int y;\n");
    Write("notes.xyz", "what is this\n");
    Write("untracked.cpp", "int z;\n");
    ASSERT_EQ(Run("--check"), 1);
    fs::remove(tree / "untracked.cpp");  // only files git tracks count

    // Read now, because the next Run overwrites the log.
    const std::string said = ReadDiskFile(log);
    EXPECT_NE(said.find("src/bare.cpp: no licence header"), std::string::npos) << said;
    EXPECT_NE(said.find("notes.xyz: not known"), std::string::npos) << said;
    EXPECT_EQ(said.find("done.cpp"), std::string::npos) << said;
    EXPECT_EQ(ReadDiskFile(tree / "src/bare.cpp"), "int y;\n");  // --check writes nothing

    // Adding: the file of no known kind is left as it is and still fails the run.
    EXPECT_EQ(Run(""), 1);
    EXPECT_EQ(ReadDiskFile(tree / "notes.xyz"), "what is this\n");
    // The failing exit code doesn't mean that nothing was done: the file of a known kind got its
    // header in the same run.
    EXPECT_EQ(ReadDiskFile(tree / "src/bare.cpp"), "// " + COPYRIGHT + "\n// " + LICENCE + "\nint y;\n");
}

TEST(Licence, TheTextThePackageMetadataAndTheCopyrightFileNameGplThreeOrLater) {
    const std::string text = ReadDiskFile(SOURCE / "LICENSE");
    // The title is centred with spaces, so its position must be that of the first character that
    // isn't a space. If the title is missing, npos meets a real position and the test fails. In an
    // empty file both are npos and this line passes, but the next one then fails.
    EXPECT_EQ(text.find("GNU GENERAL PUBLIC LICENSE"), text.find_first_not_of(" ")) << "LICENSE is not the GPL";
    EXPECT_NE(text.find("Version 3, 29 June 2007"), std::string::npos);
    EXPECT_NE(text.find("END OF TERMS AND CONDITIONS"), std::string::npos) << "LICENSE is cut short";

    const std::string metainfo = ReadDiskFile(SOURCE / "packaging" / "hazelnook.metainfo.xml.in");
    EXPECT_NE(metainfo.find("<project_license>GPL-3.0-or-later</project_license>"), std::string::npos);

    // Machine-readable (DEP-5): every Files paragraph under GPL-3+, whose text
    // is given once in its own paragraph.
    const std::string copyright = ReadDiskFile(SOURCE / "packaging" / "copyright");
    // With a start position of 0, rfind can match only at the very beginning of the text.
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    size_t files = 0;
    // The newline in the search text limits it to fields at the start of a line. Going on from `at
    // + 1` steps past the match just handled, so the loop ends.
    for (size_t at = copyright.find("\nFiles: "); at != std::string::npos; at = copyright.find("\nFiles: ", at + 1)) {
        ++files;
        const size_t paragraphEnd = copyright.find("\n\n", at);
        // The last paragraph may have no blank line after it. The length is then huge, and substr
        // cuts it off at the end of the text.
        const std::string paragraph = copyright.substr(at, paragraphEnd - at);
        EXPECT_NE(paragraph.find("\nLicense: GPL-3+"), std::string::npos) << paragraph;
    }
    // Without this, a file with no Files paragraph would pass, as the loop would check nothing.
    EXPECT_GE(files, 1u);
    EXPECT_NE(copyright.find("\n\nLicense: GPL-3+\n"), std::string::npos) << copyright;
    EXPECT_NE(copyright.find("/usr/share/common-licenses/GPL-3"), std::string::npos);
}

}  // namespace
