// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/sound/sound_player.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit/kit.h"
#include "kit/sdl/sound/music_stream.h"
#include "kit/sdl/sound/sound_volume.h"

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

// Runs on the mixer's thread: the streamed track fills the music buffer.
void MusicHook(void* music, Uint8* stream, int length) { static_cast<MusicStream*>(music)->Fill(stream, length); }
}  // namespace

void SoundPlayer::Open() {
    open = false;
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
    open = true;
}

void SoundPlayer::Close() {
    if (open) {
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
    open = false;
}

// Runs on the mixer's thread for every playing channel: scales the samples by
// the channel's current gain (userData is that channel's gain).
void SoundPlayer::GainEffect(int, void* stream, int length, void* userData) {
    ApplyGain(stream, length, static_cast<std::atomic<float>*>(userData)->load(std::memory_order_relaxed),
              mixerFormat);
}

SoundPlayer::Sound* SoundPlayer::Find(int handle) {
    return const_cast<Sound*>(static_cast<const SoundPlayer*>(this)->Find(handle));
}

const SoundPlayer::Sound* SoundPlayer::Find(int handle) const {
    if (handle <= 0 || handle > static_cast<int>(sounds.size())) return nullptr;
    return &sounds[static_cast<size_t>(handle - 1)];
}

float SoundPlayer::PlayedGainOf(const Sound& sound) const {
    return static_cast<float>(PlayedGain(sound.volume, sound.looped ? musicPercent : effectsPercent));
}

int SoundPlayer::Load(const char* name, int buffers) {
    if (!name) return -1;
    std::vector<unsigned char> head, tail;
    uint64_t size = 0;
    if (!files.Peek(name, 4, 0, head, tail, &size)) return -1;
    Sound sound;
    if (open && size > STREAM_FROM_BYTES && IsMp3(head)) {
        sound.streamedName = name;  // read at its first play
    } else if (open) {
        std::vector<unsigned char> bytes;
        if (!files.ReadWhole(name, MAX_SOUND_FILE_BYTES, bytes) || !ChunksFitInFile(bytes)) return -1;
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

int SoundPlayer::SetVolume(int volume, int handle) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    sound->volume = volume;
    sound->gain = PlayedGainOf(*sound);
    for (int channel : sound->channels) channelGain[static_cast<size_t>(channel)]->store(sound->gain);
    if (handle == streamingHandle) musicGain.store(sound->gain);
    return 0;
}

// Starts a streamed sound from the beginning in place of any other one.
int SoundPlayer::PlayStreamed(int handle, bool loop) {
    Sound& sound = *Find(handle);
    Mix_HookMusic(nullptr, nullptr);  // returns once the mixer is out of the hook
    int frequency = 0, channelCount = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channelCount);
    music.Set(&sound.streamed, &musicGain, loop, format, channelCount, frequency);
    musicGain.store(sound.gain);
    if (!music.Open()) {
        streamingHandle = 0;
        return -1;
    }
    streamingHandle = handle;
    Mix_HookMusic(MusicHook, &music);
    return 0;
}

void SoundPlayer::StopStreamed() {
    if (!open) return;
    Mix_HookMusic(nullptr, nullptr);
    music.Close();
    streamingHandle = 0;
}

// Every play starts at the beginning (the game always asks for that; there is
// no paused position to resume from, since Stop halts).
int SoundPlayer::Play(int handle, int mode) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    // Looped is music, anything else an effect: the player's volume for it.
    sound->looped = mode == PLAY_LOOP;
    sound->gain = PlayedGainOf(*sound);
    if (!sound->streamedName.empty()) {
        if (sound->streamed.empty() && !files.ReadWhole(sound->streamedName, MAX_SOUND_FILE_BYTES, sound->streamed)) return -1;
        return PlayStreamed(handle, mode == PLAY_LOOP);
    }
    if (!sound->chunk || sound->channels.empty()) return 0;  // silent without a sound device
    // A free channel of this sound, or else the one whose turn it is.
    int channel = -1;
    for (int candidate : sound->channels)
        if (!Mix_Playing(candidate)) {
            channel = candidate;
            break;
        }
    if (channel < 0) {
        channel = sound->channels[sound->nextChannel];
        sound->nextChannel = (sound->nextChannel + 1) % sound->channels.size();
        Mix_HaltChannel(channel);
    }
    std::atomic<float>* gain = channelGain[static_cast<size_t>(channel)].get();
    gain->store(sound->gain);
    Mix_UnregisterAllEffects(channel);
    Mix_RegisterEffect(channel, GainEffect, nullptr, gain);
    return Mix_PlayChannel(channel, sound->chunk, mode == PLAY_LOOP ? -1 : 0) < 0 ? -1 : 0;
}

int SoundPlayer::Stop(int handle) {
    const Sound* sound = Find(handle);
    if (!sound) return -1;
    if (handle == streamingHandle) StopStreamed();
    for (int channel : sound->channels) Mix_HaltChannel(channel);
    return 0;
}

float SoundPlayer::Gain(int handle) const {
    const Sound* sound = Find(handle);
    return sound ? sound->gain : 0.0f;
}

int SoundPlayer::PlayingChannels(int handle) const {
    const Sound* sound = Find(handle);
    if (!open || !sound) return 0;
    int playing = handle == streamingHandle && !music.Finished() ? 1 : 0;
    for (int channel : sound->channels) playing += Mix_Playing(channel) ? 1 : 0;
    return playing;
}
