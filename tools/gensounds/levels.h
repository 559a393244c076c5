// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How loud every sound is meant to be heard, and what the game does to its
// level on the way out. The game sets each sound's kit volume from its level
// in the catalogue (effects at level * 1.8, music at level * 1.5 while it
// plays), and the kit turns a volume v into 50 * log10(v / 255) dB. The files
// make up for those gains: every music track is heard at one loudness, and
// every effect a stated number of LU above the music it sounds over.
//
// The generator levels its files from this plan and the tests measure the
// decoded files against it; the levels themselves are only ever read from
// the catalogue.
#pragma once

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/present/catalogue.h"

namespace gs::levels {

// Every music track as heard, in LUFS (file loudness plus the track's kit
// gain). Chosen so that the tracks the game plays quietest, whose files must
// be the loudest, still keep 1 dB of true-peak headroom.
constexpr double kMusicLufs = -40.0;
// Highest true peak of any file, in dBTP, as decoded.
constexpr double kCeilingDbtp = -1.0;

inline const char* const kYearTracks[] = {"sound/bgm/play02.mp3", "sound/bgm/play01.mp3",
                                          "sound/bgm/Orvel-GreenSky.mp3", "sound/bgm/xmas.mp3"};

struct EffectPlan {
    const char* path;
    double offsetLu;                 // loudest moment over the music's integrated loudness
    bool routine;                    // heard again and again in play: 0..+6 LU; the rest at most +8
    std::vector<const char*> over;   // the music it is heard over
};

inline std::vector<const char*> YearTracks() { return {std::begin(kYearTracks), std::end(kYearTracks)}; }

inline std::vector<const char*> Years(std::initializer_list<const char*> more) {
    std::vector<const char*> v = YearTracks();
    v.insert(v.end(), more.begin(), more.end());
    return v;
}

// The combo steps and the files the rules never play (10.mp3 and the key
// sounds) are levelled like the routine effects of play.
inline const std::vector<EffectPlan>& EffectPlans() {
    static const std::vector<EffectPlan> plans = [] {
        std::vector<EffectPlan> p = {
            {"sound/02.mp3", 2.0, true, YearTracks()},                             // a piece lands
            {"sound/10.mp3", 2.0, true, YearTracks()},                             // never played
            {"sound/freeze10.wav", 4.0, true, Years({"sound/bgm/badend.mp3"})},    // rows freeze
            {"sound/gun23.wav", 1.0, true, {"sound/bgm/bird_01.mp3"}},             // menu move
            {"sound/fm008.wav", 4.0, true, YearTracks()},                          // a squirrel crushed
            {"sound/bosu08.wav", 3.0, true, YearTracks()},                         // eating, meeting
            {"sound/chu.wav", 2.0, true, YearTracks()},                            // meeting
            {"sound/pushKey/wood07.wav", 2.0, true, YearTracks()},                 // never played
            {"sound/pushKey/pi36.wav", 2.0, true, YearTracks()},                   // never played
            {"sound/pushKey/voice004.wav", 2.0, true, YearTracks()},               // never played
            {"sound/power24.wav", 5.0, false, YearTracks()},                       // the season turns
            {"sound/openig.wav", 5.0, false, {"sound/bgm/bird_01.mp3"}},           // start jingle
        };
        for (const char* step : {"sound/bosu08UP1.wav", "sound/bosu08UP2.wav", "sound/bosu08UP3.wav",
                                 "sound/bosu08UP4.wav", "sound/bosu08UP5.wav", "sound/bosu08UP6.wav",
                                 "sound/bosu08UP7.wav", "sound/bosu08UP8.wav"}) {
            p.push_back({step, 3.0, true, YearTracks()});  // combo steps
        }
        return p;
    }();
    return plans;
}

inline const EffectPlan* PlanOf(const std::string& path) {
    for (const auto& p : EffectPlans()) {
        if (path == p.path) return &p;
    }
    return nullptr;
}

// The catalogue's row of a file (the first, for a file loaded twice).
inline int LoadIndex(const std::string& path) {
    for (int i = 0; i < SOUND_LOAD_COUNT; ++i) {
        if (path == SOUND_LOADS[i].path) return i;
    }
    return -1;
}

inline bool IsMusic(const std::string& path) { return LoadIndex(path) >= FIRST_MUSIC_LOAD; }

// The kit volume a sound is heard at: the load volume for an effect, the
// play volume for a music track.
inline int HeardVolume(const std::string& path) {
    const int i = LoadIndex(path);
    if (i < 0) return 0;
    const int level = SOUND_LOADS[i].level;
    return i >= FIRST_MUSIC_LOAD ? static_cast<int>(level * 1.5) : static_cast<int>(level * 1.8);
}

// The kit's volume curve in dB (silence far below anything heard).
inline double KitGainDb(int volume) { return volume <= 0 ? -200.0 : 50.0 * std::log10(volume / 255.0); }

inline double HeardGainDb(const std::string& path) { return KitGainDb(HeardVolume(path)); }

// The loudness a file must have so that it is heard as planned: integrated
// for music, loudest moment for an effect (over the plan's music, which is
// heard at kMusicLufs).
inline double FileTargetLufs(const std::string& path) {
    if (IsMusic(path)) return kMusicLufs - HeardGainDb(path);
    const EffectPlan* p = PlanOf(path);
    return kMusicLufs + (p ? p->offsetLu : 0.0) - HeardGainDb(path);
}

}  // namespace gs::levels
