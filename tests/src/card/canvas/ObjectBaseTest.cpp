/*
 * Drives two stacked canvas objects through the harness's simulated fingers, frames and clock, and
 * checks what they report to their card, what they write into records and how they animate. A
 * press or tap travels through the event system to the topmost object that still takes raycasts,
 * which calls back into RecordingCard, and the tests compare the strings collected there. Which
 * object takes the next touch depends on earlier taps, so waits and their lengths are part of each
 * test. Record tests go the other way round, from GenerateSerializeData to Generate on the same or
 * a second object.
 */
#include "card/canvas/ObjectBase.h"

#include "CanvasTestSupport.h"
#include "card/canvas/CanvasObjectTemplate.h"
#include "card/canvas/DragAbleUI.h"
#include "card/canvas/FreeTransformUI.h"
#include "engine/scene/UiBuilder.h"
#include "engine/tween/TweenManager.h"
#include "ui/EventSystemManager.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

using CanvasTest::ExpectNear;
using CanvasTest::ScreenCentre;
using Engine::Vector2;
using Engine::Vector3;
using Quor::ObjectBase;
using Record = Quor::Model::Data::NameCardObjectSerializeData;

namespace {

// The live card's side of the conversation, written down.
class RecordingCard : public BaseScript, public ObjectBase::ILiveCard {
public:
    std::vector<std::string> events;
    void OnObjectFocus(ObjectBase* o, bool) override { events.push_back("focus " + (o ? o->node().name() : "none")); }
    void OnObjectClick(ObjectBase& o) override { events.push_back("click " + o.node().name()); }
    void OnObjectDoubleClick(ObjectBase& o) override { events.push_back("double " + o.node().name()); }
    void OnObjectLongPress(ObjectBase& o) override { events.push_back("long " + o.node().name()); }
    Engine::RectTransform* cardRect() override { return &rectTransform(); }
};

// A kind with one entry of its own and a quarter-turned variant, as vertical text is.
class PlainKind : public ObjectBase {
public:
    // The kind's entry is pushed before the base call appends its own, so "type" comes first in
    // the finished record.
    std::shared_ptr<SerializeData> GenerateSerializeData(DataList& list) override {
        list.push_back(SerializeData::Data::Create(ObjectBaseKey::type, "PlainKind"));
        return ObjectBase::GenerateSerializeData(list);
    }
};
class TurnedKind : public ObjectBase {
public:
    // A quarter turn swaps the content's axes relative to the card, which the flip test relies on.
    Engine::Quaternion baseRotation() const override { return Engine::Quaternion::Euler(0, 0, 90); }
};

// Two stacked 300 x 200 objects at the screen centre on one side: A on top of B.
class CanvasObjects : public CanvasTest::CanvasFixture {
protected:
    // B is made before A, so A is the later sibling, lies on top and gets the first touch. The
    // drag threshold of 10 px lets the 40 px move further down count as a drag.
    CanvasObjects() {
        h.eventSystem().node().AddComponent<EventSystemManager>(true);
        h.eventSystem().pixelDragThreshold(10);
        Engine::UiBuilder side = Engine::UiBuilder(canvas).Child("Side").Size(1000, 600);
        card = &side.Add<RecordingCard>();
        b = &Make<PlainKind>(side, "B");
        a = &Make<PlainKind>(side, "A");
        h.RunFrames(1);
    }
    // Static, as ResetRaycast is: it takes no object and so is called once for the class after
    // each test.
    ~CanvasObjects() override { ObjectBase::ResetAll(); }
    template <class Kind>
    Kind& Make(Engine::UiBuilder side, const std::string& name) {
        Engine::Node& node = side.Child(name).node();
        Kind& object = Quor::CanvasObjectTemplate::Build<Kind>(node, {{300, 200}});
        object.freeTransform()->SetDefaultMaterialSize(1000, 1000);
        return object;
    }
    // Press and release each get a frame of their own, so the object sees a finger go down and
    // then up.
    void TapAt(Vector2 at) {
        h.Press(at);
        h.RunFrames(1);
        h.Release();
        h.RunFrames(1);
    }
    // Hands over the events and leaves the list empty, so each expectation covers only what came
    // since the last call.
    std::vector<std::string> Take() { return std::exchange(card->events, {}); }
    bool Blocks(ObjectBase* o) { return o->cvg()->blocksRaycasts(); }

