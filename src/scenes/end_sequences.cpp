// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/end_sequences.h"

#include "game/state.h"
#include "kit/kit.h"
#include "game/present/assets.h"
#include "game/present/music.h"
#include "scenes/endings.h"
#include "scenes/title.h"

namespace {

// The limit itself counts: 5000000 gives ending 3, 4999999 gives ending 2. ClearStep and
// PrefetchEndOfPlay share it, so the pictures prefetched belong to the ending chosen.
constexpr int TRUE_ENDING_SCORE = 5000000;

// Blending is switched off again afterwards, so later drawing does not inherit this opacity.
void DrawBlended(int opacity, int picture) {
    SetDrawBlend(BLEND_ALPHA, opacity);
    DrawImage(0, 0, picture, 1);
    SetDrawBlend(BLEND_NONE, 255);
}

void DrawBlackScreen(int opacity) {
    SetDrawBlend(BLEND_ALPHA, opacity);
    DrawRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, MakeColor(0, 0, 0), 1);
    SetDrawBlend(BLEND_NONE, 255);
}

}  // namespace

void GameOverStep() {
    game.fadeBackground += 1;
    game.endFrame += 1;

    // Tested for equality after the count goes up, so the music changes once, on frame 60.
    if (game.endFrame == 60) {
        StopCurrentMusic();
        SwitchMusic(assets.music[MUSIC_GAMEOVER]);
    }

    if (game.endFrame > 196) {
        game.fadeText += 1;
        game.fadeFigure += 2;
    }
    if (game.endFrame > 256) game.fadeText += 2;
    // The += 2 above still runs, so the figure now loses 2 a frame: from 392 at frame 392 it is
    // back to 0 at frame 588.
    if (game.endFrame > 392) game.fadeFigure -= 4;
    if (game.endFrame > 571) game.fadeBlack += 2;

    // Counting from 0, black passes 255 on frame 699 and reaches 316 on frame 729, which holds the
    // dark screen for 30 frames. The counters are then cleared so the next sequence starts from
    // nothing.
    if (game.fadeBlack > 315) {
        game.scene = SCENE_TITLE;
        game.playOver = false;
        game.endingKind = 0;
        game.fadeBackground = 0;
        game.fadeText = 0;
        game.fadeFigure = 0;
        game.fadeBlack = 0;
        game.endFrame = 0;
        game.sceneFrame = 0;
    }
}

void ClearStep() {
    game.fadeBackground += 1;
    game.endFrame += 1;

    // The score at the clear decides the ending, whatever it was when the last year began.
    game.endingKind = game.score >= TRUE_ENDING_SCORE ? 3 : 2;

    // Tested before black is raised below, so the 312 reached on frame 727 changes the scene on
    // frame 728. endingKind must be read before it is cleared here.
    if (game.fadeBlack > 310) {
        if (game.endingKind == 3) {
            game.scene = SCENE_TRUE_ENDING;
            SwitchMusic(assets.music[MUSIC_TRUEEND01]);
        } else {
            game.scene = SCENE_BAD_ENDING;
            SwitchMusic(assets.music[MUSIC_BADEND]);
        }
        game.sceneFrame = 0;
        game.endFrame = 0;
        game.fadeBlack = 0;
        game.fadeBackground = 0;
        game.endingKind = 0;
        game.playOver = false;
        return;
    }

    if (game.endFrame > 571) game.fadeBlack += 2;
}

// Drawn back to front; black comes last so that it covers the text and figure too.
void DrawGameOverScreen() {
    const ImageAssets& im = assets.images;
    DrawBlended(game.fadeBackground, im.gameOverBackground);
    DrawBlended(game.fadeFigure, im.gameOverRis);
    DrawBlended(game.fadeText, im.gameOverFont);
    DrawBlackScreen(game.fadeBlack);
}

void PrefetchEndOfPlay() {
    // Kind 0 means a game over. For other kinds nothing is fetched until playOver is set.
    if (game.endingKind == 0) {
        const ImageAssets& im = assets.images;
        for (int picture : {im.gameOverBackground, im.gameOverRis, im.gameOverFont}) PrefetchImage(picture);
        if (game.playOver) PrefetchTitlePictures();
    } else if (game.playOver) {
        if (game.score >= TRUE_ENDING_SCORE) {
            PrefetchTrueEndingStart();
        } else {
            PrefetchBadEndingStart();
        }
    }
}

void DrawClearScreen() {
    // Integer halving darkens the play one step every two frames: a counter of 101 gives 50.
    DrawBlackScreen(game.fadeBackground / 2);
    DrawBlackScreen(game.fadeBlack);
}
