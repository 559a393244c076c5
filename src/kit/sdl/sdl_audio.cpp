// The SDL kit's sound: SDL2_mixer chunks (WAV, MP3), each sound owning up to
// three channels so that quick repeats overlap, and the kit's logarithmic
// volume applied as a per-channel gain that changes at once, even mid-play.
//
// Short sounds are decoded whole at load. A long MP3 (a music track) is read
// at its first play, kept compressed and decoded while it plays, through the mixer's music hook: the
// same decoder and conversion SDL2_mixer uses for its chunks, the same gain
// rule, so the samples heard are the same, without holding minutes of decoded
// sound per track. Only one streamed sound plays at a time (the game plays one
// music track at a time); playing another one stops the first.
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sound_volume.h"

namespace {
constexpr int MAX_BUFFERS = 3;
// The sample format the mixer hands to effects.
std::atomic<int> mixerFormat{AUDIO_S16SYS};
// An MP3 of more than this many bytes (about five seconds) is streamed.
constexpr size_t STREAM_FROM_BYTES = 64 * 1024;

// A RIFF file (WAV) must hold every chunk it announces: the mixer's reader
// makes room for whatever size a broken header claims (gigabytes, from a file
// of a few hundred bytes). Other kinds are left to the mixer.
bool ChunksFitInFile(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return true;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint64_t length = static_cast<uint64_t>(bytes[at + 4]) | static_cast<uint64_t>(bytes[at + 5]) << 8 |
                          static_cast<uint64_t>(bytes[at + 6]) << 16 | static_cast<uint64_t>(bytes[at + 7]) << 24;
        if (length > bytes.size() - at - 8) return false;
        at += 8 + static_cast<size_t>(length) + static_cast<size_t>(length & 1);
    }
    return true;
}

bool IsMp3(const std::vector<unsigned char>& bytes) {
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "ID3", 3) == 0) return true;
    return bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

// Applies a channel gain to mixed samples, in the mixer's format.
void ApplyGain(void* stream, int length, float gain) {
    if (gain >= 1.0f) return;
    if (mixerFormat == AUDIO_F32SYS) {
        auto* samples = static_cast<float*>(stream);
        for (int i = 0; i < length / 4; ++i) samples[i] *= gain;
    } else if (mixerFormat == AUDIO_S16SYS) {
        auto* samples = static_cast<Sint16*>(stream);
        for (int i = 0; i < length / 2; ++i) samples[i] = static_cast<Sint16>(static_cast<float>(samples[i]) * gain);
    }
}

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

// One streamed track being decoded for the mixer's music hook. Opened at the
// start of the file for every play (and every turn of a loop), so each turn
// gives the same samples as a chunk decoded whole.
struct MusicStream {
    const std::vector<unsigned char>* bytes = nullptr;
    size_t position = 0;
    mpg123_handle* decoder = nullptr;
    SDL_AudioStream* convert = nullptr;
    std::atomic<float>* gain = nullptr;
    bool loop = false;
    std::atomic<bool> finished{true};  // nothing more to hand out
    bool decoded = false;   // the decoder reached the end of the file
    int outFormat = AUDIO_S16SYS, outChannels = 2, outRate = 44100;
    std::vector<unsigned char> buffer = std::vector<unsigned char>(16384);

    static mpg123_ssize_t Read(void* self, void* into, size_t size) {
        auto* stream = static_cast<MusicStream*>(self);
        size_t left = stream->bytes->size() - stream->position;
        size = std::min(size, left);
        std::memcpy(into, stream->bytes->data() + stream->position, size);
        stream->position += size;
        return static_cast<mpg123_ssize_t>(size);
    }
    static off_t Seek(void* self, off_t offset, int whence) {
        auto* stream = static_cast<MusicStream*>(self);
        off_t base = whence == SEEK_SET ? 0
                     : whence == SEEK_CUR ? static_cast<off_t>(stream->position)
                                          : static_cast<off_t>(stream->bytes->size());
        off_t target = base + offset;
        if (target < 0 || target > static_cast<off_t>(stream->bytes->size())) return -1;
        stream->position = static_cast<size_t>(target);
        return target;
    }

    void Close() {
        if (decoder) {
            mpg123_close(decoder);
            mpg123_delete(decoder);
        }
        if (convert) SDL_FreeAudioStream(convert);
        decoder = nullptr;
        convert = nullptr;
        finished = true;
    }