    RecordingCard* card = nullptr;
    ObjectBase* a = nullptr;
    ObjectBase* b = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(CanvasObjects, ASecondTapWithinAFifthOfASecondIsADoubleTap) {
    TapAt(ScreenCentre);
    EXPECT_EQ(Take(), (Events{"focus A", "click A"}));
    h.RunFor(0.1); // the clicks lie about 0.15 s apart
    TapAt(ScreenCentre);
    // The press reports focus again although A already has it. The release then gives "double" in
    // place of "click", and A keeps its raycasts, so focus isn't passed down.
    EXPECT_EQ(Take(), (Events{"focus A", "double A"}));
    EXPECT_TRUE(Blocks(a));
}

TEST_F(CanvasObjects, RepeatedTapsAtOneSpotPassFocusDownAndThenClearIt) {
    TapAt(ScreenCentre);
    Take();
    h.RunFor(0.5);
    TapAt(ScreenCentre);
    // The press still lands on A, hence "focus A" first. The release comes too late for a double
    // tap but soon enough to count as a repeat, so focus and click go to B underneath.
    EXPECT_EQ(Take(), (Events{"focus A", "focus B", "click B"}));
    EXPECT_FALSE(Blocks(a)); // A takes no touches now
    h.RunFor(0.5);
    TapAt(ScreenCentre);
    // A lets the touch through, so the press reaches B. Nothing lies below B to take the focus, so
    // the release clears it and reports no click.
    EXPECT_EQ(Take(), (Events{"focus B", "focus none"}));
    EXPECT_FALSE(EventSystemManager::isEnable()); // input gated for 0.003 s
    h.RunFrames(2);
    EXPECT_TRUE(EventSystemManager::isEnable());
    EXPECT_FALSE(b->freeTransform()->knobButtons()[0]->node().activeSelf());
    // Makes both objects take raycasts again, so the next tap lands on A, the upper one, and
    // starts the cycle afresh.
    ObjectBase::ResetRaycast();
    EXPECT_TRUE(Blocks(a) && Blocks(b));
    TapAt(ScreenCentre);
    EXPECT_EQ(Take(), (Events{"focus A", "click A"}));
}

TEST_F(CanvasObjects, ALateOrFarSecondTapIsAPlainTap) {
    TapAt(ScreenCentre);
    // Past the time in which a second tap counts as a repeat; after 0.5 s, as in the test above,
    // it would have passed focus to B.
    h.RunFor(2.5);
    Take();
    TapAt(ScreenCentre);
    EXPECT_EQ(Take(), (Events{"focus A", "click A"}));
    h.RunFor(2.5);
    TapAt(ScreenCentre - Vector2{100, 50});
    // Short enough for a repeat, so only the distance can make the next tap a plain one. Both
    // points are still inside A, which reaches 150 px sideways and 100 px up and down from the
    // centre.
    h.RunFor(0.5);
    Take();
    TapAt(ScreenCentre + Vector2{110, 50}); // 232 px away, more than 0.2 x 1080
    EXPECT_EQ(Take(), (Events{"focus A", "click A"}));
    EXPECT_TRUE(Blocks(a));
}

TEST_F(CanvasObjects, HoldingStillReportsOneLongPressAndNoBounce) {
    // A scale other than 1 shows that the object keeps its own scale and isn't set back to a fixed
    // one.
    a->rectTransform().localScale({2, 2, 1});
    h.Press(ScreenCentre);
    h.RunFor(0.85);
    EXPECT_EQ(Take(), (Events{"focus A"}));
    h.RunFor(0.1);
    // Holding on well past the first report shows that the long press isn't repeated.
    h.RunFor(0.5);
    EXPECT_EQ(Take(), (Events{"long A"}));
    h.Release();
    h.RunFrames(2);
    EXPECT_FALSE(Engine::TweenManager::Instance().IsTweening(static_cast<ObjectBase*>(a)));
    ExpectNear(a->rectTransform().localScale(), {2, 2, 1});
}

TEST_F(CanvasObjects, ASecondFingerOrADragStopsTheLongPress) {
    h.Press(ScreenCentre);
    h.RunFor(0.3);
    // The second finger also lands on A, and both then stay down longer than the hold that gave a
    // long press in the test above.
    h.Press(ScreenCentre + Vector2{50, 0}, 1);
    h.RunFor(1.0);
    h.Release(1);
    h.Release();
    h.RunFrames(2);
    h.RunFor(0.5);
    h.Press(ScreenCentre);
    h.RunFrames(1);
    h.MoveTo(ScreenCentre + Vector2{40, 0});
    h.RunFor(1.0);
    h.Release();
    h.RunFrames(2);
    // Only the long press is ruled out; focus and other reports may occur here.
    for (const auto& e : Take()) EXPECT_NE(e, "long A");
}

TEST_F(CanvasObjects, TheBounceGoesUpByATenthAndEndsExactly) {
    a->rectTransform().localScale({2, 2, 1});
    a->FocusAnimation(true);
    h.RunFrames(2);
    // Were this call to start anew, it would take the half-grown scale as its base and the object
    // would not end at 2.
    a->FocusAnimation(true); // ignored while one runs
    float peak = 0;
    for (int i = 0; i < 12; ++i) {
        h.RunFrames(1);
        const Vector3 s = a->rectTransform().localScale();
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.z, 1);
        peak = std::max(peak, s.x);
    }
    EXPECT_GT(peak, 2.08f); // sampled at 60 frames a second around the top at 2.1
    EXPECT_LE(peak, 2.1f + 1e-5f);
    // Compared exactly, so the end has to put the stored scale back and can't leave a rounding
    // error that grows with each bounce.
    EXPECT_EQ(a->rectTransform().localScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(a->beforeFocusAnimationScale(), (Vector3{2, 2, 1}));
}

TEST_F(CanvasObjects, RecordsListTheKindsEntriesThenTheBaseTailAndRoundTrip) {
    a->isLockedObject(true);
    a->masterID(7);
    a->masterKind("idol");
    std::vector<ObjectBase::SerializeData::Data> list;
    auto record = a->GenerateSerializeData(list);
    std::vector<std::string> keys;
    for (const auto& d : record->dataArray) keys.push_back(d.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "object_ref_key", "object_lock_key", "create_first_key",
                                              "object_editable_key", "master_id_key", "master_kind_key",
                                              "master_view_type_key", "object_sibling_index_key"}));
    // A was made second under the side, so its index is 1; a true flag is written as "t".
    EXPECT_EQ(record->GetStringValue("object_sibling_index_key", ""), "1");
    EXPECT_EQ(record->GetStringValue("object_lock_key", ""), "t");

