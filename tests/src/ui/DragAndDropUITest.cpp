/*
 * Tests dragging an element out of a scrolling list onto drop areas. The same press can either
 * scroll the list or pick the element up: resting on it or leaving its bounds for long enough
 * picks it up, while movement inside it scrolls. Once picked up, a generated clone follows the
 * pointer and the original is dimmed, until a drop or a flight back removes the clone and restores
 * the original. The tests therefore read generatedPlaceHolder() to tell which state the drag is
 * in, and advance frames between pointer moves so that time-based steps can happen.
 */
#include "ui/DragAndDropUI.h"
#include "core/MonoUpdate.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Engine::UiBuilder;
using Engine::Vector2;
using Quor::CommonUI::DragAndDropUI;

namespace {

// A vertical list (left) holding one draggable element centred at screen (460, 540), and two
// overlapping drop areas on the right around screen x 1460.
class DragOutOfList : public ::testing::Test {
protected:
    // Screen positions follow from a centre at (960, 540): the list sits at x 460, area A spans x
    // 1310 to 1610 and area B 1360 to 1660, both y 390 to 690. Between x 1360 and 1610 a drop hits
    // both.
    DragOutOfList() : canvas(h.CreateCanvas("Canvas")) {
        UiBuilder view = UiBuilder(canvas).Child("List");
        view.Pos(-500, 0).Size(300, 600);
        view.Add<Engine::Image>();
        UiBuilder contentBox = view.Child("Content");
        contentBox.Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Size(300, 2000);
        scroll = &view.Add<Engine::ScrollRect>();
        scroll->content(contentBox.rect());
        scroll->horizontal(false);
        scroll->inertia(false);
        this->content = &contentBox.rect();
        UiBuilder element = contentBox.Child("Element");
        element.Anchors({0.5f, 1}, {0.5f, 1}).Pos(0, -300).Size(200, 200);
        element.Add<Engine::Image>();
        UiBuilder pictureBox = element.Child("Picture");
        pictureBox.Size(200, 200);
        // Lets pointer events pass through the picture to the element behind it, which carries the
        // drag component.
        pictureBox.Add<Engine::Image>().raycastTarget(false);
        dnd = &element.Add<DragAndDropUI>();
        dnd->_placeHolder = &pictureBox.node();
        this->picture = &pictureBox.node();
        areaA = &UiBuilder(canvas).Child("A").Pos(500, 0).Size(300, 300).rect();
        areaB = &UiBuilder(canvas).Child("B").Pos(550, 0).Size(300, 300).rect();
        // Registration order matters: A is added before B, so A takes a drop in the shared part.
        // The two callbacks log different text, which shows who was called and with which key.
        dnd->AddDragDropEventWithRef(1, *areaA,
                                     [this](int key, Engine::Node& n, Engine::Vector3) {
                                         drops.push_back(std::to_string(key) + ":" + n.name());
                                     })
            .AddDragDropEventWithRef(
                2, *areaB, [this](int key, Engine::Node&, Engine::Vector3) { drops.push_back(std::to_string(key)); });
        // Lets the layout run before the element's screen centre is measured.
        h.RunFrames(2);
        start = h.ScreenCenterOf(element.node());
    }
    // Reads a CanvasGroup that the fixture never adds to the picture, so it depends on the drag
    // component having put one there.
    float alpha() const { return picture->GetComponent<Engine::CanvasGroup>()->alpha(); }
    // Moves the pointer one step per frame, so the step count also sets the duration: 10 steps
    // take 10 frames. The loop starts at 1, so the start point is not sent again and the last step
    // lands exactly on the target.
    void MoveInSteps(Vector2 from, Vector2 to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            h.MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            h.RunFrames(1);
        }
    }

    Engine::Testing::Harness h;
    Engine::Node& canvas;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    Engine::RectTransform* areaA = nullptr;
    Engine::RectTransform* areaB = nullptr;
    Engine::Node* picture = nullptr;
    DragAndDropUI* dnd = nullptr;
    std::vector<std::string> drops;
    Vector2 start;
};

TEST_F(DragOutOfList, RestingPicksUpAndTheFirstOverlappingAreaTakesTheDrop) {
    h.Press(start);
    h.RunFor(0.5);
    EXPECT_EQ(dnd->generatedPlaceHolder(), nullptr);
    // Brings the rest to 0.9 s, past the pick-up delay that 0.5 s had not reached.
    h.RunFor(0.4);
    ASSERT_NE(dnd->generatedPlaceHolder(), nullptr);
    EXPECT_FLOAT_EQ(alpha(), 0.3f);
    MoveInSteps(start, {1480, 540}, 10);
    const Vector2 clone = Engine::RectTransformUtility::WorldToScreenPoint(
        nullptr, dnd->generatedPlaceHolder()->rectTransform().position());
    EXPECT_NEAR(clone.x, 1480, 1);
    h.Release();
    h.RunFrames(1);
    // Comparing the whole vector also proves that B, which contains x 1480 too, was not called.
    EXPECT_EQ(drops, std::vector<std::string>{"1:Element"});
    EXPECT_EQ(dnd->generatedPlaceHolder(), nullptr);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(content->anchoredPosition().y, 0) << "the list did not scroll while carrying";
}

