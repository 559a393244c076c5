// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ten background tracks. Each is composed here: a key, a tempo, a chord
// plan, a melody written out in scale degrees, and the parts that carry it.
// Every track loops at its end; its last bar leads back into its first.
#include <cstdio>

#include "encode.h"
#include "levels.h"
#include "loudness.h"
#include "master.h"
#include "song.h"
#include "sounds.h"

namespace gs {
namespace {

// Writes out ten looping tracks as scores and turns each into a job that renders, levels and
// encodes one MP3. A composing function sets up a Song, gives it one chord for every bar, lays
// melodies, chord patterns, bass and drums on it by bar number, and takes the mixed stereo buffer
// from Finish. Track wraps such a function in a closure, so nothing is rendered until a worker
// thread calls the job. The composing functions share no changing state in this code, which
// matters because several jobs may run at once. Chords, note lengths and bar ranges are tied
// together only by arithmetic, so they have to be edited together.
constexpr int kMusicKbps = 112;

// Title theme: bright and pastoral, a flute over a harp with birds around.
// Heard for as long as the title waits, so after the first round (A, B, A)
// a bridge in the minor, then the tune again with the glockenspiel leading
// and the flute answering, and the B section over strings.
Stereo BirdTheme() {
    // Tempo, steps to a bar and number of bars fix the length of the loop: at 100 beats a minute,
    // with 16 steps (four to a beat) in each of 54 bars, it lasts 54 * 4 * 60 / 100 = 129.6 s. The
    // bar ranges of the parts below run up to the same 54.
    Song s("bird_01", 100, 16, 54, 62, Mode::Major, 11);
    // One chord for each bar, with wider gaps between sections: 2 + 8 + 8 + 6 bars here and 8 + 8
    // + 8 + 6 in the next literal make the 54. The compiler joins the two literals with nothing
    // between them, so the blanks at the end of this one keep its last 5 apart from the following
    // 6.
    s.SetChords("1 4  1 5 6 4 1 4 2 5  4 5 3 6 2 5 1 5  1 5 6 4 2 5  "
                "6 3 4 1 2 3 4 5  1 5 6 4 1 4 2 5  4 5 3 6 2 5 1 5  1 5 6 4 2 5");
    // Each note is a scale degree, then a colon and its length in steps; an apostrophe lifts it an
    // octave, a comma lowers it, and r is a rest. The lengths between two bar lines add up to a
    // full bar: 4 + 2 + 2 + 4 + 4 = 16 in the first. A wrong sum would slide the notes after it
    // off their chords.
    const std::string a =
        "3:4 5:2 6:2 5:4 3:4 | 2:4 5,:4 7,:4 2:4 | 1:6 3:2 6:4 5:4 | 4:4 3:2 2:2 1:8 | "
        "3:4 5:2 1':2 7:4 5:4 | 6:4 5:2 4:2 3:4 1:4 | 2:4 3:2 4:2 6:4 4:4 | 5:12 r:4";
    const std::string b =
        "6:2 5:2 4:4 6:4 1':4 | 7:4 5:4 2':8 | 7:2 6:2 5:4 3:4 5:4 | 6:12 5:2 3:2 | "
        "2:4 4:4 6:4 1':4 | 7:6 6:2 5:8 | 3:2 4:2 5:4 1':4 3':4 | 2':12 r:4";
    // Only six bars, where the first A has eight: its chords go straight from 1 5 6 4 to 2 5. That
    // is why the bridge can enter at bar 24 (18 + 6) and the last playing ends at 48 + 6 = 54. It
    // closes on the fifth chord, which pulls back to the 1 of bar 0.
    const std::string a2 =
        "3:4 5:2 6:2 5:4 3:4 | 2:4 5,:4 7,:4 2:4 | 1:6 3:2 6:4 5:4 | 4:4 6:2 5:2 4:4 3:4 | "
        "2:4 3:2 4:2 6:4 1':4 | 7:8 5:4 7,:4";
    const std::string bridge =
        "6:4 1':4 3':6 2':2 | 1':4 7:4 5:8 | 6:4 4:4 1':8 | 3':6 2':2 1':8 | "
        "2':4 4':4 6:8 | 5:4 7:4 3':8 | 4':6 3':2 1':4 6:4 | 5:8 7,:4 2:4";
    // The flute's answer in the second round: long notes under the glockenspiel.
    const std::string answer =
        "r:8 5:8 | 7,:8 2:8 | r:8 1:8 | 6,:8 1:8 | r:8 1':8 | 4:8 1:8 | 4:8 2:8 | 2:8 7,:8";
    s.Melody(Instr::Flute, 2, a, 0.55, 0.1, 1);
    s.Melody(Instr::Flute, 10, b, 0.55, 0.1, 1);
    s.Melody(Instr::Flute, 18, a2, 0.55, 0.1, 1);
    // A second voice a sixth under the B section.
    s.Melody(Instr::Glock, 10, b, 0.18, -0.4, 0);
    s.Melody(Instr::Flute, 24, bridge, 0.5, 0.1, 1);
    s.Melody(Instr::EPiano, 24, bridge, 0.2, -0.35, 0);
    s.Melody(Instr::Glock, 32, a, 0.45, 0.25, 1);
    // Starts at bar 32 together with the glockenspiel's tune and is just as long. Its first, third
    // and fifth bars open with half a bar of rest, so the tune is heard without it there before
    // the long note comes in.
    s.Melody(Instr::Flute, 32, answer, 0.4, -0.2, 1);
    s.Melody(Instr::Flute, 40, b, 0.5, 0.1, 1);
    s.Melody(Instr::Strings, 40, b, 0.22, -0.3, 0);
    s.Melody(Instr::Flute, 48, a2, 0.55, 0.1, 1);
    // A pattern has one character for each step of a bar and is repeated for every bar of the
    // range. The end bar is not included: this part covers bars 0 to 23 and the next one takes
    // over at 24 without a doubled bar.
    s.Chords(Instr::Pluck, 0, 24, "1.3.4.3.2.3.4.3.", 0.32, -0.3, 55);
    s.Chords(Instr::Pluck, 24, 32, "1...3...4...3...", 0.3, -0.3, 55);
    s.Chords(Instr::Pluck, 32, 54, "1.3.4.3.2.3.4.3.", 0.3, -0.3, 55);
    s.Chords(Instr::Pad, 0, 54, "X...............", 0.22, 0.0, 54);
    s.Chords(Instr::Strings, 40, 48, "X.......X.......", 0.12, 0.2, 57);
    s.Bass(Instr::SubBass, 0, 24, "R.......F.......", 0.5, 38);
    s.Bass(Instr::SubBass, 24, 32, "R...............", 0.5, 38);
    // Same figure as in the first round with one more note on step 12, the last beat of the bar,
    // so the second round moves a little more.
    s.Bass(Instr::SubBass, 32, 54, "R.......F...R...", 0.5, 38);
    s.Drums(Drum::Shaker, 2, 24, "..o...x...o...x.", 0.35, 0.3);
    s.Drums(Drum::Shaker, 32, 54, "..o...x...o.o.x.", 0.35, 0.3);
    s.Birds(0, 54, 0.9, 0.22);
    return s.Finish({0.85, 0.4, 0.3, 1.0}, 0.0, 0.0);
}

// Year 1: light and bouncy spring. Two rounds: the first A B A, then a
// softer bridge on the flute, a break for the drums and bass, B with the
// flute leading, and A twice more (the second time with the glockenspiel
// an octave up), closing with the tag that leads back to the start.
Stereo Spring() {
    Song s("play02", 128, 16, 66, 65, Mode::Major, 12);
    // The sections count 2 + 8 + 8 + 8 = 26 bars in this literal and 8 + 4 + 8 + 8 + 8 + 4 = 40 in
    // the next, 66 together. The start bars of the melodies (2, 10, 18, 26, 34, 38, 46, 54, 62)
    // are the running sums of these groups.
    s.SetChords("1 1  1 6 4 5 1 6 2 5  4 5 3 6 4 5 1 1  1 6 4 5 1 6 2 5  "
                "6 3 4 1 6 3 2 5  4 5 4 5  4 5 3 6 4 5 1 1  1 6 4 5 1 6 2 5  1 6 4 5 1 6 2 5  4 5 4 5");
    const std::string a =
        "5:2 5:2 6:2 5:2 3:4 1:4 | 6,:2 1:2 3:2 6:2 5:4 r:4 | 4:2 4:2 6:2 4:2 1':4 6:4 | 7:2 1':2 2':2 7:2 5:4 r:4 | "
        "5:2 5:2 6:2 5:2 3':4 1':4 | 1':2 7:2 6:2 5:2 6:4 3:4 | 4:2 6:2 2':2 1':2 7:4 6:4 | 5:8 r:4 5,:2 7,:2";
    const std::string b =
        "6:4 1':2 6:2 4:4 6:4 | 7:4 2':2 7:2 5:4 7:4 | 1':2 7:2 5:2 3:2 5:4 1':4 | 3':6 2':2 1':4 6:4 | "
        "4:2 6:2 1':2 4':2 3':4 1':4 | 2':2 1':2 7:2 5:2 2':4 7:4 | 1':12 r:4 | 5:2 3:2 5:2 6:2 7:2 5:2 2':4";
    // Two bars over the chords 4 5. Both places that use it are four bars long with the chords 4 5
    // 4 5, so it is entered twice, two bars apart.
    const std::string tag = "6:2 5:2 4:2 6:2 1':4 r:4 | 7:2 6:2 5:2 4:2 2:4 7,:4";
    const std::string bridge =
        "6:4 1':4 3':6 2':2 | 7:4 5:4 3:8 | 4:4 6:4 1':4 6:4 | 5:12 r:4 | "
        "6:4 1':4 3':4 6':4 | 5':4 3':4 7:8 | 6:2 7:2 1':2 2':2 4':4 2':4 | 7:8 5:4 r:4";
    s.Melody(Instr::ChipLead, 2, a, 0.5, 0.15);
    s.Melody(Instr::ChipLead, 10, b, 0.5, 0.15);
    s.Melody(Instr::ChipLead, 18, a, 0.5, 0.15);
    s.Melody(Instr::Glock, 18, a, 0.2, -0.3, 1);
    s.Melody(Instr::Flute, 26, bridge, 0.5, 0.1, 1);
    s.Melody(Instr::Pluck, 26, bridge, 0.22, -0.35, 0);
    s.Melody(Instr::Glock, 34, tag, 0.35, 0.2);
    s.Melody(Instr::Glock, 36, tag, 0.35, -0.2);
    s.Melody(Instr::Flute, 38, b, 0.5, 0.1, 1);
    // The last argument shifts the part by octaves. At -1 the pulse lead follows the flute's notes
    // from below, at half its level and on the other side of the stereo picture.
    s.Melody(Instr::ChipLead, 38, b, 0.25, -0.25, -1);
    s.Melody(Instr::ChipLead, 46, a, 0.5, 0.15);
    s.Melody(Instr::ChipLead, 54, a, 0.5, 0.15);
    // A shift of 2 here against 1 at bar 18 puts the glockenspiel an octave above its first
    // appearance.
    s.Melody(Instr::Glock, 54, a, 0.25, -0.3, 2);
    s.Melody(Instr::ChipLead, 62, tag, 0.5, 0.15);
    s.Melody(Instr::ChipLead, 64, tag, 0.5, 0.15);
    s.Chords(Instr::EPiano, 0, 26, "--X---X---X---X-", 0.4, -0.2, 57);
    s.Chords(Instr::Pad, 26, 34, "X.......X.......", 0.25, 0.0, 57);
    s.Chords(Instr::EPiano, 26, 34, "X.......X.......", 0.25, -0.2, 57);
    s.Chords(Instr::EPiano, 34, 66, "--X---X---X---X-", 0.4, -0.2, 57);
    s.Bass(Instr::PluckBass, 0, 26, "R...O.R...F.O.R.", 0.55, 41);
    s.Bass(Instr::PluckBass, 26, 34, "R.......F.......", 0.5, 41);
    s.Bass(Instr::PluckBass, 34, 66, "R...O.R...F.O.R.", 0.55, 41);
    s.Drums(Drum::Kick, 0, 26, "x.....x...x.....", 0.7, 0.0);
    s.Drums(Drum::Kick, 26, 34, "x.......x.......", 0.55, 0.0);
    s.Drums(Drum::Kick, 34, 66, "x.....x...x.....", 0.7, 0.0);
    s.Drums(Drum::Snare, 2, 26, "....x.......x...", 0.45, 0.05);
    // The busier end of this bar is kept to the four bars of the break; the plain backbeat returns
    // with B at bar 38.
    s.Drums(Drum::Snare, 34, 38, "....x.......x.xg", 0.45, 0.05);
    s.Drums(Drum::Snare, 38, 66, "....x.......x...", 0.45, 0.05);
    s.Drums(Drum::HatClosed, 0, 26, "x.o.x.o.x.o.x.oo", 0.35, 0.35);
    s.Drums(Drum::Shaker, 26, 34, "..o...o...o...o.", 0.3, 0.35);
    s.Drums(Drum::HatClosed, 34, 66, "x.o.x.o.x.o.x.oo", 0.35, 0.35);
    s.Drums(Drum::Clap, 10, 18, "............x...", 0.3, -0.1);
    s.Drums(Drum::Clap, 38, 46, "....x.......x...", 0.25, -0.1);
    return s.Finish({0.6, 0.5, 0.16, 1.0}, 0.0, 0.0);
}

// Year 2: the same sunshine, a little faster, with a plucked lead and echo.
// After the first round a bridge that starts away from home, a short break
// on the held chords, then A with the flute, B with the plucks and A again.
Stereo Summer() {
    Song s("play01", 140, 16, 72, 67, Mode::Major, 13);
    // Here the groups are 4 + 8 + 8 + 8 + 4 = 32 bars and then 8 + 4 + 8 + 8 + 8 + 4 = 40, giving
    // 72. The second literal opens on 2 rather than 1, which is the bridge's start away from home.
    s.SetChords("1 4 1 5  1 5 6 3 4 1 4 5  1 5 6 3 4 1 4 5  6 4 1 5 6 4 2 5  4 5 4 5  "
                "2 5 1 6 2 5 3 6  4 4 5 5  1 5 6 3 4 1 4 5  6 4 1 5 6 4 2 5  1 5 6 3 4 1 4 5  4 5 4 5");
    // The first four bars, shared by both versions of A. Lengths of 3 + 3 + 2 steps fill half a
    // bar and give the tune its skipping accent. The closing bar line has to stay, because the
    // second half is appended directly behind it.
    const std::string head = "1':3 7:3 5:2 3:4 5:4 | 2':3 1':3 7:2 5:8 | 3':3 2':3 1':2 6:4 3':4 | 2':4 7:4 5:8 | ";
    const std::string a = head +
        "6:2 1':2 4':4 3':2 1':2 6:4 | 5:2 3:2 5:2 1':2 3':8 | 4':3 3':3 2':2 1':4 6:4 | 7:4 2':4 5':4 r:4";
    const std::string a2 = head +
        "6:2 1':2 4':2 6':2 5':4 4':4 | 3':2 2':2 1':2 2':2 3':8 | 4':2 3':2 2':2 1':2 6:4 1':4 | 2':12 r:4";
    const std::string b =
        "3':8 1':4 6:4 | 4':8 3':4 1':4 | 5':6 3':2 1':8 | 2':8 7:4 5:4 | "
        "6:4 1':4 3':4 6':4 | 6':4 5':4 4':4 1':4 | 2':4 4':4 6':4 4':4 | 5':4 4':2 3':2 2':4 7:4";
    const std::string tag = "1':4 6:4 4:4 6:4 | 5:4 7:4 2':4 5':4 | 4':4 3':4 1':4 6:4 | 7:4 5:4 2':4 r:4";
    const std::string bridge =
        "2':4 1':2 6:2 4:4 6:4 | 7:6 5:2 2':8 | 3':4 2':2 1':2 5:4 1':4 | 1':8 6:8 | "
        "4':4 2':2 1':2 6:4 2':4 | 5':6 4':2 2':8 | 3':4 5':4 7:4 3':4 | 6:12 r:4";
    const std::string brk = "1':4 6:4 4:4 6:4 | 1':8 4':8 | 2':4 7:4 5:4 7:4 | 2':8 5:4 r:4";
    s.Melody(Instr::Pluck, 4, a, 0.6, 0.2);
    s.Melody(Instr::Pluck, 12, a2, 0.6, 0.2);
    s.Melody(Instr::Flute, 20, b, 0.45, 0.1);
    s.Melody(Instr::Pluck, 20, b, 0.3, -0.3, -1);
    s.Melody(Instr::Glock, 28, tag, 0.3, 0.2);
    s.Melody(Instr::ChipLead, 32, bridge, 0.45, 0.15);
    s.Melody(Instr::Glock, 40, brk, 0.35, -0.2);
    s.Melody(Instr::Flute, 44, a, 0.45, 0.1);
    s.Melody(Instr::Pluck, 44, a, 0.25, -0.3, -1);
    s.Melody(Instr::Pluck, 52, b, 0.6, 0.2);
    s.Melody(Instr::Glock, 52, b, 0.18, -0.3, 1);
    s.Melody(Instr::Pluck, 60, a2, 0.6, 0.2);
    s.Melody(Instr::Glock, 68, tag, 0.3, 0.2);
    s.Chords(Instr::EPiano, 0, 40, "X.....X.....X...", 0.35, -0.2, 55);
    s.Chords(Instr::Pad, 20, 28, "X...............", 0.2, 0.0, 55);
    s.Chords(Instr::Pad, 32, 44, "X.......X.......", 0.22, 0.0, 55);
    s.Chords(Instr::EPiano, 40, 44, "X...............", 0.3, -0.2, 55);
    s.Chords(Instr::EPiano, 44, 72, "X.....X.....X...", 0.35, -0.2, 55);
    s.Chords(Instr::Pad, 52, 60, "X...............", 0.2, 0.0, 55);
    s.Bass(Instr::PluckBass, 0, 40, "R.R.O.R.R.F.O.R.", 0.5, 40);
    // Through the break the bass strikes once a bar and the kick has no part at all, so its return
    // at bar 44 marks the start of the second round.
    s.Bass(Instr::PluckBass, 40, 44, "R...............", 0.45, 40);
    s.Bass(Instr::PluckBass, 44, 72, "R.R.O.R.R.F.O.R.", 0.5, 40);
    s.Drums(Drum::Kick, 0, 40, "x.......x.x.....", 0.7, 0.0);
    s.Drums(Drum::Kick, 44, 72, "x.......x.x.....", 0.7, 0.0);
    s.Drums(Drum::Snare, 4, 40, "....x.......x..g", 0.45, 0.05);
    // A single bar of snare, thickening towards its end, that leads out of the break into bar 44.
    s.Drums(Drum::Snare, 43, 44, "........x.x.xxxx", 0.35, 0.05);
    s.Drums(Drum::Snare, 44, 72, "....x.......x..g", 0.45, 0.05);
    s.Drums(Drum::HatClosed, 0, 40, "xgoxxgoxxgoxxgox", 0.3, 0.35);
    s.Drums(Drum::HatClosed, 40, 43, "x...x...x...x...", 0.25, 0.35);
    s.Drums(Drum::HatClosed, 44, 72, "xgoxxgoxxgoxxgox", 0.3, 0.35);
    s.Drums(Drum::HatOpen, 12, 20, "..............x.", 0.25, -0.3);
    s.Drums(Drum::HatOpen, 52, 60, "......x.......x.", 0.22, -0.3);
    // The second argument is a time in seconds, worked out from the tempo: 60 / 140 is one beat,
    // and three quarters of it is 0.321 s, or three steps. That equals the three-step notes that
    // open the tune, so their echoes fall on the step grid. A new tempo in the constructor has to
    // be repeated here.
    return s.Finish({0.65, 0.45, 0.15, 1.0}, 60.0 / 140.0 * 0.75, 0.18);
}

// Year 3: driving and hopeful; brass lead over pushing eighths. The second
// round opens with a bridge, drops to bass and drums for a break, and then
// hands the tune to the strings before the brass takes it home.
Stereo GreenSky() {
    Song s("Orvel-GreenSky", 150, 16, 76, 69, Mode::Major, 14);
    // The groups make 4 + 8 + 8 + 8 + 4 = 32 and 8 + 4 + 8 + 8 + 8 + 4 + 4 = 44 bars, 76 in all.
    // The track opens on 6 and ends on 5, so the turn of the loop steps up from 5 to 6 and the
    // home chord waits until the brass enters at bar 4.
    s.SetChords("6 4 1 5  1 5 6 4 1 5 4 4  6 4 1 5 6 4 5 5  1 5 6 4 1 5 4 4  6 4 1 5  "
                "4 5 3 6 4 5 3 6  6 4 1 5  1 5 6 4 1 5 4 4  6 4 1 5 6 4 5 5  1 5 6 4 1 5 4 4  6 4 1 5  6 4 1 5");
    const std::string a =
        "3:6 2:2 1:4 5,:4 | 7,:4 2:4 5:8 | 6:6 5:2 3:4 1:4 | 4:4 3:4 2:4 1:4 | "
        "3:6 2:2 1:4 5:4 | 7:4 5:4 2':8 | 1':6 7:2 6:4 4:4 | 6:8 5:8";
    const std::string b =
        "1':4 1':2 1':2 7:4 6:4 | 6:4 4:4 1':8 | 7:4 5:4 3:4 5:4 | 2':8 7:8 | "
        "1':4 3':4 2':4 1':4 | 6:4 1':4 4':8 | 3':6 2':2 2':8 | 7:8 5:8";
    const std::string outro = "1':4 3:4 6:4 1':4 | 4':8 1':8 | 5':6 3':2 1':8 | 7:4 5:4 2':4 7:4";
    // A second ending for the last four bars, over the same chords 6 4 1 5 as the first. It
    // finishes with a rest of one beat, which leaves a breath before the loop starts again.
    const std::string outro2 = "6:4 1':4 3':4 6':4 | 4':8 6':8 | 5':6 3':2 1':8 | 7:8 5:4 r:4";
    const std::string bridge =
        "4:4 6:4 1':6 6:2 | 7:4 5:4 2':8 | 3':6 2':2 7:4 5:4 | 6:12 r:4 | "
        "1':4 4':4 6':4 4':4 | 5':6 4':2 2':8 | 3':4 7:4 5:4 3:4 | 6:8 1':4 3':4";
    s.Melody(Instr::Brass, 4, a, 0.55, 0.1);
    s.Melody(Instr::Brass, 12, b, 0.55, 0.1);
    s.Melody(Instr::Strings, 12, b, 0.25, -0.35, -1);
    s.Melody(Instr::Brass, 20, a, 0.55, 0.1);
    s.Melody(Instr::Pluck, 20, a, 0.3, -0.4, 1);
    s.Melody(Instr::Strings, 28, outro, 0.4, 0.0);
    s.Melody(Instr::Strings, 32, bridge, 0.45, 0.1);
    s.Melody(Instr::Pluck, 32, bridge, 0.25, -0.35, 1);
    s.Melody(Instr::Strings, 44, a, 0.5, 0.1);
    s.Melody(Instr::Brass, 52, b, 0.55, 0.1);
    s.Melody(Instr::Pluck, 52, b, 0.25, -0.4, 1);
    s.Melody(Instr::Brass, 60, a, 0.55, 0.1);
    s.Melody(Instr::Strings, 60, a, 0.25, -0.35, -1);
    s.Melody(Instr::Strings, 68, outro, 0.4, 0.0);
    s.Melody(Instr::Brass, 72, outro2, 0.45, 0.1);
    s.Chords(Instr::Pad, 0, 76, "X.......X.......", 0.25, 0.0, 57);
    s.Chords(Instr::Pluck, 0, 32, "1.3.4.3.1.3.4.3.", 0.22, -0.35, 57);
    s.Chords(Instr::Pluck, 32, 40, "1...3...4...3...", 0.22, -0.35, 57);
    s.Chords(Instr::Pluck, 44, 76, "1.3.4.3.1.3.4.3.", 0.22, -0.35, 57);
    s.Bass(Instr::PluckBass, 0, 32, "R.R.R.R.R.R.O.R.", 0.55, 40);
    s.Bass(Instr::PluckBass, 32, 40, "R.......R...O...", 0.5, 40);
    // The eighths come back at bar 40, four bars ahead of the tune, while the plucked chords and
    // the shaker wait until 44. That gap is the break.
    s.Bass(Instr::PluckBass, 40, 76, "R.R.R.R.R.R.O.R.", 0.55, 40);
    s.Drums(Drum::Kick, 0, 32, "x...x...x...x...", 0.7, 0.0);
    s.Drums(Drum::Kick, 32, 40, "x.......x.......", 0.6, 0.0);
    s.Drums(Drum::Kick, 40, 76, "x...x...x...x...", 0.7, 0.0);
    s.Drums(Drum::Snare, 4, 32, "....x.......x...", 0.5, 0.05);
    s.Drums(Drum::Snare, 32, 40, "............x...", 0.4, 0.05);
    s.Drums(Drum::Snare, 40, 44, "....x.......x.gg", 0.5, 0.05);
    s.Drums(Drum::Snare, 44, 76, "....x.......x...", 0.5, 0.05);
    s.Drums(Drum::HatClosed, 0, 76, "..x...x...x...x.", 0.35, 0.35);
    s.Drums(Drum::Shaker, 4, 32, "ogogogogogogogog", 0.25, -0.4);
    s.Drums(Drum::Shaker, 44, 76, "ogogogogogogogog", 0.25, -0.4);
    // Hit takes a position in steps, not bars, hence the factor of 16: bar 4 is step 64. The bars
    // listed are starts of sections; bar 0 is left out, so the loop comes round without a crash.
    for (int bar : {4, 12, 20, 28, 32, 44, 52, 60, 68}) s.Hit(Drum::Crash, bar * 16, 0.5, 0.3);
    return s.Finish({0.7, 0.4, 0.17, 1.0}, 0.0, 0.0);
}

// Year 4: wintry and festive, bells over strings with sleigh bells. After
// the first round a bridge on the flute, a few bars of bells and sleigh
// bells alone, then the tune on the flute with the bells answering, B on the
// bells again, A once more and the opening bars to lead round.
Stereo Winter() {
    Song s("xmas", 132, 16, 68, 72, Mode::Major, 15);
    // The count is 4 + 8 + 8 + 8 = 28 and 8 + 4 + 8 + 8 + 8 + 4 = 40 bars, 68 in all. The last
    // four chords repeat the first four, so the closing bars and the introduction run into each
    // other as one passage.
    s.SetChords("1 6 2 5  1 6 4 5 1 6 2 5  4 1 4 5 3 6 2 5  1 6 4 5 4 5 1 5  "
                "6 3 4 1 2 5 1 1  1 6 2 5  1 6 4 5 1 6 2 5  4 1 4 5 3 6 2 5  1 6 4 5 4 5 1 5  1 6 2 5");
    const std::string head =
        "5:4 3:2 5:2 1':4 7:4 | 6:4 1':4 3':8 | 4':4 3':2 2':2 1':4 6:4 | 7:2 1':2 2':2 7:2 5:8 | ";
    const std::string a = head + "5:4 3:2 5:2 1':4 3':4 | 3':4 2':2 1':2 6:8 | 6:2 7:2 1':2 2':2 4':4 2':4 | 7:8 5:4 r:4";
    const std::string b =
        "6:2 1':2 4':4 4':2 3':2 2':4 | 1':4 3':4 5':8 | 4':2 3':2 2':2 1':2 6:4 4:4 | 5:4 7:4 2':8 | "
        "3':4 5':4 7:4 5:4 | 1':4 3':4 6':8 | 4':2 2':2 6:2 4:2 2:4 6:4 | 5:12 r:4";
    // The tail fits the chords 4 5 1 5 that end the later A sections, while the tail of the first
    // version fits 1 6 2 5. The two versions are therefore not interchangeable, although they are
    // equally long.
    const std::string a2 = head + "4':4 6':4 4':4 1':4 | 2':4 7:4 5:4 2':4 | 1':12 r:4 | 7:2 1':2 2':2 5':2 4':4 2':4";
    const std::string bridge =
        "6:4 1':4 3':8 | 3':4 7:4 5:8 | 4:4 6:4 1':4 4':4 | 3':12 r:4 | "
        "2':4 4':4 6':4 4':4 | 5':4 2':4 7:8 | 1':4 3':4 5':4 3':4 | 1':12 r:4";
    const std::string bells = "1':4 3':4 5':4 3':4 | 1':4 6:4 3:4 6:4 | 2':4 4':4 6':4 4':4 | 7:4 5:4 2':4 7:4";
    s.Melody(Instr::Bell, 4, a, 0.45, 0.15);
    s.Melody(Instr::Bell, 12, b, 0.45, 0.15);
    s.Melody(Instr::Flute, 12, b, 0.25, -0.25, -1);
    s.Melody(Instr::Bell, 20, a2, 0.45, 0.15);
    s.Melody(Instr::Glock, 20, a2, 0.2, -0.3, 1);
    s.Melody(Instr::Flute, 28, bridge, 0.45, 0.1);
    s.Melody(Instr::Glock, 28, bridge, 0.15, -0.3, 1);
    s.Melody(Instr::Bell, 36, bells, 0.4, 0.2);
    s.Melody(Instr::Flute, 40, a, 0.45, 0.1);
    s.Melody(Instr::Bell, 40, a, 0.2, -0.3, 1);
    s.Melody(Instr::Bell, 48, b, 0.45, 0.15);
    s.Melody(Instr::Strings, 48, b, 0.22, -0.25, -1);
    s.Melody(Instr::Bell, 56, a2, 0.45, 0.15);
    s.Melody(Instr::Glock, 56, a2, 0.2, -0.3, 1);
    s.Chords(Instr::Strings, 0, 68, "X.......X.......", 0.3, 0.0, 55);
    s.Chords(Instr::Glock, 0, 4, "1.3.4.3.1.3.4.3.", 0.2, -0.3, 67);
    // Repeats the pattern of bars 0 to 3 in the last four bars. Kick and snare also stop at 64 and
    // begin at 4, so the texture is the same on both sides of the loop point.
    s.Chords(Instr::Glock, 64, 68, "1.3.4.3.1.3.4.3.", 0.2, -0.3, 67);
    s.Bass(Instr::PluckBass, 0, 36, "R.......F...R...", 0.5, 36);
    s.Bass(Instr::PluckBass, 36, 40, "R...............", 0.45, 36);
    s.Bass(Instr::PluckBass, 40, 68, "R.......F...R...", 0.5, 36);
    s.Drums(Drum::SleighBells, 0, 68, "x.o.x.o.x.o.x.o.", 0.45, 0.4);
    s.Drums(Drum::Kick, 4, 28, "x.......x.......", 0.55, 0.0);
    s.Drums(Drum::Kick, 28, 36, "x...............", 0.45, 0.0);
    s.Drums(Drum::Kick, 40, 64, "x.......x.......", 0.55, 0.0);
    s.Drums(Drum::Snare, 4, 28, "....o.......o...", 0.35, 0.0);
    s.Drums(Drum::Snare, 40, 64, "....o.......o...", 0.35, 0.0);
    return s.Finish({0.85, 0.3, 0.28, 1.0}, 0.0, 0.0);
}

// Game over: sad and slow, an electric piano alone with strings.
Stereo GameOver() {
    Song s("gameover", 66, 16, 14, 69, Mode::Minor, 16);
    // In a minor key the chord on the fifth degree is minor by nature; the M makes it major. Its
    // third is then the raised seventh degree, which pulls towards the home chord at the end of
    // each phrase.
    s.SetChords("1 6 3 7 4 1 2 5M 1 6 4 7 4 5M");
    // The raised seventh, 7#, stands in exactly the bars whose chord is 5M, the eighth and the
    // last. Changing either the chord or the note alone would set the natural seventh against the
    // raised one.
    const std::string m =
        "5:8 4:4 3:4 | 1:12 r:4 | 3:6 2:2 1:4 7,:4 | 2:12 r:4 | 6:8 5:4 4:4 | 3:8 1:8 | 4:6 3:2 2:4 1:4 | "
        "7#,:12 r:4 | 5:8 6:4 5:4 | 3:12 1:4 | 4:8 6:4 1':4 | 7:8 2':8 | 1':6 7:2 6:4 4:4 | 7#,:12 r:4";
    s.Melody(Instr::EPiano, 0, m, 0.6, 0.1);
    // Entered at bar 8 but silent for four bars, so the strings are first heard at bar 12. Their
    // two long notes belong to the chords there: 1 to the chord on 4, and 2 to 5M.
    s.Melody(Instr::Strings, 8, "r:16 | r:16 | r:16 | r:16 | 1':16 | 2':16", 0.2, -0.3);
    s.Chords(Instr::Strings, 0, 14, "X...............", 0.28, 0.0, 52);
    s.Chords(Instr::EPiano, 0, 14, "--1.3.4.--3.4.3.", 0.18, -0.3, 57);
    s.Bass(Instr::SubBass, 0, 14, "R.......L.......", 0.45, 33);
    return s.Finish({0.9, 0.3, 0.3, 1.0}, 0.0, 0.0);
}

// Bad ending: cold and melancholic, a slow waltz of celesta and a thin pad.
Stereo BadEnd() {
    // Twelve steps at four to a beat make three beats in a bar, the waltz. Every bar of melody
    // therefore adds up to 12 and every pattern has twelve characters. The loop lasts 20 * 3 * 60
    // / 72 = 50 s.
    Song s("badend", 72, 12, 20, 62, Mode::Minor, 17);
    s.SetChords("1 6 4 5 1 6 2 5M  6 7 1 1 6 4 5M 5M  1 4 6 5M");
    const std::string m =
        "5:8 4:2 3:2 | 1:12 | 3:4 4:4 5:4 | 2:12 | 3:8 2:2 1:2 | 6,:8 1:4 | 2:4 4:4 3:4 | 7#,:12 | "
        "1:4 3:4 6:4 | 5:8 4:4 | 3:8 5:4 | 1':12 | 1':4 7:4 6:4 | 6:8 4:4 | 2:8 7#,:4 | 5:12 | "
        "5:8 3:4 | 4:8 6:4 | 3:4 2:4 1:4 | 7#,:12";
    s.Melody(Instr::Glock, 0, m, 0.55, 0.15, 1);
    s.Melody(Instr::Flute, 8, "r:12 | r:12 | r:12 | r:12 | 3':12 | 1':12 | 2':12 | 7#:12", 0.22, -0.2);
    s.Chords(Instr::Pad, 0, 20, "X...........", 0.3, 0.0, 50);
    s.Chords(Instr::Pluck, 0, 20, "1...3...4...", 0.2, -0.3, 50);
    s.Bass(Instr::SubBass, 0, 20, "R...........", 0.4, 38);
    // One beat at this tempo, 60 / 72 = 0.833 s, which is a third of the bar.
    return s.Finish({0.92, 0.2, 0.33, 1.0}, 60.0 / 72.0, 0.2);
}

// True ending: warm and tender, a flute over electric piano.
Stereo TrueEndTender() {
    Song s("trueend01", 84, 16, 18, 65, Mode::Major, 18);
    s.SetChords("1 3 4 1 6 2 5 5 1 3 4 1 4 5 3 6 2 5");
    const std::string m =
        "3:6 2:2 1:4 5:4 | 5:8 3:8 | 6:6 5:2 4:4 1':4 | 1':8 5:8 | 6:4 1':4 3':4 2':4 | 2':6 1':2 6:8 | "
        "7:4 2':4 5:4 7:4 | 1':12 r:4 | 3':6 2':2 1':4 5:4 | 7:8 5:8 | 6:6 5:2 4:4 6:4 | 5:8 1:8 | "
        "4:4 6:4 1':4 4':4 | 2':8 7:8 | 3':6 2':2 1':4 7:4 | 6:12 r:4 | 4:4 6:4 2':4 1':4 | 7:8 5:8";
    s.Melody(Instr::Flute, 0, m, 0.55, 0.1, 1);
    s.Chords(Instr::EPiano, 0, 18, "X.....X...X.....", 0.35, -0.15, 53);
    s.Chords(Instr::Pad, 0, 18, "X...............", 0.2, 0.1, 57);
    s.Bass(Instr::SubBass, 0, 18, "R.......R...F...", 0.45, 36);
    // Comes in at bar 8, where the chord plan starts over with 1 3 4 1, so the second half is set
    // apart from the first.
    s.Drums(Drum::Shaker, 8, 18, "..o...o...o...o.", 0.25, 0.3);
    return s.Finish({0.8, 0.5, 0.25, 1.0}, 0.0, 0.0);
}

// The grand finale: brass, strings, choir and timpani, everything at once.
Stereo TrueEndGrand() {
    Song s("trueend02", 110, 16, 28, 62, Mode::Major, 19);
    s.SetChords("1 4 5 1  1 5 6 3 4 1 2 5  4 5 3 6 2 5 1 1  1 5 6 3 4 5 1 5");
    const std::string intro = "5:2 5:2 1':4 5:4 3':4 | 4':8 1':8 | 2':4 7:4 5:4 2':4 | 1':12 5:4";
    const std::string head = "1':8 7:4 5:4 | 2':8 7:8 | 6:4 1':4 3':4 1':4 | 7:12 5:4 | ";
    const std::string a = head + "4:6 5:2 6:4 4:4 | 3:4 5:4 1':8 | 6:4 1':4 2':4 3':4 | 2':12 r:4";
    const std::string b =
        "6:4 1':4 4':6 3':2 | 2':8 7:8 | 3':4 5':4 3':4 7:4 | 6:8 3':8 | 2':4 4':4 6':6 5':2 | 5':8 2':8 | "
        "3':4 2':4 1':4 5:4 | 1':12 r:4";
    // Shares the head with the first A but ends over 4 5 1 5 instead of 4 1 2 5. It reaches home
    // in its next to last bar and uses the last to lead back to bar 0.
    const std::string a2 = head + "4:6 5:2 6:4 1':4 | 2':4 7:4 5:8 | 1':12 3':4 | 2':8 7:4 5:4";
    s.Melody(Instr::Brass, 0, intro, 0.6, 0.0);
    s.Melody(Instr::Brass, 4, a, 0.55, 0.15);
    s.Melody(Instr::Strings, 4, a, 0.3, -0.3, -1);
    s.Melody(Instr::Strings, 12, b, 0.5, 0.15);
    s.Melody(Instr::Choir, 12, b, 0.35, -0.2, -1);
    s.Melody(Instr::Brass, 20, a2, 0.6, 0.15);
    s.Melody(Instr::Choir, 20, a2, 0.3, -0.2, -1);
    s.Melody(Instr::Glock, 20, a2, 0.18, 0.4, 1);
    s.Chords(Instr::Strings, 0, 28, "X.......X.......", 0.35, 0.0, 55);
    s.Chords(Instr::Choir, 12, 28, "X...............", 0.25, 0.0, 57);
    s.Bass(Instr::PluckBass, 0, 28, "R...R...F...O...", 0.55, 38);
    // Set 12 lower than the plucked bass, an octave, with one long note a bar to carry its busier
    // line.
    s.Bass(Instr::SubBass, 0, 28, "R...............", 0.35, 26);
    s.Drums(Drum::Timpani, 0, 28, "x.......o.....o.", 0.5, -0.1);
    s.Drums(Drum::Kick, 4, 28, "x.......x.......", 0.55, 0.0);
    s.Drums(Drum::Snare, 4, 28, "....x.......x.gg", 0.4, 0.05);
    s.Drums(Drum::HatClosed, 12, 28, "x.x.x.x.x.x.x.x.", 0.25, 0.35);
    // Unlike the crashes of year 3, these include bar 0, so every pass of the loop opens with one.
    // The others mark the entries of A, B and the final A.
    for (int bar : {0, 4, 12, 20}) s.Hit(Drum::Crash, bar * 16, 0.55, 0.3);
    return s.Finish({0.88, 0.35, 0.3, 1.0}, 0.0, 0.0);
}

// The story theme: mysterious and foreboding, a low pulse and a far choir.
Stereo EndTimes() {
    Song s("Orvel-EndTimes", 80, 16, 18, 64, Mode::Minor, 20);
    // A chord written b2 is built on the lowered second degree. In the melody the same degree is
    // spelled the other way round, 2b, and it is held in the bars that have this chord under the
    // tune, 10 and 13.
    s.SetChords("1 b2 1 b2  6 4 1 5 6 4 b2 5M  1 b2 6 7 4 5M");
    const std::string m =
        "3':8 2':4 1':4 | 1':12 r:4 | 5:8 6:4 7:4 | 2':12 r:4 | 1':6 7:2 6:4 3:4 | 4:8 6:8 | 2b':12 1':4 | 7#:12 r:4 | "
        "5:8 4:4 3:4 | 2b:12 r:4 | 3:4 6:4 1':8 | 7:8 5:8 | 1':6 7:2 6:4 4:4 | 7#,:8 2:4 5,:4";
    s.Melody(Instr::Glock, 4, m, 0.45, 0.2);
    s.Melody(Instr::Choir, 4, m, 0.35, -0.15, -1);
    s.Chords(Instr::Pad, 0, 18, "X...............", 0.35, 0.0, 47);
    s.Chords(Instr::Pluck, 0, 18, "1.3.4.3.1.3.4.3.", 0.22, -0.3, 45);
    s.Chords(Instr::Choir, 12, 18, "X...............", 0.2, 0.2, 55);
    s.Bass(Instr::SubBass, 0, 18, "R.....R.R.......", 0.5, 28);
    s.Drums(Drum::Timpani, 0, 18, "x.........o.....", 0.5, -0.1);
    s.Drums(Drum::Tom, 4, 18, "......o.o.....g.", 0.4, 0.25);
    s.Drums(Drum::HatClosed, 4, 18, "g.g.g.g.g.g.g.g.", 0.3, 0.4);
    // A beat and a half at 80 beats a minute: 0.75 s * 1.5 = 1.125 s, or six steps.
    return s.Finish({0.93, 0.35, 0.35, 1.0}, 60.0 / 80.0 * 1.5, 0.18);
}

// Levelled a little under the ceiling; the decoded file is then checked
// against the ceiling itself.
constexpr double kCeilingDbtp = levels::kCeilingDbtp - 0.6;

// Builds the job for one track without rendering anything. The path is used both to name the
// output below the data folder and to look up the level, so it has to match a catalogue row
// exactly. Without a row the volume counts as 0, the gain as -200 dB, and the target would come
// out at -40 + 200 = 160 LUFS.
SoundJob Track(const char* path, double weight, Stereo (*make)()) {
    // Path and function are captured by value because the closure outlives this call. The path is
    // still a bare pointer, so callers have to pass text that lives as long as the program, such
    // as a string literal.
    return {path, weight, [path, make](const std::string& full, SoundReport& report) {
                Stereo st = make();
                // The quieter the game plays a track, the louder its file must be. A catalogue
                // level of 100, for example, gives a volume of 150 and a gain of 50 * log10(150 /
                // 255) = -11.5 dB, so the file is aimed at -28.5 LUFS to be heard at -40.
                const double target = levels::FileTargetLufs(path);
                // The unqualified ceiling is the local one, -1.0 - 0.6 = -1.6 dBTP; it hides
                // nothing of the plan's own value, which is reached through its namespace.
                LevelMusic(st, target, kCeilingDbtp);
                // The limit given here is -1.1 dBTP, half a decibel above the one used for
                // levelling, since lossy encoding can raise peaks. IntegratedLoudness names two
                // overloads, and the type of the member it initialises picks the right one.
                Mp3Check check{target, levels::kCeilingDbtp - 0.1, IntegratedLoudness};
                const bool ok = WriteMp3Checked(full, st, kMusicKbps, true, check);
                // The cast keeps the division in floating point; whole numbers would cut the
                // length down to full seconds.
                report.seconds = st.size() / double(kRate);
                // Taken from the check only after the write, so the loudness table shows the
                // figures of that step and not those LevelMusic returned.
                report.fileLufs = check.lufs;
                report.truePeakDb = check.truePeakDb;
                return ok;
            }};
}

}  // namespace

// The weights follow the length of the music: the five at 25 run for about two minutes, the five
// at 10 for 50 to 61 seconds. The main program starts the heaviest jobs first and keeps this order
// among equals, so a track that grows much longer should have its weight raised too.
std::vector<SoundJob> MusicJobs() {
    return {
        Track("sound/bgm/play02.mp3", 25.0, Spring),
        Track("sound/bgm/play01.mp3", 25.0, Summer),
        Track("sound/bgm/Orvel-GreenSky.mp3", 25.0, GreenSky),
        Track("sound/bgm/xmas.mp3", 25.0, Winter),
        Track("sound/bgm/bird_01.mp3", 25.0, BirdTheme),
        Track("sound/bgm/badend.mp3", 10.0, BadEnd),
        Track("sound/bgm/trueend01.mp3", 10.0, TrueEndTender),
        Track("sound/bgm/trueend02.mp3", 10.0, TrueEndGrand),
        Track("sound/bgm/gameover.mp3", 10.0, GameOver),
        Track("sound/bgm/Orvel-EndTimes.mp3", 10.0, EndTimes),
    };
}

}  // namespace gs
