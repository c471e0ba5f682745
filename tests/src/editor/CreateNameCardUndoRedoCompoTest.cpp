// The editor's undo and redo on one live card: real drags recorded at the release, adds through
// the card's events, deletes through the component, range selections as one entry, the tween
// wait, per-side histories and their hand-over to a new component.
#include "editor/CreateNameCardUndoRedoCompo.h"

#include "card/canvas/DragRangeSelectObject.h"
#include "card/canvas/DragSelectController.h"
#include "card/canvas/FreeTransformUI.h"
#include "engine/tween/SceneTweens.h"
#include "src/card/canvas/LiveCardTestSupport.h"

using CanvasTest::Design;
using CanvasTest::ExpectNear;
using CanvasTest::Text;
using Engine::Vector2;
using Engine::Vector3;
using Quor::ObjectBase;
using Quor::CommonUI::DragSelectController;

namespace {

// A live two-sided card with three separate texts on the front and one on the back, and the
// component bound to its events. Tests drag with real touches or move objects directly, then read
// the per-side stacks.
class UndoRedo : public CanvasTest::LiveCardFixture {
protected:
    UndoRedo() {
        // An empty function stands in for this hook, so the tests need no material picker.
        Quor::LiveCardHooks::hooks().closeMaterialPicker = [] {};
        card->SetUp(Design({Text("a", {-300, 0, 0}), Text("b", {0, 200, 0}), Text("c", {300, 0, 0})},
                           {Text("back", {0, 0, 0})}, true),
                    true);
        undo = &Engine::UiBuilder(canvas).Child("Undo").Add<CreateNameCardUndoRedoCompo>();
        Bind(*undo);
        h.RunFrames(1);
        // These are raw pointers to the objects as first built. An object brought back by an undo
        // is looked up by its reference key instead, as ByKey does.
        a = Side(true)[0];
        b = Side(true)[1];
        c = Side(true)[2];
    }
    // The drag selection keeps state outside its component, which would otherwise outlive the
    // fixture and reach the next test.
    ~UndoRedo() override { DragSelectController::ResetForTests(); }

    // Used for the first component and again for a hand-over, where stacks carries the old
    // histories. The callbacks hold compo by reference, so it must live as long as the card may
    // raise them. The last loop brings each object's record up to date with the scene before any
    // edit is made.
    void Bind(CreateNameCardUndoRedoCompo& compo,
              const std::vector<std::shared_ptr<CreateNameCardUndoRedoCompo::History>>& stacks = {}) {
        compo.Init(card, stacks);
        card->SetObjectPreAddEvent([&compo](auto record) { compo.OnPreObjectAddEvent(record); });
        card->SetObjectAddedEvent([&compo](auto record) { compo.OnObjectAddedEvent(record); });
        for (ObjectBase* o : card->GetAllObjects()) o->UpdateSerizlizeData();
    }
    Vector3 At(ObjectBase* o) const { return o->rectTransform().localPosition(); }
    ObjectBase* ByKey(std::int64_t key) const { return card->GetObjectByRefKey(key); }

