// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The generated sound set: every catalogue file is there in its format, it
// decodes, the music has the length and shape the game needs and loops
// without a seam, every track is heard equally loud and every effect at its
// planned distance above its music (measured as BS.1770 does, on the files
// as the game decodes them and with the gains the game applies), no file
// carries DC or a step at its start, the bells fold nothing back, the combo
// steps climb, and two runs write the same bytes.
//
// The set is generated once per generator build into the build tree and
// shared by the tests here (each runs in its own process under ctest); the
// determinism test makes a fresh set of its own.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bell.h"
#include "game/present/catalogue.h"
#include "kit/sdl/sound/mp3_memory_file.h"
#include "levels.h"
#include "loudness.h"

#ifndef GENSOUNDS_EXE
#error "GENSOUNDS_EXE must name the generator"
#endif
#ifndef GENSOUNDS_TEST_OUT
#error "GENSOUNDS_TEST_OUT must name a scratch folder"
#endif

namespace fs = std::filesystem;

namespace {

// The catalogue's files: the effects (a file loaded twice counted once) and
// the music tracks with the volumes they play at.
std::vector<std::string> CatalogueEffects() {
    std::vector<std::string> out;
    for (int i = 0; i < FIRST_MUSIC_LOAD; ++i) {
        if (std::find(out.begin(), out.end(), SOUND_LOADS[i].path) == out.end()) out.push_back(SOUND_LOADS[i].path);
    }
    return out;
}
std::vector<std::pair<std::string, int>> CatalogueMusic() {
    std::vector<std::pair<std::string, int>> out;
    for (int i = FIRST_MUSIC_LOAD; i < SOUND_LOAD_COUNT; ++i)
        out.emplace_back(SOUND_LOADS[i].path, static_cast<int>(SOUND_LOADS[i].level * 1.5));
    return out;
}
const std::vector<std::string> kEffects = CatalogueEffects();
const std::vector<std::pair<std::string, int>> kMusic = CatalogueMusic();
// The tracks under play, where effects sound together with them.
const std::set<std::string> kPlayMusic(std::begin(gs::levels::kYearTracks), std::end(gs::levels::kYearTracks));
// The tracks that play longest in one go: the years and the title.
const std::set<std::string> kLongMusic = {"sound/bgm/play02.mp3", "sound/bgm/play01.mp3",
                                          "sound/bgm/Orvel-GreenSky.mp3", "sound/bgm/xmas.mp3",
                                          "sound/bgm/bird_01.mp3"};
constexpr int kRate = 44100;

// The kit's volume scale: volume v sounds at 50 * log10(v / 255) dB.
double KitDb(int volume) { return 50.0 * std::log10(volume / 255.0); }

// The kit volume a file is heard at: a music track at its play volume
// (level * 1.5), an effect at its load volume (level * 1.8).
int HeardVolume(const std::string& path) {
    for (int i = 0; i < SOUND_LOAD_COUNT; ++i) {
        if (path == SOUND_LOADS[i].path)
            return static_cast<int>(SOUND_LOADS[i].level * (i >= FIRST_MUSIC_LOAD ? 1.5 : 1.8));
    }
    return 0;
}
double ToDb(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9)); }

bool RunGenerator(const fs::path& out, const std::string& extra) {
    std::string cmd = std::string("\"") + GENSOUNDS_EXE + "\" \"" + out.string() + "\" --quiet " + extra;
    return std::system(cmd.c_str()) == 0;
}

std::vector<unsigned char> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> FilesBelow(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).generic_string());
    }
    return out;
}

fs::path MakeTempDir(const fs::path& parent, const char* stem) {
    fs::create_directories(parent);
    std::string templ = (parent / (std::string(stem) + "-XXXXXX")).string();
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    return made ? fs::path(made) : fs::path();
}

