// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/setup/screen/setup_run.h"

#include "apps/setup/model/setup_model.h"
#include "apps/setup/screen/setup_screen.h"
#include "kit/files/archive.h"
#include "kit/kit.h"

namespace {
// Sets up the window and archive, runs the setup screen frame by frame and shuts the kit down
// again. The model is loaded before the screen, whose own loading reports what the model found.
// Each frame takes the queued events first, then the pad, and only then draws and flips, so a key
// press shows in the same frame.
constexpr int FRAME_MILLISECONDS = 16;
}

std::string FindDataFolder(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        if (folder.empty() ? HostFileExists("gameData") || HostFileExists("gameData.ris")
                           : HostFileExists((folder + "/gameData").c_str()))
            return folder;
    }
    return "";
}

int RunSetup(const SetupRunOptions& options) {
    // A window of the game's size, reading the game's data tree as the game does.
    SelectDisplay(0);
    ChangeWindowMode(1);
    SetRunWhenInactive(1);
    UseArchive(1);
    SetArchiveKey(DEFAULT_ARCHIVE_KEY);
    SetArchiveExtension("ris");
    SetWindowCaption("Hazelnook settings");
    if (KitInit() == -1) return 1;
    SetDrawTarget(DRAW_TARGET_BACK);
    SetDrawFilter(1);

    SetupModel model;
    model.Load(options.settingsPath);
    SetupScreen screen(model);
    screen.Load(FindDataFolder(options.dataFolders));
    for (int frame = 0; !screen.Finished(); ++frame) {
        if (options.eachFrame) options.eachFrame(frame);
        const bool closed = ProcessMessages() != 0;
        KitEvent event;
        while (TakeInputEvent(&event)) screen.HandleEvent(event);
        // Closing the window leaves at once, after the queued events but without the question
        // about unsaved changes.
        if (closed) break;
        screen.Step(GetPadButtons(1));
        ClearScreen();
        screen.Draw();
        FlipScreen();
        HostSleep(FRAME_MILLISECONDS);
    }
    KitEnd();
    return 0;
}