    bool NewConversion() {
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(decoder, &rate, &channels, &encoding) != MPG123_OK) return false;
        if (convert) SDL_FreeAudioStream(convert);
        convert = SDL_NewAudioStream(SdlFormat(encoding), static_cast<Uint8>(channels), static_cast<int>(rate),
                                     static_cast<SDL_AudioFormat>(outFormat), static_cast<Uint8>(outChannels),
                                     outRate);
        return convert != nullptr;
    }

    // Opens the file at its start; the decoder offers every format, as the
    // mixer's own MP3 loader does, and the conversion brings it to the mixer's.
    bool Open() {
        Close();
        position = 0;
        decoded = false;
        int error = 0;
        decoder = mpg123_new(nullptr, &error);
        if (!decoder) return false;
        mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        mpg123_replace_reader_handle(decoder, Read, Seek, nullptr);
        mpg123_format_none(decoder);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i)
            mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO,
                          MPG123_ENC_SIGNED_8 | MPG123_ENC_UNSIGNED_8 | MPG123_ENC_SIGNED_16 |
                              MPG123_ENC_UNSIGNED_16 | MPG123_ENC_SIGNED_32 | MPG123_ENC_FLOAT_32);
        if (mpg123_open_handle(decoder, this) != MPG123_OK || !NewConversion()) {
            Close();
            return false;
        }
        finished = false;
        return true;
    }

    // Decodes one more piece into the conversion; false at the end of the file.
    bool DecodeMore() {
        size_t amount = 0;
        int result = mpg123_read(decoder, buffer.data(), buffer.size(), &amount);
        if (amount > 0) SDL_AudioStreamPut(convert, buffer.data(), static_cast<int>(amount));
        if (result == MPG123_NEW_FORMAT) return NewConversion();
        if (result == MPG123_OK) return true;
        SDL_AudioStreamFlush(convert);  // the end (or a broken file): hand out the rest
        return false;
    }

    // Fills the mixer's music buffer; silence where the track has ended.
    void Fill(Uint8* out, int length) {
        int filled = 0;
        int emptyTurns = 0;  // turns of a loop that gave nothing (a file without sound)
        while (filled < length && !finished) {
            while (!decoded && SDL_AudioStreamAvailable(convert) < length - filled) decoded = !DecodeMore();
            int got = SDL_AudioStreamGet(convert, out + filled, length - filled);
            if (got > 0) {
                ApplyGain(out + filled, got, gain->load(std::memory_order_relaxed));
                filled += got;
            }
            if (decoded && SDL_AudioStreamAvailable(convert) == 0) {
                if (got <= 0) ++emptyTurns;
                if (!loop || emptyTurns > 1 || !Open()) finished = true;
            } else if (got <= 0) {
                break;
            }
        }
        if (filled < length) std::memset(out + filled, 0, static_cast<size_t>(length - filled));
    }
};

MusicStream musicStream;
std::atomic<float> musicGain{1.0f};

void MusicHook(void*, Uint8* stream, int length) { musicStream.Fill(stream, length); }
}  // namespace

double KitVolumeGain(int volume) {
    if (volume <= 0) return 0.0;
    double decibels = 50.0 * std::log10(std::min(volume, 255) / 255.0);
    if (decibels < -100.0) decibels = -100.0;
    return std::pow(10.0, decibels / 20.0);
}

void SdlKit::OpenAudio() {
    audioOpen = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "hazelnook: no sound (%s)\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "hazelnook: no sound device (%s)\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0, channelCount = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channelCount);
    mixerFormat = format;
    Mix_AllocateChannels(0);
    audioOpen = true;
}

