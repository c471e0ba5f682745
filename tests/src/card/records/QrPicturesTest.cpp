// The QR checks of embedded pictures, decoded on the thread pool and answered on the main thread.

#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "card/records/NameCardSaveData.h"
#include "core/QrCodeHelper.h"
#include "engine/io/Ulid.h"
#include "engine/render/TextureConversion.h"
#include "engine/runtime/ThreadPool.h"
#include "src/core/AsyncTestSupport.h"

using Quor::Core::QrCodeHelper;
using Quor::Model::Data::Bytes;
using Quor::Model::Data::NameCard::NameCardSaveData;

namespace {

// Draws the text as a 256 x 256 QR code and encodes it as PNG, so that the check has to decode the
// picture before it can read the code.
Bytes QrPng(const std::string& text) {
    auto texture = QrCodeHelper::CreateTexture(text, Engine::Color::black(), true, 256, 256);
    return Engine::Render::PngCodec::Encode(Engine::Render::ToImage(*texture));
}

class QrPicturesTest : public QuorTest::AsyncFixture {
protected:
    // The pool must be idle before the base class tears down, or a decoding job could still be
    // running after what it reports to is gone.
    void TearDown() override {
        Engine::ThreadPool::Shared().WaitIdle();
        AsyncFixture::TearDown();
    }
    // Frames until done() holds, letting the thread pool finish between frames.
    void RunUntil(const std::function<bool()>& done) {
        // The frame comes after the wait, so answers of finished jobs can be delivered in it. The
        // bound of 200 turns a missing answer into a failure instead of an endless loop.
        for (int i = 0; i < 200 && !done(); ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            runtime.RunFrame();
        }
        ASSERT_TRUE(done());
    }
    static void Add(NameCardSaveData& record, Bytes picture) {
        auto entry = std::make_shared<NameCardSaveData::UniqueData>();
        // Numbered by the entries already there, so the keys run raw_0, raw_1 and so on without
        // repeats.
        entry->key = "raw_" + std::to_string(record.uniqueData.size());
        entry->data = std::move(picture);
        record.uniqueData.push_back(std::move(entry));
    }
    // Runs frames until the answer arrives and also checks that the callback came exactly once.
    std::optional<bool> Check(const NameCardSaveData& record) {
        std::optional<bool> answer;
        int calls = 0;
        record.CheckUseRawImageAsync([&](bool raw) {
            answer = raw;
            ++calls;
        });
        RunUntil([&] { return answer.has_value(); });
        EXPECT_EQ(calls, 1);
        return answer;
    }
};

} // namespace

// The answer is true as soon as one picture is something other than the placeholder code "000000"
// or the code of a card id.
TEST_F(QrPicturesTest, UserPicturesAreThoseThatAreNotCardQrCodes) {
    const std::string cardId = Engine::Io::Ulid::NewUlid().ToString();
    NameCardSaveData none;
    std::optional<bool> immediate;
    // No frame is run before the check, so an answer that came later would still be unset here.
    none.CheckUseRawImageAsync([&](bool raw) { immediate = raw; });
    EXPECT_EQ(immediate, false); // no picture: answered inside the call

    NameCardSaveData placeholder;
    Add(placeholder, QrPng("000000"));
    Add(placeholder, {}); // an empty entry is skipped
    EXPECT_EQ(Check(placeholder), false);

    NameCardSaveData card;
    Add(card, QrPng(cardId));
    EXPECT_EQ(Check(card), false);

    NameCardSaveData photo;
    // The placeholder beside it does not hide the photo: one user picture is enough.
    Add(photo, QrPng("000000"));
    Add(photo, QuorTest::PatternPng(64, 64));
    EXPECT_EQ(Check(photo), true);

    NameCardSaveData other;
    Add(other, QrPng("12345678901")); // a QR code, but of neither kind
    EXPECT_EQ(Check(other), true);
    NameCardSaveData broken;
    Add(broken, {1, 2, 3}); // unreadable: a user picture
    EXPECT_EQ(Check(broken), true);
}

// Entries 0 and 2 hold a card id and are replaced; the photo and the existing placeholder must
// keep their bytes.
TEST_F(QrPicturesTest, ResetReplacesCardIdsByOnePlaceholder) {
    const std::string cardId = Engine::Io::Ulid::NewUlid().ToString();
    NameCardSaveData record;
    Add(record, QrPng(cardId));
    Add(record, QuorTest::PatternPng(48, 48));
    Add(record, QrPng(cardId));
    Add(record, QrPng("000000"));
    // Copied before the reset, as the entries themselves may be changed in place.
    const Bytes photo = record.uniqueData[1]->data;
    const Bytes placeholder = record.uniqueData[3]->data;
    bool done = false;
    record.ResetQrAsync([&] { done = true; });
    RunUntil([&] { return done; });
    // These two were equal before the reset as well, so it is the decoded text below that proves
    // the replacement.
    EXPECT_EQ(record.uniqueData[0]->data, record.uniqueData[2]->data);
    EXPECT_EQ(record.uniqueData[1]->data, photo);
    EXPECT_EQ(record.uniqueData[3]->data, placeholder);
    auto texture = NameCardSaveData::ConvertToTexture2D(record.uniqueData[0]->data);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 256);
    EXPECT_EQ(QrCodeHelper::Decode(texture->bytes(), 256, 256), "000000");
    EXPECT_EQ(texture->GetPixel(0, 0).a, 1.0f); // opaque background
}
