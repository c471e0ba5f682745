/*
 * Drives the fake camera from its picture to the pixels a playing texture gives back: resolution
 * choice, letterboxing, rotation, and an image file that is watched while frames run. Marked
 * pictures with one green corner show where each part ends up and which way round it is. File
 * changes are picked up as the runtime advances, so those tests run a frame before they read
 * pixels. Whatever cannot be used as a picture gives plain grey.
 */
#include "engine/device/FakeCameraService.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Texture.h"

#include <cstring>
#include <thread>

using Engine::Device::CameraFrame;
using Engine::Device::FakeCameraService;
using Engine::Device::FakeCameraSettings;
using Engine::Render::Image;
using Engine::Render::Rgba8;

namespace {

// A frame pixel, top-left origin (frames count rows from the bottom).
Rgba8 At(const CameraFrame& frame, int x, int y) {
    // Row y from the top is stored row height - 1 - y: in a frame 480 high, y 0 reads row 479.
    // Each pixel takes 4 bytes.
    const std::uint8_t* p = frame.rgba.data() + (static_cast<std::size_t>(frame.height - 1 - y) * frame.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool AllGrey(const CameraFrame& frame) {
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (At(frame, x, y) != FakeCameraService::Grey) return false;
    return true;
}

// Red on the left half, blue on the right, a green top-left pixel.
Image Marked(int width, int height) {
    Image picture(width, height, {0, 0, 255, 255});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x) picture.SetPixel(x, y, {255, 0, 0, 255});
    // Set last, because the corner lies in the half just painted red.
    picture.SetPixel(0, 0, {0, 255, 0, 255});
    return picture;
}

class FakeCameraServiceTest : public ::testing::Test {
protected:
    // Made current before a test creates a camera, so that RunFrame reaches its textures.
    FakeCameraServiceTest() { runtime.MakeCurrent(); }

    std::shared_ptr<Engine::Device::CameraTexture> Playing(FakeCameraService& camera, int width = 640,
                                                           int height = 480) {
        auto texture = camera.CreateTexture("Back Camera", width, height, 30);
        texture->Play();
        return texture;
    }

    void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(Engine::Io::AtomicWriteFile(file, bytes, {.sync = false}));
    }

    Engine::Runtime runtime{std::make_shared<Engine::SteppedTimeSource>()};
    QuorTest::TempDir dir;
};

} // namespace

TEST_F(FakeCameraServiceTest, DefaultDevicesAndPresets) {
    FakeCameraService camera;
    const auto devices = camera.devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, "Back Camera");
    EXPECT_FALSE(devices[0].isFrontFacing);
    const std::vector<Engine::Device::CameraResolution> expected{{640, 480}, {1280, 720}, {1920, 1080}};
    EXPECT_EQ(devices[0].availableResolutions, expected);
    EXPECT_TRUE(FakeCameraSettings::FrontCameraOnly().front().isFrontFacing);
}

TEST_F(FakeCameraServiceTest, PlaysTheNearestResolutionInGreyUntilAPictureIsSet) {
    FakeCameraService camera;
    // 1300 x 700 is no preset; the nearest one is 1280 x 720.
    auto texture = camera.CreateTexture("Back Camera", 1300, 700, 30);
    EXPECT_EQ(texture->width(), 0);
    EXPECT_THROW(texture->ReadPixels(), std::runtime_error); // no frame before the first Play
    texture->Play();
    EXPECT_TRUE(texture->isPlaying());
    EXPECT_EQ(texture->requestedFPS(), 30);
    const CameraFrame frame = texture->ReadPixels();
    EXPECT_EQ(frame.width, 1280);
    EXPECT_EQ(frame.height, 720);
    EXPECT_TRUE(AllGrey(frame));
    EXPECT_EQ(texture->texture()->width(), 1280);

    // The new name is accepted here and looked up by Play, which throws when no device has it.
    texture->deviceName("Nobody's Camera");
    EXPECT_THROW(texture->Play(), std::runtime_error);
}

