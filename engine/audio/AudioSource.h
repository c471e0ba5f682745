#pragma once
// AudioSource: a player component. Playback position follows the runtime's real-time clock, so
// on the null device (default, tests) a sound "plays" for exactly its clip's length; a real
// device (AudioDevice) gets every start, stop and volume change to make it audible.

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace Engine::Audio {

class AudioSource;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(AudioSource& source, double delaySeconds) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual void Changed(AudioSource& source) = 0; // volume, mute or loop
};

// The device in use; the null device unless another was installed.
AudioDevice& CurrentDevice();
// Null restores the null device.
void InstallDevice(std::shared_ptr<AudioDevice> device);

class AudioSource final : public Component {
public:
    static constexpr int OutputSampleRate = 44100;

    AudioSource() = default;
    AudioSource(const AudioSource&) = default;

    std::shared_ptr<AudioClip> clip() const { return _clip; }
    void clip(std::shared_ptr<AudioClip> c) { _clip = std::move(c); }
    float volume() const { return _volume; }
    void volume(float v);
    bool mute() const { return _mute; }
    void mute(bool m);
    bool loop() const { return _loop; }
    void loop(bool l);
    // An output mixer group name (routing for real devices).
    const std::string& outputGroup() const { return _outputGroup; }
    void outputGroup(std::string g) { _outputGroup = std::move(g); }

    // Starts (or restarts) the clip after `delaySamples` output samples at 44,100 Hz.
    void Play(std::uint64_t delaySamples = 0);
    void Stop();
    // Playing, or waiting for its delayed start; false without a clip or when disabled.
    bool isPlaying() const;
    // Seconds into the clip (0 while delayed).
    double time() const;

protected:
    void OnDisabled() override;

private:
    static double Now();
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    bool _mute = false;
    bool _loop = false;
    bool _playing = false;
    double _startAt = 0;
    std::string _outputGroup;
};

} // namespace Engine::Audio