    CreateNameCardUndoRedoCompo* undo = nullptr;
    ObjectBase *a = nullptr, *b = nullptr, *c = nullptr;
};

// Counts through the test: two drags give 2 undo entries, two undos leave 0 and 2 redo entries,
// one redo makes it 1 and 1, and the drag of c ends at 2 and 0.
TEST_F(UndoRedo, TwoDragsUndoneInTurnAndANewEditClearsTheRedo) {
    const Vector3 a0 = At(a), b0 = At(b);
    DragBy(ScreenOf(*a), {30, 0}, {80, 0});
    const Vector3 a1 = At(a);
    DragBy(ScreenOf(*b), {0, -30}, {0, -80});
    EXPECT_EQ(undo->sideAUndoRedoStack().undoCount(), 2);
    // Makes sure the drag really moved the object; otherwise the position checks after the undo
    // would pass without proving anything.
    EXPECT_GT((a1 - a0).magnitude(), 50);

    undo->OnClickUndo();
    ExpectNear(At(b), b0, 0.5f);
    ExpectNear(At(a), a1, 0.5f);
    undo->OnClickUndo();
    ExpectNear(At(a), a0, 0.5f);
    EXPECT_EQ(undo->sideAUndoRedoStack().redoCount(), 2);
    h.RunFrames(2); // a reset is no edit
    EXPECT_EQ(undo->sideAUndoRedoStack().undoCount(), 0);

    undo->OnClickRedo();
    ExpectNear(At(a), a1, 0.5f);
    DragBy(ScreenOf(*c), {30, 0}, {60, 0});
    EXPECT_EQ(undo->sideAUndoRedoStack().undoCount(), 2);
    EXPECT_EQ(undo->sideAUndoRedoStack().redoCount(), 0);
    EXPECT_FALSE(undo->sideAUndoRedoStack().Redo());
}

TEST_F(UndoRedo, ADeleteComesBackWithItsUnrecordedEditAndGoesAgainOnRedo) {
    const std::int64_t key = b->objectRefKey();
    // Set directly on the transform, so no drag release has recorded it. UpdateSerizlizeData on
    // the next line writes it into the record handed to the delete, which is how the undo can
    // restore (123, -45).
    b->rectTransform().localPosition({123, -45, 0}); // not yet recorded
    undo->OnObjectDeleteEvent(b->UpdateSerizlizeData());
    // The removal is checked after a frame, here and after the redo, whereas the restored object
    // can be found at once after the undo.
    h.RunFrames(1);
    EXPECT_EQ(ByKey(key), nullptr);

    undo->OnClickUndo();
    ASSERT_NE(ByKey(key), nullptr);
    ExpectNear(At(ByKey(key)), {123, -45, 0}, 0.5f);
    undo->OnClickRedo();
    h.RunFrames(1);
    EXPECT_EQ(ByKey(key), nullptr);
}

TEST_F(UndoRedo, AnAddedTextIsRemovedByUndoAndAddedAgainByRedoWithoutANewEntry) {
    // The entry comes from the card's add events wired in Bind; the test calls nothing on the
    // component itself.
    ObjectBase* added = card->AddText("new");
    const std::int64_t key = added->objectRefKey();
    EXPECT_EQ(undo->sideAUndoRedoStack().undoCount(), 1);
    undo->OnClickUndo();
    h.RunFrames(1);
    EXPECT_EQ(ByKey(key), nullptr);
    undo->OnClickRedo();
    ASSERT_NE(ByKey(key), nullptr);
    // The object added again must hang directly under the root of side A, not merely exist
    // somewhere on the card.
    EXPECT_EQ(&ByKey(key)->node().parent()->GetComponent<Engine::RectTransform>()->node(),
              &card->sideABaseObj()->node());
    // The redo moves the one entry back to the undo stack. Recording the renewed add as an edit
    // would give 2.
    EXPECT_EQ(undo->sideAUndoRedoStack().undoCount(), 1);
    EXPECT_EQ(undo->sideAUndoRedoStack().redoCount(), 0);
}

TEST_F(UndoRedo, ARangeOfThreeMovedTogetherIsOneEntry) {
    // The side root takes the touches beside the objects.
    Engine::Node& area = card->sideABaseObj()->node();
    // The template sits under an inactive parent, so it is not itself shown or touched.
    Engine::Node& rangeTemplate = Engine::UiBuilder(canvas).Child("Templates").Active(false).Child("Range").node();
    auto& ctrl = area.AddComponent<DragSelectController>();
    ctrl._baseSelectTemplate = &Quor::CommonUI::DragRangeSelectObject::BuildTemplate(rangeTemplate);
    ctrl._baseSide1Parent = &area;
    undo->_sideADragSelectCtrl = &ctrl;
    h.RunFrames(1);
    // A rectangle over all three, from an empty corner of the screen.
    const Vector2 from = CanvasTest::ScreenCentre + Vector2{-900, 500};
    // The press must land on the side root. If it hit an object, the gesture would drag that
    // object instead of opening a rectangle.
    ASSERT_EQ(h.eventSystem().Raycast(from).node.get(), &area);
    Press(from);
    MoveTo(from + Vector2{20, -20});
    // The short first move starts the drag; five steps of (276, -136) then take it from (-880,
    // 480) to (500, -200) around the screen centre.
    for (int s = 1; s <= 5; ++s)
        MoveTo(Vector2::Lerp(from + Vector2{20, -20}, CanvasTest::ScreenCentre + Vector2{500, -200},
                             static_cast<float>(s) / 5));
    Release();
    ASSERT_EQ(ctrl.GetHitObjects().size(), 3u);
    // Selecting changes no object, so it leaves no entry.
    EXPECT_EQ(undo->sideAUndoRedoStack().undoCount(), 0);

    const Vector3 before[] = {At(a), At(b), At(c)};
    for (ObjectBase* o : {a, b, c}) o->rectTransform().localPosition(At(o) + Vector3{50, 50, 0});
    // The objects were moved without a touch release, so the check is requested by hand and runs
    // in the next frame.
    undo->forceCheck = true;
    h.RunFrames(1);
    ASSERT_EQ(undo->sideAUndoRedoStack().undoCount(), 1);
    // One entry holds the records of all three objects, which is why a single undo puts every one
    // of them back.
    EXPECT_EQ(undo->sideAUndoRedoStack().undoEntries()[0].current.size(), 3u);
    undo->OnClickUndo();
    ExpectNear(At(a), before[0], 0.5f);
    ExpectNear(At(b), before[1], 0.5f);
    ExpectNear(At(c), before[2], 0.5f);
}

TEST_F(UndoRedo, ALayerBounceIsRecordedWithTheFinalScaleAfterBothHalves) {
    card->OnObjectFocus(a, true);
    h.RunFrames(1);
    auto& rt = a->rectTransform();
    // Two halves of 0.07 s make 0.14 s, so the 0.3 s run below passes the end of both.
    auto bounce = Engine::Tweens::MakeSequence();
    bounce->Append(Engine::SceneTweens::LocalScale(rt, 1.2f, 0.07));
    bounce->Append(Engine::SceneTweens::LocalScale(rt, 1.5f, 0.07));
    bounce->SetTarget(&rt);
    h.RunFrames(1); // the bounce has begun
    // The check falls in the middle of the bounce. It is put off as one pending wait, since
    // recording now would store a passing scale.
    undo->forceCheck = true;
    h.RunFrames(1);
    EXPECT_EQ(undo->pendingTweenWaits(), 1);
    EXPECT_EQ(undo->sideAUndoRedoStack().undoCount(), 0);
    h.RunFor(0.3);
    ASSERT_EQ(undo->sideAUndoRedoStack().undoCount(), 1);
    // 1.5 is the end of the second half; 1.2 would mean that the entry was made after the first.
    EXPECT_NEAR(undo->sideAUndoRedoStack().undoEntries()[0].current[0]->localScale.x, 1.5f, 1e-4f);
}

TEST_F(UndoRedo, SidesKeepTheirOwnHistoriesAndAHandOverDropsUnknownCommands) {
    DragBy(ScreenOf(*a), {30, 0}, {80, 0});
    card->Back();
    h.RunFrames(1);
    // Addresses are compared: the current stack is the very stack of the side now showing, so the
    // next drag adds to side B and leaves side A at one entry.
    EXPECT_EQ(&undo->currentUndoRedoStack(), &undo->sideBUndoRedoStack());
    ObjectBase* back = Side(false)[0];
    DragBy(ScreenOf(*back), {30, 0}, {80, 0});
    EXPECT_EQ(undo->sideAUndoRedoStack().undoCount(), 1);
    EXPECT_EQ(undo->sideBUndoRedoStack().undoCount(), 1);

    // An entry of a command the new page does not know is dropped.
    struct Foreign : Quor::Editor::CanvasCommand {
        Quor::Editor::ObjectRecords Do(Quor::Editor::ObjectRecords in) override { return in; }
        Quor::Editor::ObjectRecords Undo(Quor::Editor::ObjectRecords in) override { return in; }
    };
    auto stacks = undo->GetUndoRedoStacks();
    // Side A's history now holds two entries, the drag and the foreign one, so the count of 1
    // after the hand-over shows that just one was dropped.
    stacks[0]->Do(std::make_shared<Foreign>(), {});
    auto& next = Engine::UiBuilder(canvas).Child("Next").Add<CreateNameCardUndoRedoCompo>();
    Bind(next, stacks);
    EXPECT_EQ(next.sideAUndoRedoStack().undoCount(), 1);
    EXPECT_EQ(next.sideBUndoRedoStack().undoCount(), 1);
    EXPECT_EQ(typeid(*next.sideAUndoRedoStack().undoEntries()[0].cmd), typeid(CanvasObjectUpdateCommand));
    // The surviving entry has the same command type but a new command object, so the new component
    // does not go on using the one made for the old.
    EXPECT_NE(next.sideAUndoRedoStack().undoEntries()[0].cmd, stacks[0]->undoEntries()[0].cmd);
}

TEST_F(UndoRedo, AnAddThatNeverSettlesIsForgottenAfterTenSeconds) {
    auto record = a->UpdateSerizlizeData();
    // Only the first of the two add events is sent, so the component goes on waiting for an add
    // that never finishes.
    undo->OnPreObjectAddEvent(record);
    a->rectTransform().localPosition({10, 10, 0});
    undo->forceCheck = true;
    card->OnObjectFocus(a, true);
    h.RunFrames(1);
    EXPECT_EQ(undo->sideAUndoRedoStack().undoCount(), 0); // still being added
    // Just past the limit the waiting add is given up, and its reference returns to -1, meaning
    // none.
    h.RunFor(CreateNameCardUndoRedoCompo::AddSettleLimit + 0.1);
    EXPECT_EQ(undo->addObjectRef(), -1);
    // The check has to be requested again. The move made during the wait was held back, not lost,
    // and now becomes the one entry.
    undo->forceCheck = true;
    h.RunFrames(1);
    EXPECT_EQ(undo->sideAUndoRedoStack().undoCount(), 1);
}

} // namespace
