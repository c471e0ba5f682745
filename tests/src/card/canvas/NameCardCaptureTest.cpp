// The card capture with the real renderer: the live card on screen and the off-screen capture
// object, checked on the PNG bytes they make; and the save of the live card into a local slot
// over real files.

#include "card/canvas/NameCardCapturing.h"
#include "card/canvas/NameCardObject.h"

#include "LiveCardTestSupport.h"
#include "TempDir.h"
#include "card/model/NameCardCache.h"
#include "card/model/NameCardManager.h"
#include "core/DataHandler.h"
#include "core/QrCodeHelper.h"
#include "core/QuorPreferencesStore.h"
#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Canvas.h"
#include "support/Faults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace CanvasTest;
using Engine::Render::PngCodec;
using Engine::Render::Rgba8;
using Quor::NameCardCapturing;
using Quor::NameCardObject;
using Quor::Model::Data::NameCard::NameCardSaveData;
using Bytes = std::vector<std::uint8_t>;
using Require = NameCardObject::CaptureRequire;

namespace {

const Engine::Color Red{1, 0, 0, 1};
const Engine::Color Blue{0, 0, 1, 1};

Engine::Render::Image Decode(const Bytes& png) { return PngCodec::Decode(png); }
// Byte 25 is the colour type in the PNG header: 8 bytes of signature, 8 of chunk length and name,
// 8 of width and height and 1 of bit depth come before it. Data too short to hold it gives -1,
// which matches no colour type.
int ColourType(const Bytes& png) { return png.size() > 25 ? png[25] : -1; }
// Compares red, green and blue within the tolerance and ignores alpha. A tolerance of 0 asks for
// the exact colour, which the tests use for bare paper.
bool Near(Rgba8 p, Rgba8 q, int tolerance = 8) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}
constexpr Rgba8 White{255, 255, 255, 255};
constexpr Rgba8 RedPixel{255, 0, 0, 255};
constexpr Rgba8 BluePixel{0, 0, 255, 255};

class Capture : public LiveCardFixture {
protected:
    // The temporary directory is a member, so it exists before this body runs. Pointing the data
    // handler at it and keeping preferences in memory stops a test from reading or changing real
    // saves and settings.
    Capture() {
        Quor::Core::tools::DataHandler::SetDataDir(dir.path());
        Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
    }

    // A photo of a plain colour, stored in the design under key.
    std::shared_ptr<Record> Photo(NameCardData& design, const std::string& key, Engine::Color colour,
                                  Engine::Vector3 at, Engine::Vector2 size = {100, 100}) {
        return Embedded(design, key, Picture(static_cast<int>(size.x), static_cast<int>(size.y), colour), at, size);
    }
    std::shared_ptr<Record> Embedded(NameCardData& design, const std::string& key,
                                     const std::shared_ptr<Engine::Texture2D>& picture, Engine::Vector3 at,
                                     Engine::Vector2 size) {
        // The picture's PNG bytes go into the design and the object record carries just the key.
        // Both are needed: a record whose key has no entry in uniqueData would have no picture to
        // show.
        auto entry = std::make_shared<NameCardSaveData::UniqueData>();
        entry->key = key;
        entry->data = Engine::Render::EncodePng(*picture);
        design.uniqueData.push_back(entry);
        return Object("RawImageObject", at, size, {Data::Create("raw_texture", key)});
    }
    // A landscape card: a red photo at (-500, 300) on side A; with back, a blue one at (500, -300)
    // and a QR code on side B.
    std::shared_ptr<NameCardData> RedCard(bool back) {
        auto design = Design({}, {}, back);
        auto red = Photo(*design, "red", Red, {-500, 300, 0});
        std::vector<std::string> sideB;
        if (back) {
            sideB.push_back(Photo(*design, "blue", Blue, {500, -300, 0})->ToJson());
            auto qr = Quor::Core::QrCodeHelper::CreateTexture("01J0CARD", Engine::Color::black(), true, 256, 256);
            sideB.push_back(Embedded(*design, "qr", qr, {0, 0, 0}, {300, 300})->ToJson());
        }
        // The side lists are applied as JSON texts, so the records must be complete before this
        // point; changing red afterwards would not reach the card.
        design->nameCardSerializeData->ApplySideADataArr({red->ToJson()});
        design->nameCardSerializeData->ApplySideBDataArr(sideB);
        return design;
    }
    template <class Op>
    Op Finished(Op op) {
        // Waits for the end of the operation, not for its success. Callers check success or
        // isFaulted themselves, which lets the failure tests use this too.
        EXPECT_TRUE(RunUntil([&] { return op->isDone(); }));
        return op;
    }

    QuorTest::TempDir dir;
};

