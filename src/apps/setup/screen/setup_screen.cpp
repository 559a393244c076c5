// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/setup/screen/setup_screen.h"

#include <algorithm>
#include <cmath>

#include "apps/setup/model/key_names.h"
#include "game/input.h"
#include "game/present/catalogue.h"
#include "kit/kit.h"
#include "kit/volume_curve.h"

using namespace setup_layout;
using namespace setup_colours;

namespace {

// Turns keys, clicks, the wheel and pad presses into moves of one chosen row, changes to the model
// and a message at the foot. HandleEvent and Step lead to the same Move, Change and Activate, so
// the devices share their rules. While waitingForKey is set, the next key event that is not a
// repeat goes to TakeKey, and clicks, wheel and pad do nothing. Drawing changes no state: Items
// builds the texts and bars afresh from the model, and Draw paints them. Load needs a model that
// has already been loaded, because it reports that model's findings.
constexpr const char* CAPTION = "Hazelnook settings";

// The game's sounds the setup plays, by their slots in the game's catalogue.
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
    // Taken before the loop, whose own volume hides the parameter. The loop tries every kit volume
    // from 1 to 255 against the wanted gain; since only a strictly closer one replaces best, the
    // lowest of equally close volumes wins.
    double wanted = PlayedGain(volume, percent);
    int best = 0;
    for (int volume = 1; volume <= 255; ++volume)
        if (std::fabs(PlayedGain(volume, 100) - wanted) < std::fabs(PlayedGain(best, 100) - wanted)) best = volume;
    return best;
}

// The keys that drive the screen, by DirectInput code.
constexpr int KEY_RETURN = 28;
constexpr int KEY_SPACE = 57;
constexpr int KEY_PAD_ENTER = 156;
constexpr int KEY_UP = 200;
constexpr int KEY_LEFT = 203;
constexpr int KEY_RIGHT = 205;
constexpr int KEY_DOWN = 208;

// Indexed by row number less PLAY_ACTION_COUNT, so the order here must be that of the rows after
// the play keys.
const char* const ROW_LABELS[] = {"Music volume", "Effects volume", "Window scale", "At start", "Focus-loss pause",
                                  "Save",         "Quit"};
// Indexed by the number behind the WindowChoice, so the order must match that type.
const char* const START_WORDS[] = {"ask", "window", "full screen"};

// The first pad's buttons and what they do in the game.
struct PadLine {
    // A mask: the line lights up while one of these buttons is held, and a line with 0 never does.
    int buttons;
    const char* button;
    const char* uses[2];  // one or two lines
};
const PadLine PAD_LINES[] = {
    {PAD_BUTTON_LEFT | PAD_BUTTON_RIGHT, "D-pad or stick", {"left, right", nullptr}},
    {PAD_BUTTON_UP | PAD_BUTTON_DOWN, "Up, down", {"slow, drop", nullptr}},
    {PAD_BUTTON_SOUTH, "Lower button", {"Swap and Z", nullptr}},
    {PAD_BUTTON_START, "Start", {"Pause", nullptr}},
    {0, "First button held", {"plays on while", "paused"}},
};

// The last part of a path ("settings.ini"): the whole path is in the
// caption and on stderr, the screen's foot names the file.
std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

constexpr const char* HINT = "Up/Down choose  Left/Right change  Enter select  Esc leave";

// A line of lettering at (x, y), kept left of `right`; `row` is the row it belongs to (-1: none).
ScreenItem TextItem(int x, int y, int right, std::string what, unsigned colour, int row = -1) {
    ScreenItem item;
    item.x = x;
    item.y = y;
    item.cellRight = right;
    item.text = std::move(what);
    item.colour = colour;
    item.row = row;
    return item;
}

}  // namespace

// Rows are numbered straight through three groups that each have their own top: the play keys,
// five settings, then Save and Quit. Row 5 lies at 88 + 5 * 21 = 193, row 6 starts the settings at
// 240, and row 11 starts the buttons at 350. Drawing and RowAt both ask here, so what is seen and
// what is clicked agree.
int SetupRowTop(int row) {
    if (row < PLAY_ACTION_COUNT) return FIRST_KEY_TOP + row * ROW_HEIGHT;
    if (row < PLAY_ACTION_COUNT + 5) return FIRST_SETTING_TOP + (row - PLAY_ACTION_COUNT) * ROW_HEIGHT;
    return FIRST_ACTION_TOP + (row - PLAY_ACTION_COUNT - 5) * ROW_HEIGHT;
}

