#include "scenes/story.h"

#include "game/chance.h"
#include "game/state.h"
#include "game/input.h"
#include "kit/kit.h"
#include "game/present/assets.h"
#include "game/present/music.h"

namespace {

PictureRef Story(StoryPicture picture) { return &assets.images.story[picture]; }

// Places a picture in a layer; it fades in from nothing.
void SetLayer(int layer, StoryPicture picture) {
    game.storyLayer[layer] = Story(picture);
    game.pageFade[layer] = 0;
}

void EmptyLayer(int layer) { game.storyLayer[layer] = nullptr; }

// The first page: the background and its text.
void SetFirstPage() {
    game.storyLayer[0] = Story(STORY_0101BG);
    game.storyLayer[2] = Story(STORY_0102FONT);
}

// What a press of Z changes on each page; the press on the last page goes
// back to the title.
void TurnPage() {
    switch (game.pageStep) {
    case 1: SetLayer(1, STORY_0103TREE); break;
    case 2: SetLayer(3, STORY_0104FONT); break;
    case 3: EmptyLayer(3); SetLayer(2, STORY_0201JIJIRIS); break;
    case 4: SetLayer(3, STORY_0202FONT); break;
    case 5: SetLayer(3, STORY_0203RISUKO); SetLayer(4, STORY_0204FONT); break;
    case 6: EmptyLayer(4); SetLayer(5, STORY_0205RIS); SetLayer(6, STORY_0206FONT); break;
    case 7: SetLayer(6, STORY_0207RIS); break;
    case 8: SetLayer(7, STORY_0208RIS); SetLayer(8, STORY_0209FONT); break;
    case 9: EmptyLayer(8); break;
    case 10:
        for (int layer : {2, 3, 5, 6, 7}) EmptyLayer(layer);
        break;
    case 11: SetLayer(2, STORY_0301FONT); break;
    case 12:
        SetLayer(4, STORY_0302FONT);
        StopCurrentMusic();
        SwitchMusic(assets.music[MUSIC_END_TIMES]);
        break;
    case 13: SetLayer(4, STORY_0303RIS); break;
    case 14: SetLayer(5, STORY_0304FONT); break;
    case 15: SetLayer(5, STORY_0305FONT); break;
    case 16:
        // A new scene: everything but the back layer goes, and all six fade in afresh.
        for (int layer = 1; layer <= 5; ++layer) {
            EmptyLayer(layer);
            game.pageFade[layer] = 0;
        }
        SetLayer(0, STORY_0401RIS);
        break;
    case 17: SetLayer(1, STORY_0402FONT); break;
    case 18: SetLayer(1, STORY_0403FONT); break;
    case 19: EmptyLayer(1); SetLayer(3, STORY_0404RIS); break;
    case 20: SetLayer(4, STORY_0501JIJI); break;
    case 21: SetLayer(5, STORY_0502FONT); break;
    case 22: SetLayer(5, STORY_0504FONT); break;
    case 23: SetLayer(5, STORY_0503FONT); break;
    case 24: EmptyLayer(4); EmptyLayer(5); break;
    case 25:
        for (int layer = 0; layer < STORY_LAYER_COUNT; ++layer) {
            EmptyLayer(layer);
            game.pageFade[layer] = 0;
        }
        SetFirstPage();
        // Back to the title with its cursor on the first item again.
        game.titleMenu.itemY -= 80;
        game.titleMenu.highlightY -= 80;
        game.scene = SCENE_TITLE;
        game.pageStep = 1;
        return;
    default: break;
    }
    game.pageStep += 1;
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
        // After the music changes, the background and the tree show inverted for two pages.
        if ((game.pageStep == 13 || game.pageStep == 14) && (i == 0 || i == 1)) SetDrawBlend(BLEND_INVERT, 255);
        const int y = picture == trembling ? RandomUpTo(2) : 0;
        if (picture) DrawImage(0, y, *picture, 1);
        SetDrawBlend(BLEND_NONE, 255);
    }

    if (game.sceneFrame % 120 < 60) DrawText(10, 460, MakeColor(196, 196, 196), "PRESS Z KEY");
    SetDrawBlend(BLEND_NONE, 255);
    game.sceneFrame += 1;
}