TEST_F(FakeCameraServiceTest, PictureIsLetterboxedAndTurnedByTheVideoAngle) {
    FakeCameraService camera;
    auto texture = Playing(camera);
    // 320 columns in a frame of 640 leave 160 black ones on each side, so the green corner is at x
    // 160. Frame x 200 is picture x 40, in the red half, and x 400 is picture x 240, in the blue
    // half.
    camera.SetPicture(Marked(320, 480)); // tall: pillarboxed, scale 1
    CameraFrame frame = texture->ReadPixels();
    EXPECT_EQ(At(frame, 0, 0), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(At(frame, 160, 0), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(At(frame, 200, 240), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 400, 240), (Rgba8{0, 0, 255, 255}));

    // At 90 degrees the sensor sees the world turned counter-clockwise: the left half on the bottom.
    camera.videoRotationAngle(90);
    EXPECT_EQ(texture->videoRotationAngle(), 90);
    // The square leaves bars of 80 on each side. Turned counter-clockwise, its top left corner
    // lands at the bottom left, (80, 479), with red below and blue above.
    camera.SetPicture(Marked(480, 480));
    frame = texture->ReadPixels();
    EXPECT_EQ(At(frame, 320, 400), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 320, 100), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(At(frame, 80, 479), (Rgba8{0, 255, 0, 255}));
    EXPECT_THROW(camera.videoRotationAngle(45), std::invalid_argument);

    // A larger picture is scaled down to fit.
    camera.videoRotationAngle(0);
    // Halved to 640 x 480 it fills the frame without bars: x 100 comes from picture x 200, red,
    // and x 540 from 1080, blue.
    camera.SetPicture(Marked(1280, 960));
    frame = texture->ReadPixels();
    EXPECT_EQ(At(frame, 100, 240), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 540, 240), (Rgba8{0, 0, 255, 255}));

    texture->Stop();
    EXPECT_FALSE(texture->isPlaying());
    camera.ClearPicture();
    EXPECT_FALSE(AllGrey(texture->ReadPixels())); // a stopped camera keeps its last frame
}

TEST_F(FakeCameraServiceTest, ImageFileIsReadAgainWhenItChanges) {
    const auto file = dir / "partner.png";
    FakeCameraService camera({.imageFile = file});
    // Capturing starts before Play so that the line about the missing file is caught whenever it
    // is written.
    testing::internal::CaptureStderr();
    auto texture = Playing(camera);
    // Several frames without the file must still log a single line, as the exact comparison below
    // checks.
    runtime.RunFrames(3);
    EXPECT_TRUE(AllGrey(texture->ReadPixels()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "camera: no image at " + file.string() + "; the camera shows grey\n");

    WriteFile(file, Engine::Render::PngCodec::Encode(Marked(640, 480)));
    // One frame is enough to pick up the file; the texture is not played again.
    runtime.RunFrame();
    EXPECT_EQ(At(texture->ReadPixels(), 0, 0), (Rgba8{0, 255, 0, 255}));

    // A new file of the same size, written a moment later.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Mirroring moves the green corner from x 0 to x 639 while the picture stays 640 x 480, so the
    // corner tells which file was read.
    Image flipped = Marked(640, 480).FlippedX();
    WriteFile(file, Engine::Render::PngCodec::Encode(flipped));
    runtime.RunFrame();
    EXPECT_EQ(At(texture->ReadPixels(), 639, 0), (Rgba8{0, 255, 0, 255}));

    std::filesystem::remove(file);
    // With the file gone the camera returns to grey instead of keeping the last picture.
    runtime.RunFrame();
    EXPECT_TRUE(AllGrey(texture->ReadPixels()));
}

TEST_F(FakeCameraServiceTest, UnusableImageFilesGiveGreyAndOneLogLine) {
    const auto png = Engine::Render::PngCodec::Encode(Marked(8, 8));
    // Overwrites the size in the PNG header: width is at byte 16 and height at byte 20, both
    // big-endian, so 8193 becomes 0, 0, 0x20, 1. The chunk's checksum is left as it was, yet the
    // log must name the size, so the size has to be judged before the picture is decoded.
    auto withSize = [&](std::uint32_t width, std::uint32_t height) {
        auto bytes = png;
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
            bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
        }
        return bytes;
    };
    auto tooLarge = png;
    // One byte past the limit. The file still begins as a valid PNG, so its length is what rules
    // it out.
    tooLarge.resize(FakeCameraService::MaxImageFileBytes + 1, 0);
    const auto jpegLike = std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0};
    // The signature and header chunk take 33 bytes, so 40 keep a readable size of 8 x 8 but cut
    // off the picture data.
    const auto truncated = std::vector<std::uint8_t>(png.begin(), png.begin() + 40);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* logged;
    } cases[] = {
        {"not a PNG", jpegLike, "is not a PNG file"},
        {"over 16 MiB", tooLarge, "is more than the 16 MiB"},
        {"too wide", withSize(8193, 8), "8193 x 8 pixels is larger than the 8192 x 8192"},
        {"too tall", withSize(8, 100000), "8 x 100000 pixels is larger than the 8192 x 8192"},
        {"truncated", truncated, "is not a readable PNG"},
        {"empty", {}, "is not a PNG file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a file of its own, named after it.
        const auto file = dir / (std::string(c.name) + ".png");
        WriteFile(file, c.bytes);
        FakeCameraService camera({.imageFile = file});
        testing::internal::CaptureStderr();
        auto texture = Playing(camera);
        // Three frames give a repeated message the chance to show; the newline count then requires
        // exactly one line.
        runtime.RunFrames(3);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(AllGrey(texture->ReadPixels()));
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
}