    b->Generate(record, &a->node().parent()->rectTransform().node());
    // The key is taken over from the record, so A and B now share one.
    EXPECT_EQ(b->objectRefKey(), a->objectRefKey());
    EXPECT_TRUE(b->isLockedObject());
    EXPECT_EQ(b->masterID(), 7);
    EXPECT_EQ(b->masterKind(), "idol");
    // Loading a locked record also has to apply the lock: the drag goes off and the free transform
    // refuses edits.
    EXPECT_FALSE(b->dragableUI()->enabled());
    EXPECT_TRUE(b->freeTransform()->isEditLock());
    EXPECT_EQ(b->node().siblingIndex(), 1);
}

TEST_F(CanvasObjects, AMissingRefKeyIsMadeOnceAndWrittenBack) {
    // A record with a scale and a size but no entries, so each value read by key has to come from
    // its default.
    auto bare = std::make_shared<Record>();
    bare->localScale = {1, 1, 1};
    bare->sizeDelta = {300, 200};
    a->Generate(bare, a->node().parent());
    const std::int64_t key = a->objectRefKey();
    EXPECT_GT(key, 0);
    EXPECT_EQ(a->objectRefKey(), key);
    std::shared_ptr<Record> written;
    // Fills in a record of the current state, in which the key made above must appear.
    a->IsChangedFromLastCheck(written);
    EXPECT_EQ(written->GetLongValue("object_ref_key", 0), key);
    EXPECT_FALSE(a->isLockedObject());
    EXPECT_EQ(a->masterViewType(), -1);
}

TEST_F(CanvasObjects, TheSiblingIndexMovesTheLayerWhenZeroOrMore) {
    struct Case {
        const char* index;
        int expected;
    };
    // From index 1, "-1" leaves the layer where it is, "0" moves it to the bottom, and "9" goes
    // past the end and stops at 1, the last of two siblings.
    for (const Case& c : {Case{"-1", 1}, Case{"0", 0}, Case{"9", 1}}) {
        auto record = a->UpdateSerizlizeData();
        record->SetStringValue("object_sibling_index_key", c.index);
        a->Generate(record, a->node().parent());
        EXPECT_EQ(a->node().siblingIndex(), c.expected) << c.index;
        // Back on top, so each case starts from the same place.
        a->node().siblingIndex(1);
    }
}