// Fills each line with as many whole words as fit. "one two three" at 7 letters gives "one two"
// and "three": the space just past the limit still counts as a place to cut. The letters must
// number more than 3, as the dots take three of them. With most at 0 the last-line test is never
// met, so the number of lines has no limit.
std::vector<std::string> WrapMessage(const std::string& text, size_t letters, size_t most) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        if (lines.size() + 1 == most && text.size() - start > letters) {
            // The last line there is room for: cut between words, then "...".
            size_t cut = text.rfind(' ', start + letters - 3);
            // With no space after start, the word itself is cut: "three four" on a last line of 7
            // letters becomes "thre...".
            if (cut == std::string::npos || cut <= start) cut = start + letters - 3;
            lines.push_back(text.substr(start, cut - start) + "...");
            return lines;
        }
        if (text.size() - start <= letters) {
            lines.push_back(text.substr(start));
            break;
        }
        // The cut always lies beyond start, so each round uses up some text and the loop ends.
        size_t cut = text.rfind(' ', start + letters);
        if (cut == std::string::npos || cut <= start) cut = start + letters;  // one long word: broken
        lines.push_back(text.substr(start, cut - start));
        start = cut;
        while (start < text.size() && text[start] == ' ') ++start;
    }
    return lines;
}

void SetupScreen::Load(const std::string& dataFolder) {
    look.Load(dataFolder);
    effectSound = LoadSound(look.AssetPath(FindSoundLoad(EFFECT_SAMPLE)->path).c_str(), 1, -1);
    musicSound = LoadSound(look.AssetPath(FindSoundLoad(MUSIC_SAMPLE)->path).c_str(), 1, -1);
    int width = 0, height = 0;
    // When the desktop's size cannot be had, mostScale keeps the value it had.
    if (GetDesktopSize(&width, &height) == 0) mostScale = LargestScaleThatFits(width, height);

    // All warnings go to the debug output, while the foot has room for the first problem and a
    // count: with three problems it adds "(and 2 more)".
    const SettingsLoad& found = model.SettingsFound();
    for (const std::string& warning : SettingsWarnings(model.SettingsPath(), found))
        HostDebugOutput(("hazelnook-setup: " + warning + "\n").c_str());
    const std::string name = FileName(model.SettingsPath());
    if (found.read == SettingsRead::Unreadable)
        Say(name + ": " + found.problems[0] + "; it stays as it is, Save writes " + FileName(model.SettingsSavePath()) +
                " beside it.",
            true);
    else if (!found.problems.empty())
        Say(name + ": " + found.problems[0] +
                (found.problems.size() > 1 ? " (and " + std::to_string(found.problems.size() - 1) + " more)" : "") +
                "; the other lines are used, Save mends it.",
            true);
    else
        Say("");
}

// Replaces the previous message, and repeats it in the window's caption, where it is not wrapped
// or cut. An empty text leaves the plain caption.
void SetupScreen::Say(const std::string& text, bool warning) {
    message = text;
    messageWarns = warning;
    SetWindowCaption(text.empty() ? CAPTION : (std::string(CAPTION) + ": " + text).c_str());
}

