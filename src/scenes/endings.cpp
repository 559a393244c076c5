// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/endings.h"

#include <algorithm>

#include "game/state.h"
#include "game/input.h"
#include "kit/kit.h"
#include "game/present/assets.h"
#include "game/present/music.h"
#include "scenes/prompt.h"
#include "scenes/title.h"

namespace {

// --- the bad ending -------------------------------------------------------

// Whole pictures 102..109 and 112 of the bad ending.
int BadPicture(int number) {
    const int* sequence = assets.images.endingSequence;
    return number == 112 ? sequence[ENDING_112] : sequence[ENDING_102 + (number - 102)];
}

// The two four-frame animations, four frames per picture.
int Animation101(int frame) { return assets.images.endingSequence[ENDING_101 + frame]; }
int Animation110(int frame) { return assets.images.endingSequence[ENDING_110 + frame]; }

// Whole picture shown on a bad-ending page (0: none).
int BadPagePictureNumber(int page) {
    switch (page) {
    case 1: return 103;
    case 2: return 104;
    case 3: return 105;
    case 5: return 107;
    case 6: return 108;
    case 7: return 109;
    case 13: return 112;
    default: return 0;
    }
}

constexpr int BAD_LAST_PAGE = 14;

// The page a press of Z turns to (pages 4 and 9 to 12 are passed over).
int BadPageAfter(int page) {
    const int next = page + 1;
    if (next == 4) return 5;
    if (next == 9) return 13;
    return next;
}

// Every picture a bad-ending page shows (the two animations by their first
// frame: the frames are cut from one picture); 0 ends a row.
constexpr int BAD_PAGE_PICTURES[BAD_LAST_PAGE + 1][3] = {
    {},
    {103},               // 1
    {101, 104},          // 2
    {101, 102, 105},     // 3
    {},                  // 4
    {101, 106, 107},     // 5
    {101, 110, 108},     // 6
    {110, 109},          // 7
    {110, 108},          // 8
    {}, {}, {}, {},      // 9-12
    {112},               // 13
    {},                  // 14
};

int BadPictureOrAnimation(int number) {
    if (number == 101) return Animation101(0);
    if (number == 110) return Animation110(0);
    return BadPicture(number);
}

// The pictures of a page of the bad ending are drawn soon (after it, the title's).
void PrefetchBadPage(int page) {
    if (page > BAD_LAST_PAGE) {
        PrefetchTitlePictures();
        return;
    }
    for (int number : BAD_PAGE_PICTURES[page])
        if (number != 0) PrefetchImage(BadPictureOrAnimation(number));
}

void LeaveEndingForTitle() {
    game.scene = SCENE_TITLE;
    game.pageStep = 1;
    game.pageFade[1] = 0;
    StopCurrentMusic();
    // The prompt counts this up to 0, so the title starts with its entry frame.
    game.sceneFrame = -1;
}

// --- the true ending ------------------------------------------------------

constexpr int TRUE_LAST_PICTURE_PAGE = 24;
constexpr int STAFF_ROLL_PAGE = 25;
constexpr int CLOSING_PAGE = 26;
constexpr int BLACKOUT_PAGE = 27;

// Picture numbers by page (image/ending/0nn.png and f0nn.png; 0 = none).
constexpr int TRUE_BACKGROUND[STAFF_ROLL_PAGE + 1] = {
    0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 10, 10, 11, 12, 13, 14, 15, 16, 16, 16, 17, 18, 19, 19, 20,
};
constexpr int TRUE_MAIN[TRUE_LAST_PICTURE_PAGE + 1] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 10, 10, 11, 12, 13, 14, 15, 16, 16, 16, 17, 18, 19, 19, 20,
};
constexpr int TRUE_OVERLAY[TRUE_LAST_PICTURE_PAGE + 1] = {
    0, 1, 2, 3, 4, 5, 6, 7, 11, 8, 9, 10, 11, 0, 0, 12, 13, 14, 15, 16, 17, 18, 19, 20, 0,
};

// The pictures of a page of the true ending are drawn soon (after it, the title's).
void PrefetchTruePage(int page) {
    const ImageAssets& im = assets.images;
    if (page > BLACKOUT_PAGE) {
        PrefetchTitlePictures();
        return;
    }
    if (page <= STAFF_ROLL_PAGE && TRUE_BACKGROUND[page] != 0) PrefetchImage(im.ending[TRUE_BACKGROUND[page]]);
    if (page <= TRUE_LAST_PICTURE_PAGE) {
        PrefetchImage(im.ending[TRUE_MAIN[page]]);
        if (TRUE_OVERLAY[page] != 0) PrefetchImage(im.endingF[TRUE_OVERLAY[page]]);
    }
}

// The staff roll and the closing picture, from the start of the ending to its
// closing page: the roll's tree is the largest picture of the ending.
void PrefetchStaffRoll() {
    const ImageAssets& im = assets.images;
    for (int picture : {im.staffTree, im.staffFont, im.webend}) PrefetchImage(picture);
}

}  // namespace

