/*
 * Drives a horizontal pager through direct calls and simulated drags, then checks the page index,
 * the dots, the buttons and the reported page changes. The fixture builds the scene and collects
 * callback values in one vector; tests clear it before a step whose reports matter. Snapping takes
 * time, so positions are read after running the harness for two seconds, while the page index is
 * already right when the call or drag returns. The last test puts a list view on top of the pager
 * and lets it size the content.
 */
#include "ListViewTestSupport.h"

#include "ui/CommonButton.h"
#include "ui/PagerScrollRect.h"
#include "ui/PagerView.h"

#include <gtest/gtest.h>

using namespace ListTest;
using Quor::PagerScrollRect;

namespace {

// Remembers the last state the pager passed in, so a test can read which dot counts as current.
class DotState : public Engine::Component, public Quor::IPageDotState {
public:
    bool current = false;
    void SetState(bool isCurrent) override { current = isCurrent; }
};

// A horizontal pager 720 units wide at the screen centre (canvas units are screen pixels here),
// with page dots and previous/next buttons.
class Pager : public ::testing::Test {
protected:
    Pager() : canvas(h.CreateCanvas("Canvas")) {
        canvas.AddComponent<Quor::Core::MonoUpdate>();
        UiBuilder view = UiBuilder(canvas).Child("Pager");
        view.Pivot({0, 1}).Pos(-360, 200).Size(720, 400);
        view.Add<Engine::Image>();
        UiBuilder contentBox = view.Child("Content");
        contentBox.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size(720, 400);
        UiBuilder dotsRow = UiBuilder(canvas).Child("Dots");
        UiBuilder dot = UiBuilder(canvas).Child("Dot");
        dot.Add<Engine::Image>();
        dot.Add<DotState>();
        dot.Active(false);
        prev = &UiBuilder(canvas).Child("Prev").Add<CommonButton>();
        next = &UiBuilder(canvas).Child("Next").Add<CommonButton>();
        // Lives until the constructor ends, so it spans both the adding of the pager and the field
        // assignments that follow.
        Engine::Scene::CreationBatch batch(h.scene());
        pager = &view.Add<PagerScrollRect>();
        pager->content(contentBox.rect());
        pager->vertical(false);
        pager->inertia(false);
        pager->movementType(Engine::MovementType::Clamped);
        pager->_pageIndexRoot = &dotsRow.node();
        pager->_pageIndexTemplate = &dot.node();
        pager->_pageIndexOnColor = Engine::Color{1, 0, 0, 1};
        pager->_prevButton = prev;
        pager->_nextButton = next;
        pager->_itemPerPage = 1;
        this->content = &contentBox.rect();
        this->dots = &dotsRow.node();
        pager->SetOnChangePageCallback([this](int page) { changes.push_back(page); });
    }
    // Sets the content width by hand, n times the 720-unit viewport, because no list view tiles it
    // in these tests. The vector is cleared last, so pages reported during set-up don't count in
    // the test.
    void Pages(int n) {
        content->sizeDelta({720.0f * static_cast<float>(n), 400});
        pager->SetItemNumber(n);
        h.RunFrames(2);
        changes.clear();
    }
    float x() const { return pager->horizontalNormalizedPosition(); }

