// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/story.h"

#include "game/chance.h"
#include "game/state.h"
#include "game/input.h"
#include "kit/kit.h"
#include "game/present/assets.h"
#include "game/present/music.h"
#include "scenes/title.h"

namespace {

PictureRef Story(StoryPicture picture) { return &assets.images.story[picture]; }

// The first page: the background and its text.
struct Placement {
    int layer;
    StoryPicture picture;
};
constexpr Placement FIRST_PAGE[] = {{0, STORY_0101BG}, {2, STORY_0102FONT}};

void SetFirstPage() {
    for (const Placement& placed : FIRST_PAGE) game.storyLayer[placed.layer] = Story(placed.picture);
}

constexpr int LAST_PAGE = 25;

// What a press of Z on a page does to the layers, told to `layers`: Set
// places a picture in a layer, Empty removes one. The press on the last page
// (back to the title) is TurnPage's own.
template <typename Layers>
void ChangeLayers(int page, Layers& layers) {
    switch (page) {
    case 1: layers.Set(1, STORY_0103TREE); break;
    case 2: layers.Set(3, STORY_0104FONT); break;
    case 3: layers.Empty(3); layers.Set(2, STORY_0201JIJIRIS); break;
    case 4: layers.Set(3, STORY_0202FONT); break;
    case 5: layers.Set(3, STORY_0203RISUKO); layers.Set(4, STORY_0204FONT); break;
    case 6: layers.Empty(4); layers.Set(5, STORY_0205RIS); layers.Set(6, STORY_0206FONT); break;
    case 7: layers.Set(6, STORY_0207RIS); break;
    case 8: layers.Set(7, STORY_0208RIS); layers.Set(8, STORY_0209FONT); break;
    case 9: layers.Empty(8); break;
    case 10:
        for (int layer : {2, 3, 5, 6, 7}) layers.Empty(layer);
        break;
    case 11: layers.Set(2, STORY_0301FONT); break;
    case 12: layers.Set(4, STORY_0302FONT); break;
    case 13: layers.Set(4, STORY_0303RIS); break;
    case 14: layers.Set(5, STORY_0304FONT); break;
    case 15: layers.Set(5, STORY_0305FONT); break;
    case 16:
        for (int layer = 1; layer <= 5; ++layer) layers.Empty(layer);
        layers.Set(0, STORY_0401RIS);
        break;
    case 17: layers.Set(1, STORY_0402FONT); break;
    case 18: layers.Set(1, STORY_0403FONT); break;
    case 19: layers.Empty(1); layers.Set(3, STORY_0404RIS); break;
    case 20: layers.Set(4, STORY_0501JIJI); break;
    case 21: layers.Set(5, STORY_0502FONT); break;
    case 22: layers.Set(5, STORY_0504FONT); break;
    case 23: layers.Set(5, STORY_0503FONT); break;
    case 24: layers.Empty(4); layers.Empty(5); break;
    default: break;
    }
}

// The layers of the story: a placed picture fades in from nothing.
struct StoryLayers {
    void Set(int layer, StoryPicture picture) {
        game.storyLayer[layer] = Story(picture);
        game.pageFade[layer] = 0;
    }
    void Empty(int layer) { game.storyLayer[layer] = nullptr; }
};

// The pictures a press would place, told to the kit as drawn soon.
struct ComingPictures {
    void Set(int, StoryPicture picture) { PrefetchImage(assets.images.story[picture]); }
    void Empty(int) {}
};

// After the music changes, the background and the tree show inverted for two pages.
bool ShownInverted(int page, int layer) { return (page == 13 || page == 14) && (layer == 0 || layer == 1); }

// What a press of Z changes on each page; the press on the last page goes
// back to the title.
void TurnPage() {
    if (game.pageStep == LAST_PAGE) {
        for (int layer = 0; layer < STORY_LAYER_COUNT; ++layer) {
            game.storyLayer[layer] = nullptr;
            game.pageFade[layer] = 0;
        }
        SetFirstPage();
        // Back to the title with its cursor on the first item again.
        game.titleMenu.itemY -= 80;
        game.titleMenu.highlightY -= 80;
        game.scene = SCENE_TITLE;
        game.pageStep = 1;
        return;
    }
    StoryLayers layers;
    ChangeLayers(game.pageStep, layers);
    if (game.pageStep == 12) {
        StopCurrentMusic();
        SwitchMusic(assets.music[MUSIC_END_TIMES]);
    }
    // A new scene: the five emptied layers fade in afresh too.
    if (game.pageStep == 16)
        for (int layer = 1; layer <= 5; ++layer) game.pageFade[layer] = 0;
    game.pageStep += 1;
}

void PrefetchFirstPage() {
    for (const Placement& placed : FIRST_PAGE) PrefetchImage(assets.images.story[placed.picture]);
}

// The pictures of the page the next press shows. The last press draws the
// first page again (its layers are set back in the same frame), then the title.
void PrefetchNextPage() {
    if (game.scene != SCENE_STORY || game.pageStep == LAST_PAGE) {
        PrefetchFirstPage();
        PrefetchTitlePictures();
        return;
    }
    ComingPictures coming;
    ChangeLayers(game.pageStep, coming);
    for (int layer = 0; layer < STORY_LAYER_COUNT; ++layer)
        if (game.storyLayer[layer] && ShownInverted(game.pageStep + 1, layer))
            PrefetchImage(*game.storyLayer[layer], BLEND_INVERT);
}

}  // namespace

void InitStoryState() {
    for (PictureRef& layer : game.storyLayer) layer = nullptr;
    SetFirstPage();
    game.pageStep = 1;
}

void StoryScene() {
    if (IsKeyPressed(KEY_Z)) TurnPage();

    const PictureRef trembling = Story(STORY_0208RIS);
    for (int i = 0; i < STORY_LAYER_COUNT; ++i) {
        const PictureRef picture = game.storyLayer[i];
        if (picture) game.pageFade[i] += 5;
        SetDrawBlend(BLEND_ALPHA, game.pageFade[i]);
        if (ShownInverted(game.pageStep, i)) SetDrawBlend(BLEND_INVERT, 255);
        const int y = picture == trembling ? RandomUpTo(2) : 0;
        if (picture) DrawImage(0, y, *picture, 1);
        SetDrawBlend(BLEND_NONE, 255);
    }

    if (game.sceneFrame % 120 < 60) DrawText(10, 460, MakeColor(196, 196, 196), "PRESS Z KEY");
    SetDrawBlend(BLEND_NONE, 255);
    PrefetchNextPage();
    game.sceneFrame += 1;
}

void PrefetchStoryStart() { PrefetchFirstPage(); }