void BadEnding() {
    if (IsKeyPressed(KEY_Z)) {
        game.pageStep = BadPageAfter(game.pageStep);
        if (game.pageStep == 8) PlaySound(assets.sounds.freeze10, PLAY_ONCE, 1);
        game.pageFade[game.pageStep] = 0;
    }

    game.pageFade[game.pageStep] += 5;
    const int f = game.pageFade[game.pageStep];
    const int page = game.pageStep;

    if (page >= 2 && page <= 6) {
        if (page == 2) SetDrawBlend(BLEND_ALPHA, f);
        DrawImage(-1, -10, Animation101((game.sceneFrame / 4) % 4), 1);
    }
    if (page == 6 || page == 7) {
        if (page == 6) SetDrawBlend(BLEND_ALPHA, f);
        DrawImage(3, 29, Animation110(((game.sceneFrame + 1) / 4) % 4), 1);
    }

    if (game.pageStep > 14) {
        LeaveEndingForTitle();
    } else if (game.pageStep == 3) {
        DrawImage(0, 0, BadPicture(102), 1);
    } else if (game.pageStep == 5) {
        DrawImage(0, 0, BadPicture(106), 1);
    }

    // From here on the page may already be 1 again (the ending has ended).
    const int shown = game.pageStep;
    if (shown == 1 || shown == 3 || shown == 4 || shown == 13) {
        SetDrawBlend(BLEND_ALPHA, game.pageFade[shown]);
    } else {
        SetDrawBlend(BLEND_NONE, 0);
    }

    if (shown == 8) {
        // The frozen pair grows, drifts right and down and fades away.
        const int zoom = game.pageFade[8];
        const double s = 1 + 0.03 * zoom;
        SetDrawBlend(BLEND_ALPHA, 255 - zoom);
        DrawImageRotated(static_cast<int>(320 + 3 * s + 0.5 * zoom), static_cast<int>(240 + 29 * s + 2 * zoom), s,
                         0.0, Animation110(((game.sceneFrame + 1) / 4) % 4), 1, 0, 0);
        DrawImageRotated(static_cast<int>(320 + 0.5 * zoom), static_cast<int>(240 + 2 * zoom), s, 0.0,
                         BadPicture(108), 1, 0, 0);
        SetDrawBlend(BLEND_NONE, 0);
    } else if (const int number = BadPagePictureNumber(shown); number != 0) {
        DrawImage(0, 0, BadPicture(number), 1);
    }

    if (game.scene == SCENE_BAD_ENDING) PrefetchBadPage(BadPageAfter(game.pageStep));
    DrawEndingPrompt();
}

void TrueEnding() {
    if (IsKeyPressed(KEY_Z)) {
        game.pageStep += 1;
        game.pageFade[game.pageStep] = 0;
        if (game.pageStep == 15) SwitchMusic(assets.music[MUSIC_TRUEEND02]);
    }

    if (game.pageStep >= CLOSING_PAGE) {
        // No lower limit: held long enough, the fade goes below nothing.
        game.musicFade -= 0.002;
        ApplyMusicVolume(1.0);
    }

    game.pageFade[game.pageStep] += 5;

    const ImageAssets& im = assets.images;
    if (game.pageStep > BLACKOUT_PAGE) {
        LeaveEndingForTitle();
    } else if (game.pageStep >= 2 && game.pageStep <= STAFF_ROLL_PAGE && TRUE_BACKGROUND[game.pageStep] != 0) {
        DrawImage(0, 0, im.ending[TRUE_BACKGROUND[game.pageStep]], 1);
    }

    const int page = game.pageStep;
    if (page <= TRUE_LAST_PICTURE_PAGE) {
        SetDrawBlend(BLEND_ALPHA, game.pageFade[page]);
        DrawImage(0, 0, im.ending[TRUE_MAIN[page]], 1);
    } else if (page <= BLACKOUT_PAGE) {
        const int t = game.pageFade[STAFF_ROLL_PAGE];
        SetDrawBlend(BLEND_ALPHA, t / 2);
        DrawImage(0, static_cast<int>(-0.07 * std::min(t, 9000)), im.staffTree, 1);
        DrawImage(0, static_cast<int>(480 - 0.2 * t), im.staffFont, 1);
        if (page >= CLOSING_PAGE) {
            SetDrawBlend(BLEND_ALPHA, game.pageFade[CLOSING_PAGE] / 4);
            DrawRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, MakeColor(0, 0, 0), 1);
            DrawImage(0, 0, im.webend, 1);
        }
        if (page == BLACKOUT_PAGE) {
            SetDrawBlend(BLEND_ALPHA, game.pageFade[BLACKOUT_PAGE] / 4);
            DrawRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, MakeColor(0, 0, 0), 1);
        }
    }

    // The overlay fades in with the main picture (same blend).
    if (page <= TRUE_LAST_PICTURE_PAGE && TRUE_OVERLAY[page] != 0) DrawImage(0, 0, im.endingF[TRUE_OVERLAY[page]], 1);

    if (game.scene == SCENE_TRUE_ENDING) {
        PrefetchTruePage(page + 1);
        if (page < CLOSING_PAGE) PrefetchStaffRoll();
    }
    DrawEndingPrompt();
}

void PrefetchBadEndingStart() { PrefetchBadPage(1); }

void PrefetchTrueEndingStart() {
    PrefetchTruePage(1);
    PrefetchStaffRoll();
}
