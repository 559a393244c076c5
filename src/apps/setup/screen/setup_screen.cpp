#include "apps/setup/screen/setup_screen.h"

#include <algorithm>
#include <cmath>

#include "apps/setup/model/key_names.h"
#include "game/input.h"
#include "game/present/catalogue.h"
#include "kit/kit.h"
#include "kit/volume_curve.h"

namespace {

// Where things stand on the 640 x 480 screen.
constexpr int LABEL_X = 72;
constexpr int VALUE_X = 232;
constexpr int ROW_LEFT = 40;
constexpr int ROW_RIGHT = 400;
constexpr int ROW_HEIGHT = 22;
constexpr int PAD_X = 452;
constexpr int MESSAGE_Y = 440;

const unsigned WHITE = 0xFFFFFF;
const unsigned PALE = 0xC8C8C8;
const unsigned GOLD = 0xFFD75A;
const unsigned WARNING = 0xFF8C78;

// The game's pictures and sounds the setup shows and plays, by their slots
// in the game's catalogue.
const auto BACKGROUND_PICTURE = catalogue::Image<&ImageAssets::background01>;
const auto CURSOR_PICTURE = catalogue::ImageAt<&ImageAssets::ice, 0>;
const auto SQUIRREL_PICTURE = catalogue::ImageAt<&ImageAssets::risFront, 0>;
const auto EFFECT_SAMPLE = catalogue::Sound<&SoundAssets::chu>;
const auto MUSIC_SAMPLE = catalogue::Music<MUSIC_PLAY02>;

// The kit volume the game plays a sound at: its load volume for an effect,
// its play volume for music.
int GameVolume(int* (*sample)(Assets&), bool music) {
    const SoundLoad* sound = FindSoundLoad(sample);
    if (sound == nullptr) return 0;
    return music ? MusicPlayVolume(sound->level) : LoadVolume(sound->level);
}

// The kit volume that sounds as loud as `volume` does in the game with the
// player's percent on top (the setup's kit keeps the player's share at 100 %).
int VolumeAtPercent(int volume, int percent) {
    double wanted = PlayedGain(volume, percent);
    int best = 0;
    for (int volume = 1; volume <= 255; ++volume)
        if (std::fabs(PlayedGain(volume, 100) - wanted) < std::fabs(PlayedGain(best, 100) - wanted)) best = volume;
    return best;
}

// The handle of a picture of the catalogue (its first frame when it is cut),
// or -1.
int LoadFirstFrame(int* (*picture)(ImageAssets&)) {
    int frames[16];
    const PictureLoad* load = FindPictureLoad(picture);
    if (load == nullptr || load->count > 16 || LoadPicture(*load, frames) == KIT_ERROR) return -1;
    return frames[0];
}

int LoadSample(int* (*sample)(Assets&)) {
    const SoundLoad* sound = FindSoundLoad(sample);
    return sound != nullptr ? LoadSound(MakeAssetPath(sound->path).c_str(), 1, -1) : -1;
}

// The keys that drive the screen, by DirectInput code.
constexpr int KEY_RETURN = 28;
constexpr int KEY_SPACE = 57;
constexpr int KEY_PAD_ENTER = 156;
constexpr int KEY_UP = 200;
constexpr int KEY_LEFT = 203;
constexpr int KEY_RIGHT = 205;
constexpr int KEY_DOWN = 208;

// The top of each row: the six keys, then the sound and screen, then Save and Quit.
int RowTop(int row) {
    if (row < PLAY_ACTION_COUNT) return 84 + row * ROW_HEIGHT;
    if (row < PLAY_ACTION_COUNT + 5) return 84 + 26 + row * ROW_HEIGHT;
    return 84 + 40 + row * ROW_HEIGHT;
}

const char* const ROW_LABELS[] = {"Music volume", "Effects volume", "Window scale", "At start", "Focus-loss pause",
                                  "Save",         "Quit"};

// The first pad's buttons and what they do in the game.
struct PadLine {
    int buttons;
    const char* button;
    const char* use;
};
const PadLine PAD_LINES[] = {
    {PAD_BUTTON_LEFT | PAD_BUTTON_RIGHT, "D-pad / stick", "left, right"},
    {PAD_BUTTON_UP | PAD_BUTTON_DOWN, "  up, down", "slow, drop"},
    {PAD_BUTTON_SOUTH, "Lower button", "Swap and Z"},
    {PAD_BUTTON_START, "Start", "Pause"},
};

}  // namespace

