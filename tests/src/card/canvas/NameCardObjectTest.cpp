/*
 * Drives a live card through stepped frames and checks how it builds its sides, moves the focus,
 * writes itself back and handles QR pictures. A design is a layout of JSON object records plus
 * embedded PNGs, joined by key; SetUp binds it to the card, and the tests then act through calls
 * or simulated touches. Work that needs time ends in a callback, so frames are run until the
 * answer comes. The card shares the design's layout, so writing back changes the design as well.
 * The first test needs no card and only passes capture records through the operation helpers.
 */
#include "card/canvas/NameCardObject.h"

#include "LiveCardTestSupport.h"
#include "card/canvas/DragAbleUI.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/MoveObjectWith2Touch.h"
#include "card/canvas/PinchZoom.h"
#include "core/AsyncOperationHelper.h"
#include "core/AsyncOperationRunner.h"
#include "core/DateTime.h"
#include "core/QrCodeHelper.h"
#include "engine/io/Ulid.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureConversion.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace CanvasTest;
using Quor::ImageBaseObject;
using Quor::NameCardObject;
using Quor::ObjectBase;
using Quor::RawImageObject;
using Quor::TextObject;
using Quor::Model::Data::NameCard::NameCardSaveData;

namespace {

using Quor::AsyncOperation;
using Quor::AsyncOperationHelper;
using Quor::AsyncOperationRunner;
using CaptureData = Quor::NameCardObject::CaptureData;
using Sides = std::pair<CaptureData, CaptureData>;

// Stands in for a capture: one frame passes, then the yielded record becomes the operation's
// result. The mark goes into both pictures, so a result can be traced to its run.
Engine::Routine CoCapture(std::uint8_t mark) {
    co_yield nullptr; // rendering takes a frame
    CaptureData capture;
    capture.fullSize = {0x89, 'P', 'N', 'G', mark};
    capture.thumbnail = {mark};
    co_yield capture;
}

TEST(NameCardObject, CaptureRecordsAreOperationResults) {
    Engine::Runtime runtime(std::make_shared<Engine::SteppedTimeSource>());
    // Run is given no runtime, so this one has to be current before the first routine is started.
    runtime.MakeCurrent();
    auto front = AsyncOperationRunner::Run<CaptureData>(CoCapture(1));
    EXPECT_TRUE(front->result().fullSize.empty()); // the default record until delivered
    // The second capture is started inside the callback of the first, so the two run one after the
    // other. The inner callback holds the first operation by value, which keeps its result alive
    // until the pair is made.
    auto both = AsyncOperationHelper::Select(front, [](std::shared_ptr<AsyncOperation<CaptureData>> first) {
        return AsyncOperationHelper::Select(
            AsyncOperationRunner::Run<CaptureData>(CoCapture(2)),
            [first](std::shared_ptr<AsyncOperation<CaptureData>> second) {
                return AsyncOperation<Sides>::Success(Sides{first->result(), second->result()});
            });
    });
    // Each capture spends a frame before it delivers, and the second starts only after the first,
    // so one or two frames would be a tight fit; six leave room for the steps between them.
    runtime.RunFrames(6);
    ASSERT_TRUE(both->success());
    EXPECT_EQ(both->result().first, front->result());
    EXPECT_EQ(both->result().first.thumbnail, std::vector<std::uint8_t>{1});
    // The marks 1 and 2 show that the pair is in order and that neither capture was used twice.
    EXPECT_EQ(both->result().second.fullSize, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 2}));
}

Engine::Vector2 SizeOf(const Engine::Graphic* g) { return g->rectTransform().sizeDelta(); }

