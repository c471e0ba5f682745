#include "core/QrCodeHelper.h"

#include <gtest/gtest.h>

#include "engine/io/Ulid.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "src/core/AsyncTestSupport.h"

using Quor::Core::QrCodeHelper;
using Quor::Core::QrEncodeError;

namespace {

class QrCodeHelperTest : public QuorTest::AsyncFixture {
protected:
    void TearDown() override {
        Engine::ThreadPool::Shared().WaitIdle();
        AsyncFixture::TearDown();
    }
    std::optional<std::string> Read(const std::shared_ptr<Engine::Texture2D>& texture) {
        auto read = QrCodeHelper::ReadQrAsync(texture);
        for (int i = 0; i < 100 && !read->isDone(); ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            runtime.RunFrame();
        }
        EXPECT_TRUE(read->success());
        return read->result();
    }
};

} // namespace

TEST_F(QrCodeHelperTest, IdentifiersRoundTripAtVersionThree) {
    const std::string ulid = Engine::Io::Ulid::NewUlid().ToString();
    for (const std::string& text : {ulid, std::string("000000"), std::string("18446744073709551615")}) {
        auto texture = QrCodeHelper::CreateTexture(text, Engine::Color::black(), true, 256, 256);
        ASSERT_EQ(texture->width(), 256);
        EXPECT_EQ(Read(texture), text);
    }
    std::string lower = ulid;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_THROW(QrCodeHelper::Write(lower, 256, 256), QrEncodeError); // byte mode needs version 4
    EXPECT_THROW(QrCodeHelper::Write(std::string(36, 'A'), 256, 256), QrEncodeError);
    EXPECT_THROW(QrCodeHelper::Write("", 256, 256), QrEncodeError);
    EXPECT_THROW(QrCodeHelper::Write("000000", 36, 256), QrEncodeError);
}

TEST_F(QrCodeHelperTest, WholePixelModulesCentredWithQuietZone) {
    const auto pixels = QrCodeHelper::Write("000000", 256, 256);
    ASSERT_EQ(pixels.size(), 256u * 256u);
    // 6 pixels a module: 29 x 6 = 174, centred with 41 pixels either side (more than 4 modules).
    int minX = 256, maxX = -1, minY = 256, maxY = -1;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const auto& p = pixels[static_cast<std::size_t>(y) * 256 + x];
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
    auto icon = QrCodeHelper::CreateTexture("12345", std::nullopt, false, 256, 256);
    auto card = QrCodeHelper::CreateTexture("12345", Engine::Color::black(), true, 256, 256);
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
    auto read = QrCodeHelper::ReadQrAsync(nullptr);
    EXPECT_TRUE(read->isFaulted());
}
