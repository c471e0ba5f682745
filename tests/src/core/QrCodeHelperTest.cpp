/*
 * Draws codes with QrCodeHelper and reads them back from still textures and from a fake camera,
 * under noise, rotation, inverted colours and cancellation. Reading is asynchronous: a pool thread
 * decodes and posts its answer to the main thread, where a frame has to run before the result
 * arrives. The Read helpers of the fixture therefore alternate between waiting for the pool and
 * running a frame. The cancellation test takes these steps by hand, because the moment of the
 * cancel decides which path is tested.
 */
#include "core/QrCodeHelper.h"

#include <gtest/gtest.h>

#include "engine/device/FakeCameraService.h"
#include "engine/io/Ulid.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "src/core/AsyncTestSupport.h"

#include <random>

using Engine::Device::FakeCameraService;
using Engine::Render::Image;
using Quor::CancellationTokenSource;
using Quor::Core::QrCodeHelper;
using Quor::Core::QrEncodeError;

namespace {

// The exchange page's colour behind the icon: darker than the white modules.
constexpr Engine::Render::Rgba8 PageColour{52, 84, 150, 255};

// A square picture of a page: the code in the middle at modulePixels a module, printed black on
// white or (inverted) the app's white-on-transparent icon over the page colour; with noise.
Image CodePicture(const std::string& text, bool inverted, int modulePixels, int side = 480) {
    // The drawing includes the quiet zone on both sides, so it comes out at exactly modulePixels a
    // module with nothing left over. It has to fit within side, or the left offset below turns
    // negative.
    const int size = modulePixels * (QrCodeHelper::ModuleCount + 2 * QrCodeHelper::QuietZoneModules);
    const auto code = inverted ? QrCodeHelper::CreateTexture(text, std::nullopt, false, size, size)
                               : QrCodeHelper::CreateTexture(text, Engine::Color::black(), true, size, size);
    Image picture(side, side, PageColour);
    const int left = (side - size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Texture rows count from the bottom and picture rows from the top, so y is flipped;
            // otherwise the code would be mirrored.
            const Engine::Color32 c = code->GetPixel(x, size - 1 - y).ToColor32();
            // Blends the code over the page by its alpha: 255 gives the code's colour and 0 gives
            // the page's, both without rounding loss.
            const auto over = [&](std::uint8_t front, std::uint8_t back) {
                return static_cast<std::uint8_t>((front * c.a + back * (255 - c.a)) / 255);
            };
            picture.SetPixel(left + x, left + y,
                             {over(c.r, PageColour.r), over(c.g, PageColour.g), over(c.b, PageColour.b), 255});
        }
    // The module size is the seed, so a case gets the same noise on every run and a failure can be
    // repeated.
    std::mt19937 random(static_cast<unsigned>(modulePixels));
    for (std::uint8_t& byte : picture.bytes()) {
        // The remainder is 0 to 24, so a byte moves by at most 12 either way. The sum is kept as
        // an int and clamped before it is narrowed: 255 + 12 would otherwise wrap to 11.
        const int noisy = byte + static_cast<int>(random() % 25) - 12;
        byte = static_cast<std::uint8_t>(std::clamp(noisy, 0, 255));
    }
    // The noise went over the alpha bytes as well, so every fourth byte is made opaque again.
    for (int i = 3; i < static_cast<int>(picture.bytes().size()); i += 4) picture.bytes()[i] = 255;
    return picture;
}

class QrCodeHelperTest : public QuorTest::AsyncFixture {
protected:
    // Waits for pool work first, so that no decode is still running while the fixture is taken
    // down.
    void TearDown() override {
        Engine::ThreadPool::Shared().WaitIdle();
        AsyncFixture::TearDown();
    }
    // Both steps are needed in each round: the wait lets the decode finish and the frame delivers
    // what it posted. The limit of 100 rounds turns a read that never finishes into a failed test
    // instead of a hang.
    std::optional<std::string> Read(const std::shared_ptr<Engine::Texture2D>& texture) {
        auto read = QrCodeHelper::ReadQrAsync(texture);
        for (int i = 0; i < 100 && !read->isDone(); ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            runtime.RunFrame();
        }
        EXPECT_TRUE(read->success());
        return read->result();
    }
    // The camera form also takes a cancellation source. A fresh one that nobody cancels lets the
    // read run to its end.
    std::optional<std::string> Read(const std::shared_ptr<Engine::Device::CameraTexture>& playing) {
        auto read = QrCodeHelper::ReadQrAsync(playing, CancellationTokenSource());
        for (int i = 0; i < 100 && !read->isDone(); ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            runtime.RunFrame();
        }
        EXPECT_TRUE(read->success());
        return read->result();
    }
    // Play has to be called before the texture is read: a camera texture that was never played
    // makes the read fault.
    std::shared_ptr<Engine::Device::CameraTexture> PlayingCamera(int width = 640, int height = 480) {
        auto texture = camera.CreateTexture("Back Camera", width, height, 30);
        texture->Play();
        return texture;
    }

