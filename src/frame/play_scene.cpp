/*
 * Runs one pass of a play. PlayScene advances the play unless it is paused, then handles the pause
 * key and draws the screen, so a paused play is still painted. AdvancePlay works on the shared
 * game record in a fixed order: music, board step, gauge, ice rows, end test. sceneFrame drives
 * the timed events and stands still once playOver is set. NewPlayReset must come before a new
 * play, since sceneFrame 0 starts the music and places the tree.
 */
#include "frame/play_scene.h"

#include "field/field_update.h"
#include "field/ice_score.h"
#include "field/objects.h"
#include "field/squirrel.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/record.h"
#include "kit/kit.h"
#include "present/assets.h"
#include "present/effects.h"
#include "present/hud.h"
#include "present/music.h"
#include "screens/end_sequences.h"

namespace {
constexpr int FIRST_PAIR_FRAME = 10;
constexpr int PARTICLE_INTERVAL = 20;
constexpr int TREE_TURN_FRAMES = 9600;
// The tree is drawn at this plus 300, so it starts at y -244; 9600 steps of 0.1 bring it down
// about 960 pixels, to 716.
constexpr double TREE_START = -544.0;
constexpr double TREE_STEP = 0.1;
constexpr double DECEMBER_FADE_STEP = 0.002;
constexpr double PAUSED_VOLUME = 0.1;

PictureRef SeasonParticlePicture(int season) {
    const ImageAssets& images = assets.images;
    switch (season) {
        case 1: return &images.summer;
        case 2: return &images.autumn01;
        case 3: return &images.winter;
        default: return &images.spring;
    }
}

// One of the season's pictures drifting down behind the board; the random
// numbers are drawn for the fall speed first, then the size, then x.
void SpawnPlayParticle() {
    // RandomUpTo includes its upper bound, so the speed is 0.5 to 1.5 and the size 0.25 to 0.75.
    // Separate statements fix the order of the draws, which call arguments would leave open; a
    // replay depends on it.
    double vy = 0.5 + RandomUpTo(100) / 100.0;
    double size = 0.25 + RandomUpTo(500) / 1000.0;
    int x = RandomUpTo(960);
    SpawnSeasonParticle(x, size, -1.0, vy, SeasonParticlePicture(game.season));
}

void EndPlayIfToppedOut() {
    if (!TopOutTest()) return;
    game.playOver = true;
    StopCurrentMusic();
    if (game.bestScore <= game.score) {
        game.bestScore = game.score;
        WritePlayRecord();
    }
}

void AdvancePlay() {
    if (game.sceneFrame == 0) {
        SwitchMusic(assets.music[MUSIC_PLAY02]);
        game.treeDrift = TREE_START;
    }
    if (game.sceneFrame == FIRST_PAIR_FRAME) game.spawnRequested = true;

    if (!game.playOver) {
        if (game.sceneFrame % PARTICLE_INTERVAL == 0) SpawnPlayParticle();
        UpdatePlayField();
        UpdateSparks();
        UpdatePopups();
        UpdateSeasonParticles();
        game.sceneFrame = game.sceneFrame + 1;
    }

    // The tree sinks for 9600 play frames, rises for the next 9600, and so on.
    if ((game.sceneFrame / TREE_TURN_FRAMES) % 2 == 0) {
        game.treeDrift = game.treeDrift + TREE_STEP;
    } else {
        game.treeDrift = game.treeDrift - TREE_STEP;
    }

    // With the gauge already at 0 this puts the combo count back to 1, so a gauge of 600 keeps a
    // combo alive for 600 passes.
    AddToComboGauge(-1);
    if (game.angerTimer > 0) game.angerTimer = game.angerTimer - 1;

    if (game.month == 12) {
        game.musicFade = game.musicFade - DECEMBER_FADE_STEP;
        if (game.musicFade < 0.0) game.musicFade = 0.0;
        ApplyMusicVolume(1.0);
    }

    // At most one row goes per pass; a second full row waits for the next. Row 0 is valid, hence
    // the test against -1.
    int row = FindFullIceRow();
    if (row != -1) ClearIceRow(row);

    // The end steps begin one pass after the top-out, while DrawPlayScreen shows the end screen in
    // the same pass.
    if (!game.playOver) {
        EndPlayIfToppedOut();
    } else if (game.endingKind == 0) {
        GameOverStep();
    } else {
        ClearStep();
    }
}

void DrawPlayScreen() {
    const ImageAssets& images = assets.images;
    DrawImageRotatedF(400.0f, static_cast<float>(game.treeDrift + 300.0), 0.7, 0, images.seasonTree[game.season], 1, 0,
                      0);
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
    // KindFrames gives nullptr for KIND_NONE, which must not be indexed.
    if (game.nextSecondKind != KIND_NONE) DrawImageRotated(580, 90, 1.0, 0, KindFrames(game.nextSecondKind)[0], 1, 0, 0);

    DrawHud();
    if (game.playOver) {
        if (game.endingKind == 0) {
            DrawGameOverScreen();
        } else {
            DrawClearScreen();
        }
    }
    if (game.paused) DrawImage(145, 200, images.pause, 1);
}
}  // namespace

void PlayScene() {
    // Holding pad button 1 moves a paused play on, one step per pass.
    if (!game.paused || IsPadDown(PAD_INPUT_1)) AdvancePlay();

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
}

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