// Covers the pixel layout of a one-sided capture, the PNG metadata, and that capturing leaves no
// trace on the live card.
TEST_F(Capture, AFullImageIsTheBleedAt350PpiAndTheThumbnailItsTrimArea) {
    card->SetUp(RedCard(false), true);
    h.RunFrames(1);
    auto op = Finished(card->CaptureCard(false, false));
    ASSERT_TRUE(op->success()) << QuorTest::FaultOf(*op);
    const Bytes& full = op->result().first.fullSize;
    const Bytes& thumb = op->result().first.thumbnail;
    EXPECT_EQ(op->result().second, NameCardObject::CaptureData::GetDefault());

    const auto image = Decode(full);
    EXPECT_EQ(image.width(), 1364);
    EXPECT_EQ(image.height(), 868);
    EXPECT_EQ(ColourType(full), 2) << "RGB, no alpha";
    // One canvas unit is one pixel here, counted from the image centre (682, 434) with y turned
    // downwards. The photo at (-500, 300) is therefore centred on 682 - 500 = 182 and 434 - 300 =
    // 134.
    EXPECT_TRUE(Near(image.GetPixel(182, 134), RedPixel));
    EXPECT_TRUE(Near(image.GetPixel(10, 10), White, 0)) << "the paper";
    EXPECT_TRUE(Near(image.GetPixel(700, 600), White, 0)) << "no safe or base guide";
    const auto chunks = PngCodec::ChunkTypes(full);
    ASSERT_GE(chunks.size(), 2u);
    // The resolution chunk comes directly after the header chunk, and the count below rules out a
    // second one, for instance from the encoder and a later insertion both writing it.
    EXPECT_EQ(chunks[1], "pHYs");
    EXPECT_EQ(std::count(chunks.begin(), chunks.end(), "pHYs"), 1);
    // PNG stores resolution in pixels per metre, marked by unit 1: 350 / 0.0254 = 13779.5, cut to
    // 13779.
    EXPECT_EQ(PngCodec::ReadResolution(full), (Engine::Render::PngResolution{13779, 13779, 1}));

    const auto small = Decode(thumb);
    EXPECT_EQ(small.width(), 500);
    EXPECT_EQ(small.height(), 302);
    EXPECT_EQ(ColourType(thumb), 2);
    EXPECT_FALSE(PngCodec::ReadResolution(thumb));
    // The photo is 199 left of and 120 above the thumbnail's centre (250, 151), so its offset of
    // 500 and 300 has shrunk to about 0.4. The wider tolerance allows for the blending that
    // shrinking brings.
    EXPECT_TRUE(Near(small.GetPixel(51, 31), RedPixel, 24));

    // Back to normal: guides shown, normal sorting.
    EXPECT_TRUE(card->_safe->node().activeSelf());
    EXPECT_FALSE(card->GetComponent<Engine::Canvas>()->overrideSorting());

    // A focused object's knobs are editing aids: the same image.
    card->OnObjectFocus(Side(true)[0], true);
    // The frame lets the focus take visible effect first; without it the comparison of the two
    // images could pass with no knobs there to hide.
    h.RunFrames(1);
    auto again = Finished(card->CaptureCard(false, false));
    ASSERT_TRUE(again->success());
    EXPECT_EQ(again->result().first.fullSize, full);
}

// Starting on side B shows two things at once: the results still come in the order A, B, and the
// card returns to the side it was on rather than to the front.
TEST_F(Capture, ATwoSidedCardIsCapturedFromSideAAndLeftOnSideB) {
    card->SetUp(RedCard(true), false); // side B shown first
    h.RunFrames(1);
    auto op = Finished(card->CaptureCard(true, false));
    ASSERT_TRUE(op->success()) << QuorTest::FaultOf(*op);
    EXPECT_FALSE(card->isShowingFront());
    const auto a = Decode(op->result().first.fullSize);
    const auto b = Decode(op->result().second.fullSize);
    EXPECT_TRUE(Near(a.GetPixel(182, 134), RedPixel));
    // The blue photo belongs to side B, so its place must be bare paper in side A's image; colour
    // here would mean that the sides were mixed.
    EXPECT_TRUE(Near(a.GetPixel(1182, 734), White, 0));
    EXPECT_TRUE(Near(b.GetPixel(1182, 734), BluePixel));
    EXPECT_FALSE(op->result().second.thumbnail.empty());

    // The captured QR code reads as its text.
    auto texture = NameCardSaveData::ConvertToTexture2D(op->result().second.fullSize);
    ASSERT_TRUE(texture);
    auto read = Quor::Core::QrCodeHelper::ReadQrAsync(texture);
    ASSERT_TRUE(RunUntil([&] { return read->isDone(); }));
    EXPECT_EQ(read->result(), "01J0CARD");

    // Thumbnails only.
    auto thumbs = Finished(card->CaptureCard(false, true));
    ASSERT_TRUE(thumbs->success());
    EXPECT_TRUE(thumbs->result().first.fullSize.empty());
    EXPECT_FALSE(thumbs->result().first.thumbnail.empty());
    EXPECT_EQ(thumbs->result().second, NameCardObject::CaptureData::GetDefault());
}

