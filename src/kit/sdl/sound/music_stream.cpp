// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/sound/music_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit/sdl/sound/sound_volume.h"

namespace {

// An encoding not listed gives 0, which is no SDL sample format.
SDL_AudioFormat SdlFormat(int encoding) {
    switch (encoding) {
    case MPG123_ENC_SIGNED_8: return AUDIO_S8;
    case MPG123_ENC_UNSIGNED_8: return AUDIO_U8;
    case MPG123_ENC_SIGNED_16: return AUDIO_S16SYS;
    case MPG123_ENC_UNSIGNED_16: return AUDIO_U16SYS;
    case MPG123_ENC_SIGNED_32: return AUDIO_S32SYS;
    case MPG123_ENC_FLOAT_32: return AUDIO_F32SYS;
    default: return 0;
    }
}

}  // namespace

// Keeps only pointers, so the bytes and the gain must outlive playback. The output format is read
// when a conversion is built, so call this before Open.
void MusicStream::Set(const std::vector<unsigned char>* trackBytes, std::atomic<float>* trackGain, bool loops,
                      int format, int channels, int rate) {
    file.bytes = trackBytes;
    gain = trackGain;
    loop = loops;
    outFormat = format;
    outChannels = channels;
    outRate = rate;
}

// Setting finished makes Fill skip its loop, so the freed decoder and conversion are not used
// again until Open succeeds.
void MusicStream::Close() {
    if (decoder) {
        mpg123_close(decoder);
        mpg123_delete(decoder);
    }
    if (convert) SDL_FreeAudioStream(convert);
    decoder = nullptr;
    convert = nullptr;
    finished = true;
}

bool MusicStream::NewConversion() {
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(decoder, &rate, &channels, &encoding) != MPG123_OK) return false;
    if (convert) SDL_FreeAudioStream(convert);
    convert = SDL_NewAudioStream(SdlFormat(encoding), static_cast<Uint8>(channels), static_cast<int>(rate),
                                 static_cast<SDL_AudioFormat>(outFormat), static_cast<Uint8>(outChannels), outRate);
    return convert != nullptr;
}

// The decoder offers every format, as the mixer's own MP3 loader does, and
// the conversion brings it to the mixer's.
bool MusicStream::Open() {
    Close();
    // Fill reopens the same file to loop, so reading has to start again from the first byte.
    file.position = 0;
    decoded = false;
    int error = 0;
    decoder = mpg123_new(nullptr, &error);
    if (!decoder) return false;
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_replace_reader_handle(decoder, Mp3MemoryFile::Read, Mp3MemoryFile::Seek, nullptr);
    mpg123_format_none(decoder);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO,
                      MPG123_ENC_SIGNED_8 | MPG123_ENC_UNSIGNED_8 | MPG123_ENC_SIGNED_16 | MPG123_ENC_UNSIGNED_16 |
                          MPG123_ENC_SIGNED_32 | MPG123_ENC_FLOAT_32);
    // The decoder keeps the address of file, so this object must not move while open. The
    // conversion comes second because its source format is known only once the decoder can read
    // the track.
    if (mpg123_open_handle(decoder, &file) != MPG123_OK || !NewConversion()) {
        Close();
        return false;
    }
    finished = false;
    return true;
}

// Decodes one more piece into the conversion; false at the end of the file.
bool MusicStream::DecodeMore() {
    size_t amount = 0;
    int result = mpg123_read(decoder, buffer.data(), buffer.size(), &amount);
    // Bytes can arrive together with a result other than OK, so they are queued before the result
    // is examined.
    if (amount > 0) SDL_AudioStreamPut(convert, buffer.data(), static_cast<int>(amount));
    if (result == MPG123_NEW_FORMAT) return NewConversion();
    if (result == MPG123_OK) return true;
    SDL_AudioStreamFlush(convert);  // the end (or a broken file): hand out the rest
    return false;
}

// Tops up the conversion until it covers the rest of the request, takes what it gives, and
// restarts a looping track within the same call. With 4096 bytes wanted and 1000 left in the
// track, one turn gives 1000 and the next asks for 3096 from the start.
void MusicStream::Fill(Uint8* out, int length) {
    int filled = 0;
    int emptyTurns = 0;  // turns of a loop that gave nothing (a file without sound)
    while (filled < length && !finished) {
        while (!decoded && SDL_AudioStreamAvailable(convert) < length - filled) decoded = !DecodeMore();
        int got = SDL_AudioStreamGet(convert, out + filled, length - filled);
        if (got > 0) {
            // Relaxed order is enough because only the gain's own value matters; a change is heard
            // from the next piece on.
            ApplyGain(out + filled, got, gain->load(std::memory_order_relaxed), outFormat);
            filled += got;
        }
        if (decoded && SDL_AudioStreamAvailable(convert) == 0) {
            // One empty turn is allowed, as the previous call may have taken the last sound just
            // before the end was noticed. A second in the same call means reopening gave nothing
            // either, and stopping prevents an endless loop.
            if (got <= 0) ++emptyTurns;
            if (!loop || emptyTurns > 1 || !Open()) finished = true;
        } else if (got <= 0) {
            break;
        }
    }
    if (filled < length) std::memset(out + filled, 0, static_cast<size_t>(length - filled));
}