class LiveCard : public LiveCardFixture {
protected:
    // A photo record showing the embedded picture stored under key.
    std::shared_ptr<Record> Photo(NameCardData& design, const std::string& key,
                                  const std::shared_ptr<Engine::Texture2D>& picture, Engine::Vector3 at) {
        // The picture is added to the design here, while the returned record holds only its key.
        // The caller still has to put the record on a side of that same design, or the key finds
        // no picture.
        auto entry = std::make_shared<NameCardSaveData::UniqueData>();
        entry->key = key;
        entry->data = Engine::Render::EncodePng(*picture);
        design.uniqueData.push_back(entry);
        return Object("RawImageObject", at, {256, 256}, {Data::Create("raw_texture", key)});
    }
    // Drawn at 256 by 256, the size Photo gives its objects, so the code is shown without scaling.
    static std::shared_ptr<Engine::Texture2D> Qr(const std::string& text) {
        return Quor::Core::QrCodeHelper::CreateTexture(text, Engine::Color::black(), true, 256, 256);
    }
    // Reads the code from the texture shown now, not from the embedded picture. EXPECT is used
    // because ASSERT can't stand in a function that returns a value.
    std::optional<std::string> ReadShown(ImageBaseObject& image) {
        auto read = Quor::Core::QrCodeHelper::ReadQrAsync(image.texture2D());
        EXPECT_TRUE(RunUntil([&] { return read->isDone(); }));
        return read->result();
    }
};

TEST_F(LiveCard, SetUpSizesTheCardAndItsGuidesForEitherOrientation) {
    // The guides are the card less a fixed amount on each axis: 110 for the safe area (1364 to
    // 1254, 868 to 758) and 193 for the base (1364 to 1171, 868 to 675). Portrait swaps the axes
    // and keeps the margins.
    struct Case {
        bool landscape;
        Engine::Vector2 card, safe, base;
    } cases[] = {{true, {1364, 868}, {1254, 758}, {1171, 675}}, {false, {868, 1364}, {758, 1254}, {675, 1171}}};
    for (const Case& c : cases) {
        // The same card is set up twice, so the portrait case also shows that nothing is left of
        // the landscape sizes.
        card->SetUp(Design({}, {}, false, c.landscape), true);
        ExpectNear(card->rectTransform().sizeDelta(), c.card);
        ExpectNear(SizeOf(card->_bleed.get()), c.card);
        ExpectNear(SizeOf(card->_safe.get()), c.safe);
        ExpectNear(SizeOf(card->_base.get()), c.base);
        // The side bases are far larger than the card and don't turn with it, so their size is the
        // same in both cases.
        ExpectNear(card->sideABaseObj()->sizeDelta(), {8000, 8000});
        ExpectNear(card->sideBBaseObj()->sizeDelta(), {8000, 8000});
    }
    // The guides are editing aids; the bleed is the paper.
    EXPECT_TRUE(card->_safe->node().decoration());
    EXPECT_TRUE(card->_base->node().decoration());
    EXPECT_FALSE(card->_bleed->node().decoration());
}

TEST_F(LiveCard, SetUpRebuildsBothSidesAndShowsTheSideAskedFor) {
    card->SetUp(Design({Text("a"), Object("RawImageObject")}, {Text("b")}, true), true);
    ASSERT_EQ(Side(true).size(), 2u);
    ASSERT_EQ(Side(false).size(), 1u);
    EXPECT_TRUE(card->isShowingFront());
    EXPECT_EQ(card->currentBase(), card->sideABaseObj());
    // Side B is built after side A, so the object generated last is B's text although side A is
    // the one shown.
    EXPECT_EQ(card->lastGenerateObject(), Side(false)[0]);

    // Again, one-sided, side B asked for: the old objects are gone, side B is shown anyway.
    auto oneSided = Design({Text("c")});
    card->SetUp(oneSided, false);
    // A frame is run before counting, which gives the removal of the old objects time to finish.
    h.RunFrames(1);
    ASSERT_EQ(Side(true).size(), 1u);
    EXPECT_EQ(dynamic_cast<TextObject*>(Side(true)[0])->text(), "c");
    EXPECT_TRUE(Side(false).empty());
    // The side asked for wins over the design's own two-sided flag: B is shown, empty as it is.
    EXPECT_FALSE(card->isShowingFront());

    auto noLayout = std::make_shared<NameCardData>();
    // A design without a layout is accepted. The objects of the design before it must still be
    // cleared, so the list is empty.
    noLayout->nameCardSerializeData = nullptr;
    card->SetUp(noLayout, true);
    EXPECT_TRUE(card->GetAllObjects().empty());
}