void SetupScreen::HandleEvent(const KitEvent& event) {
    switch (event.kind) {
    case KIT_EVENT_KEY:
        // Comes before the Alt test and the navigation keys, so that an arrow or Enter can itself
        // be bound. Repeats are passed over because the key that opened the wait may still be held
        // down.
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
            // Holding an arrow keeps moving or changing, but holding Enter must not activate again
            // and again.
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
    // Skipped when the row is already chosen, so a second click on Quit still finds quitWarned set
    // and leaves.
    if (under != row) {
        int previous = row;
        row = under;
        RowChanged(previous);
    }
    if (click.button == MOUSE_BUTTON_RIGHT) Change(-1);
    else if (click.button == MOUSE_BUTTON_LEFT) Activate();
}

void SetupScreen::Step(int padButtons) {
    // Only buttons that went down since the last Step count: with 01 held and 11 now, pressed is
    // 10. A held button therefore acts once.
    int pressed = padButtons & ~padHeld;
    // Updated even while a key is awaited; otherwise a button pressed during the wait and still
    // held would act as soon as it ended. Items also reads it to light the pad's lines.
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
    // Adding ROW_COUNT keeps the sum from going negative: a step of -1 from row 0 lands on the
    // last row.
    row = (row + step + ROW_COUNT) % ROW_COUNT;
    RowChanged(previous);
}

// Called after row has been set, with the row that was left. Moving away takes back the quit
// warning, so leaving asks again, and stops the music sample, which loops until then.
void SetupScreen::RowChanged(int previous) {
    quitWarned = false;
    if (previous == ROW_MUSIC && row != ROW_MUSIC && musicPlaying) {
        StopSound(musicSound);
        musicPlaying = false;
    }
}

void SetupScreen::Change(int step) {
    if (step == 0) return;
    Settings& choices = model.Choices();
    // Clamping does the work at the ends: 95 plus one step of 10 becomes 100. A scale above
    // mostScale comes down to it on a step either way. The bounds must be in order, so mostScale
    // has to be at least 1.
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
    case ROW_SCALE: choices.scale = bounded(choices.scale, 1, mostScale, 1); break;
    // The 3 added keeps a step back from the first choice positive: 0 - 1 + 3 gives 2, the last
    // one.
    case ROW_START: choices.start = static_cast<WindowChoice>((static_cast<int>(choices.start) + step + 3) % 3); break;
    case ROW_FOCUS_PAUSE: choices.focusPause = !choices.focusPause; break;
    // Rows without a value return here, before quitWarned is cleared, since nothing was changed.
    default: return;
    }
    quitWarned = false;
}

void SetupScreen::Activate() {
    if (row < PLAY_ACTION_COUNT) {
        // The row cannot move during the wait, so TakeKey can rely on it to name the action being
        // bound.
        waitingForKey = true;
        Say(std::string("Press the new key for ") + PLAY_ACTIONS[row].label + " (Escape cancels).");
        return;
    }
    switch (row) {
    case ROW_MUSIC:
    case ROW_EFFECTS:
    case ROW_SCALE: {
        // Up to the top, then round to the bottom again.
        const Settings& choices = model.Choices();
        int value = row == ROW_MUSIC ? choices.musicVolume : row == ROW_EFFECTS ? choices.effectsVolume : choices.scale;
        int top = row == ROW_SCALE ? mostScale : 100;
        // A step of -top is large enough to clamp to the lowest value: from 100 percent it asks
        // for 100 - 1000 and gets 0, and the scale gets 1.
        Change(value >= top ? -top : 1);
        break;
    }
    case ROW_START:
    case ROW_FOCUS_PAUSE: Change(1); break;
    case ROW_SAVE: {
        std::string error;
        // A failed save leaves the edits in the model, so the player can try again.
        if (!model.Save(error)) Say("Not saved: " + error + ".", true);
        else if (model.SavesElsewhere())
            Say("Saved as " + FileName(model.SettingsSavePath()) + "; the game reads only " +
                FileName(model.SettingsPath()) + ": put it in its place.");
        else Say("Saved. The game uses these from its next start.");
        break;
    }
    case ROW_QUIT: AskToQuit(); break;
    default: break;
    }
}

void SetupScreen::AskToQuit() {
    // With unsaved changes the first call only warns and the second leaves. Without any, the first
    // call leaves at once.
    if (model.Changed() && !quitWarned) {
        quitWarned = true;
        Say("Not saved yet: Escape or Quit again leaves without saving.", true);
        return;
    }
    finished = true;
}

