// The SDL kit's sound: SDL2_mixer chunks (WAV, MP3), each sound owning up to
// three channels so that quick repeats overlap, and the kit's logarithmic
// volume applied as a per-channel gain that changes at once, even mid-play.
//
// Every sound, music included, is decoded whole at load. Should long tracks
// ever need streaming, only Sound and the play/stop calls here change: the game
// sees handles, volumes and play modes, never chunks.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sound_volume.h"

namespace {
constexpr int MAX_BUFFERS = 3;
// The sample format the mixer hands to effects.
std::atomic<int> mixerFormat{AUDIO_S16SYS};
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
    float gain = static_cast<std::atomic<float>*>(userData)->load(std::memory_order_relaxed);
    if (gain >= 1.0f) return;
    if (mixerFormat == AUDIO_F32SYS) {
        auto* samples = static_cast<float*>(stream);
        for (int i = 0; i < length / 4; ++i) samples[i] *= gain;
    } else if (mixerFormat == AUDIO_S16SYS) {
        auto* samples = static_cast<Sint16*>(stream);
        for (int i = 0; i < length / 2; ++i) samples[i] = static_cast<Sint16>(static_cast<float>(samples[i]) * gain);
    }
}

int SdlKit::LoadSound(const char* name, int buffers, int) {
    if (!name) return -1;
    std::vector<unsigned char> bytes;
    if (!files.ReadWhole(name, bytes)) return -1;
    Sound sound;
    if (audioOpen) {
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        sound.chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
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
    sound.gain = static_cast<float>(KitVolumeGain(volume));
    for (int channel : sound.channels) channelGain[static_cast<size_t>(channel)]->store(sound.gain);
    return 0;
}

// Every play starts at the beginning (the game always asks for that; there is
// no paused position to resume from, since StopSound halts).
int SdlKit::PlaySound(int handle, int mode, int) {
    if (handle <= 0 || handle > static_cast<int>(sounds.size())) return -1;
    Sound& sound = sounds[static_cast<size_t>(handle - 1)];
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
    for (int channel : sounds[static_cast<size_t>(handle - 1)].channels) Mix_HaltChannel(channel);
    return 0;
}

int SdlKit::PlayingChannels(int handle) const {
    if (!audioOpen || handle <= 0 || handle > static_cast<int>(sounds.size())) return 0;
    int playing = 0;
    for (int channel : sounds[static_cast<size_t>(handle - 1)].channels) playing += Mix_Playing(channel) ? 1 : 0;
    return playing;
}