void SdlKit::CloseAudio() {
    if (audioOpen) {
        StopStreamed();
        Mix_HaltChannel(-1);
        for (Sound& sound : sounds)
            if (sound.chunk) Mix_FreeChunk(sound.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    sounds.clear();
    channelGain.clear();
    audioOpen = false;
}

// Runs on the mixer's thread for every playing channel: scales the samples by
// the channel's current gain (userData is that channel's gain).
void SdlKit::GainEffect(int, void* stream, int length, void* userData) {
    ApplyGain(stream, length, static_cast<std::atomic<float>*>(userData)->load(std::memory_order_relaxed));
}

int SdlKit::LoadSound(const char* name, int buffers, int) {
    if (!name) return -1;
    std::vector<unsigned char> head, tail;
    uint64_t size = 0;
    if (!files.Peek(name, 4, 0, head, tail, &size)) return -1;
    Sound sound;
    if (audioOpen && size > STREAM_FROM_BYTES && IsMp3(head)) {
        sound.streamedName = name;  // read at its first play
    } else if (audioOpen) {
        std::vector<unsigned char> bytes;
        if (!files.ReadWhole(name, bytes) || !ChunksFitInFile(bytes)) return -1;
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // Closed here: the mixer leaves it open when a file is too short.
        sound.chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
        if (stream) SDL_RWclose(stream);
        if (!sound.chunk) return -1;
        int first = static_cast<int>(channelGain.size());
        int count = std::clamp(buffers, 1, MAX_BUFFERS);
        Mix_AllocateChannels(first + count);
        for (int i = 0; i < count; ++i) {
            sound.channels.push_back(first + i);
            channelGain.push_back(std::make_unique<std::atomic<float>>(1.0f));
        }
    }
    sounds.push_back(std::move(sound));
    return static_cast<int>(sounds.size());
}

int SdlKit::SetSoundVolume(int volume, int handle) {
    if (handle <= 0 || handle > static_cast<int>(sounds.size())) return -1;
    Sound& sound = sounds[static_cast<size_t>(handle - 1)];
    sound.volume = volume;
    sound.gain = static_cast<float>(PlayedGain(volume, sound.looped ? options.musicPercent : options.effectsPercent));
    for (int channel : sound.channels) channelGain[static_cast<size_t>(channel)]->store(sound.gain);
    if (handle == streamingHandle) musicGain.store(sound.gain);
    return 0;
}

// Starts a streamed sound from the beginning in place of any other one.
int SdlKit::PlayStreamed(int handle, bool loop) {
    Sound& sound = sounds[static_cast<size_t>(handle - 1)];
    Mix_HookMusic(nullptr, nullptr);  // returns once the mixer is out of the hook
    musicStream.bytes = &sound.streamed;
    musicStream.gain = &musicGain;
    musicStream.loop = loop;
    int frequency = 0, channelCount = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channelCount);
    musicStream.outFormat = format;
    musicStream.outChannels = channelCount;
    musicStream.outRate = frequency;
    musicGain.store(sound.gain);
    if (!musicStream.Open()) {
        streamingHandle = 0;
        return -1;
    }
    streamingHandle = handle;
    Mix_HookMusic(MusicHook, nullptr);
    return 0;
}

void SdlKit::StopStreamed() {
    if (!audioOpen) return;
    Mix_HookMusic(nullptr, nullptr);
    musicStream.Close();
    streamingHandle = 0;
}

// Every play starts at the beginning (the game always asks for that; there is
// no paused position to resume from, since StopSound halts).
int SdlKit::PlaySound(int handle, int mode, int) {
    if (handle <= 0 || handle > static_cast<int>(sounds.size())) return -1;
    Sound& sound = sounds[static_cast<size_t>(handle - 1)];
    // Looped is music, anything else an effect: the player's volume for it.
    sound.looped = mode == PLAY_LOOP;
    sound.gain = static_cast<float>(PlayedGain(sound.volume, sound.looped ? options.musicPercent : options.effectsPercent));
    if (!sound.streamedName.empty()) {
        if (sound.streamed.empty() && !files.ReadWhole(sound.streamedName, sound.streamed)) return -1;
        return PlayStreamed(handle, mode == PLAY_LOOP);
    }
    if (!sound.chunk || sound.channels.empty()) return 0;  // silent without a sound device
    // A free channel of this sound, or else the one whose turn it is.
    int channel = -1;
    for (int candidate : sound.channels)
        if (!Mix_Playing(candidate)) {
            channel = candidate;
            break;
        }
    if (channel < 0) {
        channel = sound.channels[sound.nextChannel];
        sound.nextChannel = (sound.nextChannel + 1) % sound.channels.size();
        Mix_HaltChannel(channel);
    }
    std::atomic<float>* gain = channelGain[static_cast<size_t>(channel)].get();
    gain->store(sound.gain);
    Mix_UnregisterAllEffects(channel);
    Mix_RegisterEffect(channel, GainEffect, nullptr, gain);
    return Mix_PlayChannel(channel, sound.chunk, mode == PLAY_LOOP ? -1 : 0) < 0 ? -1 : 0;
}

int SdlKit::StopSound(int handle) {
    if (handle <= 0 || handle > static_cast<int>(sounds.size())) return -1;
    if (handle == streamingHandle) StopStreamed();
    for (int channel : sounds[static_cast<size_t>(handle - 1)].channels) Mix_HaltChannel(channel);
    return 0;
}

float SdlKit::SoundGain(int handle) const {
    if (handle <= 0 || handle > static_cast<int>(sounds.size())) return 0.0f;
    return sounds[static_cast<size_t>(handle - 1)].gain;
}

int SdlKit::PlayingChannels(int handle) const {
    if (!audioOpen || handle <= 0 || handle > static_cast<int>(sounds.size())) return 0;
    int playing = 0;
    if (handle == streamingHandle && !musicStream.finished) playing = 1;
    for (int channel : sounds[static_cast<size_t>(handle - 1)].channels) playing += Mix_Playing(channel) ? 1 : 0;
    return playing;
}