// A portrait card gives an image of the same 1364 x 868 as a landscape one. The turn must exist in
// the image alone, so the card's own rotation is checked to be zero afterwards.
TEST_F(Capture, APortraitCardIsALandscapeImageTurnedAQuarterCounterClockwise) {
    auto design = Design({}, {}, false, false);
    design->nameCardSerializeData->ApplySideADataArr({Photo(*design, "mark", Red, {-384, 632, 0}, {50, 50})->ToJson()});
    card->SetUp(design, true);
    auto op = Finished(card->CaptureCard(false, false));
    ASSERT_TRUE(op->success()) << QuorTest::FaultOf(*op);
    const auto image = Decode(op->result().first.fullSize);
    EXPECT_EQ(image.width(), 1364);
    EXPECT_EQ(image.height(), 868);
    // Upright, the image would be 868 x 1364 with its centre at (434, 682), which puts the mark at
    // (50, 50). A quarter turn counter-clockwise takes (x, y) to (y, 868 - x), hence (50, 818).
    EXPECT_TRUE(Near(image.GetPixel(50, 818), RedPixel)) << "top-left lands bottom-left";
    EXPECT_TRUE(Near(image.GetPixel(1314, 50), White, 0));
    EXPECT_EQ(Decode(op->result().first.thumbnail).width(), 500);
    ExpectNear(card->rectTransform().localEulerAngles(), {0, 0, 0});
}

TEST_F(Capture, OneCaptureAtATimeAndAFailingSideFailsTheWhole) {
    card->SetUp(RedCard(true), true);
    auto& cameraNode = Engine::Node::Create("Camera");
    auto& camera = cameraNode.AddComponent<Engine::Camera>();
    auto first = card->CaptureCard(camera, true, Require::Both);
    auto second = card->CaptureCard(false, false);
    // No frame has run since the first call, so the refusal has to come at once and not wait for
    // the running capture.
    EXPECT_TRUE(second->isFaulted()) << "a second capture meanwhile fails";
    // Side A done, side B under way: the camera goes.
    ASSERT_TRUE(RunUntil([&] { return !card->isShowingFront(); }));
    // Side A's images are already made when the camera is destroyed. The failure on side B has to
    // discard them too, so that a caller never takes half a card for a whole one.
    Engine::Node::DestroyImmediate(cameraNode);
    Finished(first);
    EXPECT_TRUE(first->isFaulted());
    EXPECT_TRUE(first->result().first.fullSize.empty()) << "no partial result";
    EXPECT_TRUE(card->_safe->node().activeSelf()) << "the card is put back";
    EXPECT_TRUE(Finished(card->CaptureCard(false, true))->success()) << "the next capture runs";
}

// ---- off screen

class OffScreenCapture : public Capture {
protected:
    OffScreenCapture() : capturing(NameCardCapturing::BuildTemplate(Engine::Node::Create("SystemManager"))) {}
    // The state expected after a capture, whether it succeeded or failed: the capture node is
    // inactive and neither side holds objects that could show up in the next capture.
    bool Cleared() const {
        NameCardObject& c = *capturing._nameCard;
        return !capturing.node().activeSelf() && c.sideABaseObj()->node().childCount() == 0 &&
               c.sideBBaseObj()->node().childCount() == 0;
    }
    NameCardCapturing& capturing;
};

TEST_F(OffScreenCapture, ARecordIsCapturedWithoutTouchingTheCallersRecord) {
    EXPECT_EQ(NameCardCapturing::Find(*capturing.node().parent()), &capturing);
    EXPECT_FALSE(capturing.node().activeSelf());
    auto record = RedCard(false);
    record->fileName = "localSave00004";
    // Copied by value beforehand, because the record is passed as a shared pointer and a change
    // made in place would also show in it.
    const auto texts = record->nameCardSerializeData->sideADataArr;

    auto op = Finished(capturing.CaptureCard(record, false, Require::FullSize));
    ASSERT_TRUE(op->success()) << QuorTest::FaultOf(*op);
    const auto image = Decode(op->result().first.fullSize);
    EXPECT_EQ(image.width(), 1364);
    EXPECT_TRUE(Near(image.GetPixel(182, 134), RedPixel));
    EXPECT_TRUE(op->result().first.thumbnail.empty());
    EXPECT_EQ(op->result().second, NameCardObject::CaptureData::GetDefault());
    EXPECT_EQ(record->fileName, "localSave00004");
    EXPECT_EQ(record->nameCardSerializeData->sideADataArr, texts);
    EXPECT_TRUE(Cleared());
}