void SetupScreen::TakeKey(const KitEvent& key) {
    // Ends the wait whatever the key turns out to be; after a refused key the row has to be
    // activated again.
    waitingForKey = false;
    const char* action = PLAY_ACTIONS[row].label;
    if (key.key == KEY_ESCAPE) {
        Say(std::string(action) + " keeps " + KeyName(model.Code(row)) + ".");
        return;
    }
    int code = key.key;
    // Read before Rebind overwrites it, for the message that tells which key the other action
    // took.
    int old = model.Code(row);
    RebindOutcome outcome = model.Rebind(row, code);
    // A key without a code would be called "none" by KeyName, so the event's own name is used,
    // which may be empty.
    std::string pressed = code != 0 ? KeyName(code) : key.keyName;
    switch (outcome.kind) {
    case RebindOutcome::Bound: Say(std::string(action) + " is now " + pressed + "."); break;
    case RebindOutcome::Unchanged: Say(std::string(action) + " stays " + pressed + "."); break;
    case RebindOutcome::Swapped:
        Say(std::string(action) + " is now " + pressed + "; " + PLAY_ACTIONS[outcome.otherAction].label +
            " had it and takes " + KeyName(old) + ".");
        break;
    case RebindOutcome::Refused:
        Say("Not " + (pressed.empty() ? std::string("that key") : pressed) + ": " + outcome.why + ".", true);
        break;
    }
}

void SetupScreen::PlayEffectSample() {
    // A negative handle means the sample did not load; the volume still changes, just without a
    // sound.
    if (effectSound < 0) return;
    SetSoundVolume(VolumeAtPercent(GameVolume(EFFECT_SAMPLE, false), model.Choices().effectsVolume), effectSound);
    PlaySound(effectSound, PLAY_ONCE, 1);
}

void SetupScreen::PlayMusicSample() {
    if (musicSound < 0) return;
    // Started once, then only made louder or softer while it plays on.
    SetSoundVolume(VolumeAtPercent(GameVolume(MUSIC_SAMPLE, true), model.Choices().musicVolume), musicSound);
    // Set only when the start succeeds, so after a failure the next change of volume tries again.
    if (!musicPlaying) musicPlaying = PlaySound(musicSound, PLAY_LOOP, 1) == 0;
}

// Each band runs from one above the row's top to 19 below it, 21 in all, so neighbours meet
// without a gap: row 0 takes 87 to 107, row 1 starts at 108. Between the groups no row is hit and
// the result is -1.
int SetupScreen::RowAt(int x, int y) const {
    if (x < ROW_LEFT || x >= ROW_RIGHT) return -1;
    for (int r = 0; r < ROW_COUNT; ++r)
        if (y >= SetupRowTop(r) - 1 && y < SetupRowTop(r) + ROW_HEIGHT - 1) return r;
    return -1;
}

std::string SetupScreen::ValueText(int r) const {
    const Settings& choices = model.Choices();
    switch (r) {
    case ROW_MUSIC: return std::to_string(choices.musicVolume) + " %";
    case ROW_EFFECTS: return std::to_string(choices.effectsVolume) + " %";
    case ROW_SCALE:
        // Built by appending (gcc 12 at -O3 warns falsely of overlapping
        // copies in a long chain of +).
        if (choices.scale > mostScale) {
            std::string text = std::to_string(choices.scale);
            text += " x: too large here";
            return text;
        } else {
            std::string text = std::to_string(choices.scale);
            text += " x  (";
            // A scale of 2 reads "2 x  (1280 x 960)".
            text += std::to_string(SCREEN_WIDTH * choices.scale);
            text += " x ";
            text += std::to_string(SCREEN_HEIGHT * choices.scale);
            text += ")";
            return text;
        }
    case ROW_START: return START_WORDS[static_cast<int>(choices.start)];
    case ROW_FOCUS_PAUSE: return choices.focusPause ? "on" : "off";
    default: break;
    }
    // The play keys have no case above and arrive here through default; Save and Quit fall through
    // to the empty text.
    if (r < PLAY_ACTION_COUNT) return waitingForKey && r == row ? "press a key..." : KeyName(model.Code(r));
    return "";
}

