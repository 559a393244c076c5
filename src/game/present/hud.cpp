// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/present/hud.h"

#include "game/state.h"
#include "kit/kit.h"
#include "game/present/assets.h"

namespace {

// Half a turn, in radians.
constexpr double UPSIDE_DOWN = 3.141592;

void DrawPicture(int x, int y, double scale, int handle, double angle = 0, int flipX = 0) {
    DrawImageRotated(x, y, scale, angle, handle, 1, flipX, 0);
}

// Right-aligned digits: the last one centred on (x, y), each further one a
// step to the left. Returns the x where a further digit would go.
double DrawDigits(int value, const int* frames, int overlap, double x, double y, double scale) {
    // Zero still has one digit, so the count starts at 1.
    int digits = 1;
    for (int rest = value / 10; rest > 0; rest /= 10) ++digits;
    int width = 0, height = 0;
    GetImageSize(frames[0], &width, &height);
    // The overlap comes off after scaling, so it is in screen pixels whatever the scale. The step
    // is a whole number, which keeps the gaps between digits equal.
    int step = static_cast<int>(width * scale) - overlap;
    for (int n = 0; n < digits; ++n) {
        // The lowest digit goes first. 305 draws 5 at x, 0 one step to the left and 3 two steps to
        // the left.
        DrawImageRotatedF(static_cast<float>(x), static_cast<float>(y), scale, 0, frames[value % 10], 1, 0, 0);
        x = x - step;
        value = value / 10;
    }
    return x;
}

}  // namespace

// A negative value draws nothing, because its remainder would index before the first frame.
void DrawNumber(int value, int overlap, double x, double y, double scale) {
    if (value < 0) return;
    DrawDigits(value, assets.images.numFont, overlap, x, y, scale);
}

void DrawNumberPadded(int value, const int* frames, double x, double y, double scale) {
    if (value < 0) return;  // no digit sheet frame for a minus sign
    // The returned x is the tens place when value has one digit, so 7 shows as 07 and 0 as 00.
    // Longer values are left as they are.
    double next = DrawDigits(value, frames, 10, x, y, scale);
    if (value < 10)
        DrawImageRotatedF(static_cast<float>(next), static_cast<float>(y), scale, 0, frames[0], 1, 0, 0);
}

void DrawComboGauge() {
    unsigned yellow = MakeColor(255, 255, 0);
    int g = game.comboGauge;
    // Three bars on one base line, 5 gauge units a pixel: 100, 200 and 300 units.
    if (g < 100) {
        // The division drops the remainder: 60 units give a bar 12 pixels high, 99 give 19.
        DrawRect(530, 232, 540, 232 - g / 5, yellow, 1);
    } else if (g < 300) {
        DrawRect(530, 232, 540, 212, yellow, 1);
        // The first bar stays full at 20 pixels and this one counts from 100, so 250 units make it
        // 30 pixels high.
        DrawRect(550, 232, 560, 232 - (g - 100) / 5, yellow, 1);
    } else {
        DrawRect(530, 232, 540, 212, yellow, 1);
        DrawRect(550, 232, 560, 192, yellow, 1);
        // At exactly 300 units this bar has no height yet; it grows from there by the same rule.
        DrawRect(570, 232, 580, 232 - (g - 300) / 5, yellow, 1);
    }
}

