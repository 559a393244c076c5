// The ten background tracks. Each is composed here: a key, a tempo, a chord
// plan, a melody written out in scale degrees, and the parts that carry it.
// Every track loops at its end; its last bar leads back into its first.
#include <cstdio>

#include "encode.h"
#include "song.h"
#include "sounds.h"

namespace gs {
namespace {

constexpr int kMusicKbps = 112;

// Title theme: bright and pastoral, a flute over a harp with birds around.
Stereo BirdTheme() {
    Song s("bird_01", 100, 16, 24, 62, Mode::Major, 11);
    s.SetChords("1 4  1 5 6 4 1 4 2 5  4 5 3 6 2 5 1 5  1 5 6 4 2 5");
    const std::string a =
        "3:4 5:2 6:2 5:4 3:4 | 2:4 5,:4 7,:4 2:4 | 1:6 3:2 6:4 5:4 | 4:4 3:2 2:2 1:8 | "
        "3:4 5:2 1':2 7:4 5:4 | 6:4 5:2 4:2 3:4 1:4 | 2:4 3:2 4:2 6:4 4:4 | 5:12 r:4";
    const std::string b =
        "6:2 5:2 4:4 6:4 1':4 | 7:4 5:4 2':8 | 7:2 6:2 5:4 3:4 5:4 | 6:12 5:2 3:2 | "
        "2:4 4:4 6:4 1':4 | 7:6 6:2 5:8 | 3:2 4:2 5:4 1':4 3':4 | 2':12 r:4";
    const std::string a2 =
        "3:4 5:2 6:2 5:4 3:4 | 2:4 5,:4 7,:4 2:4 | 1:6 3:2 6:4 5:4 | 4:4 6:2 5:2 4:4 3:4 | "
        "2:4 3:2 4:2 6:4 1':4 | 7:8 5:4 7,:4";
    s.Melody(Instr::Flute, 2, a, 0.55, 0.1, 1);
    s.Melody(Instr::Flute, 10, b, 0.55, 0.1, 1);
    s.Melody(Instr::Flute, 18, a2, 0.55, 0.1, 1);
    // A second voice a sixth under the bridge.
    s.Melody(Instr::Glock, 10, b, 0.18, -0.4, 0);
    s.Chords(Instr::Pluck, 0, 24, "1.3.4.3.2.3.4.3.", 0.32, -0.3, 55);
    s.Chords(Instr::Pad, 0, 24, "X...............", 0.22, 0.0, 54);
    s.Bass(Instr::SubBass, 0, 24, "R.......F.......", 0.5, 38);
    s.Drums(Drum::Shaker, 2, 24, "..o...x...o...x.", 0.35, 0.3);
    s.Birds(0, 24, 0.9, 0.22);
    return s.Finish({0.85, 0.4, 0.3, 1.0}, 0.0, 0.0, -16.0);
}

// Year 1: light and bouncy spring.
Stereo Spring() {
    Song s("play02", 128, 16, 28, 65, Mode::Major, 12);
    s.SetChords("1 1  1 6 4 5 1 6 2 5  4 5 3 6 4 5 1 1  1 6 4 5 1 6 2 5  4 5");
    const std::string a =
        "5:2 5:2 6:2 5:2 3:4 1:4 | 6,:2 1:2 3:2 6:2 5:4 r:4 | 4:2 4:2 6:2 4:2 1':4 6:4 | 7:2 1':2 2':2 7:2 5:4 r:4 | "
        "5:2 5:2 6:2 5:2 3':4 1':4 | 1':2 7:2 6:2 5:2 6:4 3:4 | 4:2 6:2 2':2 1':2 7:4 6:4 | 5:8 r:4 5,:2 7,:2";
    const std::string b =
        "6:4 1':2 6:2 4:4 6:4 | 7:4 2':2 7:2 5:4 7:4 | 1':2 7:2 5:2 3:2 5:4 1':4 | 3':6 2':2 1':4 6:4 | "
        "4:2 6:2 1':2 4':2 3':4 1':4 | 2':2 1':2 7:2 5:2 2':4 7:4 | 1':12 r:4 | 5:2 3:2 5:2 6:2 7:2 5:2 2':4";
    const std::string tag = "6:2 5:2 4:2 6:2 1':4 r:4 | 7:2 6:2 5:2 4:2 2:4 7,:4";
    s.Melody(Instr::ChipLead, 2, a, 0.5, 0.15);
    s.Melody(Instr::ChipLead, 10, b, 0.5, 0.15);
    s.Melody(Instr::ChipLead, 18, a, 0.5, 0.15);
    s.Melody(Instr::Glock, 18, a, 0.2, -0.3, 1);
    s.Melody(Instr::ChipLead, 26, tag, 0.5, 0.15);
    s.Chords(Instr::EPiano, 0, 28, "--X---X---X---X-", 0.4, -0.2, 57);
    s.Bass(Instr::PluckBass, 0, 28, "R...O.R...F.O.R.", 0.55, 41);
    s.Drums(Drum::Kick, 0, 28, "x.....x...x.....", 0.7, 0.0);
    s.Drums(Drum::Snare, 2, 28, "....x.......x...", 0.45, 0.05);
    s.Drums(Drum::HatClosed, 0, 28, "x.o.x.o.x.o.x.oo", 0.35, 0.35);
    s.Drums(Drum::Clap, 10, 18, "............x...", 0.3, -0.1);
    return s.Finish({0.6, 0.5, 0.16, 1.0}, 0.0, 0.0, -18.0);
}

// Year 2: the same sunshine, a little faster, with a plucked lead and echo.
Stereo Summer() {
    Song s("play01", 140, 16, 32, 67, Mode::Major, 13);
    s.SetChords("1 4 1 5  1 5 6 3 4 1 4 5  1 5 6 3 4 1 4 5  6 4 1 5 6 4 2 5  4 5 4 5");
    const std::string head = "1':3 7:3 5:2 3:4 5:4 | 2':3 1':3 7:2 5:8 | 3':3 2':3 1':2 6:4 3':4 | 2':4 7:4 5:8 | ";
    const std::string a = head +
        "6:2 1':2 4':4 3':2 1':2 6:4 | 5:2 3:2 5:2 1':2 3':8 | 4':3 3':3 2':2 1':4 6:4 | 7:4 2':4 5':4 r:4";
    const std::string a2 = head +
        "6:2 1':2 4':2 6':2 5':4 4':4 | 3':2 2':2 1':2 2':2 3':8 | 4':2 3':2 2':2 1':2 6:4 1':4 | 2':12 r:4";
    const std::string b =
        "3':8 1':4 6:4 | 4':8 3':4 1':4 | 5':6 3':2 1':8 | 2':8 7:4 5:4 | "
        "6:4 1':4 3':4 6':4 | 6':4 5':4 4':4 1':4 | 2':4 4':4 6':4 4':4 | 5':4 4':2 3':2 2':4 7:4";
    const std::string tag = "1':4 6:4 4:4 6:4 | 5:4 7:4 2':4 5':4 | 4':4 3':4 1':4 6:4 | 7:4 5:4 2':4 r:4";
    s.Melody(Instr::Pluck, 4, a, 0.6, 0.2);
    s.Melody(Instr::Pluck, 12, a2, 0.6, 0.2);
    s.Melody(Instr::Flute, 20, b, 0.45, 0.1);
    s.Melody(Instr::Pluck, 20, b, 0.3, -0.3, -1);
    s.Melody(Instr::Glock, 28, tag, 0.3, 0.2);
    s.Chords(Instr::EPiano, 0, 32, "X.....X.....X...", 0.35, -0.2, 55);
    s.Chords(Instr::Pad, 20, 28, "X...............", 0.2, 0.0, 55);
    s.Bass(Instr::PluckBass, 0, 32, "R.R.O.R.R.F.O.R.", 0.5, 40);
    s.Drums(Drum::Kick, 0, 32, "x.......x.x.....", 0.7, 0.0);
    s.Drums(Drum::Snare, 4, 32, "....x.......x..g", 0.45, 0.05);
    s.Drums(Drum::HatClosed, 0, 32, "xgoxxgoxxgoxxgox", 0.3, 0.35);
    s.Drums(Drum::HatOpen, 12, 20, "..............x.", 0.25, -0.3);
    return s.Finish({0.65, 0.45, 0.15, 1.0}, 60.0 / 140.0 * 0.75, 0.18, -18.0);
}

// Year 3: driving and hopeful; brass lead over pushing eighths.
Stereo GreenSky() {
    Song s("Orvel-GreenSky", 150, 16, 32, 69, Mode::Major, 14);
    s.SetChords("6 4 1 5  1 5 6 4 1 5 4 4  6 4 1 5 6 4 5 5  1 5 6 4 1 5 4 4  6 4 1 5");
    const std::string a =
        "3:6 2:2 1:4 5,:4 | 7,:4 2:4 5:8 | 6:6 5:2 3:4 1:4 | 4:4 3:4 2:4 1:4 | "
        "3:6 2:2 1:4 5:4 | 7:4 5:4 2':8 | 1':6 7:2 6:4 4:4 | 6:8 5:8";
    const std::string b =
        "1':4 1':2 1':2 7:4 6:4 | 6:4 4:4 1':8 | 7:4 5:4 3:4 5:4 | 2':8 7:8 | "
        "1':4 3':4 2':4 1':4 | 6:4 1':4 4':8 | 3':6 2':2 2':8 | 7:8 5:8";
    const std::string outro = "1':4 3:4 6:4 1':4 | 4':8 1':8 | 5':6 3':2 1':8 | 7:4 5:4 2':4 7:4";
    s.Melody(Instr::Brass, 4, a, 0.55, 0.1);
    s.Melody(Instr::Brass, 12, b, 0.55, 0.1);
    s.Melody(Instr::Strings, 12, b, 0.25, -0.35, -1);
    s.Melody(Instr::Brass, 20, a, 0.55, 0.1);
    s.Melody(Instr::Pluck, 20, a, 0.3, -0.4, 1);
    s.Melody(Instr::Strings, 28, outro, 0.4, 0.0);
    s.Chords(Instr::Pad, 0, 32, "X.......X.......", 0.25, 0.0, 57);
    s.Chords(Instr::Pluck, 0, 32, "1.3.4.3.1.3.4.3.", 0.22, -0.35, 57);
    s.Bass(Instr::PluckBass, 0, 32, "R.R.R.R.R.R.O.R.", 0.55, 40);
    s.Drums(Drum::Kick, 0, 32, "x...x...x...x...", 0.7, 0.0);
    s.Drums(Drum::Snare, 4, 32, "....x.......x...", 0.5, 0.05);
    s.Drums(Drum::HatClosed, 0, 32, "..x...x...x...x.", 0.35, 0.35);
    s.Drums(Drum::Shaker, 4, 32, "ogogogogogogogog", 0.25, -0.4);
    for (int bar : {4, 12, 20, 28}) s.Hit(Drum::Crash, bar * 16, 0.5, 0.3);
    return s.Finish({0.7, 0.4, 0.17, 1.0}, 0.0, 0.0, -17.5);
}

// Year 4: wintry and festive, bells over strings with sleigh bells.
Stereo Winter() {
    Song s("xmas", 132, 16, 28, 72, Mode::Major, 15);
    s.SetChords("1 6 2 5  1 6 4 5 1 6 2 5  4 1 4 5 3 6 2 5  1 6 4 5 4 5 1 5");
    const std::string head =
        "5:4 3:2 5:2 1':4 7:4 | 6:4 1':4 3':8 | 4':4 3':2 2':2 1':4 6:4 | 7:2 1':2 2':2 7:2 5:8 | ";
    const std::string a = head + "5:4 3:2 5:2 1':4 3':4 | 3':4 2':2 1':2 6:8 | 6:2 7:2 1':2 2':2 4':4 2':4 | 7:8 5:4 r:4";
    const std::string b =
        "6:2 1':2 4':4 4':2 3':2 2':4 | 1':4 3':4 5':8 | 4':2 3':2 2':2 1':2 6:4 4:4 | 5:4 7:4 2':8 | "
        "3':4 5':4 7:4 5:4 | 1':4 3':4 6':8 | 4':2 2':2 6:2 4:2 2:4 6:4 | 5:12 r:4";
    const std::string a2 = head + "4':4 6':4 4':4 1':4 | 2':4 7:4 5:4 2':4 | 1':12 r:4 | 7:2 1':2 2':2 5':2 4':4 2':4";
    s.Melody(Instr::Bell, 4, a, 0.45, 0.15);
    s.Melody(Instr::Bell, 12, b, 0.45, 0.15);
    s.Melody(Instr::Flute, 12, b, 0.25, -0.25, -1);
    s.Melody(Instr::Bell, 20, a2, 0.45, 0.15);
    s.Melody(Instr::Glock, 20, a2, 0.2, -0.3, 1);
    s.Chords(Instr::Strings, 0, 28, "X.......X.......", 0.3, 0.0, 55);
    s.Chords(Instr::Glock, 0, 4, "1.3.4.3.1.3.4.3.", 0.2, -0.3, 67);
    s.Bass(Instr::PluckBass, 0, 28, "R.......F...R...", 0.5, 36);
    s.Drums(Drum::SleighBells, 0, 28, "x.o.x.o.x.o.x.o.", 0.45, 0.4);
    s.Drums(Drum::Kick, 4, 28, "x.......x.......", 0.55, 0.0);
    s.Drums(Drum::Snare, 4, 28, "....o.......o...", 0.35, 0.0);
    return s.Finish({0.85, 0.3, 0.28, 1.0}, 0.0, 0.0, -17.0);
}

// Game over: sad and slow, an electric piano alone with strings.
Stereo GameOver() {
    Song s("gameover", 66, 16, 14, 69, Mode::Minor, 16);
    s.SetChords("1 6 3 7 4 1 2 5M 1 6 4 7 4 5M");
    const std::string m =
        "5:8 4:4 3:4 | 1:12 r:4 | 3:6 2:2 1:4 7,:4 | 2:12 r:4 | 6:8 5:4 4:4 | 3:8 1:8 | 4:6 3:2 2:4 1:4 | "
        "7#,:12 r:4 | 5:8 6:4 5:4 | 3:12 1:4 | 4:8 6:4 1':4 | 7:8 2':8 | 1':6 7:2 6:4 4:4 | 7#,:12 r:4";
    s.Melody(Instr::EPiano, 0, m, 0.6, 0.1);
    s.Melody(Instr::Strings, 8, "r:16 | r:16 | r:16 | r:16 | 1':16 | 2':16", 0.2, -0.3);
    s.Chords(Instr::Strings, 0, 14, "X...............", 0.28, 0.0, 52);
    s.Chords(Instr::EPiano, 0, 14, "--1.3.4.--3.4.3.", 0.18, -0.3, 57);
    s.Bass(Instr::SubBass, 0, 14, "R.......L.......", 0.45, 33);
    return s.Finish({0.9, 0.3, 0.3, 1.0}, 0.0, 0.0, -19.0);
}

// Bad ending: cold and melancholic, a slow waltz of celesta and a thin pad.
Stereo BadEnd() {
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
    return s.Finish({0.92, 0.2, 0.33, 1.0}, 60.0 / 72.0, 0.2, -19.0);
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
    s.Drums(Drum::Shaker, 8, 18, "..o...o...o...o.", 0.25, 0.3);
    return s.Finish({0.8, 0.5, 0.25, 1.0}, 0.0, 0.0, -18.5);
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
    s.Bass(Instr::SubBass, 0, 28, "R...............", 0.35, 26);
    s.Drums(Drum::Timpani, 0, 28, "x.......o.....o.", 0.5, -0.1);
    s.Drums(Drum::Kick, 4, 28, "x.......x.......", 0.55, 0.0);
    s.Drums(Drum::Snare, 4, 28, "....x.......x.gg", 0.4, 0.05);
    s.Drums(Drum::HatClosed, 12, 28, "x.x.x.x.x.x.x.x.", 0.25, 0.35);
    for (int bar : {0, 4, 12, 20}) s.Hit(Drum::Crash, bar * 16, 0.55, 0.3);
    return s.Finish({0.88, 0.35, 0.3, 1.0}, 0.0, 0.0, -16.5);
}

// The story theme: mysterious and foreboding, a low pulse and a far choir.
Stereo EndTimes() {
    Song s("Orvel-EndTimes", 80, 16, 18, 64, Mode::Minor, 20);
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
    return s.Finish({0.93, 0.35, 0.35, 1.0}, 60.0 / 80.0 * 1.5, 0.18, -21.0);
}

SoundJob Track(const char* path, Stereo (*make)()) {
    return {path, 10.0, [make](const std::string& full, std::string& info) {
                Stereo st = make();
                char line[160];
                std::snprintf(line, sizeof line, "%.1f s, peak %.1f dBFS, rms %.1f dBFS", st.size() / double(kRate),
                              GainToDb(Peak(st)), GainToDb(Rms(st)));
                info = line;
                return WriteMp3(full, st, kMusicKbps, true);
            }};
}

}  // namespace

std::vector<SoundJob> MusicJobs() {
    return {
        Track("sound/bgm/play02.mp3", Spring),
        Track("sound/bgm/play01.mp3", Summer),
        Track("sound/bgm/Orvel-GreenSky.mp3", GreenSky),
        Track("sound/bgm/xmas.mp3", Winter),
        Track("sound/bgm/bird_01.mp3", BirdTheme),
        Track("sound/bgm/badend.mp3", BadEnd),
        Track("sound/bgm/trueend01.mp3", TrueEndTender),
        Track("sound/bgm/trueend02.mp3", TrueEndGrand),
        Track("sound/bgm/gameover.mp3", GameOver),
        Track("sound/bgm/Orvel-EndTimes.mp3", EndTimes),
    };
}

}  // namespace gs