    FakeCameraService camera;
};

} // namespace

TEST_F(QrCodeHelperTest, IdentifiersRoundTripAtVersionThree) {
    const std::string ulid = Engine::Io::Ulid::NewUlid().ToString();
    // The samples are an upper-case identifier of 26 characters, a short number with leading zeros
    // that must be kept, and the largest unsigned 64-bit number with 20 digits.
    for (const std::string& text : {ulid, std::string("000000"), std::string("18446744073709551615")}) {
        auto texture = QrCodeHelper::CreateTexture(text, Engine::Color::black(), true, 256, 256);
        ASSERT_EQ(texture->width(), 256);
        EXPECT_EQ(Read(texture), text);
    }
    std::string lower = ulid;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_THROW(QrCodeHelper::Write(lower, 256, 256), QrEncodeError); // byte mode needs version 4
    // Version 3 at the highest error correction level holds 35 letters and digits, so 36 is the
    // first length that no longer fits.
    EXPECT_THROW(QrCodeHelper::Write(std::string(36, 'A'), 256, 256), QrEncodeError);
    EXPECT_THROW(QrCodeHelper::Write("", 256, 256), QrEncodeError);
    // 29 modules and a quiet zone of 4 on both sides make 37, so a width of 36 cannot give a
    // module even one pixel.
    EXPECT_THROW(QrCodeHelper::Write("000000", 36, 256), QrEncodeError);
}

TEST_F(QrCodeHelperTest, WholePixelModulesCentredWithQuietZone) {
    // 256 pixels over 37 modules, quiet zone included, is 6.9, which is rounded down to 6 so that
    // every module has the same size.
    const auto pixels = QrCodeHelper::Write("000000", 256, 256);
    ASSERT_EQ(pixels.size(), 256u * 256u);
    // 6 pixels a module: 29 x 6 = 174, centred with 41 pixels either side (more than 4 modules).
    int minX = 256, maxX = -1, minY = 256, maxY = -1;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const auto& p = pixels[static_cast<std::size_t>(y) * 256 + x];
            // Only pure black and pure white are allowed: a grey pixel would mean that modules
            // were scaled to a fraction of a pixel.
            ASSERT_TRUE((p == Engine::Color32{0, 0, 0, 255}) || (p == Engine::Color32{255, 255, 255, 255}));
            if (p.r == 0)
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    EXPECT_EQ(minX, 41);
    EXPECT_EQ(maxX, 41 + 174 - 1);
    EXPECT_EQ(minY, 41);
    EXPECT_EQ(maxY, 41 + 174 - 1);
    // The top-left finder pattern sits at the top of the picture: texture rows count from the bottom.
    EXPECT_EQ(pixels[static_cast<std::size_t>(255 - 41) * 256 + 41].r, 0);
}

TEST_F(QrCodeHelperTest, RecolouringStyles) {
    // The icon style has white modules on a transparent ground and the card style has black
    // modules on opaque white. The same text gives the same modules, so the two can be compared
    // pixel by pixel.
    auto icon = QrCodeHelper::CreateTexture("12345", std::nullopt, false, 256, 256);
    auto card = QrCodeHelper::CreateTexture("12345", Engine::Color::black(), true, 256, 256);
    // Without this check a card with no modules and a fully transparent icon would pass the loop.
    bool sawDark = false;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const Engine::Color iconPixel = icon->GetPixel(x, y);
            const Engine::Color cardPixel = card->GetPixel(x, y);
            EXPECT_EQ(iconPixel.r, 1.0f);
            EXPECT_EQ(cardPixel.a, 1.0f);
            if (cardPixel.r == 0.0f) {
                sawDark = true;
                EXPECT_EQ(iconPixel.a, 1.0f); // white module
            } else {
                EXPECT_EQ(iconPixel.a, 0.0f); // transparent background
            }
        }
    EXPECT_TRUE(sawDark);
    auto sprite = QrCodeHelper::CreateSprite("12345", std::nullopt, false, 256, 256);
    EXPECT_EQ(sprite->rect.width, 256.0f);
    EXPECT_EQ(sprite->pivot.x, 0.0f);
    EXPECT_EQ(sprite->pivot.y, 0.0f);
}

TEST_F(QrCodeHelperTest, NoCodeGivesNoneAndNoTextureFaults) {
    auto blank = std::make_shared<Engine::Texture2D>(320, 240);
    EXPECT_EQ(Read(blank), std::nullopt);
    // The fault is already there when the call returns; neither the pool nor a frame is needed to
    // see it.
    auto read = QrCodeHelper::ReadQrAsync(nullptr);
    EXPECT_TRUE(read->isFaulted());
}

