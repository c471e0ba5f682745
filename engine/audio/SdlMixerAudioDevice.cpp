/*
 * Plays sources through SDL_mixer, using two maps: one from clip to decoded chunk, one from source
 * to the channel it was given. Play stops the source's old sound, gets the chunk and records the
 * new channel, which Stop and Changed then look up.
 */
#include "engine/audio/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <stdexcept>

namespace Engine::Audio {

SdlMixerAudioDevice::SdlMixerAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
    if (Mix_OpenAudio(AudioSource::OutputSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The destructor does not run when the constructor throws, so the subsystem is closed
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(std::string("SDL mixer: ") + Mix_GetError());
    }
    Mix_AllocateChannels(16);
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    // Channels must be silent before the chunks they read from are freed.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioDevice::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    if (auto it = _chunks.find(clip); it != _chunks.end()) return it->second;
    if (clip->wav.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(clip->wav.data(), static_cast<int>(clip->wav.size()));
    // The 1 makes SDL_mixer close the reader, also when decoding fails.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    // The key shares ownership of the clip, so its address cannot be reused by another clip while
    // the chunk is cached. A failed decode is not stored and is tried again next time.
    if (chunk) _chunks[clip] = chunk;
    return chunk;
}

void SdlMixerAudioDevice::ApplyVolume(const AudioSource& source, int channel) const {
    const float v = source.mute() ? 0.0f : source.volume();
    // SDL_mixer counts volume from 0 to 128: 0.5 becomes 64.
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlMixerAudioDevice::Play(AudioSource& source, double delaySeconds) {
    Stop(source);
    auto clip = source.clip();
    if (!clip) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // SDL_mixer has no delayed start: a delayed sound starts at once (positions still follow the
    // clock, so only what is heard differs).
    (void)delaySeconds;
    // The first -1 takes a free channel, and a loop count of -1 repeats without end. With no
    // channel free the source stays unheard.
    const int channel = Mix_PlayChannel(-1, chunk, source.loop() ? -1 : 0);
    if (channel < 0) return;
    ApplyVolume(source, channel);
    _channels[&source] = channel;
}

void SdlMixerAudioDevice::Stop(AudioSource& source) {
    auto it = _channels.find(&source);
    if (it == _channels.end()) return;
    Mix_HaltChannel(it->second);
    _channels.erase(it);
}

void SdlMixerAudioDevice::Changed(AudioSource& source) {
    auto it = _channels.find(&source);
    if (it != _channels.end()) ApplyVolume(source, it->second);
}

bool SdlMixerAudioDevice::IsSounding(const AudioSource& source) const {
    auto it = _channels.find(&source);
    return it != _channels.end() && Mix_Playing(it->second) != 0;
}

} // namespace Engine::Audio
