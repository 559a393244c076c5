// The generated sound set: every catalogue file is there in its format, it
// decodes, the music has the length and shape the game needs and loops
// without a seam, levels leave headroom and let effects carry over music,
// the combo steps climb, and two runs write the same bytes.
//
// The set is generated once per generator build into the build tree and
// shared by the tests here (each runs in its own process under ctest); the
// determinism test makes a fresh set of its own.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#ifndef GENSOUNDS_EXE
#error "GENSOUNDS_EXE must name the generator"
#endif
#ifndef GENSOUNDS_TEST_OUT
#error "GENSOUNDS_TEST_OUT must name a scratch folder"
#endif

namespace fs = std::filesystem;

namespace {

// The catalogue: 31 loads, 30 files ("sound/bosu08.wav" is loaded twice).
const std::vector<std::string> kEffects = {
    "sound/02.mp3",        "sound/10.mp3",        "sound/freeze10.wav",  "sound/gun23.wav",
    "sound/fm008.wav",     "sound/bosu08.wav",    "sound/chu.wav",       "sound/bosu08UP1.wav",
    "sound/bosu08UP2.wav", "sound/bosu08UP3.wav", "sound/bosu08UP4.wav", "sound/bosu08UP5.wav",
    "sound/bosu08UP6.wav", "sound/bosu08UP7.wav", "sound/bosu08UP8.wav", "sound/pushKey/wood07.wav",
    "sound/pushKey/pi36.wav", "sound/pushKey/voice004.wav", "sound/power24.wav", "sound/openig.wav",
};
// Music tracks with their play volumes.
const std::vector<std::pair<std::string, int>> kMusic = {
    {"sound/bgm/play02.mp3", 114},   {"sound/bgm/play01.mp3", 94},       {"sound/bgm/Orvel-GreenSky.mp3", 114},
    {"sound/bgm/xmas.mp3", 94},      {"sound/bgm/bird_01.mp3", 76},      {"sound/bgm/badend.mp3", 76},
    {"sound/bgm/trueend01.mp3", 102}, {"sound/bgm/trueend02.mp3", 153}, {"sound/bgm/gameover.mp3", 106},
    {"sound/bgm/Orvel-EndTimes.mp3", 171},
};
// The tracks under play, where effects sound together with them.
const std::set<std::string> kPlayMusic = {"sound/bgm/play02.mp3", "sound/bgm/play01.mp3",
                                          "sound/bgm/Orvel-GreenSky.mp3", "sound/bgm/xmas.mp3"};
constexpr int kEffectVolume = 91;
constexpr int kRate = 44100;

// The kit's volume scale: volume v sounds at 50 * log10(v / 255) dB.
double KitDb(int volume) { return 50.0 * std::log10(volume / 255.0); }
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

    // Decodes with the game's own loader; an empty result means it failed.
    static const Pcm& Decode(const std::string& rel) {
        auto it = decoded.find(rel);
        if (it != decoded.end()) return it->second;
        Pcm pcm;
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

TEST_F(SoundSet, MusicIsStereo44kHzAndFortyToNinetySecondsLong) {
    for (const auto& [path, volume] : kMusic) {
        SCOPED_TRACE(path);
        Mp3Head h = ReadMp3Head(ReadAll(dir / path));
        ASSERT_TRUE(h.ok);
        EXPECT_EQ(h.rate, 44100);
        EXPECT_TRUE(h.stereo);
        const Pcm& pcm = Decode(path);
        ASSERT_GT(pcm.Frames(), 0u) << "does not decode";
        EXPECT_GE(pcm.Seconds(), 40.0);
        EXPECT_LE(pcm.Seconds(), 90.0);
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

// Peaks stay under -1 dBFS after decoding. The effects are played at kit
// volume 91 while a play track runs at its own volume: an effect's loudest
// 50 ms must stand at least 3 dB above the track's average level.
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
        const int volume = path == "sound/openig.wav" ? 136 : kEffectVolume;
        std::printf("%-30s %8.1f %8.1f %10.1f\n", path.c_str(), ToDb(PeakOf(pcm)), loud, loud + KitDb(volume));
        EXPECT_LE(ToDb(PeakOf(pcm)), -1.0) << path;
        EXPECT_GE(loud + KitDb(volume), loudestMusic + 3.0) << path;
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