TEST_F(CanvasObjects, ChangeDetectionAgainstTheLastSavePoint) {
    a->UpdateSerizlizeData();
    std::shared_ptr<Record> now;
    EXPECT_FALSE(a->IsChangedFromLastCheck(now));
    a->rectTransform().localPosition(a->rectTransform().localPosition() + Vector3{1, 0, 0});
    EXPECT_TRUE(a->IsChangedFromLastCheck(now));
    // The check above didn't move the save point, so the object still differs from it, while it
    // matches the record taken after the move.
    EXPECT_TRUE(a->IsChanged(*a->lastSaveSerializeData()));
    EXPECT_FALSE(a->IsChanged(*now));
}

TEST_F(CanvasObjects, LockingANonDraggableObjectKeepsItsDragOff) {
    Engine::UiBuilder side(*a->node().parent());
    Engine::Node& node = side.Child("Fixed").node();
    auto& fixed = Quor::CanvasObjectTemplate::Build<PlainKind>(node, {{100, 100}, true, false, false});
    EXPECT_FALSE(fixed.dragableUI()->enabled());
    fixed.isLockedObject(true);
    // Unlocking gives back the drag setting the object was built with, and doesn't simply switch
    // dragging on.
    fixed.isLockedObject(false);
    EXPECT_FALSE(fixed.dragableUI()->enabled());
    EXPECT_FALSE(fixed.isDraggable());
    a->isLockedObject(true);
    EXPECT_FALSE(a->isDraggable());
    a->isLockedObject(false);
    EXPECT_TRUE(a->dragableUI()->enabled());
}

TEST_F(CanvasObjects, FlipsLookTheSameOnTheCardForTurnedKinds) {
    Engine::UiBuilder side(*a->node().parent());
    Engine::Node& node = side.Child("Turned").node();
    auto& turned = Quor::CanvasObjectTemplate::Build<TurnedKind>(node, {});
    a->InverseHorizontal();
    turned.InverseHorizontal();
    h.RunFor(0.25);
    ExpectNear(a->contentRectTransform()->localScale(), {-1, 1, 1});
    // The content is turned by 90 degrees, so the card's horizontal axis is the content's y axis
    // and the sign changes there.
    ExpectNear(turned.contentRectTransform()->localScale(), {1, -1, 1});
    a->InverseVertical();
    a->InverseHorizontal(); // toggles back, the running flip counted as done
    turned.InverseVertical();
    h.RunFor(0.25);
    // A goes from (-1, 1) to (-1, -1) by the vertical flip and to (1, -1) by the horizontal one.
    // The turned object takes its vertical flip on x, from (1, -1) to (-1, -1).
    ExpectNear(a->contentRectTransform()->localScale(), {1, -1, 1});
    ExpectNear(turned.contentRectTransform()->localScale(), {-1, -1, 1});
    turned.ResetRotation();
    // The reset undoes the base rotation of 90 degrees: -90 is read back as 270.
    EXPECT_NEAR(turned.rectTransform().localEulerAngles().z, 270, 1e-3f);
}

TEST_F(CanvasObjects, TheLockQueryFollowsTheObjectAndOutlivesIt) {
    const std::function<bool()> locked = a->lockStateQuery();
    EXPECT_FALSE(locked());
    a->isLockedObject(true);
    EXPECT_TRUE(locked());
    // The query is called once more after this, so it must notice that its object is gone and not
    // reach through a dead pointer.
    Engine::Node::DestroyImmediate(a->node());
    EXPECT_FALSE(locked());
}

TEST(ObjectRefKey, TenThousandKeysMadeInOneTickAreDistinct) {
    std::set<std::int64_t> keys;
    std::int64_t last = 0;
    for (int i = 0; i < 10000; ++i) {
        const std::int64_t key = ObjectBase::NewObjectRefKey();
        // Each key must exceed the one before, which also keeps them above zero and distinct
        // however fast they are made.
        EXPECT_GT(key, last);
        last = key;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 10000u);
}

} // namespace