TEST_F(LiveCard, RepeatedKeysOfADesignGetKeysOfTheirOwn) {
    auto keyed = [](const char* text, std::int64_t key) {
        auto r = Text(text);
        r->dataArray.push_back(Data::Create("object_ref_key", key));
        return r;
    };
    // All three records claim key 42. The first one built keeps it and the later ones get new
    // keys, across both sides, since a key has to name one object on the whole card.
    card->SetUp(Design({keyed("a", 42), keyed("b", 42)}, {keyed("c", 42)}, true), true);
    const auto objects = Side(true);
    EXPECT_EQ(objects[0]->objectRefKey(), 42);
    EXPECT_NE(objects[1]->objectRefKey(), 42);
    EXPECT_NE(Side(false)[0]->objectRefKey(), 42);
    EXPECT_NE(objects[1]->objectRefKey(), Side(false)[0]->objectRefKey());
    EXPECT_EQ(card->GetObjectByRefKey(42), objects[0]);
    // Zero, negative and unknown keys give null rather than some object, so callers have to check
    // the answer.
    EXPECT_EQ(card->GetObjectByRefKey(0), nullptr);
    EXPECT_EQ(card->GetObjectByRefKey(-1), nullptr);
    EXPECT_EQ(card->GetObjectByRefKey(7), nullptr);
}

TEST_F(LiveCard, FocusEventsComeOnChangeOrWhenAskedAndSidesClearTheFocus) {
    card->SetUp(Design({Text("a", {-300, 0, 0}), Text("b", {300, 0, 0})}, {Text("c")}, true), true);
    // The focus handler casts to a text object without a check, which holds because this design
    // has only texts.
    std::vector<std::string> events;
    card->SetOnFocus([&](ObjectBase* o) { events.push_back("focus " + dynamic_cast<TextObject*>(o)->text()); });
    card->SetOnUnFocus([&] { events.push_back("unfocus"); });
    ObjectBase* a = Side(true)[0];
    ObjectBase* b = Side(true)[1];

    card->OnObjectFocus(a, false);
    card->OnObjectFocus(a, false); // no change: no event
    card->OnObjectFocus(a, true);  // asked for
    // Moving from a to b raises only the focus event for b. The unfocus event is for losing the
    // focus with nothing to follow, as the swap below does.
    card->OnObjectFocus(b, false);
    EXPECT_EQ(card->currentFocusObject(), b);
    card->Swap();
    // Five calls, four events: the repeated focus on a is silent, the forced one is not, and
    // turning the card gives the single unfocus.
    EXPECT_EQ(events, (std::vector<std::string>{"focus a", "focus a", "focus b", "unfocus"}));
    EXPECT_EQ(card->currentFocusObject(), nullptr);
    EXPECT_FALSE(card->isShowingFront());
    card->Swap();
    EXPECT_TRUE(card->isShowingFront());
    card->OnObjectFocus(a, false);
    // Back clears the focus just as Swap does, because the focused object lies on the side that is
    // turned away.
    card->Back();
    EXPECT_EQ(card->currentFocusObject(), nullptr);
    card->SwapIfBack();
    EXPECT_TRUE(card->isShowingFront());
    // The front is shown by now, so the second call must do nothing. A plain swap would turn the
    // card to the back again.
    card->SwapIfBack();
    EXPECT_TRUE(card->isShowingFront());
}

TEST_F(LiveCard, ATapFocusesTheObjectAndTheGestureEventsPassTheFocusedOne) {
    card->SetUp(Design({Text("a", {-300, 0, 0}), Text("b", {300, 0, 0})}), true);
    ObjectBase* a = Side(true)[0];
    ObjectBase* b = Side(true)[1];
    std::vector<ObjectBase*> focused, clicked, longPressed;
    card->SetOnFocus([&](ObjectBase* o) { focused.push_back(o); });
    card->SetOnClick([&](ObjectBase* o) { clicked.push_back(o); });
    card->SetOnLongPress([&](ObjectBase* o) { longPressed.push_back(o); });

    // One tap both focuses and clicks. The two texts lie 300 to either side of the centre, so the
    // tap on b should not reach a.
    h.Tap(ScreenOf(*b));
    h.RunFrames(2);
    EXPECT_EQ(card->currentFocusObject(), b);
    EXPECT_EQ(focused, std::vector<ObjectBase*>{b});
    EXPECT_EQ(clicked, std::vector<ObjectBase*>{b});
    // The knobs come with the focus, so their state shows whether an object really was told about
    // it.
    EXPECT_TRUE(b->freeTransform()->knobButtons()[0]->node().activeSelf());

    // The gesture events pass the focused object whatever object reports them.
    card->OnObjectLongPress(*a);
    // Object a reports the press but b is passed on, because b has the focus at that moment.
    EXPECT_EQ(longPressed, std::vector<ObjectBase*>{b});
    card->OnObjectFocus(a, false);
    EXPECT_FALSE(b->freeTransform()->knobButtons()[0]->node().activeSelf()); // b unfocused
}

