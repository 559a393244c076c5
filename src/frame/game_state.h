// The whole mutable state of the game in one plain record: a test resets it
// in one step (ResetGameState) and a tool can copy it out and back to look
// ahead. Asset handles and the object list live outside it: they are fixed
// after start-up.
#pragma once

#include <list>

#include "field/objects.h"
#include "present/assets.h"
#include "present/effects.h"

enum Scene {
    SCENE_TITLE = 0,
    SCENE_PLAY_START = 1,
    SCENE_PLAY = 2,
    SCENE_STORY = 3,
    SCENE_BAD_ENDING = 5,
    SCENE_TRUE_ENDING = 6,
};

// The six play keys, as kit key codes (0 = unbound).
struct KeyBindings {
    int swap = 0;
    int pause = 0;
    int left = 0;
    int right = 0;
    int up = 0;
    int down = 0;
};

struct FramePacer {
    int frameInWindow = 0;
    int windowStart = 0;
    int lastFrameTime = 0;
};

struct TitleMenu {
    int x = 300;
    int itemY = 276;
    int highlightY = 250;
    PictureRef cursorPicture = nullptr;  // frame 0 of image/gamemain/nuts/ice.png, set at start-up
    int mascotY = 10;
};

constexpr int STORY_LAYER_COUNT = 10;
constexpr int PAGE_FADE_COUNT = 29;

struct GameState {
    // program frame
    int scene = SCENE_TITLE;
    int sceneFrame = 0;
    unsigned char keyNow[256] = {};
    unsigned char keyPrev[256] = {};
    int padNow = 0;
    KeyBindings keyBindings;
    FramePacer pacer;

    // play scene and record
    bool paused = false;
    bool playOver = false;
    int endingKind = 0;
    double treeDrift = 0;
    int bestScore = 0;

    // play field
    CNuts nutPool[POOL_SIZE];
    CRis risPool[POOL_SIZE];
    CIce icePool[POOL_SIZE];
    int nextSerial = 0;
    int score = 0;
    int comboCount = 1;
    int comboGauge = 0;
    int month = 3;
    int year = 1;
    int season = 0;
    int monthsElapsed = 0;
    Kind nextFirstKind = KIND_NUT;
    Kind nextSecondKind = KIND_NUT;
    bool spawnRequested = false;
    int piecesSpawned = 0;
    int angerTimer = 0;

    // effects and music
    EffectRecord sparkPool[1000];
    EffectRecord popupPool[1000];
    SeasonParticle seasonParticlePool[256];
    std::list<int> balloonList;  // indices into popupPool
    MusicTrack* currentMusic = nullptr;  // a track of assets.music
    double musicFade = 1.0;
    // What was last asked of the current track: started and not stopped
    // since, and the volume last set on it.
    bool musicPlaying = false;
    int musicVolume = 0;

    // screens
    TitleMenu titleMenu;
    int menuCooldown = 0;
    int circleNameX = 245;
    PictureRef storyLayer[STORY_LAYER_COUNT] = {};
    int pageFade[PAGE_FADE_COUNT] = {};
    int pageStep = 1;
    int endFrame = 0;
    int fadeBackground = 0;
    int fadeText = 0;
    int fadeFigure = 0;
    int fadeBlack = 0;
};

extern GameState game;

// Back to the values at program start (before start-up has run).
void ResetGameState();