void SetupScreen::Load() {
    SetTransparentColor(0, 255, 0);
    handles.background = LoadFirstFrame(BACKGROUND_PICTURE);
    handles.cursor = LoadFirstFrame(CURSOR_PICTURE);
    handles.squirrel = LoadFirstFrame(SQUIRREL_PICTURE);
    handles.effect = LoadSample(EFFECT_SAMPLE);
    handles.music = LoadSample(MUSIC_SAMPLE);
    const SettingsLoad& found = model.SettingsFound();
    if (found.read == SettingsRead::Unreadable)
        message = "The settings file " + found.problems[0] + ": it is kept as it is; Save writes " +
                  model.SettingsSavePath() + " instead.";
    else if (!found.problems.empty())
        message = "The settings file, " + found.problems[0] +
                  (found.problems.size() > 1 ? " (and " + std::to_string(found.problems.size() - 1) + " more)" : "") +
                  ": the rest is used; Save mends it.";
}

void SetupScreen::HandleEvent(const KitEvent& event) {
    switch (event.kind) {
    case KIT_EVENT_KEY:
        if (waitingForKey) {
            if (!event.repeat) TakeKey(event);
            return;
        }
        if (event.alt) return;  // Alt+Enter is the window's
        switch (event.key) {
        case KEY_UP: Move(-1); break;
        case KEY_DOWN: Move(1); break;
        case KEY_LEFT: Change(-1); break;
        case KEY_RIGHT: Change(1); break;
        case KEY_RETURN:
        case KEY_PAD_ENTER:
        case KEY_SPACE:
        case KEY_Z:
            if (!event.repeat) Activate();
            break;
        case KEY_ESCAPE:
            if (!event.repeat) AskToQuit();
            break;
        default: break;
        }
        return;
    case KIT_EVENT_CLICK: Click(event); return;
    case KIT_EVENT_WHEEL:
        if (!waitingForKey) Change(event.wheel > 0 ? 1 : event.wheel < 0 ? -1 : 0);
        return;
    default: return;
    }
}

void SetupScreen::Click(const KitEvent& click) {
    // A click chooses the row under the pointer (the pointer merely passing
    // does not: a window opening under it would move the cursor).
    if (waitingForKey) return;
    int under = RowAt(click.x, click.y);
    if (under < 0) return;
    if (under != row) {
        int previous = row;
        row = under;
        RowChanged(previous);
    }
    if (click.button == MOUSE_BUTTON_RIGHT) Change(-1);
    else if (click.button == MOUSE_BUTTON_LEFT) Activate();
}

void SetupScreen::Step(int padButtons) {
    int pressed = padButtons & ~padHeld;
    padHeld = padButtons;
    if (waitingForKey) return;
    if (pressed & PAD_BUTTON_UP) Move(-1);
    if (pressed & PAD_BUTTON_DOWN) Move(1);
    if (pressed & PAD_BUTTON_LEFT) Change(-1);
    if (pressed & PAD_BUTTON_RIGHT) Change(1);
    if (pressed & (PAD_BUTTON_SOUTH | PAD_BUTTON_START)) Activate();
}

void SetupScreen::Move(int step) {
    int previous = row;
    row = (row + step + ROW_COUNT) % ROW_COUNT;
    RowChanged(previous);
}

void SetupScreen::RowChanged(int previous) {
    quitWarned = false;
    if (previous == ROW_MUSIC && row != ROW_MUSIC && musicPlaying) {
        StopSound(handles.music);
        musicPlaying = false;
    }
}