TEST_F(DragOutOfList, AReleaseOutsideEveryAreaFliesBackThenRestores) {
    h.Press(start);
    h.RunFor(0.9);
    // The point (960, 900) is left of and above both areas, so no drop can match.
    MoveInSteps(start, {960, 900}, 8);
    h.Release();
    h.RunFrames(1);
    EXPECT_TRUE(drops.empty());
    ASSERT_NE(dnd->generatedPlaceHolder(), nullptr) << "flying back";
    EXPECT_FLOAT_EQ(alpha(), 0.3f);
    // The clone outlives the release by several frames; only when it has flown back is it
    // destroyed and the original's alpha restored.
    h.RunFor(0.25);
    EXPECT_EQ(dnd->generatedPlaceHolder(), nullptr);
    EXPECT_FLOAT_EQ(alpha(), 1);
}

TEST_F(DragOutOfList, ADragInsideTheElementScrollsAndLeavingItPicksUp) {
    h.Press(start);
    h.RunFrames(1);
    // The element reaches 100 units from its centre, so a 60 unit move stays inside and goes to
    // the list.
    MoveInSteps(start, start + Vector2{0, 60}, 4);
    EXPECT_EQ(dnd->generatedPlaceHolder(), nullptr);
    EXPECT_GT(content->anchoredPosition().y, 30) << "the list scrolls";
    h.Release();
    h.RunFrames(1);

    const float y = content->anchoredPosition().y;
    // The first drag scrolled the list, so the element is no longer at the start point and its
    // centre is measured again.
    const Vector2 now = h.ScreenCenterOf(dnd->node());
    h.Press(now);
    h.RunFrames(1);
    // At 100 units per frame the pointer reaches the element's edge on the first step, so after
    // four frames it has been outside for less than 0.1 s and nothing is picked up yet.
    MoveInSteps(now, now + Vector2{400, 0}, 4); // leaves the element
    EXPECT_EQ(dnd->generatedPlaceHolder(), nullptr);
    MoveInSteps(now + Vector2{400, 0}, now + Vector2{500, 0}, 10); // more than 0.1 s outside
    EXPECT_NE(dnd->generatedPlaceHolder(), nullptr);
    EXPECT_NEAR(content->anchoredPosition().y, y, 1) << "horizontal travel does not scroll";
    h.Release();
    // The release at x 960 is outside both areas, so the clone needs this time to fly back before
    // it disappears.
    h.RunFor(0.3);
    EXPECT_EQ(dnd->generatedPlaceHolder(), nullptr);
}

TEST_F(DragOutOfList, TheKeylessDropDoesNotSeeItsKey) {
    // Drops the fixture's registrations. Area A also contains x 1510, so if it were still
    // registered it would take the drop and the count would stay 0.
    dnd->RemoveAllEvent();
    int reported = 0;
    dnd->AddDragDropEvent(*areaB, [&](Engine::Node& n, Engine::Vector3) {
        EXPECT_EQ(n.name(), "Element");
        ++reported;
    });
    h.Press(start);
    h.RunFor(0.9);
    MoveInSteps(start, {1510, 540}, 6);
    h.Release();
    h.RunFrames(1);
    EXPECT_EQ(reported, 1);
}

} // namespace

#include "core/SceneObjectExtension.h"

namespace {

// The scene-object utilities set the component up on an image and take it off again.
TEST(DragAbleEvent, AddedOnAnImageDropsOnTheAreaAndIsRemovedAtOnce) {
    Engine::Testing::Harness h;
    Engine::Node& canvas = h.CreateCanvas("Canvas");
    UiBuilder element = UiBuilder(canvas).Child("Element");
    element.Pos(-500, 0).Size(200, 200);
    auto& image = element.Add<Engine::Image>();
    auto& area = UiBuilder(canvas).Child("Area").Pos(500, 0).Size(300, 300).rect();
    std::vector<std::string> events;
    // Returns the image it was given, so calls can be chained, and adds the drag component to that
    // image's node.
    auto& same = Quor::SceneObjectExtension::AddDragAbleEvent(
        image, area, [&](Engine::Node&) { events.push_back("begin"); }, [&](Engine::Node&) { events.push_back("end"); },
        [&](Engine::Node& dropped, Engine::Vector3) { events.push_back("drop:" + dropped.name()); });
    EXPECT_EQ(&same, &image);
    auto* dnd = image.GetComponent<DragAndDropUI>();
    ASSERT_NE(dnd, nullptr);
    EXPECT_EQ(dnd->placeHolder(), &image.node()) << "the image is its own placeholder";
    h.RunFrames(2);

    const Vector2 start = h.ScreenCenterOf(element.node());
    h.Press(start);
    // The same rest as in the fixture tests, long enough to pick the element up without moving.
    h.RunFor(0.9);
    ASSERT_NE(dnd->generatedPlaceHolder(), nullptr);
    for (int i = 1; i <= 10; ++i) {
        h.MoveTo(Vector2::Lerp(start, {1460, 540}, static_cast<float>(i) / 10));
        h.RunFrames(1);
    }
    h.Release();
    h.RunFrames(1);
    // Searches the log because the begin and end callbacks write to the same vector.
    EXPECT_NE(std::find(events.begin(), events.end(), "drop:Element"), events.end());

    Quor::SceneObjectExtension::RemoveAllDragAbleEvent(image);
    // No frame runs between the removal and this check, so the component must be gone within the
    // call itself and not at the end of a frame.
    EXPECT_EQ(image.GetComponent<DragAndDropUI>(), nullptr) << "destroyed at once";
    Quor::SceneObjectExtension::RemoveAllDragAbleEvent(image); // nothing left: no effect
}

} // namespace
