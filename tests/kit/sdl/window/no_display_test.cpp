// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where no display can be reached, SDL falls back to a video driver that
// shows nothing, and a game started from a terminal without a desktop would
// run unseen for ever. The kit's window (the game's and the setup program's)
// refuses such a driver unless SDL_VIDEODRIVER names it, and says that no
// display was found.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <optional>
#include <string>

#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_test_support.h"
#include "support/scratch_folder.h"

namespace {

// An environment variable set (or unset) for the life of the object.
class Variable {
public:
    Variable(const char* name, const char* value) : name(name) {
        if (const char* old = getenv(name)) previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Variable() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(NoDisplay, AWindowNobodyCanSeeIsRefusedUnlessAskedFor) {
    struct Case {
        const char* what;
        const char* display;  // DISPLAY (nullptr: unset)
        const char* driver;   // SDL_VIDEODRIVER (nullptr: unset)
        bool opens;
        const char* said;  // a part of what is said on stderr when it does not open
    };
    const Case cases[] = {
        {"no display named", nullptr, nullptr, false,
         "hazelnook: no display was found (DISPLAY and WAYLAND_DISPLAY are not set)"},
        {"a display nobody serves", ":4242", nullptr, false,
         "hazelnook: no display was found (the display ':4242' (DISPLAY) cannot be reached)"},
        {"the off-screen driver asked for", nullptr, "offscreen", true, ""},
        {"the dummy driver asked for, with a display named", ":4242", "dummy", true, ""},
        {"the off-screen driver last in a list", ":4242", "x11,offscreen", true, ""},
    };
    Variable audio("SDL_AUDIODRIVER", "dummy");
    Variable wayland("WAYLAND_DISPLAY", nullptr);
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Variable display("DISPLAY", c.display);
        Variable driver("SDL_VIDEODRIVER", c.driver);
        SdlKit kit;
        kit.ChangeWindowMode(1);
        testing::internal::CaptureStderr();
        const int result = kit.KitInit();
        const std::string said = testing::internal::GetCapturedStderr();
        kit.KitEnd();
        EXPECT_EQ(result, c.opens ? 0 : -1) << said;
        if (c.opens) {
            EXPECT_EQ(Count(said, "no display was found"), 0u) << said;
        } else {
            EXPECT_EQ(Count(said, "no display was found"), 1u) << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_NE(said.find("set SDL_VIDEODRIVER=offscreen"), std::string::npos) << said;
        }
    }
}

TEST(NoDisplay, TheGameAndTheSetupProgramSayItAndEnd) {
    // Started from a terminal without a desktop: before, both ran unseen
    // until killed (here after 20 seconds).
    struct Case {
        const char* program;
        const char* arguments;
        int exitCode;  // the game's "could not start", the setup program's failure
    };
    const Case cases[] = {
        {"hazelnook", "--window", 255},
        {"hazelnook", "", 255},  // after the start-up question it cannot show either
        {"hazelnook-setup", "", 1},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
        const std::string program = BuildFolder() + "/" + c.program;
        ASSERT_TRUE(std::filesystem::exists(program)) << program << " is not built";
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                                    "XDG_CONFIG_HOME=. XDG_DATA_HOME=. timeout -s KILL 20 '" +
                                    program + "' " + c.arguments + " >out.txt 2>err.txt </dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << "killed after 20 seconds";
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
        const std::string said = ReadText("err.txt");
        EXPECT_EQ(Count(said, "no display was found (DISPLAY and WAYLAND_DISPLAY are not set)"), 1u) << said;
    }
}

}  // namespace