void DrawComboBalloon(const EffectRecord& b) {
    // The balloon's tail points at the character: turned over below its
    // head, mirrored on its left.
    int picture;
    double angle;
    int flip;
    bool below = b.y >= 358;
    if (b.value < 10) {
        picture = assets.images.fukidashi01[0];
        // The narrow picture is mirrored left of x 545 whether or not it is turned over.
        flip = b.x < 545;
        angle = below ? UPSIDE_DOWN : 0;
    } else {
        picture = assets.images.fukidashi02[0];
        if (below) {
            angle = UPSIDE_DOWN;
            // Half a turn also swaps left and right, so for this picture the mirror test is the
            // opposite of the one for the upright case.
            flip = b.x < 545;
        } else {
            angle = 0;
            flip = b.x > 545;
        }
    }
    DrawPicture(static_cast<int>(b.x), static_cast<int>(b.y), b.scale, picture, angle, flip);

    // Digits after the first, up to three. DrawNumber grows leftwards from the last digit, so each
    // extra digit moves the start 7 scaled pixels right to keep the number about centred: 120 at
    // scale 1 starts 14 pixels right of b.x.
    int digitClass = 0;
    if (b.value >= 10 && b.value <= 99) digitClass = 1;
    else if (b.value >= 100 && b.value <= 999) digitClass = 2;
    else if (b.value >= 1000 && b.value <= 9999) digitClass = 3;
    DrawNumber(b.value, 14, b.x + 7 * digitClass * b.scale, b.y - 10 * b.scale, b.scale);

    int labelX = static_cast<int>(b.x);
    int labelY = static_cast<int>(b.y + 15 * b.scale);
    DrawPicture(labelX, labelY, b.scale, assets.images.combo[0]);
    if (b.value > 10 && b.age % 4 == 0) {
        // From 11 up, a second additive copy brightens the label whenever the age is a multiple of
        // 4. The blend is then put back so that later pictures are drawn normally.
        SetDrawBlend(BLEND_ADD, 255);
        DrawPicture(labelX, labelY, b.scale, assets.images.combo[0]);
        SetDrawBlend(BLEND_NONE, 255);
    }
}

void DrawHud() {
    DrawNumber(game.score, 11, 160, 340, 0.9);
    DrawNumber(game.bestScore, 9, 160, 405, 0.8);

    // Play time as minutes:seconds:hundredths.
    int f = game.sceneFrame;
    int minutes = f / 3600;
    int seconds = (f / 60) % 60;
    // Sixty frames count as one second. Frame 90 gives 0 minutes, 1 second and 30 / 60 * 100 = 50
    // hundredths.
    int hundredths = static_cast<int>((f % 60) / 60.0 * 100.0);
    const int* digits = assets.images.numFont;
    if (hundredths >= 0) DrawNumberPadded(hundredths, digits, 160, 448, 0.8);
    DrawPicture(133, 446, 0.8, digits[10]);
    if (seconds >= 0) DrawNumberPadded(seconds, digits, 120, 448, 0.8);
    DrawPicture(93, 446, 0.8, digits[10]);
    if (minutes >= 0) DrawNumberPadded(minutes, digits, 80, 448, 0.8);

    DrawComboGauge();

    // Calendar pictures; a value outside its set has no picture.
    if (game.season >= 0 && game.season < 4) DrawPicture(125, 85, 1.0, assets.images.season[game.season]);
    // Year and month count from 1 and season from 0, hence the - 1 in these two lookups.
    if (game.year >= 1 && game.year <= 4) DrawPicture(50, 70, 0.5, assets.images.year[game.year - 1]);
    if (game.month >= 1 && game.month <= 12) DrawPicture(50, 100, 0.75, assets.images.month[game.month - 1]);

    // Four pictures of 8 frames each, a loop of 32 frames. A negative frame count can give a
    // negative remainder, which the check below keeps out of the array.
    int characterStep = (f / 8) % 4;
    if (characterStep >= 0) DrawPicture(565, 360, 0.9, assets.images.risuko[characterStep]);

    for (int index : game.balloonList) {
        if (index < 0 || index >= POPUP_POOL_SIZE) continue;
        const EffectRecord& balloon = game.popupPool[index];
        // The list can still name freed entries, since ResetEffectsForTitle empties popupPool but
        // not balloonList.
        if (balloon.active) DrawComboBalloon(balloon);
    }

    if (game.angerTimer > 0) {
        // The two marks alternate every 15 frames while the timer runs.
        int mark = (f / 15) % 2 == 0 ? assets.images.ikari[0] : assets.images.ikari[1];
        DrawPicture(565, 310, 1.0, mark);
    }
}