TEST_F(LiveCard, WritingBackLeavesInactiveObjectsOutAndSharesTheBoundLayout) {
    auto design = Design({Text("keep"), Text("hidden"), Text("also")}, {Text("back")}, true);
    card->SetUp(design, true);
    // Hidden after the set-up, so the object still exists on the card and is left out only when
    // the layout is written.
    Side(true)[1]->node().SetActive(false);
    auto layout = card->GetNameCardSerializeDataObject();
    // The same object, not an equal one: the call writes into the design that was set up and
    // returns it, so the design now lacks the hidden text too.
    EXPECT_EQ(layout, design->nameCardSerializeData);
    ASSERT_EQ(layout->sideADataArr.size(), 2u);
    ASSERT_EQ(layout->sideBDataArr.size(), 1u);
    std::vector<std::string> written;
    for (const auto& r : layout->sideAObjectsData()) written.push_back(r->GetStringValue("text_string", ""));
    EXPECT_EQ(written, (std::vector<std::string>{"keep", "also"}));
    // Both sides' texts, hidden objects included.
    EXPECT_EQ(card->GetUsingInCardTexts(), (std::vector<std::string>{"keep", "hidden", "also", "back"}));
}

TEST_F(LiveCard, TheRecordOfACardTakesItsPicturesItsLayoutAndClearsItsIconFlags) {
    auto design = Design({});
    auto red = Picture(8, 4);
    // Photo runs while the argument is built, so the embedded entry is already in the design when
    // the record naming it is applied.
    design->nameCardSerializeData->ApplySideADataArr({Photo(*design, "pic-a", red, {})->ToJson()});
    design->nameCardSerializeData->ApplySideBDataArr({Photo(*design, "pic-b", Picture(2, 2), {})->ToJson()});
    card->SetUp(design, true);
    // A photo whose picture is gone, and an account icon.
    RawImageObject* empty = card->AddRawImage(Picture(3, 3));
    // Taking the texture away leaves an object that should have a picture but has none. It must
    // neither break the record nor drop out of the count.
    empty->texture2D(nullptr);
    auto* icon = dynamic_cast<Quor::CommonMaterialObject*>(card->Add(Object("CommonMaterialObject")));
    ASSERT_NE(icon, nullptr);
    icon->SetOptionProfileIcon(true);

    // The date is held between two clock readings, which shows that it was taken during
    // construction without fixing its value.
    const std::int64_t before = Quor::DateTime::Now().ticks();
    NameCardSaveData record("Slot", card, {}, {}, {1}, {2}, nullptr);
    EXPECT_GE(record.updatedDate, before);
    EXPECT_LE(record.updatedDate, Quor::DateTime::Now().ticks());
    EXPECT_EQ(record.titleName, "Slot");
    EXPECT_EQ(record.thumbnailSideA, std::vector<std::uint8_t>{1});
    // One entry per object that names a picture, in object order: side A's, then side B's.
    ASSERT_EQ(record.uniqueData.size(), 3u);
    EXPECT_EQ(record.uniqueData[0]->key, "pic-a");
    auto decoded = Engine::Render::PngCodec::Decode(record.uniqueData[0]->data);
    // A width of 8 marks the first photo; the other pictures are 2 and 3 wide, so a mix-up would
    // show.
    EXPECT_EQ(decoded.width(), 8);
    EXPECT_TRUE(record.uniqueData[1]->key.empty());
    EXPECT_TRUE(record.uniqueData[1]->data.empty());
    EXPECT_EQ(record.uniqueData[2]->key, "pic-b");
    // Making the record changes the live card as well: the icon's flag is cleared on the object
    // itself, not only in what is written.
    EXPECT_FALSE(icon->isOpProfileRelative());
    // The layout is the card's own, written now.
    EXPECT_EQ(record.nameCardCanvasData, design->nameCardSerializeData);
    // Side A now has three objects: the photo of the design, the one without a picture and the
    // icon. The last two were added after the set-up and are in the layout only because it was
    // written anew.
    EXPECT_EQ(record.nameCardCanvasData->sideADataArr.size(), 3u);

    // Without a card the record gets no date and no pictures, but its layout is still there and
    // empty, so it can be read without a null check.
    NameCardSaveData none("Empty", nullptr, {}, {}, {}, {}, nullptr);
    EXPECT_EQ(none.updatedDate, 0);
    EXPECT_TRUE(none.uniqueData.empty());
    EXPECT_TRUE(none.nameCardCanvasData->sideADataArr.empty());
}

