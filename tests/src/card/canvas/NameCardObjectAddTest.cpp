// Putting objects on the live card: new objects of each kind, copies, replacing, re-applying, the
// embedded pictures, and the focused-object helpers.

#include "LiveCardTestSupport.h"
#include "card/canvas/CreateNameCardHelper.h"
#include "card/canvas/FreeTransformUI.h"
#include "core/TextDefines.h"

#include <gtest/gtest.h>

using namespace CanvasTest;
using Quor::CreateNameCardHelper;
using Quor::NameCardObject;
using Quor::ObjectBase;
using Quor::RawImageObject;
using Quor::TextObject;

namespace {

// Puts three texts on side A, which lie at sibling index 0, 1 and 2 from bottom to top, and logs
// the card's two add events with the record and the time of each. A higher sibling index is drawn
// further up.
class AddingObjects : public LiveCardFixture {
protected:
    AddingObjects() {
        design =
            Design({Text("bottom", {-300, 100, 0}), Text("middle", {0, 100, 0}), Text("top", {300, 100, 0})}, {}, true);
        card->SetUp(design, true);
        // Registered after SetUp, so the log starts empty and holds just what a test itself adds.
        card->SetObjectPreAddEvent([this](NameCardObject::RecordPtr r) { events.push_back({"pre-add", r, Now()}); });
        card->SetObjectAddedEvent([this](NameCardObject::RecordPtr r) { events.push_back({"added", r, Now()}); });
    }
    double Now() { return h.runtime().clock().time(); }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    int IndexOf(const ObjectBase* o) const { return o->node().siblingIndex(); }

    struct Event {
        std::string name;
        NameCardObject::RecordPtr record;
        double at;
    };
    std::shared_ptr<NameCardData> design;
    std::vector<Event> events;
};

TEST_F(AddingObjects, ADuplicateLiesOneLayerAboveTwentyPixelsLowerWithAFreshKey) {
    ObjectBase* source = Side(true)[1];
    const Engine::Vector3 at = source->rectTransform().localPosition();
    card->OnObjectFocus(source, false);
    ObjectBase* copy = card->DuplicateObject(source);
    ASSERT_NE(copy, nullptr);
    // With the source at index 1 the copy belongs at 2, which pushes the text "top" up to 3.
    // Putting it at the end would give 3 and fail here.
    EXPECT_EQ(IndexOf(copy), IndexOf(source) + 1);
    EXPECT_NE(copy->objectRefKey(), source->objectRefKey());
    EXPECT_GT(copy->objectRefKey(), 0);
    EXPECT_EQ(card->currentFocusObject(), nullptr);
    EXPECT_EQ(dynamic_cast<TextObject*>(copy)->text(), "middle");
    // The copy already exists, but "added" waits for its move to finish. Code that needs the final
    // position must listen to that second event.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"pre-add"});
    ASSERT_TRUE(h.RunUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events[1].name, "added");
    // The slack of 1/30 second is there because events fall on frames, so the move cannot end at
    // exactly its nominal time.
    EXPECT_NEAR(events[1].at - events[0].at, NameCardObject::DuplicateMoveTime, 1.0 / 30);
    // The text box fit of a record may move a text by a fraction of a pixel.
    ExpectNear(copy->rectTransform().localPosition(), at + Engine::Vector3{0, -20, 0}, 1);
    // The record handed to "added" describes the copy after the move: for a source at y = 100 it
    // says 80.
    EXPECT_FLOAT_EQ(events[1].record->localPosition.y, at.y - 20);
    EXPECT_EQ(events[1].record->GetLongValue("object_ref_key", 0), copy->objectRefKey());
    EXPECT_TRUE(card->isDirty);
    EXPECT_EQ(card->DuplicateObject(nullptr), nullptr);
}

TEST_F(AddingObjects, CopyAndPasteTwiceMakesOneCopyAndArrangingCentresTheObject) {
    CreateNameCardHelper helper(*card);
    helper.ArrangeHorizontal(); // nothing has focus: nothing changes
    ObjectBase* top = Side(true)[2];
    top->rectTransform().localPosition({300, 100, 7});
    card->OnObjectFocus(top, false);
    helper.CopyPast();
    helper.CopyPast();
    // Three texts and one copy make four, so the second call added nothing.
    EXPECT_EQ(Side(true).size(), 4u);

    card->OnObjectFocus(top, false);
    top->rectTransform().localEulerAngles({0, 0, 20});
    helper.ArrangeVertical();
    helper.ArrangeHorizontal();
    // The two calls centre one axis each, taking x from 300 and y from 100 to 0. Depth 7 and the
    // turn of 20 degrees were set beforehand to show that arranging leaves both alone.
    ExpectNear(top->rectTransform().localPosition(), {0, 0, 7});
    EXPECT_NEAR(top->rectTransform().localEulerAngles().z, 20, 0.01f);
}

// Unlike a duplicate, a new text has no move to wait for, so both events are in the log without a
// frame having run.
TEST_F(AddingObjects, AddTextPutsTheTextOnTopAtTheCentreWithBothEventsAtOnce) {
    TextObject* text = card->AddText("hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Side(true).back(), text);
    EXPECT_EQ(Side(true).size(), 4u);
    ExpectNear(text->rectTransform().localPosition(), {0, 0, 0});
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(text->bgColor(), Engine::Color::clear());
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"pre-add", "added"}));
    EXPECT_EQ(events[0].record->GetStringValue("text_string", ""), "hello");
    EXPECT_EQ(card->lastGenerateObject(), text);
}

