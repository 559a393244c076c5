// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the scenes keep between frames: the scene number and its frame
// counter, the title menu, the story's layers, the page counter and fades
// shared by the story and the endings, and the fades of the end of a play.
// Plain data here so that the game's one record can hold it; only the
// scenes change it.
#pragma once

#include "game/present/effects.h"

enum Scene {
    SCENE_TITLE = 0,
    SCENE_PLAY_START = 1,
    SCENE_PLAY = 2,
    SCENE_STORY = 3,
    SCENE_BAD_ENDING = 5,
    SCENE_TRUE_ENDING = 6,
};

struct SceneState {
    int scene = SCENE_TITLE;
    int sceneFrame = 0;
};

struct TitleMenu {
    int x = 300;
    int itemY = 276;
    int highlightY = 250;
    PictureRef cursorPicture = nullptr;  // frame 0 of image/gamemain/nuts/ice.png, set at start-up
    int mascotY = 10;
};

constexpr int STORY_LAYER_COUNT = 10;
constexpr int PAGE_FADE_COUNT = 29;

struct ScreensState {
    TitleMenu titleMenu;
    int menuCooldown = 0;
    int circleNameX = 245;
    PictureRef storyLayer[STORY_LAYER_COUNT] = {};
    int pageFade[PAGE_FADE_COUNT] = {};
    int pageStep = 1;
    // the end of a play
    int endFrame = 0;
    int fadeBackground = 0;
    int fadeText = 0;
    int fadeFigure = 0;
    int fadeBlack = 0;
};