void SetupScreen::Change(int step) {
    if (step == 0) return;
    Settings& choices = model.Choices();
    auto bounded = [step](int value, int low, int high, int by) { return std::clamp(value + step * by, low, high); };
    switch (row) {
    case ROW_MUSIC:
        choices.musicVolume = bounded(choices.musicVolume, 0, 100, 10);
        PlayMusicSample();
        break;
    case ROW_EFFECTS:
        choices.effectsVolume = bounded(choices.effectsVolume, 0, 100, 10);
        PlayEffectSample();
        break;
    case ROW_SCALE: choices.scale = bounded(choices.scale, 1, 8, 1); break;
    case ROW_START: choices.start = static_cast<WindowChoice>((static_cast<int>(choices.start) + step + 3) % 3); break;
    case ROW_FOCUS_PAUSE: choices.focusPause = !choices.focusPause; break;
    default: return;
    }
    quitWarned = false;
}

void SetupScreen::Activate() {
    if (row < PLAY_ACTION_COUNT) {
        waitingForKey = true;
        message = std::string("Press the new key for ") + PLAY_ACTIONS[row].label + " (Escape cancels).";
        return;
    }
    switch (row) {
    case ROW_MUSIC:
    case ROW_EFFECTS:
    case ROW_SCALE: {
        // Up to the top, then round to the bottom again.
        const Settings& choices = model.Choices();
        int value = row == ROW_MUSIC ? choices.musicVolume : row == ROW_EFFECTS ? choices.effectsVolume : choices.scale;
        int top = row == ROW_SCALE ? 8 : 100;
        Change(value >= top ? -top : 1);
        break;
    }
    case ROW_START:
    case ROW_FOCUS_PAUSE: Change(1); break;
    case ROW_SAVE: {
        std::string error;
        message = model.Save(error) ? "Saved. The game uses these from its next start." : "Not saved: " + error + ".";
        break;
    }
    case ROW_QUIT: AskToQuit(); break;
    default: break;
    }
}

void SetupScreen::AskToQuit() {
    if (model.Changed() && !quitWarned) {
        quitWarned = true;
        message = "Not saved yet: Escape or Quit again leaves without saving.";
        return;
    }
    finished = true;
}

void SetupScreen::TakeKey(const KitEvent& key) {
    waitingForKey = false;
    const char* action = PLAY_ACTIONS[row].label;
    if (key.key == KEY_ESCAPE) {
        message = std::string(action) + " keeps " + KeyName(model.Code(row)) + ".";
        return;
    }
    int code = key.key;
    int old = model.Code(row);
    RebindOutcome outcome = model.Rebind(row, code);
    std::string pressed = code != 0 ? KeyName(code) : key.keyName;
    switch (outcome.kind) {
    case RebindOutcome::Bound: message = std::string(action) + " is now " + pressed + "."; break;
    case RebindOutcome::Unchanged: message = std::string(action) + " stays " + pressed + "."; break;
    case RebindOutcome::Swapped:
        message = std::string(action) + " is now " + pressed + "; " + PLAY_ACTIONS[outcome.otherAction].label +
                  " had it and takes " + KeyName(old) + ".";
        break;
    case RebindOutcome::Refused:
        message = "Not " + (pressed.empty() ? std::string("that key") : pressed) + ": " + outcome.why + ".";
        break;
    }
}

void SetupScreen::PlayEffectSample() {
    if (handles.effect < 0) return;
    SetSoundVolume(VolumeAtPercent(GameVolume(EFFECT_SAMPLE, false), model.Choices().effectsVolume), handles.effect);
    PlaySound(handles.effect, PLAY_ONCE, 1);
}

void SetupScreen::PlayMusicSample() {
    if (handles.music < 0) return;
    // Started once, then only made louder or softer while it plays on.
    SetSoundVolume(VolumeAtPercent(GameVolume(MUSIC_SAMPLE, true), model.Choices().musicVolume), handles.music);
    if (!musicPlaying) musicPlaying = PlaySound(handles.music, PLAY_LOOP, 1) == 0;
}

int SetupScreen::RowAt(int x, int y) const {
    if (x < ROW_LEFT || x >= ROW_RIGHT) return -1;
    for (int r = 0; r < ROW_COUNT; ++r)
        if (y >= RowTop(r) - 4 && y < RowTop(r) + ROW_HEIGHT - 4) return r;
    return -1;
}

