// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encode.h"

#include <lame/lame.h>
#include <mpg123.h>

#include "kit/files/loose_files.h"
#include "kit/sdl/sound/mp3_memory_file.h"
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <mutex>
#include <vector>

namespace gs {
namespace {

// The project's one safe write (a temporary beside the target, synced and
// renamed over it), so that a reader never sees half a file; the folders on
// the way are made first.
bool WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    // One write at a time: the safe write reads the process's umask by
    // setting it, which two threads must not do at once.
    static std::mutex oneAtATime;
    std::lock_guard<std::mutex> lock(oneAtATime);
    return WriteLooseFileSafely(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void Put16(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<unsigned char>& b, unsigned v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

int16_t ToPcm(double v) {
    v = std::clamp(v, -1.0, 1.0) * 32767.0;
    return static_cast<int16_t>(v < 0 ? v - 0.5 : v + 0.5);
}

bool Wav(const std::string& path, const Mono* l, const Mono* r) {
    const unsigned channels = r ? 2 : 1;
    const unsigned frames = static_cast<unsigned>(l->size());
    const unsigned dataBytes = frames * channels * 2;
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    Put32(b, 36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, channels);
    Put32(b, kRate);
    Put32(b, kRate * channels * 2);
    Put16(b, channels * 2);
    Put16(b, 16);
    tag("data");
    Put32(b, dataBytes);
    for (unsigned i = 0; i < frames; ++i) {
        Put16(b, static_cast<uint16_t>(ToPcm((*l)[i])));
        if (r) Put16(b, static_cast<uint16_t>(ToPcm((*r)[i])));
    }
    return WriteWhole(path, b);
}

// LAME keeps a few tables shared between encoders; set-up runs one at a time.
std::mutex lameSetup;

uint16_t Crc16(const unsigned char* p, size_t n) {
    uint16_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

// Makes a gapless decoder skip `extraDelay` more samples at the start and
// `extraPadding` more at the end, by raising the delay and padding the info
// frame records (two 12-bit fields) and renewing the frame's checksum.
// Returns false, leaving the frame alone, if the frame is not as expected.
bool StretchGapless(std::vector<unsigned char>& frame, int extraDelay, int extraPadding) {
    static const char kLame[] = "LAME";
    auto it = std::search(frame.begin(), frame.end(), kLame, kLame + 4);
    if (it == frame.end()) return false;
    const size_t lame = static_cast<size_t>(it - frame.begin());
    const size_t fields = lame + 21, crcAt = lame + 34;
    if (crcAt + 2 > frame.size()) return false;
    if (Crc16(frame.data(), crcAt) != (frame[crcAt] << 8 | frame[crcAt + 1])) return false;
    int delay = frame[fields] << 4 | frame[fields + 1] >> 4;
    int padding = (frame[fields + 1] & 0x0F) << 8 | frame[fields + 2];
    delay += extraDelay;
    padding += extraPadding;
    if (delay > 4095 || padding > 4095) return false;
    frame[fields] = static_cast<unsigned char>(delay >> 4);
    frame[fields + 1] = static_cast<unsigned char>((delay & 0x0F) << 4 | padding >> 8);
    frame[fields + 2] = static_cast<unsigned char>(padding & 0xFF);
    uint16_t crc = Crc16(frame.data(), crcAt);
    frame[crcAt] = static_cast<unsigned char>(crc >> 8);
    frame[crcAt + 1] = static_cast<unsigned char>(crc & 0xFF);
    return true;
}

// A looping track is encoded with its own end before its start and its own
// start after its end, so the encoder sees the music carry on across the
// loop point; the info frame then tells the decoder to drop those extra
// samples again. Without this the encoder sees silence at both ends and
// leaves a small click at the seam.
constexpr int kLoopContext = 2048;

bool EncodeMp3(std::vector<unsigned char>& out, const Mono* l, const Mono* r, int kbps, bool loop) {
    Mono el, er;
    int context = 0;
    if (loop && l->size() > static_cast<size_t>(2 * kLoopContext)) {
        context = kLoopContext;
        auto wrap = [&](const Mono& m) {
            Mono e;
            e.reserve(m.size() + 2 * context);
            e.insert(e.end(), m.end() - context, m.end());
            e.insert(e.end(), m.begin(), m.end());
            e.insert(e.end(), m.begin(), m.begin() + context);
            return e;
        };
        el = wrap(*l);
        if (r) er = wrap(*r);
        l = &el;
        if (r) r = &er;
    }
    lame_t lf = nullptr;
    {
        std::lock_guard<std::mutex> lock(lameSetup);
        lf = lame_init();
        if (!lf) return false;
        lame_set_in_samplerate(lf, kRate);
        lame_set_out_samplerate(lf, kRate);
        lame_set_num_channels(lf, r ? 2 : 1);
        lame_set_mode(lf, r ? JOINT_STEREO : MONO);
        lame_set_VBR(lf, vbr_off);
        lame_set_brate(lf, kbps);
        lame_set_quality(lf, 5);
        lame_set_bWriteVbrTag(lf, 1);
        lame_set_write_id3tag_automatic(lf, 0);
        if (lame_init_params(lf) < 0) {
            lame_close(lf);
            return false;
        }
    }
    out.clear();
    const size_t n = l->size();
    const size_t block = 8192;
    std::vector<unsigned char> buf(block * 5 / 4 + 7200);
    for (size_t at = 0; at < n; at += block) {
        const int count = static_cast<int>(std::min(block, n - at));
        const double* pl = l->data() + at;
        const double* pr = r ? r->data() + at : pl;
        int got = lame_encode_buffer_ieee_double(lf, pl, pr, count, buf.data(), static_cast<int>(buf.size()));
        if (got < 0) {
            lame_close(lf);
            return false;
        }
        out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    int got = lame_encode_flush(lf, buf.data(), static_cast<int>(buf.size()));
    if (got < 0) {
        lame_close(lf);
        return false;
    }
    out.insert(out.end(), buf.begin(), buf.begin() + got);
    // The first frame was a placeholder for the info frame: fill it in now.
    std::vector<unsigned char> tagFrame(4096);
    size_t tagSize = lame_get_lametag_frame(lf, tagFrame.data(), tagFrame.size());
    lame_close(lf);
    if (tagSize == 0 || tagSize > out.size()) return false;
    tagFrame.resize(tagSize);
    if (context > 0 && !StretchGapless(tagFrame, context, context)) return false;
    std::copy(tagFrame.begin(), tagFrame.begin() + tagSize, out.begin());
    return true;
}

bool Mp3(const std::string& path, const Mono* l, const Mono* r, int kbps, bool loop) {
    std::vector<unsigned char> out;
    return EncodeMp3(out, l, r, kbps, loop) && WriteWhole(path, out);
}

// Decodes MP3 bytes the way the game's music stream does (libmpg123 reading
// the file whole, gapless, through the kit's reader), to float channels.
bool DecodeMp3(const std::vector<unsigned char>& bytes, Channels& out) {
    int error = 0;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    if (!h) return false;
    Mp3MemoryFile file{&bytes};
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_replace_reader_handle(h, Mp3MemoryFile::Read, Mp3MemoryFile::Seek, nullptr);
    mpg123_format_none(h);
    mpg123_format(h, kRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    bool ok = mpg123_open_handle(h, &file) == MPG123_OK;
    long rate = 0;
    int channels = 0, encoding = 0;
    ok = ok && mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK && channels >= 1;
    std::vector<float> all;
    all.reserve(bytes.size() * 8);  // about what 96-112 kbit/s decode to
    std::vector<unsigned char> buf(1 << 16);
    while (ok) {
        size_t got = 0;
        const int result = mpg123_read(h, buf.data(), buf.size(), &got);
        const float* f = reinterpret_cast<const float*>(buf.data());
        all.insert(all.end(), f, f + got / sizeof(float));
        if (result == MPG123_NEW_FORMAT) {
            ok = mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK;
        } else if (result != MPG123_OK) {
            ok = result == MPG123_DONE;
            break;
        }
    }
    mpg123_close(h);
    mpg123_delete(h);
    if (!ok) return false;
    // A mono file sounds on both sides.
    out.assign(2, std::vector<double>(all.size() / channels));
    for (size_t i = 0; i < out[0].size(); ++i) {
        out[0][i] = all[i * channels];
        out[1][i] = all[i * channels + (channels > 1 ? 1 : 0)];
    }
    return true;
}

// Our MP3s decode about half a dB under what went in (measured on every
// file of the set, music and effects alike); made up before the first
// encoding so that a second one is rarely needed.
constexpr double kMp3MakeUpDb = 0.5;

bool Mp3Checked(const std::string& path, const Mono* l, const Mono* r, int kbps, bool loop, Mp3Check& check) {
    Mono sl = *l, sr = r ? *r : Mono();
    Scale(sl, DbToGain(kMp3MakeUpDb));
    Scale(sr, DbToGain(kMp3MakeUpDb));
    std::vector<unsigned char> out;
    for (int round = 0;; ++round) {
        if (!EncodeMp3(out, &sl, r ? &sr : nullptr, kbps, loop)) return false;
        Channels decoded;
        if (!DecodeMp3(out, decoded)) return false;
        check.lufs = check.measure(decoded, kRate);
        check.truePeakDb = TruePeakDb(decoded);
        // Made up by the loudness missed, but never past the ceiling.
        const double makeUp = std::min(check.targetLufs - check.lufs, check.ceilingDbtp - check.truePeakDb);
        if (round == 1 || std::fabs(makeUp) <= 0.1) break;
        Scale(sl, DbToGain(makeUp));
        Scale(sr, DbToGain(makeUp));
    }
    return WriteWhole(path, out);
}

}  // namespace

bool WriteWav(const std::string& path, const Mono& m) { return Wav(path, &m, nullptr); }
bool WriteWav(const std::string& path, const Stereo& s) { return Wav(path, &s.l, &s.r); }
bool WriteMp3(const std::string& path, const Mono& m, int kbps) { return Mp3(path, &m, nullptr, kbps, false); }
bool WriteMp3(const std::string& path, const Stereo& s, int kbps, bool loop) { return Mp3(path, &s.l, &s.r, kbps, loop); }
bool WriteMp3Checked(const std::string& path, const Stereo& s, int kbps, bool loop, Mp3Check& check) {
    return Mp3Checked(path, &s.l, &s.r, kbps, loop, check);
}
bool WriteMp3Checked(const std::string& path, const Mono& m, int kbps, Mp3Check& check) {
    return Mp3Checked(path, &m, nullptr, kbps, false, check);
}

}  // namespace gs