TEST_F(QrCodeHelperTest, CameraFramesRoundTripNormalAndInverted) {
    // One playing texture serves all 48 combinations, so each read must take the current frame and
    // not an earlier one.
    auto texture = PlayingCamera();
    const std::string texts[] = {"12345", "18446744073709551615", Engine::Io::Ulid::NewUlid().ToString(), "000000"};
    for (const std::string& text : texts)
        for (bool inverted : {false, true})
            for (int modulePixels : {2, 4, 8})
                for (int angle : {0, 90}) {
                    SCOPED_TRACE(text + (inverted ? " inverted" : " normal") + " at " + std::to_string(modulePixels) +
                                 " px a module, " + std::to_string(angle) + " degrees");
                    camera.videoRotationAngle(angle);
                    camera.SetPicture(CodePicture(text, inverted, modulePixels));
                    EXPECT_EQ(Read(texture), text);
                }
}

TEST_F(QrCodeHelperTest, CameraFrameWithoutCodeGivesNoneAndAFailedCopyFaults) {
    auto texture = PlayingCamera();
    EXPECT_EQ(Read(texture), std::nullopt); // grey
    Image noise = CodePicture("12345", false, 4);
    // Overwrites the whole picture, code included, with a busy pattern, since x * y is cut to
    // eight bits. A frame with much contrast but no code must give none too, not just a flat one.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 480; ++x) noise.SetPixel(x, y, {static_cast<std::uint8_t>(x * y), 90, 90, 255});
    camera.SetPicture(noise);
    EXPECT_EQ(Read(texture), std::nullopt);

    auto neverPlayed = camera.CreateTexture("Back Camera", 640, 480, 30);
    EXPECT_TRUE(QrCodeHelper::ReadQrAsync(neverPlayed, CancellationTokenSource())->isFaulted());
    EXPECT_TRUE(QrCodeHelper::ReadQrAsync(std::shared_ptr<Engine::Device::CameraTexture>(), CancellationTokenSource())
                    ->isFaulted());
}

TEST_F(QrCodeHelperTest, CancelledReadsAnswerNoneAndPostNothingBack) {
    // Large enough that the decode is still running when the page is left.
    auto texture = PlayingCamera(1920, 1080);
    camera.SetPicture(CodePicture("12345", true, 4, 1080));
    {
        CancellationTokenSource tokens;
        auto read = QrCodeHelper::ReadQrAsync(texture, tokens);
        // Cancelled while the decode is under way, so the pool thread itself must notice it and
        // post nothing.
        tokens.Cancel();
        Engine::ThreadPool::Shared().WaitIdle();
        // Counted before the frame runs, because running a frame would empty the queue and hide a
        // posted answer.
        EXPECT_EQ(Engine::MainThread::pendingCount(), 0u); // nothing comes back to the main thread
        runtime.RunFrame();
        // A cancelled read ends as a success with no value, so callers handle it like a frame
        // without a code and not as a fault.
        EXPECT_TRUE(read->success());
        EXPECT_EQ(read->result(), std::nullopt);
    }
    {
        // Cancelled after the decode posted its answer, before the main thread ran it.
        CancellationTokenSource tokens;
        auto read = QrCodeHelper::ReadQrAsync(texture, tokens);
        Engine::ThreadPool::Shared().WaitIdle();
        // Here the pool is idle before the cancel, so the answer is already queued. The
        // main-thread step has to check the token again, or the text would still come through.
        tokens.Cancel();
        runtime.RunFrame();
        EXPECT_TRUE(read->success());
        EXPECT_EQ(read->result(), std::nullopt);
    }
    {
        CancellationTokenSource tokens;
        // A source cancelled beforehand finishes the read inside the call, with no wait and no
        // frame.
        tokens.Cancel();
        auto read = QrCodeHelper::ReadQrAsync(texture, tokens);
        EXPECT_TRUE(read->isDone());
        EXPECT_EQ(read->result(), std::nullopt);
    }
    EXPECT_EQ(Read(texture), "12345"); // and the same frame reads when nobody cancels
}

TEST_F(QrCodeHelperTest, TextureFormReadsLightOnDarkToo) {
    auto pixels = QrCodeHelper::Write("12345", 256, 256);
    // The pixels are pure black or white, so 255 minus red swaps the two. The right side is
    // computed before any channel is assigned, and alpha stays opaque.
    for (Engine::Color32& p : pixels) p.r = p.g = p.b = static_cast<std::uint8_t>(255 - p.r);
    auto texture = std::make_shared<Engine::Texture2D>(256, 256);
    texture->SetPixels32(pixels);
    EXPECT_EQ(Read(texture), "12345");
}
