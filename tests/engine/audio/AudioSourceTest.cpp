/*
 * Turns WAV bytes into clips and plays them, first with no device installed, where playing follows
 * the frame clock, then through SDL_mixer on a dummy driver. The clips are silent PCM files built
 * in memory, so their lengths follow from the frame counts alone. The fixture makes its runtime
 * current and steps time by 0.05 s a frame, so the clock tests count frames instead of waiting.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixerAudioDevice.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace Engine;
using namespace Engine::Audio;

namespace {

// Builds a 44-byte header and silent 16-bit samples. Wav(22050, 2, 11025) gives 11025 * 2 * 2 =
// 44100 data bytes at 88200 bytes a second, hence a clip of 0.5 s.
std::vector<std::uint8_t> Wav(int rate, int channels, int frames) {
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
    std::vector<std::uint8_t> b;
    // WAV numbers are little-endian, so the low byte goes in first whatever the host's byte order.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(v & 0xff);
        b.push_back(v >> 8);
    };
    // Byte by byte: GCC 12 reports a false -Wstringop-overflow for a range insert here.
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    put32(36 + data);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * channels * 2));
    put16(static_cast<std::uint16_t>(channels * 2));
    put16(16);
    tag("data");
    put32(data);
    b.resize(b.size() + data, 0);
    return b;
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { runtime.MakeCurrent(); }
    // The installed device outlives the fixture, so it is taken out here for the next test.
    ~AudioSourceTest() override { InstallDevice(nullptr); }
    std::shared_ptr<SteppedTimeSource> source = std::make_shared<SteppedTimeSource>(0.05);
    Runtime runtime{source};
    Scene scene;
    SceneLoop loop{runtime, scene};
};

TEST_F(AudioSourceTest, ParsesPcmWavAndRejectsOtherBytes) {
    auto clip = AudioClip::FromWav(Wav(22050, 2, 11025), "x");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency, 22050);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_FALSE(AudioClip::FromWav({'R', 'I', 'F', 'F'}, "short"));
    auto truncated = Wav(22050, 1, 100);
    // The header still announces 200 data bytes, but 150 are left.
    truncated.resize(truncated.size() - 50);
    EXPECT_FALSE(AudioClip::FromWav(truncated, "truncated"));
    EXPECT_FALSE(AudioClip::Load("sound/no_such_clip"));
    auto shipped = AudioClip::Load("sound/se_resources/se_001");
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->name, "se_001");
    EXPECT_GT(shipped->length(), 0.01);
}

TEST_F(AudioSourceTest, NullDevicePlaysForTheClipLengthOnTheClock) {
    auto& player = Node::Create("P").AddComponent<AudioSource>();
    player.clip(AudioClip::FromWav(Wav(44100, 1, 22050), "half")); // 0.5 s
    EXPECT_FALSE(player.isPlaying());
    player.Play(44100 / 10); // starts 0.1 s later
    EXPECT_TRUE(player.isPlaying());
    // At 0.05 s the 0.1 s delay still runs: the player counts as playing while its time stays 0.
    runtime.RunFrames(1);
    EXPECT_EQ(player.time(), 0);
    // Five frames make 0.25 s, less the delay 0.15 s.
    runtime.RunFrames(4);
    EXPECT_NEAR(player.time(), 0.15, 1e-6);
    // Fifteen frames make 0.75 s, past the end at 0.1 + 0.5 = 0.6 s.
    runtime.RunFrames(10);
    EXPECT_FALSE(player.isPlaying());
    player.loop(true);
    player.Play();
    // 1.5 s is three clip lengths, so without the loop the player would have stopped.
    runtime.RunFrames(30);
    EXPECT_TRUE(player.isPlaying());
    player.enabled(false);
    EXPECT_FALSE(player.isPlaying());
    player.Play(); // disabled players make no sound
    EXPECT_FALSE(player.isPlaying());
    player.volume(3);
    EXPECT_EQ(player.volume(), 1);
}

TEST_F(AudioSourceTest, SdlMixerDeviceSoundsOnTheDummyDriver) {
    std::shared_ptr<SdlMixerAudioDevice> device;
    // The constructor throws where the mixer cannot be opened; the test is then skipped, not
    // failed.
    try {
        device = std::make_shared<SdlMixerAudioDevice>();
    } catch (const std::exception& e) {
        GTEST_SKIP() << e.what();
    }
    InstallDevice(device);
    auto& player = Node::Create("P").AddComponent<AudioSource>();
    player.clip(AudioClip::FromWav(Wav(44100, 1, 44100), "one"));
    player.volume(0.5f);
    player.Play();
    EXPECT_TRUE(device->IsSounding(player));
    player.Stop();
    EXPECT_FALSE(device->IsSounding(player));
    player.Play();
    player.enabled(false);
    EXPECT_FALSE(device->IsSounding(player));
}

} // namespace
