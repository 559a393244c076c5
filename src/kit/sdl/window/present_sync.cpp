// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/window/present_sync.h"

#include <cstring>

namespace {
// Turns the renderer kind, the display's rate and the override text into the rate presents wait
// for: a software renderer gives 0 first, then the override decides, and the display's rate is
// tested only when that is automatic.
constexpr int GAME_RATE_HZ = 60;
constexpr int NEAR_GAME_RATE_HZ = 1;  // how far the display may be from the game's rate

enum class VsyncSetting { Automatic, On, Off };

VsyncSetting ReadSetting(const char* value) {
    if (!value) return VsyncSetting::Automatic;
    if (std::strcmp(value, "1") == 0) return VsyncSetting::On;
    if (std::strcmp(value, "0") == 0) return VsyncSetting::Off;
    return VsyncSetting::Automatic;
}
}  // namespace

int ChoosePresentRefresh(bool accelerated, int displayHz, const char* vsyncSetting) {
    if (!accelerated) return 0;
    switch (ReadSetting(vsyncSetting)) {
    case VsyncSetting::Off: return 0;
    case VsyncSetting::On: return displayHz > 0 ? displayHz : GAME_RATE_HZ;
    case VsyncSetting::Automatic: break;
    }
    // An unknown rate of 0 fails the lower bound of 59, so it gives no wait, as 75 does.
    bool nearGameRate = displayHz >= GAME_RATE_HZ - NEAR_GAME_RATE_HZ && displayHz <= GAME_RATE_HZ + NEAR_GAME_RATE_HZ;
    return nearGameRate ? displayHz : 0;
}