void SetupScreen::AddRow(std::vector<ScreenItem>& items, int r) const {
    const int top = SetupRowTop(r);
    const unsigned colour = r == row ? look.ChosenColour() : LETTERING;
    auto text = [&items, top, colour, r](int x, int right, std::string what) {
        items.push_back(TextItem(x, top, right, std::move(what), colour, r));
    };
    text(LABEL_X, VALUE_X - 4, r < PLAY_ACTION_COUNT ? PLAY_ACTIONS[r].label : ROW_LABELS[r - PLAY_ACTION_COUNT]);
    if (r < PLAY_ACTION_COUNT) {
        text(VALUE_TEXT_X, ROW_RIGHT - 4, ValueText(r));
        return;
    }
    // Save and Quit have only their label, and the play keys above get no "<" and ">", because
    // Change does nothing on either.
    if (r >= ROW_SAVE) return;
    text(VALUE_X, VALUE_TEXT_X - 2, "<");
    text(VALUE_CLOSE_X, ROW_RIGHT - 2, ">");
    if (r == ROW_MUSIC || r == ROW_EFFECTS) {
        // The bar and its percent are two items with cells of their own: the bar must end left of
        // 348, and the percent starts at 352.
        ScreenItem bar;
        bar.kind = ScreenItem::Bar;
        bar.x = VALUE_TEXT_X;
        bar.y = top + BAR_DROP;
        bar.cellRight = PERCENT_X - 4;
        bar.percent = r == ROW_MUSIC ? model.Choices().musicVolume : model.Choices().effectsVolume;
        bar.row = r;
        items.push_back(bar);
        text(PERCENT_X, VALUE_CLOSE_X - 4, ValueText(r));
        return;
    }
    text(VALUE_TEXT_X, VALUE_CLOSE_X - 4, ValueText(r));
}

std::vector<ScreenItem> SetupScreen::Items() const {
    std::vector<ScreenItem> items;
    auto text = [&items](int x, int y, int right, std::string what, unsigned colour) {
        items.push_back(TextItem(x, y, right, std::move(what), colour));
    };
    text(TITLE_X, TITLE_Y, PLAQUE_RIGHT - 44, CAPTION, GOLD);
    text(LABEL_X, KEYS_HEADING_TOP + 1, ROW_RIGHT - 4, "Play keys", LETTERING);
    text(LABEL_X, SETTINGS_HEADING_TOP + 1, ROW_RIGHT - 4, "Sound and screen", LETTERING);
    text(PAD_X, KEYS_HEADING_TOP + 1, PAD_RIGHT - 4, "Pad 1 (fixed)", LETTERING);
    for (int r = 0; r < ROW_COUNT; ++r) AddRow(items, r);

    // Runs down the column as lines are added. The first block has its button at 88 and its use at
    // 107, then 19 and the gap of 6 put the next block at 132.
    int y = PAD_FIRST_TOP;
    for (const PadLine& line : PAD_LINES) {
        unsigned colour = (padHeld & line.buttons) != 0 ? GOLD : LETTERING;
        text(PAD_X, y, PAD_RIGHT, line.button, colour);
        y += PAD_LINE;
        for (const char* use : line.uses) {
            if (use == nullptr) continue;
            text(PAD_USE_X, y, PAD_RIGHT, use, colour);
            y += PAD_LINE;
        }
        y += PAD_GAP;
    }

    text(LABEL_X, HINT_Y, FOOT_RIGHT, HINT, CREAM);
    // Wrapped anew each time, so message keeps the full text even when the foot shows it cut.
    const std::vector<std::string> lines = WrapMessage(message, MESSAGE_LINE_LETTERS, MESSAGE_LINES);
    for (size_t i = 0; i < lines.size(); ++i)
        text(LABEL_X, MESSAGE_Y + static_cast<int>(i) * MESSAGE_LINE, FOOT_RIGHT, lines[i],
             messageWarns ? WARNING : LETTERING);
    return items;
}

void SetupScreen::Draw() const {
    look.DrawGround();
    // The plates come before the highlight, which would otherwise be covered when Save or Quit is
    // chosen; the lettering goes on last, over both.
    for (int r : {ROW_SAVE, ROW_QUIT}) look.DrawButton(SetupRowTop(r));
    look.DrawHighlight(SetupRowTop(row));
    for (const ScreenItem& item : Items()) look.DrawItem(item);
}
