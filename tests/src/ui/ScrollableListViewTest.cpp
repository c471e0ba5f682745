/*
 * Checks how a scrollable list view follows the list bound to it by Init: rows and content size,
 * hiding of elements outside the viewport, scrolling to an element, alignment and re-tiling.
 * Changes to the list reach the view through the list's events, while scrolling and resizing are
 * picked up when a frame runs, so tests of those run frames before they look. Most numbers come
 * from elements of 100 × 100 in a viewport 300 high.
 */
#include "ListViewTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ListTest;
using Quor::AlignmentOption;
using Quor::Orientation;
using Quor::ScrollableList;
using Quor::ScrollableListView;
using Quor::ScrollableListViewBase;

namespace {

// Counts the view's Show and Hide calls. The base call comes first and onHide last, so a callback
// that changes the list runs when the element is already hidden and counted.
class Element : public Quor::ScrollableElementBase {
public:
    int perRow = 1;
    int shows = 0, hides = 0;
    std::function<void()> onHide;
    int elementCountForEachRow() const override { return perRow; }
    void Show() override {
        ScrollableElementBase::Show();
        ++shows;
    }
    void Hide() override {
        ScrollableElementBase::Hide();
        ++hides;
        if (onHide) onHide();
    }
};

// Counts re-tiles through the virtual call, so those the view starts by itself are counted as well
// as those a test asks for.
class CountingListView : public ScrollableListView {
public:
    int retiles = 0;
    void ReTileImmediate() override {
        ++retiles;
        ScrollableListView::ReTileImmediate();
    }
};

class SimpleList : public ::testing::Test {
protected:
    SimpleList() : canvas(h.CreateCanvas("Canvas")) {
        canvas.AddComponent<Quor::Core::MonoUpdate>();
        area = ScrollArea::Make(canvas, {500, 300}, true);
        view = &AttachView<CountingListView>(area, wiring);
        UiBuilder e = UiBuilder(canvas).Child("Element");
        e.Size(100, 100);
        elementTemplate = &e.Add<Element>();
    }
    Element* Make(int perRow, float height = 100, float width = 100) {
        // The copy goes under the view's content, but it gets a row only once a test adds it to
        // the bound list.
        Element* e = view->InstantiateAsContentChild(*elementTemplate);
        e->perRow = perRow;
        e->rectTransform().sizeDelta({width, height});
        return e;
    }
    // A positive y moves the content up: at 150 the element spanning 0 to 100 is out of view. The
    // frame gives the view its chance to react.
    void ScrollTo(float y) {
        area.content->anchoredPosition({0, y});
        h.RunFrames(1);
    }