    // Must stay declared before canvas, which the constructor initialises from it. Members are
    // destroyed in reverse order, so the harness goes last.
    Engine::Testing::Harness h;
    Node& canvas;
    PagerScrollRect* pager = nullptr;
    Engine::RectTransform* content = nullptr;
    Node* dots = nullptr;
    CommonButton* prev = nullptr;
    CommonButton* next = nullptr;
    std::vector<int> changes;
};

TEST_F(Pager, PageCountMakesTheDots) {
    // 13 items at 6 per page fill two pages and leave one item over, which makes a third page.
    pager->_itemPerPage = 6;
    pager->SetItemNumber(13);
    EXPECT_EQ(pager->totalPages(), 3);
    ASSERT_EQ(pager->pageDots().size(), 3u);
    EXPECT_EQ(pager->pageDots()[0]->color(), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(pager->pageDots()[1]->color(), Engine::Color::white());
    EXPECT_TRUE(pager->pageDots()[0]->GetComponent<DotState>()->current);
    EXPECT_FALSE(pager->pageDots()[2]->GetComponent<DotState>()->current);

    pager->_itemPerPage = 1;
    pager->_alwaysShowPageIndex = false;
    pager->SetItemNumber(1);
    // The count drops from three pages to one; a frame runs before the children are counted so
    // that surplus dots are gone.
    h.RunFrames(1);
    EXPECT_FALSE(dots->activeSelf());
    EXPECT_EQ(dots->childCount(), 1u);
}

TEST_F(Pager, NearestPageOfAPosition) {
    Pages(5);
    struct Case {
        float position;
        int page;
        float target;
    };
    // Five pages rest at 0, 0.25, 0.5, 0.75 and 1, so the position times 4 is rounded: 0.3 gives
    // 1.2 and page 1, 0.99 gives 3.96 and page 4. 0.375 lies exactly halfway at 1.5 and goes to
    // the higher page, 2.
    for (const Case& c : {Case{0.3f, 1, 0.25f}, Case{0.375f, 2, 0.5f}, Case{0.1f, 0, 0}, Case{0.99f, 4, 1}}) {
        pager->horizontalNormalizedPosition(c.position);
        // Besides returning the target, the call stores the page it found, which the next check
        // reads.
        const Vector2 target = pager->FindPagePosition(false);
        EXPECT_EQ(pager->pageIndex(), c.page) << c.position;
        EXPECT_FLOAT_EQ(target.x, c.target) << c.position;
    }
}

TEST_F(Pager, GoToPageSnapsAndIgnoresPagesOutsideWithoutWrapAround) {
    Pages(5);
    // Valid pages are 0 to 4; without wrap-around, 5 is dropped and no callback runs.
    pager->GoToPage(5);
    EXPECT_EQ(pager->pageIndex(), 0);
    EXPECT_TRUE(changes.empty());
    pager->GoToPage(2);
    // The change is reported as soon as the page is chosen, while the scroll towards 2 / 4 = 0.5
    // is still running.
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_FALSE(pager->isFinishScroll());
    h.RunFor(2);
    EXPECT_TRUE(pager->isFinishScroll());
    EXPECT_NEAR(x(), 0.5f, 1e-3);

    pager->SetInteractableScrollLoop(true);
    pager->GoToPage(5); // wrap-around lets the raw index through
    // With five pages, index 5 wraps round to page 0.
    EXPECT_EQ(pager->pageIndex(), 0);
    EXPECT_EQ(pager->currentPageIndex(), 0);
}

TEST_F(Pager, AFastDragFlicksOnePageAndASlowOneSnapsBack) {
    Pages(3);
    const Vector2 from{1200, 540};
    h.Drag(from, from - Vector2{300, 0}, 6); // about 300 px in 0.1 s
    EXPECT_EQ(pager->pageIndex(), 1);
    EXPECT_EQ(changes, std::vector<int>{1});
    h.RunFor(2);
    EXPECT_NEAR(x(), 0.5f, 1e-3);

    changes.clear();
    // About 600 px/s is too slow for a flick, and 300 of 720 units is less than half a page, so
    // the nearest page is still page 1.
    h.Drag(from, from - Vector2{300, 0}, 30); // the same drag over 0.5 s
    EXPECT_EQ(pager->pageIndex(), 1);
    EXPECT_EQ(changes, std::vector<int>{1}) << "a drag that settles on its page still reports it";
    h.RunFor(2);
    EXPECT_NEAR(x(), 0.5f, 1e-3);

    changes.clear();
    h.Drag(from - Vector2{300, 0}, from, 6); // quick flick right: back to page 0
    EXPECT_EQ(pager->pageIndex(), 0);
}

TEST_F(Pager, FlickSpeedIsScreenPixelsPerSecondAgainstTheViewportWidth) {
    // A half-size screen: the 720-unit viewport is 360 pixels wide.
    h.SetScreen({.width = 960, .height = 540});
    Pages(3);
    const Vector2 from{600, 270};
    // At half scale 150 px move the content 300 units, again less than half a page, so without a
    // flick the pager returns to page 0.
    h.Drag(from, from - Vector2{150, 0}, 15); // 150 px in 0.25 s: 600 px/s against 1,080
    EXPECT_EQ(pager->pageIndex(), 0) << "300 units of travel would have counted as 1,200 per second";
    h.RunFor(2);
    h.Drag(from, from - Vector2{150, 0}, 6); // 150 px in 0.1 s: 1,500 px/s
    EXPECT_EQ(pager->pageIndex(), 1);
}

TEST_F(Pager, ADragThatBeginsAndEndsInOneFrameIsNoFlick) {
    Pages(3);
    Engine::PointerEventData e;
    e.position = {1200, 540};
    e.pressPosition = e.position;
    // No frame runs between the two calls, so there is no elapsed time to take a speed from. The
    // 200 px between them must not turn the page.
    pager->OnBeginDrag(e);
    e.position = {1000, 540};
    pager->OnEndDrag(e);
    EXPECT_EQ(pager->pageIndex(), 0);
    EXPECT_EQ(changes, std::vector<int>{0});
}

TEST_F(Pager, ButtonsFollowThePage) {
    Pages(3);
    EXPECT_FALSE(prev->node().activeSelf());
    EXPECT_TRUE(next->node().activeSelf());
    // Going from page 0 to 1 shows both buttons; the next click reaches the last page and hides
    // the next button.
    pager->OnClickNextButton();
    EXPECT_TRUE(prev->node().activeSelf());
    pager->OnClickNextButton();
    EXPECT_FALSE(next->node().activeSelf());
    EXPECT_EQ(pager->pageIndex(), 2);

    pager->SetInteractableScrollLoop(true);
    pager->SetItemNumber(1);
    // With wrap-around even a single page keeps both buttons, since the step leads back to the
    // same page.
    pager->OnClickNextButton();
    EXPECT_TRUE(prev->node().activeSelf());
    EXPECT_TRUE(next->node().activeSelf());

    pager->SetInteractable(false);
    EXPECT_FALSE(prev->node().activeSelf());
    EXPECT_FALSE(pager->horizontal());
    pager->SetInteractable(true);
    EXPECT_TRUE(pager->horizontal());
}

// A live page as wide as the viewport.
class Page : public Quor::ScrollablePagerElementBase {};

TEST_F(Pager, APagerListLocksWithOneElementAndKeepsItsPageOnResize) {
    Engine::Subscription wiring;
    auto& view = pager->node().AddComponent<Quor::PagerView>();
    view._scrollRect = pager;
    // Scroll changes reach the view through this subscription. It is local to the test and so ends
    // before the fixture tears the scene down.
    wiring = pager->onValueChanged.Subscribe([&view](Vector2 v) { view.OnScrollRectValueChanged(v); });
    UiBuilder tmpl = UiBuilder(canvas).Child("PageTemplate");
    tmpl.Size(720, 400);
    auto& pageTemplate = tmpl.Add<Page>();
    Quor::ScrollableList<Page> pages;
    view.Init(pages);
    h.RunFrames(2);
    pages.Add(view.InstantiateAsContentChild(pageTemplate));
    h.RunFrames(1);
    EXPECT_FALSE(pager->horizontal()) << "one page cannot be dragged";
    EXPECT_FALSE(next->node().activeSelf());
    pages.Add(view.InstantiateAsContentChild(pageTemplate));
    pages.Add(view.InstantiateAsContentChild(pageTemplate));
    EXPECT_TRUE(pager->horizontal());
    EXPECT_EQ(pager->totalPages(), 3);
    // Three pages of 720 units; the list view sets this width itself, unlike in the tests that use
    // Pages.
    EXPECT_EQ(content->sizeDelta().x, 2160);

    view.GoToPage(2);
    h.RunFor(2);
    // Widens the viewport while the last page is shown. The content becomes 3 × 900 = 2700, so the
    // old offset would no longer lie on a page; the view has to move to page 2 again, at
    // normalized position 1.
    pager->rectTransform().sizeDelta({900, 400});
    view.ReTileImmediate();
    EXPECT_EQ(content->sizeDelta().x, 2700);
    EXPECT_EQ(view.pageIndex(), 2);
    EXPECT_FLOAT_EQ(x(), 1);
    // The third page is centred two and a half widths from the left edge, at 2250.
    EXPECT_FLOAT_EQ(pages[2]->rectTransform().anchoredPosition().x, 900 * 2.5f);
}

} // namespace
