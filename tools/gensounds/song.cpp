// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "song.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

namespace gs {
namespace {

// Turns chord, melody and rhythm texts into rendered sounds added to one stereo buffer, mix_,
// which the constructor sizes for the whole song. Melody, Chords and Bass place their sounds
// through Note, Drums goes through Hit, and Birds mixes directly. SetChords has to come before
// Chords or Bass, since both look up their harmony with ChordAt. The parts share rng_, so adding
// or reordering calls changes the small variations in whatever follows. Finish comes last because
// it moves the buffer out.
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

}  // namespace

// A step is a quarter of a beat, 0.125 s at 120 bpm, rounded to whole samples. The buffer length
// is built from that rounded value, so the last bar ends exactly on the grid. stepSamples_ must
// stay declared before mix_, which reads it while being initialised.
Song::Song(std::string name, double bpm, int stepsPerBar, int bars, int rootMidi, Mode mode, uint64_t seed, bool loop,
           double tailSeconds)
    : name_(std::move(name)),
      stepsPerBar_(stepsPerBar),
      bars_(bars),
      root_(rootMidi),
      mode_(mode),
      loop_(loop),
      stepSamples_(static_cast<long>(kRate * 60.0 / bpm / 4.0 + 0.5)),
      mix_(static_cast<size_t>(stepSamples_ * stepsPerBar * bars + Samples(tailSeconds))),
      rng_(seed) {}

void Song::Fail(const std::string& what) const { throw std::runtime_error(name_ + ": " + what); }

// Splits the degree into an octave and an index 0-6, rounding the octave downwards so degrees
// below 1 work too. In major, degree 9 gives 2 + 12 = 14, and degree 0 gives 11 - 12 = -1.
int Song::DegreeSemitone(int degree) const {
    const int* scale = mode_ == Mode::Major ? kMajor : kMinor;
    int d = degree - 1;
    int octave = d >= 0 ? d / 7 : -((-d + 6) / 7);
    int idx = d - octave * 7;
    return scale[idx] + 12 * octave;
}

long Song::StepSample(double step) const { return static_cast<long>(step * stepSamples_ + 0.5); }

void Song::SetChords(const std::string& text) {
    auto bars = Tokens(text);
    // One token per bar, each stored as two halves, keeps every index ChordAt computes inside the
    // list.
    if (static_cast<int>(bars.size()) != bars_) Fail("chord count " + std::to_string(bars.size()));
    chordPerHalfBar_.clear();
    for (const auto& bar : bars) {
        std::vector<std::string> halves;
        size_t slash = bar.find('/');
        if (slash == std::string::npos) {
            halves = {bar, bar};
        } else {
            halves = {bar.substr(0, slash), bar.substr(slash + 1)};
        }
        for (const auto& tok : halves) {
            size_t i = 0;
            bool flat = false;
            if (i < tok.size() && tok[i] == 'b') {
                flat = true;
                ++i;
            }
            if (i >= tok.size() || !std::isdigit(static_cast<unsigned char>(tok[i]))) Fail("bad chord " + tok);
            // The first digit is the degree, so "7" is the seventh chord of the scale and "77" is
            // that chord with its seventh added.
            int deg = tok[i++] - '0';
            char quality = 0;
            bool seventh = false;
            for (; i < tok.size(); ++i) {
                if (tok[i] == 'M' || tok[i] == 'm') quality = tok[i];
                else if (tok[i] == '7') seventh = true;
                else Fail("bad chord " + tok);
            }
            Chord c;
            int r = DegreeSemitone(deg) - (flat ? 1 : 0);
            // Stacking scale degrees gives each chord its natural quality: in major, degree 2 gets
            // a third of 5 - 2 = 3, so it is minor. "57" becomes {7, 11, 14, 17}.
            int third = DegreeSemitone(deg + 2) - DegreeSemitone(deg);
            // A flattened root lies outside the scale intervals, so it defaults to a major third
            // and a plain fifth of 7. In major, "b7" gives {10, 14, 17}; an explicit 'm' still
            // wins.
            if (flat && !quality) quality = 'M';
            if (quality == 'M') third = 4;
            if (quality == 'm') third = 3;
            int fifth = flat ? 7 : DegreeSemitone(deg + 4) - DegreeSemitone(deg);
            c.tones = {r, r + third, r + fifth};
            if (seventh) c.tones.push_back(r + DegreeSemitone(deg + 6) - DegreeSemitone(deg));
            chordPerHalfBar_.push_back(c);
        }
    }
}

// Steps past the end wrap to the first bar; negative steps are not handled. With 16 steps per bar,
// step 24 gives 24 * 2 / 16 = 3, the second half of the second bar. The reference holds until
// SetChords runs again.
const Song::Chord& Song::ChordAt(int step) const {
    if (chordPerHalfBar_.empty()) Fail("no chords");
    int half = (step % (stepsPerBar_ * bars_)) * 2 / stepsPerBar_;
    return chordPerHalfBar_[half];
}

void Song::Note(Instr ins, double midi, double step, double steps, double vel, double pan) {
    double hold = steps * stepSamples_ / static_cast<double>(kRate);
    // A little life: velocity and timing wander slightly, the same on every run.
    double v = vel * (0.92 + 0.08 * rng_.Uniform());
    // The running seed gives each note its own rendering while keeping it repeatable from run to
    // run.
    Mono note = RenderNote(ins, MidiToHz(midi), hold, v, noteSeed_++);
    MixInto(mix_, note, StepSample(step) + rng_.Below(60), 1.0, pan, loop_);
}

void Song::Melody(Instr ins, int bar, const std::string& text, double vel, double pan, int octave) {
    double step = static_cast<double>(bar) * stepsPerBar_;
    int len = 4;
    struct Pending {
        double midi, start, steps;
    };
    // Notes wait here until the whole text is read, because a later tie can still lengthen one. It
    // also means a bad text throws before anything is mixed.
    std::vector<Pending> notes;
    for (const auto& tok : Tokens(text)) {
        if (tok == "|") {
            if (static_cast<long>(step) % stepsPerBar_ != 0) Fail("bar line off the bar in melody at bar " + std::to_string(bar));
            continue;
        }
        size_t i = 0;
        bool rest = false, tie = false;
        int semis = 0;
        if (tok[0] == 'r') {
            rest = true;
            i = 1;
        } else if (tok[0] == '~') {
            tie = true;
            i = 1;
        } else if (std::isdigit(static_cast<unsigned char>(tok[0]))) {
            semis = DegreeSemitone(tok[0] - '0');
            i = 1;
            for (; i < tok.size() && tok[i] != ':'; ++i) {
                if (tok[i] == '#') semis += 1;
                else if (tok[i] == 'b') semis -= 1;
                else if (tok[i] == '\'') semis += 12;
                else if (tok[i] == ',') semis -= 12;
                else Fail("bad note " + tok);
            }
        } else {
            Fail("bad note " + tok);
        }
        if (i < tok.size()) {
            if (tok[i] != ':') Fail("bad note " + tok);
            // The length stays for later tokens, rests and ties included: "1:2 2 3:4 4" lasts 2,
            // 2, 4 and 4 steps.
            len = std::stoi(tok.substr(i + 1));
        }
        if (tie) {
            if (notes.empty()) Fail("tie with nothing before it");
            notes.back().steps += len;
        } else if (!rest) {
            notes.push_back({static_cast<double>(root_ + semis + 12 * octave), step, static_cast<double>(len)});
        }
        step += len;
    }
    if (static_cast<long>(step) % stepsPerBar_ != 0) Fail("melody at bar " + std::to_string(bar) + " ends off the bar");
    // Holding 95% of the length, 3.8 steps for a 4-step note, releases each note just before the
    // next begins.
    for (const auto& p : notes) Note(ins, p.midi, p.start, p.steps * 0.95, vel, pan);
}

// Plays the one-bar rhythm in each bar from fromBar up to but not including toBar. A strike lasts
// through the dots after it, at most to the bar's end: "X..-" holds 3 steps. Dots after a '-' stay
// silent.
void Song::Chords(Instr ins, int fromBar, int toBar, const std::string& rhythm, double vel, double pan, int lowMidi) {
    if (static_cast<int>(rhythm.size()) != stepsPerBar_) Fail("chord rhythm length");
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (int s = 0; s < stepsPerBar_; ++s) {
            char c = rhythm[s];
            if (c == '.' || c == '-') continue;
            int len = 1;
            while (s + len < stepsPerBar_ && rhythm[s + len] == '.') ++len;
            int step = bar * stepsPerBar_ + s;
            const Chord& ch = ChordAt(step);
            // Folds a tone into the octave starting at lowMidi, so successive chords stay in one
            // register as inversions. With root 60, tone 7 and lowMidi 55, 67 is just outside and
            // becomes 55.
            auto voiced = [&](int tone) {
                int m = root_ + tone;
                while (m < lowMidi) m += 12;
                while (m >= lowMidi + 12) m -= 12;
                return m;
            };
            if (c == 'X') {
                for (size_t k = 0; k < ch.tones.size(); ++k) {
                    // Spreads the tones around pan, at -0.25, 0 and +0.25 for a triad, with a
                    // seventh at +0.5. Dividing by the square root of the tone count keeps bigger
                    // chords from growing much louder.
                    double p = pan + (static_cast<double>(k) - 1.0) * 0.25;
                    Note(ins, voiced(ch.tones[k]), step, len, vel / std::sqrt(static_cast<double>(ch.tones.size())), p);
                }
            } else if (c >= '1' && c <= '4') {
                int k = c - '1';
                int m = k == 3 ? voiced(ch.tones[0]) + 12 : voiced(ch.tones[k]);
                // Folding can drop a third or fifth under the root, so it is lifted back. With
                // root_ and lowMidi both 60, chord 5 in major has its root at 67 and its fifth
                // folded to 62, which returns to 74.
                if (k > 0 && m < voiced(ch.tones[0])) m += 12;
                Note(ins, m, step, len, vel, pan);
            } else {
                Fail(std::string("bad chord rhythm char ") + c);
            }
        }
    }
}

