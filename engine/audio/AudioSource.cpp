/*
 * Works out playback from a start time and the clock instead of counting samples. Play stores the
 * moment the sound begins, and the position and playing state are computed from it when asked. The
 * current device is told about starts, stops and setting changes but is not asked for a position.
 */
#include "engine/audio/AudioSource.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Math.h"

#include <cmath>

namespace Engine::Audio {

namespace {
class NullAudioDevice final : public AudioDevice {
public:
    void Play(AudioSource&, double) override {}
    void Stop(AudioSource&) override {}
    void Changed(AudioSource&) override {}
};

std::shared_ptr<AudioDevice>& DeviceSlot() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<NullAudioDevice>();
    return device;
}
} // namespace

AudioDevice& CurrentDevice() { return *DeviceSlot(); }

void InstallDevice(std::shared_ptr<AudioDevice> device) {
    DeviceSlot() = device ? std::move(device) : std::make_shared<NullAudioDevice>();
}

double AudioSource::Now() { return Runtime::Current().time().realtimeSinceStartup(); }

void AudioSource::volume(float v) {
    _volume = Clamp01(v);
    CurrentDevice().Changed(*this);
}

void AudioSource::mute(bool m) {
    _mute = m;
    CurrentDevice().Changed(*this);
}

void AudioSource::loop(bool l) {
    _loop = l;
    CurrentDevice().Changed(*this);
}

void AudioSource::Play(std::uint64_t delaySamples) {
    if (!enabled() || !_clip) return;
    // 22,050 samples make a delay of half a second.
    const double delay = static_cast<double>(delaySamples) / OutputSampleRate;
    _playing = true;
    _startAt = Now() + delay;
    CurrentDevice().Play(*this, delay);
}

void AudioSource::Stop() {
    // The device hears of a stop only if a Play came before it.
    if (!_playing) return;
    _playing = false;
    CurrentDevice().Stop(*this);
}

// The flag stays set when a clip runs out; the end shows only by comparing the clock with start
// plus length.
bool AudioSource::isPlaying() const {
    if (!_playing || !_clip || !enabled()) return false;
    if (_loop) return true;
    return Now() < _startAt + _clip->length();
}

double AudioSource::time() const {
    if (!isPlaying()) return 0;
    const double t = Now() - _startAt;
    if (t <= 0) return 0;
    const double len = _clip->length();
    // A looped clip of 2 seconds, 5 seconds after its start, is at 1.
    return _loop && len > 0 ? std::fmod(t, len) : t;
}

void AudioSource::OnDisabled() {
    Stop();
    Component::OnDisabled();
}

} // namespace Engine::Audio
