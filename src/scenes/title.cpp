// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/title.h"

#include "game/chance.h"
#include "game/input.h"
#include "scenes/play.h"
#include "scenes/story.h"
#include "kit/kit.h"
#include "game/present/assets.h"
#include "game/present/effects.h"
#include "game/present/music.h"

namespace {

constexpr int FIRST_ITEM_Y = 276;
constexpr int SECOND_ITEM_Y = 348;
constexpr int FIRST_HIGHLIGHT_Y = 270;
constexpr int SECOND_HIGHLIGHT_Y = 340;
constexpr int MENU_STEP = 80;
constexpr int MENU_REPEAT_DELAY = 15;
constexpr int MASCOT_REST_Y = 10;
constexpr int MASCOT_HOP = 10;

constexpr int BANNER_START_X = 245;
constexpr int BANNER_WRAP_AT = -245;
constexpr int BANNER_WRAP_TO = 885;

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

void InitTitleState() {
    game.titleMenu = TitleMenu{};
    game.titleMenu.cursorPicture = &assets.images.ice[0];
    game.menuCooldown = 0;
    game.circleNameX = BANNER_START_X;
}

void TitleMenuStep(TitleMenu& menu) {
    const bool moveAllowed = game.menuCooldown == 0;
    if (IsKeyDown(game.keyBindings.up) && moveAllowed) {
        menu.itemY -= MENU_STEP;
        menu.highlightY -= MENU_STEP;
        menu.mascotY -= MASCOT_HOP;
        PlaySound(assets.sounds.gun23, PLAY_ONCE, 1);
        game.menuCooldown = MENU_REPEAT_DELAY;
    } else if (IsKeyDown(game.keyBindings.down) && moveAllowed) {
        menu.itemY += MENU_STEP;
        menu.highlightY += MENU_STEP;
        menu.mascotY += MASCOT_HOP;
        PlaySound(assets.sounds.gun23, PLAY_ONCE, 1);
        game.menuCooldown = MENU_REPEAT_DELAY;
    } else {
        menu.mascotY = MASCOT_REST_Y;
    }

    menu.itemY = Clamp(menu.itemY, FIRST_ITEM_Y, SECOND_ITEM_Y);
    menu.highlightY = Clamp(menu.highlightY, FIRST_HIGHLIGHT_Y, SECOND_HIGHLIGHT_Y);

    // Counted down in the frame of a move too: a held key repeats after 15 frames.
    if (game.menuCooldown > 0) game.menuCooldown -= 1;

    // The raw colour value 255 is blue in the kit's colour layout.
    DrawText(60, menu.itemY, 255, "%d", game.menuCooldown);

    if (IsKeyPressed(KEY_Z)) {
        if (menu.itemY == FIRST_ITEM_Y) {
            PlaySound(assets.sounds.freeze10, PLAY_ONCE, 1);
            game.scene = SCENE_PLAY_START;
            StopCurrentMusic();
            PlaySound(assets.sounds.openig, PLAY_ONCE, 1);
            NewPlayReset();
        } else {
            // The story: the music and the frame count carry on.
            game.scene = SCENE_STORY;
        }
    }
}

void PrefetchTitlePictures() {
    const ImageAssets& im = assets.images;
    for (int picture : {im.title, im.titleStart, im.circleName, im.iceSelecterBig, im.ice[0], im.risFront[0], im.nuts,
                        im.spark})
        PrefetchImage(picture);
}

void TitleScene() {
    if (game.sceneFrame == 0) {
        SwitchMusic(assets.music[MUSIC_BIRD01]);
        ResetEffectsForTitle();
    }

    // One size for the whole burst of this frame (0.2 to 1.2).
    const double size = (0.1 + RandomUpTo(50) / 100.0) * 2;
    SpawnNutFragments(100, 132, 146, size, 1.0, 1.0);

    UpdatePopups();

    TitleMenu& menu = game.titleMenu;
    TitleMenuStep(menu);

    const ImageAssets& im = assets.images;
    DrawImage(0, 0, im.title, 1);

    DrawImageRotated(game.circleNameX, 450, 1.0, 0.0, im.circleName, 1, 0, 0);
    game.circleNameX -= 2;
    if (game.circleNameX == BANNER_WRAP_AT) game.circleNameX = BANNER_WRAP_TO;

    SetDrawBlend(BLEND_NONE, 0);
    DrawImage(menu.x, menu.itemY, menu.cursorPicture ? *menu.cursorPicture : KIT_ERROR, 1);
    DrawImage(menu.x + 50, menu.highlightY, im.iceSelecterBig, 1);
    DrawImage(0, 0, im.titleStart, 1);
    DrawImage(10, menu.mascotY, im.risFront[0], 1);

    // The nut at the top of the fountain shakes by a pixel either way.
    const int a = RandomUpTo(1);
    const int b = RandomUpTo(1);
    DrawImage(105 - a + b, 130, im.nuts, 1);

    SetDrawBlend(BLEND_ADD, 255);
    DrawSparks();
    SetDrawBlend(BLEND_NONE, 0);

    for (const EffectRecord& popup : game.popupPool) {
        if (popup.active) DrawPopup(popup);
    }

    // Either menu item may be chosen next: the story's first page, or the play.
    PrefetchStoryStart();
    PrefetchPlayStart();

    game.sceneFrame += 1;
}

void PlayStartScene() {
    game.sceneFrame += 1;
    if (game.sceneFrame > 90) {
        game.sceneFrame = 0;
        game.scene = SCENE_PLAY;
    }
    // The banner slides 16 pixels a frame across a black screen.
    DrawImageRotated((60 - game.sceneFrame) * 16, 240, 0.8, 0.0, assets.images.gameStartFont[0], 1, 0, 0);
    PrefetchPlayStart();
}