TEST_F(AddingObjects, TheCopyrightNoticeGoesLastOnTheSideAskedForWithoutEvents) {
    TextObject* notice = card->AddCopyRight(false, {500, -380});
    ASSERT_NE(notice, nullptr);
    // The notice goes to side B while side A is on screen, and adding it must not flip the card.
    EXPECT_TRUE(card->isShowingFront());
    ASSERT_EQ(Side(false).size(), 1u);
    EXPECT_EQ(Side(false).back(), notice);
    EXPECT_EQ(Side(true).size(), 3u);
    ExpectNear(notice->rectTransform().localPosition(), {500, -380, 0});
    EXPECT_EQ(notice->text(), TextDefines::Common::nameCardVelkinc());
    EXPECT_TRUE(notice->isCopyRightLock());
    EXPECT_TRUE(events.empty());
}

// Adds the same picture object twice. Each photo still gets a key and an entry of its own, so the
// two do not depend on a shared one.
TEST_F(AddingObjects, APhotoTakesItsPicturesSizeAndOneEmbeddedEntryUnderANewKey) {
    auto picture = Picture(640, 480);
    RawImageObject* first = card->AddRawImage(picture);
    RawImageObject* second = card->AddRawImage(picture);
    ASSERT_TRUE(first && second);
    ExpectNear(first->rectTransform().sizeDelta(), {640, 480});
    EXPECT_EQ(first->texture2D(), picture);
    EXPECT_EQ(first->rawTexture().size(), 36u);
    EXPECT_EQ(second->rawTexture().size(), 36u);
    EXPECT_NE(first->rawTexture(), second->rawTexture());
    ASSERT_EQ(design->uniqueData.size(), 2u);
    EXPECT_EQ(design->uniqueData[0]->key, first->rawTexture());
    EXPECT_TRUE(card->HasUniqueData(second->rawTexture()));
    EXPECT_EQ(card->GetUniqueTexture(first->rawTexture())->width(), 640);
    EXPECT_EQ(card->currentFocusObject(), nullptr);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"pre-add", "added", "pre-add", "added"}));

    EXPECT_FALSE(card->HasUniqueData(""));
    EXPECT_FALSE(card->HasUniqueData("unknown"));
    auto unknown = card->GetUniqueTexture("unknown");
    // An unknown key gives a 1 x 1 texture and not null, so callers can use the result without a
    // null check but cannot tell from null that the key was missing; HasUniqueData answers that.
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->width(), 1);
    EXPECT_EQ(unknown->height(), 1);
}