void Song::Bass(Instr ins, int fromBar, int toBar, const std::string& rhythm, double vel, int lowMidi) {
    if (static_cast<int>(rhythm.size()) != stepsPerBar_) Fail("bass rhythm length");
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (int s = 0; s < stepsPerBar_; ++s) {
            char c = rhythm[s];
            if (c == '.' || c == '-') continue;
            int len = 1;
            while (s + len < stepsPerBar_ && rhythm[s + len] == '.') ++len;
            int step = bar * stepsPerBar_ + s;
            const Chord& ch = ChordAt(step);
            int r = root_ + ch.tones[0];
            while (r < lowMidi) r += 12;
            while (r >= lowMidi + 12) r -= 12;
            int m = r;
            // Only the root is folded; the other tones are counted from it and may leave that
            // octave. With r at 36 and a fifth of 7, 'F' is 43 and 'L' is 31, below lowMidi.
            switch (c) {
                case 'R': m = r; break;
                case 'T': m = r + ch.tones[1] - ch.tones[0]; break;
                case 'F': m = r + ch.tones[2] - ch.tones[0]; break;
                case 'O': m = r + 12; break;
                case 'L': m = r + ch.tones[2] - ch.tones[0] - 12; break;
                default: Fail(std::string("bad bass char ") + c);
            }
            Note(ins, m, step, len * 0.9, vel, 0.0);
        }
    }
}

