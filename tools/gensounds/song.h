// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sequencer: a song is a grid of sixteenth-note steps over a fixed number
// of bars, a key, a chord per bar (or half bar), and parts written as short
// texts. A looping song mixes every note circularly, so whatever rings past
// the last bar sounds over the first one and the file loops without a seam.
//
// Melody text: space-separated notes. A note is a scale degree 1-7, then any
// '#' or 'b', then any ' (octave up) or , (octave down), then an optional
// ":steps" length (sticky). "r" is a rest, "~" ties onto the previous note,
// "|" marks a bar line and must fall on one.
// Chord text: one token per bar, "a/b" for two chords in one bar. A token is
// a scale degree with optional leading 'b' (flattened root, major chord),
// and 'M' or 'm' to force a major or minor third, '7' to add the seventh.
// Rhythm texts have one character per step: for chords 'X' strikes the whole
// chord and '1'-'4' one chord tone (root, third, fifth, octave); for the bass
// 'R' root, 'T' third, 'F' fifth, 'O' octave, 'L' fifth below; for drums 'x'
// a hit, 'o' a softer one, 'g' a ghost note. '.' holds, '-' is silent.
#pragma once

#include <string>
#include <vector>

#include "instruments.h"
#include "synth.h"

namespace gs {

enum class Mode { Major, Minor };

class Song {
public:
    // A looping song; a one-shot (jingle) gets `tailSeconds` of ring-out.
    Song(std::string name, double bpm, int stepsPerBar, int bars, int rootMidi, Mode mode, uint64_t seed,
         bool loop = true, double tailSeconds = 0.0);

    int Bars() const { return bars_; }
    double Seconds() const { return static_cast<double>(mix_.size()) / kRate; }

    void SetChords(const std::string& text);

    void Melody(Instr ins, int bar, const std::string& text, double vel, double pan, int octave = 0);
    void Chords(Instr ins, int fromBar, int toBar, const std::string& rhythm, double vel, double pan, int lowMidi);
    void Bass(Instr ins, int fromBar, int toBar, const std::string& rhythm, double vel, int lowMidi = 36);
    void Drums(Drum d, int fromBar, int toBar, const std::string& rhythm, double vel, double pan);
    void Hit(Drum d, double step, double vel, double pan);
    // A note at an absolute MIDI pitch.
    void Note(Instr ins, double midi, double step, double steps, double vel, double pan);
    // Bird calls scattered over the bars, `perBar` on average.
    void Birds(int fromBar, int toBar, double perBar, double vel);

    // Reverb and echo, then DC taken out; a loop is also turned to start
    // where it is quiet (see RotateToQuietStart). The level is set later,
    // from the level plan.
    Stereo Finish(const ReverbParams& reverb, double echoSeconds, double echoWet);

private:
    struct Chord {
        std::vector<int> tones;  // MIDI pitch classes as offsets from the key root, root first
    };
    int DegreeSemitone(int degree) const;  // 1-based, any octave
    const Chord& ChordAt(int step) const;
    long StepSample(double step) const;
    [[noreturn]] void Fail(const std::string& what) const;

    std::string name_;
    int stepsPerBar_, bars_, root_;
    Mode mode_;
    bool loop_;
    long stepSamples_;
    Stereo mix_;
    Rng rng_;
    uint64_t noteSeed_ = 1;
    std::vector<Chord> chordPerHalfBar_;
};

}  // namespace gs