TEST_F(AddingObjects, AQrImageIsRestrictedAndItsRecordsSaySo) {
    RawImageObject* qr = card->AddQRImage(Picture(256, 256, Engine::Color::black()));
    ASSERT_NE(qr, nullptr);
    EXPECT_TRUE(qr->isMasterEditable());
    EXPECT_TRUE(qr->freeTransform()->isTwitterMode());
    ASSERT_EQ(events.size(), 2u);
    // The restriction has to be in the first record already, not just in the one sent after the
    // object is in place; a listener that keeps either record can rebuild a restricted object.
    EXPECT_TRUE(events[0].record->GetBoolValue("object_editable_key", false));
    EXPECT_TRUE(events[1].record->GetBoolValue("object_editable_key", false));
}

// Follows one object through the ways of changing it by record: replaced by a new object, reset in
// place, and rebuilt after removal.
TEST_F(AddingObjects, ReplaceKeepsTheLayerAndResetRestoresARecord) {
    ObjectBase* middle = Side(true)[1];
    const auto before = middle->UpdateSerizlizeData();
    card->OnObjectFocus(middle, false);
    ObjectBase* made = CreateNameCardHelper(*card).ReplaceCurrentObject(Text("replaced", {0, -200, 0}));
    h.RunFrames(1);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(Side(true).size(), 3u);
    // The new object takes over index 1 between its neighbours, and the count stays at three
    // because the old one has gone.
    EXPECT_EQ(Side(true)[1], made);
    EXPECT_EQ(dynamic_cast<TextObject*>(made)->text(), "replaced");
    EXPECT_EQ(card->currentFocusObject(), nullptr);

    // A record that builds nothing leaves the object in place.
    EXPECT_EQ(card->Replace(made, Object("NoSuchKind")), nullptr);
    // The new object has to be built before the old one is given up; the other order would lose
    // the object whenever a record cannot be built.
    EXPECT_EQ(Side(true)[1], made);

    // Re-applying the old record; a photo gets its embedded picture back.
    card->OnObjectFocus(made, false);
    // Reset works on the existing object, so pointers to it stay valid and it keeps the focus,
    // whereas Replace returns a different object and clears it.
    EXPECT_EQ(card->ResetObject(made, before, false), made);
    EXPECT_EQ(dynamic_cast<TextObject*>(made)->text(), "middle");
    // This compares pointers: the object holds the very record it was given, so a later change to
    // that record would be seen by both.
    EXPECT_EQ(made->lastSaveSerializeData(), before);
    EXPECT_EQ(card->currentFocusObject(), made);
    RawImageObject* photo = card->AddRawImage(Picture(20, 10));
    auto photoRecord = photo->UpdateSerizlizeData();
    // Takes away both the picture and its key. The record still holds the old key, through which
    // the reset finds the 20 pixel wide picture in the design.
    photo->SetTexture(Picture(5, 5), "");
    card->ResetObject(photo, photoRecord, true);
    EXPECT_EQ(photo->texture2D()->width(), 20);
    EXPECT_EQ(card->ResetObject(nullptr, photoRecord, true), nullptr);

    // Re-adding a removed object (undo) puts it back from its record.
    const std::int64_t key = photo->objectRefKey();
    // The key is read before this line because photo dangles after it.
    Engine::Node::DestroyImmediate(photo->node());
    ObjectBase* again = card->Add(photoRecord);
    ASSERT_NE(again, nullptr);
    // Adding from a record keeps the stored key, so the object can still be found by it, while a
    // duplicate gets a fresh one.
    EXPECT_EQ(again->objectRefKey(), key);
    EXPECT_EQ(card->GetObjectByRefKey(key), again);
    EXPECT_EQ(dynamic_cast<RawImageObject*>(again)->texture2D()->width(), 20);
    EXPECT_EQ(card->Add(NameCardObject::RecordPtr()), nullptr);
}

} // namespace