void Song::Hit(Drum d, double step, double vel, double pan) {
    // Every hit of one drum at one strength is the same sample: render once.
    static thread_local std::map<std::pair<int, int>, Mono> cache;
    // Strength is rounded to hundredths for both the key and the rendering, so a cached sample
    // never depends on which exact velocity came first. The seed depends on the drum alone, so
    // each thread's cache holds the same sounds for every song.
    int q = static_cast<int>(vel * 100.0 + 0.5);
    auto key = std::make_pair(static_cast<int>(d), q);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, RenderDrum(d, q / 100.0, 1000 + static_cast<int>(d))).first;
    // This gain and the offset below vary each hit without rendering the drum again.
    double v = 0.9 + 0.1 * rng_.Uniform();
    MixInto(mix_, it->second, StepSample(step) + rng_.Below(40), v, pan, loop_);
}

void Song::Drums(Drum d, int fromBar, int toBar, const std::string& rhythm, double vel, double pan) {
    if (static_cast<int>(rhythm.size()) != stepsPerBar_) Fail("drum rhythm length");
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (int s = 0; s < stepsPerBar_; ++s) {
            double v = rhythm[s] == 'x' ? 1.0 : rhythm[s] == 'o' ? 0.6 : rhythm[s] == 'g' ? 0.3 : 0.0;
            // A zero factor on anything but '.' or '-' means an unknown character. Both of those
            // simply add no hit, as drums have no hold length.
            if (rhythm[s] != '.' && rhythm[s] != '-' && v == 0.0) Fail("bad drum char");
            if (v > 0.0) Hit(d, bar * stepsPerBar_ + s, vel * v, pan);
        }
    }
}

void Song::Birds(int fromBar, int toBar, double perBar, double vel) {
    // The total is fixed and only the positions are random: 8 bars at 0.3 per bar give 2 calls.
    // They fall between steps as well as on them.
    int count = static_cast<int>((toBar - fromBar) * perBar + 0.5);
    for (int i = 0; i < count; ++i) {
        double step = (fromBar + rng_.Uniform() * (toBar - fromBar)) * stepsPerBar_;
        double pan = rng_.Bipolar() * 0.8;
        Mono call = RenderBirdCall(rng_);
        MixInto(mix_, call, StepSample(step), vel * (0.6 + 0.4 * rng_.Uniform()), pan, loop_);
    }
}

Stereo Song::Finish(const ReverbParams& reverb, double echoSeconds, double echoWet) {
    // The buffer leaves the song here, so no part can be added afterwards and Seconds no longer
    // describes the song.
    Stereo out = std::move(mix_);
    if (echoWet > 0.0) Echo(out, echoSeconds, 0.35, echoWet, loop_);
    // A loop needs effects that carry its end into its beginning, or the seam would be heard.
    // Turning the start is possible only because the buffer is circular; a one-shot must keep its
    // beginning.
    if (loop_) {
        ReverbLoop(out, reverb);
        DcBlockLoop(out);
        RotateToQuietStart(out, Samples(0.05));
    } else {
        ReverbOnce(out, reverb);
        DcBlock(out.l);
        DcBlock(out.r);
    }
    return out;
}

}  // namespace gs