std::string SetupScreen::ValueText(int r) const {
    const Settings& choices = model.Choices();
    // "< [#####.....] 50 % >", built by appending (gcc 12 at -O3 warns falsely
    // of overlapping copies in the chain of + it would be otherwise).
    auto bar = [](int percent) {
        std::string text = "< [";
        text.append(percent / 10, '#');
        text.append(10 - percent / 10, '.');
        text += "] ";
        text += std::to_string(percent);
        text += " % >";
        return text;
    };
    static const char* const START_WORDS[] = {"ask", "window", "full screen"};
    switch (r) {
    case ROW_MUSIC: return bar(choices.musicVolume);
    case ROW_EFFECTS: return bar(choices.effectsVolume);
    case ROW_SCALE: {
        std::string text = "< ";
        text += std::to_string(choices.scale);
        text += " x (";
        text += std::to_string(SCREEN_WIDTH * choices.scale);
        text += " x ";
        text += std::to_string(SCREEN_HEIGHT * choices.scale);
        text += ") >";
        return text;
    }
    case ROW_START: return std::string("< ") + START_WORDS[static_cast<int>(choices.start)] + " >";
    case ROW_FOCUS_PAUSE: return choices.focusPause ? "< on >" : "< off >";
    default: break;
    }
    if (r < PLAY_ACTION_COUNT) return waitingForKey && r == row ? "press a key..." : KeyName(model.Code(r));
    return "";
}

void SetupScreen::Draw() const {
    if (handles.background >= 0) DrawImage(0, 0, handles.background, 1);
    SetDrawBlend(BLEND_ALPHA, 190);
    DrawRect(24, 20, 616, 464, 0x000000, 1);
    SetDrawBlend(BLEND_NONE, 0);
    if (handles.squirrel >= 0) DrawImageRotated(582, 46, 1.0, 0.0, handles.squirrel, 1);

    DrawText(LABEL_X, 36, GOLD, "Hazelnook settings");
    DrawText(LABEL_X, 64, PALE, "Play keys");
    DrawText(LABEL_X, RowTop(ROW_MUSIC) - 22, PALE, "Sound and screen");
    for (int r = 0; r < ROW_COUNT; ++r) {
        const char* label = r < PLAY_ACTION_COUNT ? PLAY_ACTIONS[r].label : ROW_LABELS[r - PLAY_ACTION_COUNT];
        unsigned colour = r == row ? GOLD : WHITE;
        DrawText(LABEL_X, RowTop(r), colour, "%s", label);
        DrawText(VALUE_X, RowTop(r), colour, "%s", ValueText(r).c_str());
    }
    if (handles.cursor >= 0) DrawImageRotated(ROW_LEFT + 12, RowTop(row) + 4, 0.45, 0.0, handles.cursor, 1);
    else DrawText(ROW_LEFT + 8, RowTop(row), GOLD, ">");

    DrawText(PAD_X, 84, PALE, "Pad 1 (fixed)");
    for (size_t i = 0; i < sizeof PAD_LINES / sizeof PAD_LINES[0]; ++i) {
        unsigned colour = (padHeld & PAD_LINES[i].buttons) != 0 ? GOLD : WHITE;
        DrawText(PAD_X, 106 + static_cast<int>(i) * 36, colour, "%s", PAD_LINES[i].button);
        DrawText(PAD_X + 16, 122 + static_cast<int>(i) * 36, colour, "%s", PAD_LINES[i].use);
    }
    DrawText(PAD_X, 106 + 4 * 36, WHITE, "First button");
    DrawText(PAD_X + 16, 122 + 4 * 36, WHITE, "held: play on");
    DrawText(PAD_X + 16, 138 + 4 * 36, WHITE, "while paused");

    DrawText(ROW_LEFT, MESSAGE_Y - 24, PALE, "Up/Down choose  Left/Right change  Enter select  Esc leave");
    unsigned messageColour = message.rfind("Not", 0) == 0 || message.rfind("The settings", 0) == 0 ? WARNING : WHITE;
    DrawText(ROW_LEFT, MESSAGE_Y, messageColour, "%s", message.c_str());
}
