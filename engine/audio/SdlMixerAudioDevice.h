#pragma once
// SdlMixerAudioDevice: makes players audible through SDL2_mixer (the desktop app with a
// display). Each playing source holds one mixer channel; clips are decoded once per clip.
// Playback positions still follow the runtime clock (AudioSource), so what the app sees is the
// same as on the null device.

#include "engine/audio/AudioSource.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace Engine::Audio {

class SdlMixerAudioDevice final : public AudioDevice {
public:
    // Opens the audio output; throws std::runtime_error when SDL cannot open it.
    SdlMixerAudioDevice();
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    void Play(AudioSource& source, double delaySeconds) override;
    void Stop(AudioSource& source) override;
    void Changed(AudioSource& source) override;

    // The mixer is playing this source's sound now.
    bool IsSounding(const AudioSource& source) const;

private:
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    void ApplyVolume(const AudioSource& source, int channel) const;

    // Decoded clips, kept (with their clip) for the device's life.
    std::map<std::shared_ptr<AudioClip>, Mix_Chunk*> _chunks;
    std::map<const AudioSource*, int> _channels;
};

} // namespace Engine::Audio