// The set made by the current generator build, made once and then reused.
fs::path SharedSet() {
    std::error_code ec;
    auto exeTime = fs::last_write_time(GENSOUNDS_EXE, ec).time_since_epoch().count();
    auto exeSize = fs::file_size(GENSOUNDS_EXE, ec);
    const fs::path base = GENSOUNDS_TEST_OUT;
    const fs::path set = base / ("set-" + std::to_string(exeTime) + "-" + std::to_string(exeSize));
    if (fs::exists(set / ".complete")) return set;
    fs::path tmp = MakeTempDir(base, "making");
    if (tmp.empty() || !RunGenerator(tmp, "")) return {};
    std::ofstream(tmp / ".complete") << "done\n";
    fs::rename(tmp, set, ec);
    if (ec) fs::remove_all(tmp, ec);  // another test process got there first
    // Sets of earlier generator builds are of no more use.
    for (const auto& e : fs::directory_iterator(base, ec)) {
        if (e.path() != set && e.path().filename().string().rfind("set-", 0) == 0) fs::remove_all(e.path(), ec);
    }
    return fs::exists(set / ".complete") ? set : fs::path();
}

// Decoded sound: interleaved 16-bit stereo at 44.1 kHz (the mixer converts).
struct Pcm {
    std::vector<int16_t> s;
    size_t Frames() const { return s.size() / 2; }
    double Seconds() const { return static_cast<double>(Frames()) / kRate; }
    double Left(size_t i) const { return s[2 * i] / 32768.0; }
    gs::Channels Split() const {
        gs::Channels ch(2, std::vector<double>(Frames()));
        for (size_t i = 0; i < Frames(); ++i) {
            ch[0][i] = s[2 * i] / 32768.0;
            ch[1][i] = s[2 * i + 1] / 32768.0;
        }
        return ch;
    }
};

double PeakOf(const Pcm& p) {
    int peak = 0;
    for (int16_t v : p.s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak / 32768.0;
}

double RmsOf(const Pcm& p, size_t from, size_t frames) {
    double sum = 0.0;
    size_t to = std::min(p.Frames(), from + frames);
    for (size_t i = from; i < to; ++i) {
        double l = p.s[2 * i] / 32768.0, r = p.s[2 * i + 1] / 32768.0;
        sum += l * l + r * r;
    }
    return to > from ? std::sqrt(sum / (2.0 * (to - from))) : 0.0;
}

// The loudest 50 ms of a sound: how loud a short effect is heard.
double LoudestWindowRms(const Pcm& p) {
    const size_t w = kRate / 20;
    double best = 0.0;
    for (size_t at = 0; at < p.Frames(); at += w / 4) best = std::max(best, RmsOf(p, at, w));
    return best;
}

// Strongest frequency between 80 Hz and 5 kHz in the first 4096 frames
// (Hann window, plain DFT, parabolic refinement between bins).
double DominantHz(const Pcm& p) {
    const size_t n = 4096;
    std::vector<double> x(n, 0.0);
    for (size_t i = 0; i < n && i < p.Frames(); ++i) x[i] = p.Left(i) * (0.5 - 0.5 * std::cos(2.0 * M_PI * i / (n - 1)));
    const int lo = static_cast<int>(80.0 * n / kRate), hi = static_cast<int>(5000.0 * n / kRate);
    std::vector<double> mag(hi + 2, 0.0);
    for (int k = lo - 1; k <= hi + 1; ++k) {
        double re = 0.0, im = 0.0;
        for (size_t i = 0; i < n; ++i) {
            double a = 2.0 * M_PI * k * static_cast<double>(i) / n;
            re += x[i] * std::cos(a);
            im -= x[i] * std::sin(a);
        }
        mag[k] = std::sqrt(re * re + im * im);
    }
    int best = lo;
    for (int k = lo; k <= hi; ++k) if (mag[k] > mag[best]) best = k;
    double a = mag[best - 1], b = mag[best], c = mag[best + 1];
    double shift = (a - 2.0 * b + c) != 0.0 ? 0.5 * (a - c) / (a - 2.0 * b + c) : 0.0;
    return (best + shift) * kRate / n;
}

// First MPEG audio frame header, after an ID3v2 tag if there is one.
struct Mp3Head {
    bool ok = false;
    int rate = 0;
    bool stereo = false;
};

Mp3Head ReadMp3Head(const std::vector<unsigned char>& b) {
    size_t at = 0;
    if (b.size() > 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
        at = 10 + ((b[6] & 0x7F) << 21 | (b[7] & 0x7F) << 14 | (b[8] & 0x7F) << 7 | (b[9] & 0x7F));
    }
    Mp3Head h;
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return h;
    const int version = (b[at + 1] >> 3) & 3;  // 3: MPEG-1
    const int layer = (b[at + 1] >> 1) & 3;    // 1: layer III
    const int rateIndex = (b[at + 2] >> 2) & 3;
    static const int kMpeg1Rates[3] = {44100, 48000, 32000};
    if (version != 3 || layer != 1 || rateIndex == 3) return h;
    h.ok = true;
    h.rate = kMpeg1Rates[rateIndex];
    h.stereo = ((b[at + 3] >> 6) & 3) != 3;
    return h;
}

// 16-bit PCM WAV header fields.
struct WavHead {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
};

WavHead ReadWavHead(const std::vector<unsigned char>& b) {
    WavHead h;
    auto u16 = [&](size_t i) { return b[i] | b[i + 1] << 8; };
    auto u32 = [&](size_t i) { return static_cast<uint32_t>(u16(i) | u16(i + 2) << 16); };
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return h;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        uint32_t len = u32(at + 4);
        if (id == "fmt " && at + 24 <= b.size()) {
            h.format = u16(at + 8);
            h.channels = u16(at + 10);
            h.rate = static_cast<int>(u32(at + 12));
            h.bits = u16(at + 22);
            h.ok = true;
            return h;
        }
        at += 8 + len + (len & 1);
    }
    return h;
}