    // The harness comes first because canvas is made from it, and because members are destroyed in
    // reverse order: the wiring and the list go while the scene still exists.
    Engine::Testing::Harness h;
    Node& canvas;
    ScrollArea area;
    CountingListView* view = nullptr;
    Element* elementTemplate = nullptr;
    ScrollableList<Element> list;
    Engine::Subscription wiring;
};

TEST_F(SimpleList, ContentSizeFollowsRowsAndMargins) {
    struct Case {
        const char* what;
        ScrollableListViewBase::Padding padding;
        std::vector<std::pair<int, float>> elements; // per-row count, height
        Vector2 expected;
    };
    const std::vector<Case> cases = {
        // Row width 320 (3 × 100 + both margins), plus the right margin again; at least 5 × 100.
        {"part-filled row", {0, 0, 10, 10}, {{5, 100}, {5, 100}, {5, 100}}, {500, 100}},
        {"mixed heights", {16, 24, 0, 0}, {{1, 120}, {1, 80}, {1, 120}}, {100, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollableList<Element> l;
        view->_contentPadding = c.padding;
        for (auto [perRow, height] : c.elements) l.Add(Make(perRow, height));
        view->Init(l);
        EXPECT_EQ(area.content->sizeDelta(), c.expected);
        // The list is local to the case, so its elements are destroyed here and don't stay in the
        // content for the next one.
        l.Clear();
    }
}

TEST_F(SimpleList, AChangeOfPerRowCountStartsANewRow) {
    for (int i = 0; i < 2; ++i) list.Add(Make(4));
    view->Init(list);
    // The first row still has two free places, but an element with another per-row count can't
    // share it. The new row starts under the 100 high first one, at -100, since y falls downwards.
    list.Add(Make(1));
    ASSERT_EQ(view->rows().size(), 2u);
    EXPECT_EQ(view->rows()[0].count(), 2);
    EXPECT_EQ(view->rows()[1].topPosY(), -100);
}

TEST_F(SimpleList, ClearDestroysElementsAndRemovingAStrangerDestroysNothing) {
    for (int i = 0; i < 3; ++i) list.Add(Make(1));
    view->Init(list);
    Element* stranger = Make(1);
    EXPECT_FALSE(list.Remove(stranger));
    h.RunFrames(1);
    // Three listed elements and the stranger. The frame before it lets a delayed destroy take
    // effect, so a stranger destroyed by mistake would show.
    EXPECT_EQ(area.content->node().childCount(), 4u);
    EXPECT_EQ(view->rows().size(), 3u);
    list.Clear();
    h.RunFrames(1);
    EXPECT_EQ(area.content->node().childCount(), 1u); // only the stranger
    EXPECT_TRUE(view->rows().empty());
    EXPECT_EQ(area.content->sizeDelta(), (Vector2{0, 0}));
}

TEST_F(SimpleList, AnElementDestroyedElsewhereIsSkipped) {
    for (int i = 0; i < 4; ++i) list.Add(Make(1));
    view->Init(list);
    Element* gone = list[1];
    Engine::Node::DestroyImmediate(gone->node());
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(list.Count(), 4) << "the entry stays until the list changes";
    // Re-tiling and scrolling both ways pass over the dead entry while it is still in the list, so
    // each pass has to skip it.
    view->ReTileImmediate();
    ScrollTo(150);
    ScrollTo(0);
    list.Reverse();
    EXPECT_EQ(view->rows().size(), 3u);
    EXPECT_EQ(list.FindAll([](Element*) { return true; }).size(), 3u);
    // The entry is still there after Reverse. Remove finds it by its old address, which must not
    // be dereferenced, and the count drops from 4 to 3.
    EXPECT_TRUE(list.Remove(gone));
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(SimpleList, InsertOutsideTheListIsRefused) {
    for (int i = 0; i < 2; ++i) list.Add(Make(1));
    view->Init(list);
    Element* extra = Make(1);
    // With two elements the valid positions are 0 to 2, the last meaning the end. A refused insert
    // leaves the list as it was, so the same element can still go in at 0.
    EXPECT_THROW(list.Insert(3, extra), std::out_of_range);
    EXPECT_THROW(list.Insert(-1, extra), std::out_of_range);
    EXPECT_EQ(list.Count(), 2);
    list.Insert(0, extra);
    EXPECT_EQ(list[0], extra);
    EXPECT_EQ(view->rows().size(), 3u);
}

TEST_F(SimpleList, AnElementLeavingAndReturningIsToldOnce) {
    for (int i = 0; i < 10; ++i) list.Add(Make(1));
    view->Init(list);
    Element* first = list[0];
    EXPECT_EQ(first->hides, 0);
    EXPECT_EQ(list[5]->hides, 1); // starts shown, hidden by the first pass
    // At 150 the first element leaves the viewport and at 180 it is still outside, so the second
    // pass must not hide it again. The steps to 0 and 10 check the same for Show.
    ScrollTo(150);
    ScrollTo(180);
    EXPECT_EQ(first->hides, 1);
    ScrollTo(0);
    ScrollTo(10);
    EXPECT_EQ(first->shows, 1);
    EXPECT_EQ(first->hides, 1);
}

TEST_F(SimpleList, AHideThatChangesTheListRebuildsAfterThePass) {
    for (int i = 0; i < 6; ++i) list.Add(Make(1));
    Element* last = list[5];
    // The last element spans 500 to 600, below the viewport, so the first pass in Init hides it
    // and the removal happens in the middle of that pass. The Contains check makes a further Hide
    // harmless once the element has left the list.
    last->onHide = [&] {
        if (list.Contains(last)) list.Remove(last);
    };
    view->Init(list);
    EXPECT_EQ(view->Count(), 5);
    EXPECT_EQ(view->rows().size(), 5u);
    EXPECT_EQ(area.content->sizeDelta().y, 500);
}

TEST_F(SimpleList, InitWithTheBoundListOnlyReplacesTheCallback) {
    list.Add(Make(1));
    int a = 0, b = 0;
    view->Init(list, [&](ScrollableListViewBase&) { ++a; });
    const int afterFirst = a;
    view->Init(list, [&](ScrollableListViewBase&) { ++b; });
    // The second Init calls neither callback. One call to b after the next Add also shows that the
    // view did not subscribe to the same list twice.
    EXPECT_EQ(a, afterFirst);
    EXPECT_EQ(b, 0);
    list.Add(Make(1));
    EXPECT_EQ(b, 1);
    EXPECT_EQ(view->rows().size(), 2u);
}

TEST_F(SimpleList, ABoundListOutlivingTheViewNeverReachesIt) {
    list.Add(Make(1));
    view->Init(list);
    // Shows that Init did subscribe, so the zero counts below come from destroying the view.
    ASSERT_GT(list.onAdded.listenerCount(), 0u);
    Engine::Node::DestroyImmediate(*view);
    EXPECT_EQ(list.onAdded.listenerCount(), 0u) << "the destroyed view stopped listening";
    EXPECT_EQ(list.onRemoved.listenerCount(), 0u);
    EXPECT_EQ(list.onChanged.listenerCount(), 0u);
    list.Add(Make(1)); // under the sanitizers a call into the view would fail here
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(SimpleList, AutoLockSwitchesScrollingByTheScrollbarSize) {
    view->Init(list);
    list.Add(Make(1));
    h.RunFrames(1);
    EXPECT_FALSE(area.scroll->vertical()) << "everything fits";
    // Six elements make the content 600 high against a viewport of 300, so scrolling is switched
    // back on.
    for (int i = 0; i < 5; ++i) list.Add(Make(1));
    h.RunFrames(1);
    EXPECT_TRUE(area.scroll->vertical());

    view->_scrollAutoLock = false;
    list.RemoveAll([](Element*) { return true; });
    h.RunFrames(2);
    EXPECT_TRUE(area.scroll->vertical()) << "untouched with the auto-lock off";
}

TEST_F(SimpleList, ScrollToPlacesTheElementAndClampsToTheContent) {
    for (int i = 0; i < 10; ++i) list.Add(Make(1)); // content 1000, viewport 300
    view->Init(list);
    struct Case {
        int index;
        Orientation element, viewport;
        float expected;
    };
    // Element 5 spans 500 to 600. Top to top gives 500, centre to centre 550 - 150 = 400, bottom
    // to bottom 600 - 300 = 300. Element 0 would give -200 and is clamped to 0; element 9 would
    // give 900 and is clamped to 1000 - 300 = 700.
    for (const Case& c :
         {Case{5, Orientation::Top, Orientation::Top, 500}, Case{5, Orientation::Center, Orientation::Center, 400},
          Case{5, Orientation::Bottom, Orientation::Bottom, 300}, Case{0, Orientation::Bottom, Orientation::Bottom, 0},
          Case{9, Orientation::Top, Orientation::Top, 700}}) {
        view->ScrollTo(list[c.index], c.element, c.viewport);
        EXPECT_FLOAT_EQ(area.content->anchoredPosition().y, c.expected) << c.index;
    }
    // The last argument turns the clamping off, so the content goes past its end to 900.
    view->ScrollTo(list[9], Orientation::Top, Orientation::Top, false);
    EXPECT_FLOAT_EQ(area.content->anchoredPosition().y, 900);
    view->ScrollTo(nullptr); // ignored
    // Unlike the immediate overload, the one that takes a duration refuses null.
    EXPECT_THROW(view->ScrollTo(nullptr, 0.3f), std::invalid_argument);
    auto tween = view->ScrollTo(list[2], 0.5f, Orientation::Top, Orientation::Top);
    h.RunFor(0.6);
    EXPECT_FLOAT_EQ(area.content->anchoredPosition().y, 200);
}

TEST_F(SimpleList, ScrollToOnContentShorterThanTheViewportKeepsTheTop) {
    list.Add(Make(1)); // content 100 inside a viewport 300 high
    view->Init(list);
    // Unclamped, the three cases would give -300, 100 and -100. As the content is shorter than the
    // viewport, content minus viewport is negative and can't serve as an upper limit, so each must
    // end at 0.
    for (auto [element, viewport] :
         {std::pair{Orientation::Top, Orientation::Bottom}, std::pair{Orientation::Bottom, Orientation::Top},
          std::pair{Orientation::Center, Orientation::Center}}) {
        area.content->anchoredPosition({0, 0});
        view->ScrollTo(list[0], element, viewport);
        EXPECT_FLOAT_EQ(area.content->anchoredPosition().y, 0);
    }
}

TEST_F(SimpleList, NormalizedOrientations) {
    // Only Pivot uses the second argument; the other three have fixed values, with 1 at the top
    // and 0 at the bottom. A value outside the enum throws.
    EXPECT_EQ(ScrollableListViewBase::CalculateNormalizedOrientation(Orientation::Pivot, 0.25f), 0.25f);
    EXPECT_EQ(ScrollableListViewBase::CalculateNormalizedOrientation(Orientation::Center, 0.25f), 0.5f);
    EXPECT_EQ(ScrollableListViewBase::CalculateNormalizedOrientation(Orientation::Top, 0.25f), 1);
    EXPECT_EQ(ScrollableListViewBase::CalculateNormalizedOrientation(Orientation::Bottom, 0.25f), 0);
    EXPECT_THROW(ScrollableListViewBase::CalculateNormalizedOrientation(static_cast<Orientation>(4), 0),
                 std::logic_error);
}

TEST_F(SimpleList, AlignmentPlacesTheContent) {
    for (int i = 0; i < 7; ++i) list.Add(Make(7)); // one row 700 wide in a shown area 500 wide
    view->Init(list);
    struct Case {
        AlignmentOption alignment;
        float x;
    };
    // The row is 200 wider than the area, so right alignment shifts the content by all of it,
    // centre by half and left by none. Assigning the field does not re-tile, hence the explicit
    // call.
    for (const Case& c :
         {Case{AlignmentOption::Right, -200}, Case{AlignmentOption::Center, -100}, Case{AlignmentOption::Left, 0}}) {
        view->_alignment = c.alignment;
        view->ReTileImmediate();
        EXPECT_FLOAT_EQ(area.content->anchoredPosition().x, c.x);
    }
}

TEST_F(SimpleList, WritingThePaddingReTilesAtOnce) {
    list.Add(Make(1));
    view->Init(list);
    const int before = view->retiles;
    view->contentPadding({10, 20, 0, 0});
    EXPECT_EQ(view->retiles, before + 1);
    // The row was placed with a top margin of 0 and isn't rebuilt, so the height is 100 + 20 =
    // 120, not 130. Padding set before Init, as in the size test, counts on both sides.
    EXPECT_EQ(area.content->sizeDelta().y, 120) << "rows keep their top edges; the bottom margin grows";
}

TEST_F(SimpleList, AShownAreaResizedWithinThreeFramesReTilesOnce) {
    struct Case {
        int framesBefore;
        int expected;
    };
    // A resize two frames after the first is still noticed; one frame later it no longer is. Each
    // case has its own harness, as the frames count from the view's start.
    for (const Case& c : {Case{2, 1}, Case{3, 0}}) {
        Engine::Testing::Harness harness;
        Node& root = harness.CreateCanvas("C");
        ScrollArea a = ScrollArea::Make(root, {500, 300});
        Engine::Subscription w;
        auto& v = AttachView<CountingListView>(a, w);
        harness.RunFrames(1); // the first frame: the size is recorded and checked
        harness.RunFrames(c.framesBefore);
        a.node->rectTransform().sizeDelta({500, 350});
        harness.RunFrames(3);
        EXPECT_EQ(v.retiles, c.expected) << c.framesBefore;
    }
}

TEST_F(SimpleList, AHorizontalListIsLeftAlignedFromItsFirstFrame) {
    // The fixture runs no frame, so the view's first frame comes after these writes and replaces
    // Center with Left.
    view->_direction = Quor::ScrollListDirection::Horizontal;
    view->_alignment = AlignmentOption::Center;
    h.RunFrames(1);
    EXPECT_EQ(view->alignment(), AlignmentOption::Left);
}

} // namespace
