/*
 * Turns the bytes of a WAV file into a clip. Loading reads the file and hands its bytes to the
 * parser, which walks the chunks until it has met the format and then the sample data. Nothing is
 * decoded: the clip keeps the whole file next to the numbers taken from its headers.
 */
#include "engine/audio/AudioClip.h"

#include "engine/io/Files.h"
#include "engine/scene/Assets.h"

#include <cstring>

namespace Engine::Audio {

namespace {
// Little-endian; the caller makes sure that four bytes exist at this offset. The top byte is
// widened first so that the shift cannot run into a sign bit.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::vector<std::uint8_t> bytes, std::string name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) return nullptr;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (U16(bytes, body) != 1) return nullptr; // PCM only
            clip->channels = U16(bytes, body + 2);
            clip->frequency = static_cast<int>(U32(bytes, body + 4));
            clip->bitsPerSample = U16(bytes, body + 14);
            // A data chunk met before a usable format is skipped like an unknown chunk.
            haveFormat = clip->channels > 0 && clip->bitsPerSample > 0;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && haveFormat) {
            // 16-bit stereo takes 4 bytes per sample, so 176,400 bytes give 44,100.
            clip->samples = size / (clip->channels * (clip->bitsPerSample / 8));
            clip->wav = std::move(bytes);
            return clip;
        }
        // Chunks start at even offsets: a body of 5 bytes is followed by one pad byte.
        at = body + size + (size & 1);
    }
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::filesystem::path file = Assets::root() / path;
    if (!file.has_extension()) file += ".wav";
    auto bytes = Io::ReadFileBytes(file);
    if (!bytes) return nullptr;
    const auto slash = path.find_last_of('/');
    return FromWav(std::move(*bytes), slash == std::string::npos ? path : path.substr(slash + 1));
}

} // namespace Engine::Audio