// libmpg123 reading the whole file (gapless, through the kit's reader, as the
// game's music stream opens it), to 16-bit stereo.
void StreamMp3(const std::vector<unsigned char>& bytes, Pcm& pcm) {
    int error = 0;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    if (!h) return;
    Mp3MemoryFile file{&bytes};
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_replace_reader_handle(h, Mp3MemoryFile::Read, Mp3MemoryFile::Seek, nullptr);
    mpg123_format_none(h);
    mpg123_format(h, kRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0, encoding = 0;
    bool ok = mpg123_open_handle(h, &file) == MPG123_OK &&
              mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK && channels >= 1;
    std::vector<int16_t> all;
    std::vector<unsigned char> buf(1 << 16);
    while (ok) {
        size_t got = 0;
        const int result = mpg123_read(h, buf.data(), buf.size(), &got);
        const int16_t* p = reinterpret_cast<const int16_t*>(buf.data());
        all.insert(all.end(), p, p + got / 2);
        if (result == MPG123_NEW_FORMAT) {
            ok = mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK;
        } else if (result != MPG123_OK) {
            ok = result == MPG123_DONE;
            break;
        }
    }
    mpg123_close(h);
    mpg123_delete(h);
    if (!ok || channels < 1) return;
    for (size_t i = 0; i + channels <= all.size(); i += channels) {
        pcm.s.push_back(all[i]);
        pcm.s.push_back(all[i + (channels > 1 ? 1 : 0)]);
    }
}

class SoundSet : public ::testing::Test {
protected:
    static fs::path dir;
    static std::map<std::string, Pcm> decoded;
    static bool audioOpen;

    static void SetUpTestSuite() {
        dir = SharedSet();
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        audioOpen = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        audioOpen = audioOpen && Mix_QuerySpec(&freq, &format, &channels) == 1 && freq == kRate && channels == 2 &&
                    format == AUDIO_S16SYS;
    }

    static void TearDownTestSuite() {
        decoded.clear();
        if (audioOpen) Mix_CloseAudio();
        SDL_Quit();
    }

    void SetUp() override {
        ASSERT_FALSE(dir.empty()) << "the generator failed";
        ASSERT_TRUE(audioOpen) << "could not open the mixer at 44.1 kHz stereo 16-bit: " << Mix_GetError();
    }

    // Decodes as the game does: an MP3 over 64 KiB (every music track) is
    // streamed through libmpg123, everything else loaded by the mixer; an
    // empty result means it failed.
    static const Pcm& Decode(const std::string& rel) {
        auto it = decoded.find(rel);
        if (it != decoded.end()) return it->second;
        Pcm pcm;
        const auto bytes = ReadAll(dir / rel);
        if (rel.ends_with(".mp3") && bytes.size() > 64 * 1024) {
            StreamMp3(bytes, pcm);
            return decoded.emplace(rel, std::move(pcm)).first->second;
        }
        SDL_RWops* rw = SDL_RWFromFile((dir / rel).string().c_str(), "rb");
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (chunk) {
            const int16_t* p = reinterpret_cast<const int16_t*>(chunk->abuf);
            pcm.s.assign(p, p + chunk->alen / 2);
            Mix_FreeChunk(chunk);
        }
        return decoded.emplace(rel, std::move(pcm)).first->second;
    }
};

fs::path SoundSet::dir;
std::map<std::string, Pcm> SoundSet::decoded;
bool SoundSet::audioOpen = false;

TEST_F(SoundSet, WritesEveryCatalogueFileAndNothingElse) {
    std::set<std::string> expected(kEffects.begin(), kEffects.end());
    for (const auto& [path, volume] : kMusic) expected.insert(path);
    ASSERT_EQ(expected.size(), 30u);
    std::set<std::string> found = FilesBelow(dir);
    found.erase(".complete");
    EXPECT_EQ(found, expected);
}

TEST_F(SoundSet, EffectsAreShortRealFilesOfTheirExtension) {
    for (const auto& path : kEffects) {
        SCOPED_TRACE(path);
        const auto bytes = ReadAll(dir / path);
        if (path.ends_with(".wav")) {
            WavHead h = ReadWavHead(bytes);
            ASSERT_TRUE(h.ok);
            EXPECT_EQ(h.format, 1);
            EXPECT_EQ(h.bits, 16);
            EXPECT_TRUE(h.rate == 44100 || h.rate == 22050) << h.rate;
        } else {
            EXPECT_TRUE(ReadMp3Head(bytes).ok);
        }
        const Pcm& pcm = Decode(path);
        ASSERT_GT(pcm.Frames(), 0u) << "does not decode";
        if (path == "sound/openig.wav") {
            EXPECT_GE(pcm.Seconds(), 1.5);
            EXPECT_LE(pcm.Seconds(), 3.0);
        } else {
            EXPECT_GE(pcm.Seconds(), 0.05);
            EXPECT_LE(pcm.Seconds(), 2.0);
        }
    }
}

// The years and the title play for minutes at a time: they run at least two
// minutes before they repeat; the rest 40 to 90 seconds.
TEST_F(SoundSet, MusicIsStereo44kHzAndLongEnoughBeforeItRepeats) {
    for (const auto& [path, volume] : kMusic) {
        SCOPED_TRACE(path);
        Mp3Head h = ReadMp3Head(ReadAll(dir / path));
        ASSERT_TRUE(h.ok);
        EXPECT_EQ(h.rate, 44100);
        EXPECT_TRUE(h.stereo);
        const Pcm& pcm = Decode(path);
        ASSERT_GT(pcm.Frames(), 0u) << "does not decode";
        const bool longTrack = kLongMusic.count(path) > 0;
        EXPECT_GE(pcm.Seconds(), longTrack ? 120.0 : 40.0);
        EXPECT_LE(pcm.Seconds(), longTrack ? 240.0 : 90.0);
        // The two sides differ: real stereo, not one channel twice.
        double diff = 0.0;
        for (size_t i = 0; i < pcm.Frames(); ++i) diff += std::abs(pcm.s[2 * i] - pcm.s[2 * i + 1]);
        EXPECT_GT(diff / pcm.Frames(), 20.0);
    }
}

// The game loops a track from its end straight into its start: no silent
// gap at either end (as the encoder's delay and padding would leave), and
// the step across the seam is no bigger than the steps inside the music.
TEST_F(SoundSet, MusicLoopsWithoutGapOrClick) {
    for (const auto& [path, volume] : kMusic) {
        SCOPED_TRACE(path);
        const Pcm& pcm = Decode(path);
        ASSERT_GT(pcm.Frames(), static_cast<size_t>(kRate));
        const size_t tenMs = kRate / 100;
        EXPECT_GT(ToDb(RmsOf(pcm, 0, tenMs)), -50.0) << "silent start";
        EXPECT_GT(ToDb(RmsOf(pcm, pcm.Frames() - tenMs, tenMs)), -50.0) << "silent end";
        for (int ch = 0; ch < 2; ++ch) {
            std::vector<int> steps;
            steps.reserve(pcm.Frames());
            for (size_t i = 1; i < pcm.Frames(); ++i) steps.push_back(std::abs(pcm.s[2 * i + ch] - pcm.s[2 * (i - 1) + ch]));
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            const int typicalBig = steps[steps.size() * 999 / 1000];
            const int seam = std::abs(pcm.s[ch] - pcm.s[2 * (pcm.Frames() - 1) + ch]);
            EXPECT_LE(seam, typicalBig) << "channel " << ch;
        }
    }
}

// Peaks stay under -1 dBFS after decoding. The effects are played at their
// kit volume while a play track runs at its own volume: an effect's loudest
// 50 ms must stand at least 1 dB above the track's average level (plain RMS,
// which weighs the music's bass fully; how far above, as the ear weighs it,
// is the level plan's business, checked below).
TEST_F(SoundSet, LevelsLeaveHeadroomAndEffectsCarryOverPlayMusic) {
    double loudestMusic = -1000.0;
    std::printf("%-30s %8s %8s %10s\n", "file", "peak dB", "rms dB", "heard dB");
    for (const auto& [path, volume] : kMusic) {
        const Pcm& pcm = Decode(path);
        ASSERT_GT(pcm.Frames(), 0u) << path;
        const double rms = ToDb(RmsOf(pcm, 0, pcm.Frames()));
        std::printf("%-30s %8.1f %8.1f %10.1f\n", path.c_str(), ToDb(PeakOf(pcm)), rms, rms + KitDb(volume));
        EXPECT_LE(ToDb(PeakOf(pcm)), -1.0) << path;
        if (kPlayMusic.count(path)) loudestMusic = std::max(loudestMusic, rms + KitDb(volume));
    }
    for (const auto& path : kEffects) {
        const Pcm& pcm = Decode(path);
        ASSERT_GT(pcm.Frames(), 0u) << path;
        const double loud = ToDb(LoudestWindowRms(pcm));
        const int volume = HeardVolume(path);
        std::printf("%-30s %8.1f %8.1f %10.1f\n", path.c_str(), ToDb(PeakOf(pcm)), loud, loud + KitDb(volume));
        EXPECT_LE(ToDb(PeakOf(pcm)), -1.0) << path;
        EXPECT_GE(loud + KitDb(volume), loudestMusic + 1.0) << path;
    }
}

TEST_F(SoundSet, ComboStepsRiseInPitch) {
    std::vector<double> hz;
    for (const char* name : {"bosu08", "bosu08UP1", "bosu08UP2", "bosu08UP3", "bosu08UP4", "bosu08UP5", "bosu08UP6",
                             "bosu08UP7", "bosu08UP8"}) {
        const Pcm& pcm = Decode(std::string("sound/") + name + ".wav");
        ASSERT_GT(pcm.Frames(), 0u) << name;
        hz.push_back(DominantHz(pcm));
        std::printf("%-10s %7.1f Hz\n", name, hz.back());
    }
    for (size_t k = 1; k < hz.size(); ++k) {
        // At least most of a semitone (2^(1/12) = 1.059) above the step before.
        EXPECT_GT(hz[k], hz[k - 1] * 1.04) << "step " << k;
    }
}

// The loudness ruler the levels are checked with, against the reference
// signals of EBU Tech 3341 (1 kHz stereo sines at 48 kHz, with the expected
// integrated loudness; the quieter stretches test the absolute and relative
// gates), and true peak against sines whose samples miss their crests.
TEST(LoudnessMeter, ReadsTheReferenceSignals) {
    struct Stretch {
        double dbfs, seconds;
    };
    struct Case {
        const char* name;
        int rate;
        std::vector<Stretch> stretches;
        double expected;
    };
    const std::vector<Case> cases = {
        {"sine at -23 dBFS", 48000, {{-23.0, 20.0}}, -23.0},
        {"sine at -33 dBFS", 48000, {{-33.0, 20.0}}, -33.0},
        {"quiet ends under the relative gate", 48000, {{-36.0, 10.0}, {-23.0, 60.0}, {-36.0, 10.0}}, -23.0},
        {"silent ends under the absolute gate", 48000,
         {{-72.0, 10.0}, {-36.0, 10.0}, {-23.0, 60.0}, {-36.0, 10.0}, {-72.0, 10.0}}, -23.0},
        {"louder middle inside the gate", 48000, {{-26.0, 20.0}, {-20.0, 20.1}, {-26.0, 20.0}}, -23.0},
        {"sine at -23 dBFS at 44.1 kHz", 44100, {{-23.0, 20.0}}, -23.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gs::Channels ch(2);
        double t = 0.0;
        for (const auto& stretch : c.stretches) {
            const double a = std::pow(10.0, stretch.dbfs / 20.0);
            const long n = std::lround(stretch.seconds * c.rate);
            for (long i = 0; i < n; ++i, t += 1.0 / c.rate) {
                const double v = a * std::sin(2.0 * M_PI * 1000.0 * t);
                ch[0].push_back(v);
                ch[1].push_back(v);
            }
        }
        EXPECT_NEAR(gs::IntegratedLoudness(ch, c.rate), c.expected, 0.1);
        // A steady sine is as loud in its loudest block as overall.
        if (c.stretches.size() == 1) {
            EXPECT_NEAR(gs::MaxMomentaryLoudness(ch, c.rate), c.expected, 0.1);
        }
    }
    // Short sounds: a 100 ms burst counts as a quarter of its 400 ms block.
    gs::Channels burst(2, std::vector<double>(4410));
    for (size_t i = 0; i < burst[0].size(); ++i) burst[0][i] = burst[1][i] = 0.1 * std::sin(2.0 * M_PI * 1000.0 * i / 44100.0);
    EXPECT_NEAR(gs::MaxMomentaryLoudness(burst, 44100), -20.0 - 6.02, 0.15);

    struct PeakCase {
        double hz, phase, amplitude, expectedDb;
    };
    for (const PeakCase& c : {PeakCase{1000.0, 0.0, 0.5, -6.02}, PeakCase{11025.0, M_PI / 4.0, 1.0, 0.0},
                              PeakCase{11025.0, M_PI / 4.0, 0.25, -12.04}}) {
        SCOPED_TRACE(c.hz);
        gs::Channels ch(1);
        for (int i = 0; i < 44100; ++i) ch[0].push_back(c.amplitude * std::sin(2.0 * M_PI * c.hz * i / 44100.0 + c.phase));
        EXPECT_NEAR(gs::TruePeakDb(ch), c.expectedDb, 0.25);
    }
}

// Every track as heard (its file's integrated loudness plus the gain its play
// volume gets) lands within 1.5 LU of one loudness, with 1 dB of true-peak
// headroom in every file.
TEST_F(SoundSet, EveryTrackIsHeardAtOneLoudness) {
    std::printf("%-30s %9s %9s %9s %9s\n", "track", "file LUFS", "gain dB", "heard", "dBTP");
    double lo = 1e9, hi = -1e9;
    for (const auto& [path, volume] : kMusic) {
        const Pcm& pcm = Decode(path);
        ASSERT_GT(pcm.Frames(), 0u) << path;
        const gs::Channels ch = pcm.Split();
        const double file = gs::IntegratedLoudness(ch, kRate), heard = file + KitDb(volume), tp = gs::TruePeakDb(ch);
        std::printf("%-30s %9.1f %9.1f %9.1f %9.1f\n", path.c_str(), file, KitDb(volume), heard, tp);
        EXPECT_NEAR(heard, gs::levels::kMusicLufs, 1.5) << path;
        EXPECT_LE(tp, -1.0) << path;
        lo = std::min(lo, heard);
        hi = std::max(hi, heard);
    }
    std::printf("heard spread %.1f LU\n", hi - lo);
}

// Every effect's loudest moment as heard stands its planned distance above
// each track it sounds over (within 1.5 LU); a routine effect of play stays
// 0 to 6 LU above the music and nothing goes past 8 LU.
TEST_F(SoundSet, EffectsStandTheirPlannedDistanceAboveTheirMusic) {
    std::map<std::string, double> heardMusic;
    for (const auto& [path, volume] : kMusic) {
        const Pcm& pcm = Decode(path);
        ASSERT_GT(pcm.Frames(), 0u) << path;
        heardMusic[path] = gs::IntegratedLoudness(pcm.Split(), kRate) + KitDb(volume);
    }
    std::printf("%-28s %9s %9s %7s %13s %6s\n", "effect", "file LUFS", "heard", "plan LU", "over music LU", "dBTP");
    for (const auto& path : kEffects) {
        SCOPED_TRACE(path);
        const gs::levels::EffectPlan* plan = gs::levels::PlanOf(path);
        ASSERT_NE(plan, nullptr) << "no level planned";
        ASSERT_FALSE(plan->over.empty());
        EXPECT_GE(plan->offsetLu, 0.0);
        EXPECT_LE(plan->offsetLu, plan->routine ? 6.0 : 8.0);
        const Pcm& pcm = Decode(path);
        ASSERT_GT(pcm.Frames(), 0u);
        const gs::Channels ch = pcm.Split();
        const double file = gs::MaxMomentaryLoudness(ch, kRate), heard = file + KitDb(HeardVolume(path));
        double lo = 1e9, hi = -1e9;
        for (const char* music : plan->over) {
            ASSERT_TRUE(heardMusic.count(music)) << music;
            const double over = heard - heardMusic[music];
            lo = std::min(lo, over);
            hi = std::max(hi, over);
            EXPECT_NEAR(over, plan->offsetLu, 1.5) << "over " << music;
            EXPECT_GE(over, 0.0) << "over " << music;
            EXPECT_LE(over, plan->routine ? 6.0 : 8.0) << "over " << music;
        }
        const double tp = gs::TruePeakDb(ch);
        std::printf("%-28s %9.1f %9.1f %7.1f %6.1f..%5.1f %6.1f\n", path.c_str(), file, heard, plan->offsetLu, lo, hi, tp);
        EXPECT_LE(tp, -1.0);
    }
}

// No file leans to one side of zero.
TEST_F(SoundSet, NoFileCarriesDc) {
    std::vector<std::string> all = kEffects;
    for (const auto& [path, volume] : kMusic) all.push_back(path);
    double worst = 0.0;
    for (const auto& path : all) {
        const Pcm& pcm = Decode(path);
        ASSERT_GT(pcm.Frames(), 0u) << path;
        for (int c = 0; c < 2; ++c) {
            double sum = 0.0;
            for (size_t i = 0; i < pcm.Frames(); ++i) sum += pcm.s[2 * i + c] / 32768.0;
            const double dc = sum / pcm.Frames();
            EXPECT_LT(std::fabs(dc), 0.002) << path << " channel " << c << " mean " << dc;
            worst = std::max(worst, std::fabs(dc));
        }
    }
    std::printf("largest DC of any file: %.5f\n", worst);
}

// A track starts from silence: its first sample is no bigger a step than the
// steps the music itself takes (its 99th percentile).
TEST_F(SoundSet, TracksStartWithoutAStep) {
    for (const auto& [path, volume] : kMusic) {
        const Pcm& pcm = Decode(path);
        ASSERT_GT(pcm.Frames(), 1u) << path;
        for (int c = 0; c < 2; ++c) {
            std::vector<int> steps;
            steps.reserve(pcm.Frames());
            for (size_t i = 1; i < pcm.Frames(); ++i) steps.push_back(std::abs(pcm.s[2 * i + c] - pcm.s[2 * (i - 1) + c]));
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const int p99 = steps[steps.size() * 99 / 100];
            std::printf("%-30s channel %d: first sample %5d, 99th-percentile step %5d\n", path.c_str(), c,
                        std::abs(static_cast<int>(pcm.s[c])), p99);
            EXPECT_LE(std::abs(static_cast<int>(pcm.s[c])), p99) << path << " channel " << c;
        }
    }
}

// In-place radix-2 FFT of a power-of-two length.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w0 = std::polar(1.0, -2.0 * M_PI / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < len / 2; ++k, w *= w0) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// A bell's partials above half the sample rate must be left out, not folded
// back into the audible band: wherever such a partial would land, the
// spectrum lies at least 60 dB under the strongest partial of that note.
// The spectrum is taken over the ringing after the last bell has struck and
// the frost's hiss has died away; a folded partial rings as long as its bell.
// Landing places within 300 Hz of a partial that belongs there are skipped:
// each strike sets the room's resonances ringing a few hundred Hz around its
// partials, 40 to 60 dB under them.
TEST_F(SoundSet, BellPartialsDoNotFoldBack) {
    struct BellEffect {
        const char* path;
        std::vector<double> notes;
        bool glock;           // each note doubled by a glockenspiel
        double ringingFrom;   // seconds: every bell struck, the hiss gone
    };
    const std::vector<BellEffect> effects = {
        {"sound/freeze10.wav", {std::begin(gs::bell::kFreezeNotes), std::end(gs::bell::kFreezeNotes)}, false, 0.5},
        {"sound/power24.wav", {std::begin(gs::bell::kChimeNotes), std::end(gs::bell::kChimeNotes)}, true, 0.4},
    };
    const double nyquist = kRate / 2.0;
    for (const auto& e : effects) {
        SCOPED_TRACE(e.path);
        const Pcm& pcm = Decode(e.path);
        ASSERT_GT(pcm.Frames(), 0u);
        const size_t from = static_cast<size_t>(e.ringingFrom * kRate);
        ASSERT_GT(pcm.Frames(), from + kRate / 2) << "too short to ring";
        const size_t frames = pcm.Frames() - from;
        size_t n = 1;
        while (n < frames) n <<= 1;
        std::vector<std::complex<double>> x(n, 0.0);
        for (size_t i = 0; i < frames; ++i) {
            const double u = 2.0 * M_PI * i / frames;  // Blackman-Harris window over the ringing
            const double w = 0.35875 - 0.48829 * std::cos(u) + 0.14128 * std::cos(2 * u) - 0.01168 * std::cos(3 * u);
            x[i] = w * 0.5 * (pcm.s[2 * (from + i)] + pcm.s[2 * (from + i) + 1]) / 32768.0;
        }
        Fft(x);
        auto levelAt = [&](double hz) {  // strongest bin within 4 Hz, in dB
            double best = 1e-30;
            const double binHz = static_cast<double>(kRate) / n;
            const long from = std::lround((hz - 4.0) / binHz), to = std::lround((hz + 4.0) / binHz);
            for (long k = std::max(0L, from); k <= to && k < static_cast<long>(n / 2); ++k) best = std::max(best, std::abs(x[k]));
            return 20.0 * std::log10(best);
        };
        std::vector<double> heard;  // every partial that belongs under half the rate
        for (double note : e.notes) {
            const double hz = gs::bell::NoteHz(note);
            for (double f : gs::bell::Partials(hz)) {
                if (f < nyquist) heard.push_back(f);
            }
            for (double r : gs::bell::kGlockRatios) {
                if (e.glock && hz * r < nyquist) heard.push_back(hz * r);
            }
        }
        double worst = -1e9;
        int checked = 0;
        for (double note : e.notes) {
            const double hz = gs::bell::NoteHz(note);
            const double strongest = levelAt(hz);
            for (double f : gs::bell::Partials(hz)) {
                if (f < nyquist) continue;
                const double folded = std::fabs(f - kRate * std::round(f / kRate));
                if (folded < 50.0) continue;
                bool taken = false;
                for (double h : heard) taken = taken || std::fabs(h - folded) < 300.0;
                if (taken) continue;
                const double under = levelAt(folded) - strongest;
                worst = std::max(worst, under);
                ++checked;
                EXPECT_LE(under, -60.0) << "note " << note << ": partial at " << f << " Hz folds to " << folded << " Hz";
            }
        }
        EXPECT_GT(checked, 0) << "no fold-back place to look at";
        std::printf("%-20s %d places checked, worst %.1f dB under the note's strongest partial\n", e.path, checked, worst);
    }
}

// Same bytes on every run. The two workers take the files in whatever order
// they happen to finish, so this also shows that the share-out changes nothing.
TEST(SoundSetGenerator, TwoRunsWriteIdenticalBytes) {
    const fs::path a = SharedSet();
    ASSERT_FALSE(a.empty());
    const fs::path b = MakeTempDir(GENSOUNDS_TEST_OUT, "again");
    ASSERT_FALSE(b.empty());
    ASSERT_TRUE(RunGenerator(b, ""));
    std::set<std::string> files = FilesBelow(b);
    std::set<std::string> first = FilesBelow(a);
    first.erase(".complete");
    EXPECT_EQ(files, first);
    for (const auto& f : files) EXPECT_TRUE(ReadAll(a / f) == ReadAll(b / f)) << f;
    std::error_code ec;
    fs::remove_all(b, ec);
}

}  // namespace
