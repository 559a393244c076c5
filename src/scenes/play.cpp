// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/play.h"

#include "game/field/calendar.h"
#include "game/field/objects.h"
#include "game/field/pair_control.h"
#include "game/field/play_step.h"
#include "game/field/squirrel.h"
#include "game/input.h"
#include "game/play_record.h"
#include "game/present/assets.h"
#include "game/present/effects.h"
#include "game/present/hud.h"
#include "game/present/music.h"
#include "game/state.h"
#include "kit/kit.h"
#include "scenes/end_sequences.h"

namespace {
constexpr int TREE_TURN_FRAMES = 9600;
constexpr double TREE_START = -544.0;
// In pixels per play frame: 9600 frames at 0.1 move the tree 960 pixels, so the drift runs from
// -544 to about 416 and the drawn y from -244 to about 716.
constexpr double TREE_STEP = 0.1;
constexpr double TREE_SCALE = 0.7;  // the season tree behind the board
constexpr double PAUSED_VOLUME = 0.1;

void AdvancePlay() {
    if (game.sceneFrame == 0) {
        SwitchMusic(assets.music[MUSIC_PLAY02]);
        game.treeDrift = TREE_START;
    }
    // Read before StepPlay, which may end the play. In the frame where that happens the function
    // returns early, so the end sequence takes its first step one frame later, although
    // DrawPlayScreen already shows its screen.
    const bool wasOver = game.playOver;
    StepPlay(PairControlFromInput());

    // The tree sinks for 9600 play frames, rises for the next 9600, and so on.
    if ((game.sceneFrame / TREE_TURN_FRAMES) % 2 == 0) {
        game.treeDrift = game.treeDrift + TREE_STEP;
    } else {
        game.treeDrift = game.treeDrift - TREE_STEP;
    }

    if (!wasOver) return;
    if (game.endingKind == 0) {
        GameOverStep();
    } else {
        ClearStep();
    }
}

void DrawPlayScreen() {
    const ImageAssets& images = assets.images;
    DrawImageRotatedF(400.0f, static_cast<float>(game.treeDrift + 300.0), TREE_SCALE, 0, images.seasonTree[game.season], 1,
                      0, 0);
    DrawSeasonParticles();
    DrawImage(0, 0, images.playBoard, 1);
    DrawSparks();

    for (const CIce& ice : game.icePool) {
        if (ice.active) DrawBlock(ice);
    }
    for (const CNuts& nut : game.nutPool) {
        if (nut.active) DrawBlock(nut);
    }
    for (const CRis& ris : game.risPool) {
        if (ris.active) DrawRis(ris);
    }
    for (const EffectRecord& popup : game.popupPool) {
        if (popup.active) DrawPopup(popup);
    }

    DrawImageRotated(534, 90, 1.0, 0, KindFrames(game.nextFirstKind)[0], 1, 0, 0);
    // KIND_NONE has to be kept away from KindFrames, since the result is indexed at once.
    if (game.nextSecondKind != KIND_NONE) DrawImageRotated(580, 90, 1.0, 0, KindFrames(game.nextSecondKind)[0], 1, 0, 0);

    DrawHud();
    if (game.playOver) {
        if (game.endingKind == 0) {
            DrawGameOverScreen();
        } else {
            DrawClearScreen();
        }
    }
    // Drawn last so that it covers the blocks, the HUD and an end screen.
    if (game.paused) DrawImage(145, 200, images.pause, 1);
}

// Pictures the play will show soon: the next season's tree during the last
// month of a season, and what follows the end of the play.
void PrefetchComingPictures() {
    // The remainder wraps the year: month 5 gives 6, and month 12 gives 0 + 1 = 1.
    const int nextSeason = SeasonOfMonth(game.month % 12 + 1);
    if (nextSeason != game.season) PrefetchScaledImage(assets.images.seasonTree[nextSeason], TREE_SCALE);
    PrefetchEndOfPlay();
}
}  // namespace

void PrefetchPlayStart() {
    // A play starts in spring.
    PrefetchScaledImage(assets.images.seasonTree[0], TREE_SCALE);
    PrefetchImage(assets.images.playBoard);
}

void PlayScene() {
    // While paused, the play still advances in each frame that PAD_INPUT_1 is held.
    if (!game.paused || IsPadDown(PAD_INPUT_1)) AdvancePlay();

    // Tested after the step, so the frame of the pausing press still advances the play, yet
    // already shows the pause picture.
    if (IsKeyPressed(game.keyBindings.pause)) {
        if (game.paused) {
            game.paused = false;
            ApplyMusicVolume(1.0);
        } else {
            game.paused = true;
            ApplyMusicVolume(PAUSED_VOLUME);
        }
    }

    DrawPlayScreen();
    PrefetchComingPictures();
}

// Month 3 and season 0 must agree with each other and with the tree that PrefetchPlayStart asks
// for. The tree's drift is not set here: PlayStartScene counts sceneFrame past 90 and zeroes it
// again, and AdvancePlay sets the drift on that frame 0.
void NewPlayReset() {
    ReadPlayRecord();
    ResetAllBlocks();
    ResetEffectsForNewPlay();
    game.sceneFrame = 0;
    game.score = 0;
    game.month = 3;
    game.season = 0;
    game.year = 1;
    game.monthsElapsed = 0;
    game.piecesSpawned = 0;
}
