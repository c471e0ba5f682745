#pragma once
// AudioClip: a loaded sound (PCM WAV). Clips are built-in assets under the assets root; a path
// without extension gets ".wav".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Audio {

struct AudioClip {
    std::string name;
    int frequency = 44100;
    int channels = 1;
    int bitsPerSample = 16;
    std::int64_t samples = 0;      // per channel
    std::vector<std::uint8_t> wav; // the whole file, for devices that decode it themselves

    double length() const { return frequency > 0 ? static_cast<double>(samples) / frequency : 0; }

    // Parses a RIFF/WAVE PCM file; null when it is not one.
    static std::shared_ptr<AudioClip> FromWav(std::vector<std::uint8_t> bytes, std::string name);
    // From the assets root; null when missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
};

} // namespace Engine::Audio