TEST_F(LiveCard, PlaceholdersAndOtherCardsQrCodesShowTheNewCardIdOnBothSides) {
    const std::string cardId = Engine::Io::Ulid::NewUlid().ToString();
    const std::string otherCard = Engine::Io::Ulid::NewUlid().ToString();
    auto design = Design({});
    // Side A pairs a placeholder code with an ordinary photo, side B a placeholder with another
    // card's code. Three pictures have to change and the photo must not.
    auto a = Photo(*design, "qr-a", Qr("000000"), {-300, 0, 0});
    auto photo = Photo(*design, "photo", Picture(64, 64), {300, 0, 0});
    auto b = Photo(*design, "qr-b", Qr("000000"), {});
    auto old = Photo(*design, "qr-old", Qr(otherCard), {200, 0, 0});
    design->nameCardSerializeData->ApplySideADataArr({a->ToJson(), photo->ToJson()});
    design->nameCardSerializeData->ApplySideBDataArr({b->ToJson(), old->ToJson()});
    design->nameCardSerializeData->hasBothSides = true;
    card->SetUp(design, true);
    // Copies the list of pointers, not the entries, so the comparison at the end also notices an
    // entry that was replaced by an equal one.
    const auto pictures = design->uniqueData;
    auto* qrA = dynamic_cast<RawImageObject*>(Side(true)[0]);
    auto* plain = dynamic_cast<RawImageObject*>(Side(true)[1]);
    auto* qrB = dynamic_cast<RawImageObject*>(Side(false)[0]);
    auto* qrOld = dynamic_cast<RawImageObject*>(Side(false)[1]);
    const auto plainTexture = plain->texture2D();

    bool done = false;
    card->OverrideQrAsync(cardId, true, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // The call works on the shown side, turns the card and works on the other. It stays there, so
    // a caller that wants the front has to turn the card itself.
    EXPECT_FALSE(card->isShowingFront()); // one swap, no swap back
    EXPECT_EQ(ReadShown(*qrA), cardId);
    EXPECT_EQ(ReadShown(*qrB), cardId);
    EXPECT_EQ(ReadShown(*qrOld), cardId);
    EXPECT_EQ(qrA->texture2D(), qrB->texture2D()); // one QR texture per call
    EXPECT_EQ(plain->texture2D(), plainTexture);
    // Only the shown textures changed.
    EXPECT_EQ(qrA->rawTexture(), "qr-a");
    EXPECT_EQ(design->uniqueData.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) EXPECT_EQ(design->uniqueData[i], pictures[i]);

    // One-sided: the shown side stays.
    card->SetUp(design, true);
    done = false;
    card->OverrideQrAsync(cardId, false, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_TRUE(card->isShowingFront());
}

TEST_F(LiveCard, TheQrCheckTurnsTheCardOnlyWhenTheShownSideLacksAKind) {
    const std::string cardId = Engine::Io::Ulid::NewUlid().ToString();
    auto split = Design({});
    // In the first design the code is on the front and the photo on the back, so both can be found
    // only by turning the card. In the second both are on the front, with the placeholder counting
    // as a code.
    split->nameCardSerializeData->ApplySideADataArr({Photo(*split, "qr", Qr(cardId), {})->ToJson()});
    split->nameCardSerializeData->ApplySideBDataArr({Photo(*split, "photo", Picture(64, 64), {})->ToJson()});
    auto together = Design({});
    together->nameCardSerializeData->ApplySideADataArr(
        {Photo(*together, "photo", Picture(64, 64), {})->ToJson(), Photo(*together, "qr", Qr("000000"), {})->ToJson()});
    struct Case {
        std::shared_ptr<NameCardData> design;
        bool frontAfter;
    } cases[] = {{split, false}, {together, true}};
    for (const Case& c : cases) {
        card->SetUp(c.design, true);
        std::optional<std::pair<bool, bool>> answer;
        card->CheckUseRawImage(cardId, true, [&](bool qr, bool local) { answer = std::pair{qr, local}; });
        // The callback writes to a local of this loop pass, so the answer has to be in before the
        // pass ends.
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, (std::pair{true, true}));
        // The card is left on the side where the search ended: the back for the split design, the
        // front where nothing was missing.
        EXPECT_EQ(card->isShowingFront(), c.frontAfter);
    }
    // No photo at all: at once, nothing used.
    card->SetUp(Design({Text("t")}), true);
    std::optional<std::pair<bool, bool>> answer;
    card->CheckUseRawImage(cardId, false, [&](bool qr, bool local) { answer = std::pair{qr, local}; });
    // No frames are run before this check, so the callback must come within the call itself. Code
    // using it can't assume that the answer arrives later.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, (std::pair{false, false}));
}

TEST_F(LiveCard, EditModeLocksTheCardStraightensTheLastObjectAndZoomsAfterAFrame) {
    auto design = Design({});
    card->SetUp(design, true);
    // Placed 200 and 100 away from the point 960, 540, then turned and enlarged below, so each
    // value that edit mode resets starts out different from its target.
    RawImageObject* photo = card->AddRawImage(Picture(400, 300), Engine::Vector3{960 + 200, 540 + 100, 0});
    photo->rectTransform().localEulerAngles({0, 0, 30});
    photo->contentRectTransform()->localScale({2, 2, 1});
    bool completed = false;
    card->EditMode(true, [&] { completed = true; });
    // Nothing was tapped. Edit mode itself takes the object generated last and gives it the focus.
    EXPECT_EQ(card->currentFocusObject(), photo);
    // Pinching, two-finger moving and dragging are all switched off, so touches can't shift the
    // card or the photo while it is edited.
    EXPECT_FALSE(card->pinchZoom()->enabled());
    EXPECT_FALSE(card->GetComponent<MoveObjectWith2Touch>()->enabled());
    EXPECT_FALSE(photo->dragableUI()->enabled());
    EXPECT_TRUE(card->_longPressChangeBgColor->activeSelf());
    ExpectNear(photo->rectTransform().localPosition(), {0, 0, 0});
    EXPECT_NEAR(photo->rectTransform().localEulerAngles().z, 0, 0.01f);
    ExpectNear(photo->contentRectTransform()->localScale(), {1, 1, 1});
    // The object is straightened within the call, but the zoom and the callback need a frame, so
    // the card's scale may be read only after completion.
    EXPECT_FALSE(completed);
    h.RunFrames(1);
    EXPECT_TRUE(completed);
    // Grown from 0.7 as far as the photo stays inside the screen less the paddings.
    EXPECT_GT(card->rectTransform().localScale().x, 0.7f);
}

TEST_F(LiveCard, ZoomSetsTheCardScaleAndTheDirtyFlagFollowsChanges) {
    card->ZoomNameCardToMatchScreenHeight({0.75f, 0.75f, 0});
    // Only x and y are taken from the argument. Its z of 0 must not reach the card, whose depth
    // scale stays 1.
    ExpectNear(card->rectTransform().localScale(), {0.75f, 0.75f, 1});
    // Back to full scale, so the tap and drag below meet the card at its normal size.
    card->ZoomNameCardToMatchScreenHeight({1, 1, 0});

    card->SetUp(Design({Text("a", {-300, 0, 0})}), true);
    // Building the objects from a design does not count as a change, although adding one later
    // does.
    EXPECT_FALSE(card->isDirty);
    ObjectBase* a = Side(true)[0];
    // A tap changes nothing.
    h.Tap(ScreenOf(*a));
    h.RunFrames(3);
    EXPECT_EQ(card->currentFocusObject(), a);
    EXPECT_FALSE(card->isDirty);
    // A drag does, seen on release.
    DragBy(ScreenOf(*a), {30, 0}, {80, 0});
    EXPECT_TRUE(card->isDirty);

    // Cleared by hand, so that the next check depends on AddText alone and not on the drag before
    // it.
    card->isDirty = false;
    card->AddText("new");
    EXPECT_TRUE(card->isDirty);
}

} // namespace