TEST_F(OffScreenCapture, APictureThatNeverArrivesFailsAfterTheLimit) {
    auto record = Design(
        {Object("CommonMaterialObject", {}, {100, 100}, {Data::Create("common_material_key", "key_SozaiShape_404")})});
    auto op = capturing.CaptureCard(record, false, Require::FullSize);
    // Stops one second short of the limit, then goes one second past it, so the test follows the
    // constant if that changes. The fault has to name the material key that was being waited for.
    h.RunFor(NameCardCapturing::TextureWaitLimit - 1);
    EXPECT_FALSE(op->isDone());
    h.RunFor(2);
    ASSERT_TRUE(op->isFaulted());
    EXPECT_NE(QuorTest::FaultOf(*op).find("key_SozaiShape_404"), std::string::npos) << QuorTest::FaultOf(*op);
    EXPECT_TRUE(Cleared());
}

// ---- saving into a local slot

class SaveToSlot : public Capture {
protected:
    std::filesystem::path Preview(bool sideA) const {
        return dir.path() / "canvas/local/binary" / Quor::NameCardManager::GetFileName("localSave00002", sideA);
    }
    std::filesystem::path SlotFile() const { return dir.path() / "canvas/local/localSave00002.canvas"; }
    // The optional tells "not answered yet" from the empty string, which is the answer of a failed
    // save.
    std::optional<std::string> Save() {
        std::optional<std::string> answer;
        card->SaveCurrentToMyLocalCanvas(nullptr, [&](std::string saved) { answer = saved; });
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        return answer;
    }
};

TEST_F(SaveToSlot, AOneSidedCardWritesItsSlotAndDropsTheOldSideBPreview) {
    NameCardObject::AddEmptyLocalSaveData();
    Quor::NameCardManager::Instance().SaveCardData(
        "localSave00002", Quor::NameCardManager::SavePathType::MyCanvasPreivew,
        Engine::Render::EncodePng(*Picture(8, 8)), Engine::Render::EncodePng(*Picture(8, 8)), {});
    // The old side B preview must really be on disk before the save. Otherwise the later check
    // that it is gone would pass without anything having been deleted.
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(Preview(false)); }));
    auto record = RedCard(false);
    record->fileName = "localSave00002";
    // The save call names no slot, so the card has to know its file name beforehand.
    card->SetCurrentFileName(*record);
    card->SetUp(record, true);
    card->isDirty = true;

    EXPECT_EQ(Save(), "localSave00002");
    EXPECT_FALSE(card->isDirty);
    EXPECT_FALSE(std::filesystem::exists(Preview(false)));
    EXPECT_TRUE(std::filesystem::exists(Preview(true)));
    auto saved = Quor::Core::tools::DataHandler::loadData<NameCardSaveData>("localSave00002.canvas", "canvas/local/");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->titleName, "キャンバスC");
    EXPECT_EQ(Decode(saved->thumbnailSideA).width(), 500);
    EXPECT_TRUE(saved->thumbnailSideB.empty());
    EXPECT_EQ(saved->nameCardCanvasData->sideADataArr.size(), 1u);
    // The design's one embedded picture must travel with the layout, as the photo's record refers
    // to it by key.
    ASSERT_EQ(saved->uniqueData.size(), 1u);
    EXPECT_FALSE(Quor::NameCardCache::DidLoadCanvas("localSave00002"));
}

// Two ways for a save to come to nothing. In both the answer is an empty string and the card stays
// dirty, so the unsaved work is still known to be unsaved.
TEST_F(SaveToSlot, AFailedCaptureOrANameThatIsNoSlotWritesNothingAndAnswersEmpty) {
    NameCardObject::AddEmptyLocalSaveData();
    const auto before = Engine::Io::ReadFileBytes(SlotFile());
    auto record = RedCard(false);
    record->fileName = "localSave00002";
    card->SetCurrentFileName(*record);
    card->SetUp(record, true);
    card->isDirty = true;

    // Started and left unfinished on purpose: a card runs one capture at a time, so the save's own
    // capture is refused.
    auto running = card->CaptureCard(false, true); // the save's capture cannot run meanwhile
    EXPECT_EQ(Save(), "");
    EXPECT_TRUE(card->isDirty);
    Finished(running);
    // Compared byte for byte after the other capture has ended, which also catches a late write.
    EXPECT_EQ(Engine::Io::ReadFileBytes(SlotFile()), before);

    std::optional<std::string> answer;
    card->SaveCurrentToMyLocalCanvas("notASlot", {1}, {}, {1}, {}, nullptr, [&](std::string s) { answer = s; });
    // No frames run between the call and this check, so a bad slot name has to be answered within
    // the call itself.
    EXPECT_EQ(answer, "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "canvas/local/notASlot.canvas"));
    EXPECT_TRUE(card->isDirty);
}

} // namespace
