// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/scene_table.h"

#include "scenes/endings.h"
#include "scenes/play.h"
#include "scenes/story.h"
#include "scenes/title.h"

namespace {
using SceneHandler = void (*)();

// Handlers by scene number; 4 names no scene.
constexpr SceneHandler SCENE_HANDLERS[] = {
    TitleScene,     // 0
    PlayStartScene, // 1
    PlayScene,      // 2
    StoryScene,     // 3
    nullptr,        // 4
    BadEnding,      // 5
    TrueEnding,     // 6
};
// Derived from the table, so a handler added at its end also widens the range check in RunScene;
// seven entries let 0 to 6 through.
constexpr int SCENE_HANDLER_COUNT = sizeof SCENE_HANDLERS / sizeof SCENE_HANDLERS[0];
}  // namespace

void RunScene(int scene) {
    if (scene < 0 || scene >= SCENE_HANDLER_COUNT) return;
    // Scene 4 passes the range check, so its null entry must be caught before the call.
    if (SCENE_HANDLERS[scene] != nullptr) SCENE_HANDLERS[scene]();
}
