/*
 * Checks a scrolling grid that shows long lists with a small set of reused cell views. A test
 * fills the list, binds it with Init, then scrolls or edits the list; the view lays out rows and
 * moves its cells to the ones in sight. ExpectBindingsMatchList works out independently which rows
 * should hold views and compares every slot with the list. List edits are checked without running
 * a frame, so the view must apply them at once, whereas a scroll needs a frame to reach it. The
 * last test covers page cells that take their size from the viewport.
 */
#include "ListViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace ListTest;
using Quor::PoolableScrollList;
using Quor::PoolableScrollListView;

namespace {

// A 5-per-row grid of 100×100 cells in a shown area 500×450: a budget of 5 × (5 + 1) = 30 views.
class PooledGrid : public ::testing::Test {
protected:
    PooledGrid() : canvas(h.CreateCanvas("Canvas")) {
        canvas.AddComponent<Quor::Core::MonoUpdate>();
        area = ScrollArea::Make(canvas, {500, 450});
        view = &AttachView<PoolableScrollListView>(area, wiring);
        UiBuilder cell = UiBuilder(canvas).Child("Cell");
        cell.Size(100, 100);
        cellTemplate = &cell.Add<CardCellView>();
        cell.Active(false);
    }

    // Fills the list before Init, so the first pass already sees the records. AddRange appends, so
    // a second call would add to the list instead of replacing it. The callback counts layout
    // passes for the tests that compare them.
    void InitWith(int count) {
        list.AddRange(MakeCards(count));
        view->Init(list, *cellTemplate, [this](Quor::ScrollableListViewBase&) { ++passes; });
    }
    // y is the distance scrolled down from the top: a larger value moves the content up. The frame
    // lets the scroll area notice the new position and tell the view.
    void ScrollTo(float y) {
        area.content->anchoredPosition({area.content->anchoredPosition().x, y});
        h.RunFrames(1);
    }

    // Every slot with a view shows the record at its place in the list; rows touching the window
    // all hold views; no view is bound twice.
    void ExpectBindingsMatchList() {
        // Converts the scroll offset into content coordinates, where y falls going down: at offset
        // 250 the window reaches from -250 to -700.
        const float top = -area.content->anchoredPosition().y, bottom = top - 450;
        std::set<const CardCellView*> seen;
        const auto& rows = view->rows();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Both comparisons include equality, so a row that just touches an edge counts as
            // visible. At offset 100 the window spans -100 to -550 and rows 0 to 5 qualify: 6 rows
            // of 5 cells, exactly the budget of 30.
            const bool visible = rows[r].bottomPosY() <= top && rows[r].topPosY() >= bottom;
            for (std::size_t s = 0; s < rows[r].slots().size(); ++s) {
                const auto* cell = static_cast<const CardCellView*>(rows[r].slots()[s].view);
                // A fatal failure leaves only this function, so callers that loop must ask
                // HasFatalFailure before the next round.
                ASSERT_EQ(cell != nullptr, visible) << "row " << r << " slot " << s;
                if (!cell) continue;
                EXPECT_TRUE(seen.insert(cell).second);
                EXPECT_EQ(cell->boundId, list[static_cast<int>(r * 5 + s)]->id) << "row " << r << " slot " << s;
                EXPECT_TRUE(cell->node().activeSelf());
                EXPECT_EQ(cell->registered, 1);
            }
        }
        // Equal sizes mean that the view lists no shown cell that is missing from the slots.
        EXPECT_EQ(seen.size(), view->showingElementViews().size());
        EXPECT_LE(static_cast<int>(seen.size()), view->maxElementViewNum());
    }

    // Must stay declared before canvas, which is initialised from it. It is therefore destroyed
    // last, after the list and the wiring.
    Engine::Testing::Harness h;
    Node& canvas;
    ScrollArea area;
    PoolableScrollListView* view = nullptr;
    CardCellView* cellTemplate = nullptr;
    PoolableScrollList<Card> list;
    Engine::Subscription wiring;
    int passes = 0;
};

TEST_F(PooledGrid, BudgetAndLayoutFollowTheTemplateAndShownArea) {
    InitWith(2000);
    EXPECT_EQ(view->maxElementViewNum(), 30);
    // 2000 records at 5 per row make 400 rows, each 100 high, hence the content height of 40000.
    EXPECT_EQ(view->rows().size(), 400u);
    EXPECT_EQ(area.content->sizeDelta(), (Vector2{500, 40000}));
    EXPECT_LE(view->createdViewCount(), 30);
    ExpectBindingsMatchList();
    // Only the 5 rows that touch the window at the top hold views.
    EXPECT_EQ(view->showingElementViews().size(), 25u);
    // Cells are placed by their centre: column 2 lies at 2.5 × 100 across and row 1 at 1.5 × 100
    // down.
    const auto& slot = view->rows()[1].slots()[2];
    EXPECT_EQ(slot.view->rectTransform().anchoredPosition(), (Vector2{250, -150}));
}

TEST_F(PooledGrid, ScrollingTwoThousandRecordsTopToBottomAndBackStaysWithinTheBudget) {
    InitWith(2000);
    const float end = 40000 - 450;
    int created = 0;
    // Neither 73 nor the 91 used on the way back shares a factor with the row height of 100, so
    // the window edges fall at many different offsets within a row.
    for (float y = 0; y <= end; y += 73) {
        ScrollTo(y);
        ExpectBindingsMatchList();
        if (HasFatalFailure()) return;
        if (y > 1000) {
            // The first 1000 units warm the pool up. The count is taken at the first step beyond
            // them, offset 1022, and must then hold for the rest of the way down.
            if (created == 0) created = view->createdViewCount();
            EXPECT_EQ(view->createdViewCount(), created) << "no new views once the pool is warm";
        }
    }
    // The loop stops at 541 × 73 = 39493, short of the end, so the last row is brought fully into
    // sight separately.
    ScrollTo(end);
    EXPECT_EQ(static_cast<const CardCellView*>(view->rows().back().slots().back().view)->boundId, 1999);
    for (float y = end; y >= 0; y -= 91) {
        ScrollTo(y);
        ExpectBindingsMatchList();
        if (HasFatalFailure()) return;
    }
    EXPECT_LE(view->createdViewCount(), 30);
    EXPECT_EQ(view->createdViewCount(), created);
}

// Jumps far across the list: every row left behind releases its views, however far away it is.
TEST_F(PooledGrid, JumpsAcrossTheListReleaseEveryRowLeftBehind) {
    InitWith(2000);
    const float end = 40000 - 450;
    // Mixes jumps over the whole list with a nudge of 30 units. Offset 20000 lies on a row
    // boundary, so rows 199 to 204 touch the window and the full budget of 30 views is in use.
    for (float y : {end, 0.0f, 20000.0f, 20030.0f, 150.0f, end - 50, 5000.0f}) {
        ScrollTo(y);
        ExpectBindingsMatchList();
        if (HasFatalFailure()) return;
    }
    EXPECT_LE(view->createdViewCount(), 30);
}

TEST_F(PooledGrid, RowsRebindToTheRightRecordsAfterInsertsAndRemovals) {
    InitWith(40);
    // Starts in the middle, with rows hidden both above and below, so that edits also shift
    // records across the window edges.
    ScrollTo(250);
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps run in this order on one list, each starting from what the one before left, so
    // moving or dropping a step changes the input of those after it.
    const std::vector<Step> steps = {
        {"insert at 0", [&] { list.Insert(0, std::make_shared<Card>(100)); }},
        {"insert range at 7", [&] { list.InsertRange(7, MakeCards(3, 200)); }},
        {"remove first", [&] { list.RemoveAt(0); }},
        {"remove by value", [&] { list.Remove(list[12]); }},
        {"remove absent", [&] { EXPECT_FALSE(list.Remove(std::make_shared<Card>(-1))); }},
        {"remove all even", [&] { EXPECT_GT(list.RemoveAll([](const auto& c) { return c->id % 2 == 0; }), 0); }},
        {"append one", [&] { list.Add(std::make_shared<Card>(300)); }},
        {"append range", [&] { list.AddRange(MakeCards(9, 400)); }},
        {"reverse", [&] { list.Reverse(); }},
        {"replace then notify",
         [&] {
             list[6] = std::make_shared<Card>(500);
             // The assignment through the index swaps the record in place; this event is what
             // makes the view bind the row again.
             list.RiseOnChangedEvent();
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_EQ(view->Count(), list.Count());
        ExpectBindingsMatchList();
    }
    list.Clear();
    EXPECT_TRUE(view->rows().empty());
    EXPECT_TRUE(view->showingElementViews().empty());
    EXPECT_EQ(area.content->sizeDelta(), (Vector2{0, 0}));
}

TEST_F(PooledGrid, InsertOutsideTheListIsRefusedAndChangesNothing) {
    InitWith(5);
    int changes = 0;
    auto token = list.onChanged.Subscribe([&](auto&) { ++changes; });
    // With five records the valid positions are 0 to 5, so 6 is the first one refused at the upper
    // end.
    for (int index : {-1, 6, 100}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(list.Insert(index, std::make_shared<Card>(1)), std::out_of_range);
        EXPECT_THROW(list.InsertRange(index, MakeCards(2, 10)), std::out_of_range);
    }
    EXPECT_EQ(list.Count(), 5);
    // The listener saw no event, so the position is rejected before the list reports anything.
    EXPECT_EQ(changes, 0);
    list.Insert(5, std::make_shared<Card>(9)); // at the end is allowed
    EXPECT_EQ(list.Count(), 6);
    ExpectBindingsMatchList();
}

TEST_F(PooledGrid, AddOnAFullLastRowStartsANewRowBelow) {
    InitWith(10);
    // Ten records fill two rows exactly; the eleventh opens row 2, which starts at -200 and brings
    // the content to 3 × 100.
    list.Add(std::make_shared<Card>(10));
    ASSERT_EQ(view->rows().size(), 3u);
    EXPECT_EQ(view->rows()[2].topPosY(), -200);
    EXPECT_EQ(view->rows()[2].count(), 1);
    EXPECT_EQ(area.content->sizeDelta().y, 300);
}

TEST_F(PooledGrid, RowTouchingTheWindowTopExactlyIsVisible) {
    InitWith(100);
    ScrollTo(100); // row 0's bottom edge lies on the window's top edge
    EXPECT_NE(view->rows()[0].slots()[0].view, nullptr);
    // The window ends at -550 and row 6 starts at -600, so it holds no views.
    EXPECT_EQ(view->rows()[6].slots()[0].view, nullptr);
}

TEST_F(PooledGrid, AListThatOutlivesItsViewNeverCallsIntoIt) {
    InitWith(20);
    // Makes sure the view did subscribe; otherwise the zero counts below would prove nothing.
    ASSERT_GT(list.onAdded.listenerCount() + list.onRemoved.listenerCount() + list.onChanged.listenerCount(), 0u);
    // The view is destroyed at once, so the view pointer must not be used from here on; the rest
    // of the test touches only the list.
    Engine::Node::DestroyImmediate(*view);
    EXPECT_EQ(list.onAdded.listenerCount(), 0u) << "the destroyed view stopped listening";
    EXPECT_EQ(list.onAddedRange.listenerCount(), 0u);
    EXPECT_EQ(list.onRemoved.listenerCount(), 0u);
    EXPECT_EQ(list.onChanged.listenerCount(), 0u);
    list.Add(std::make_shared<Card>(20)); // under the sanitizers a call into the view would fail here
    EXPECT_EQ(list.Count(), 21);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(PooledGrid, InitAgainReleasesTheEarlierBindingAndSubscribesOnce) {
    InitWith(20);
    PoolableScrollList<Card> other;
    other.AddRange(MakeCards(7, 1000));
    view->Init(other, *cellTemplate);
    EXPECT_EQ(view->Count(), 7);
    int active = 0;
    // Counts active children because the 20 cells of the first binding may stay in the content as
    // idle, hidden copies.
    for (const auto& child : area.content->node().children())
        if (child->activeSelf()) ++active;
    EXPECT_EQ(active, 7) << "views of the earlier binding left on screen";
    list.Clear(); // the old list is no longer followed
    EXPECT_EQ(view->Count(), 7);
    const int before = passes;
    // The second Init was given no callback, so this change must lay out the new list without
    // moving the old counter.
    other.Add(std::make_shared<Card>(2000));
    EXPECT_EQ(view->Count(), 8);
    EXPECT_EQ(passes, before) << "the new Init's callback replaced the old one";
}

TEST_F(PooledGrid, ACallbackThatChangesTheListLeavesAConsistentLayout) {
    list.AddRange(MakeCards(30));
    int calls = 0;
    // The first pass removes ids 0 to 4 from inside the callback, and that change causes a further
    // pass. By then the list begins with id 5, so the condition is false and the repetition ends.
    view->Init(list, *cellTemplate, [&](Quor::ScrollableListViewBase&) {
        ++calls;
        // Drops expired entries, like the mission list: ids below 5.
        if (list.Count() > 0 && list[0]->id < 5) list.RemoveAll([](const auto& c) { return c->id < 5; });
    });
    EXPECT_EQ(list.Count(), 25);
    EXPECT_EQ(view->Count(), 25);
    ExpectBindingsMatchList();
    EXPECT_GT(calls, 1);
}

TEST_F(PooledGrid, AViewSetupThatChangesTheListIsAppliedAfterThePass) {
    list.AddRange(MakeCards(30));
    bool removed = false;
    // Set before Init, because the first pass is the one that binds record 7. The removal comes in
    // the middle of that pass, when rows are only partly bound; the flag limits it to one removal.
    cellTemplate->onSetup = [&](CardCellView& cell) {
        if (cell.boundId == 7 && !removed) {
            removed = true;
            list.RemoveAt(7);
        }
    };
    view->Init(list, *cellTemplate);
    EXPECT_TRUE(removed);
    EXPECT_EQ(view->Count(), 29);
    // Record 8 now sits at index 7, so the cells from there on must have been bound anew.
    ExpectBindingsMatchList();
}

TEST_F(PooledGrid, ScrollToIndexAndScrollToRows) {
    InitWith(50); // 10 rows
    // Index 47 is in row 9, the last, which gives position 0; index 3 is in row 0, which gives
    // position 1.
    view->ScrollToIndex(47);
    EXPECT_FLOAT_EQ(area.scroll->verticalNormalizedPosition(), 0);
    view->ScrollToIndex(3);
    EXPECT_FLOAT_EQ(area.scroll->verticalNormalizedPosition(), 1);
    view->ScrolllToRows(-3);
    // Ten rows have nine steps between them, so one row is worth 1/9 of the range, and a negative
    // count moves down. The following call asks for 30 rows and stops at the bottom.
    EXPECT_NEAR(area.scroll->verticalNormalizedPosition(), 1 - 3.0f / 9, 1e-5);
    view->ScrolllToRows(-30);
    EXPECT_FLOAT_EQ(area.scroll->verticalNormalizedPosition(), 0);
}

TEST_F(PooledGrid, ScrollToRowsOnOneRowGoesToAnEnd) {
    // Changed before InitWith, since the row height follows the template.
    cellTemplate->rectTransform().sizeDelta({100, 1000});
    InitWith(3); // one row, taller than the window
    struct Case {
        float rows;
        float start;
        float expected;
    };
    // With a single row, a step of 1 / (rows - 1) would divide by zero. The sign alone then
    // decides: positive goes to the top, negative to the bottom, and zero leaves the position as
    // it is.
    for (const Case& c : {Case{2, 0.5f, 1}, Case{-1, 0.5f, 0}, Case{0, 0.5f, 0.5f}}) {
        area.scroll->verticalNormalizedPosition(c.start);
        const float before = area.scroll->verticalNormalizedPosition();
        view->ScrolllToRows(c.rows);
        const float after = area.scroll->verticalNormalizedPosition();
        EXPECT_FALSE(std::isnan(after)) << c.rows;
        if (c.rows == 0)
            EXPECT_EQ(after, before);
        else
            EXPECT_EQ(after, c.expected) << c.rows;
    }
}

TEST_F(PooledGrid, LoadMoreFiresOnceUntilTheNextPageArrives) {
    InitWith(50); // content 1000 high
    int requests = 0;
    view->SetContinuousLoadItemsEvent([&](PoolableScrollListView&) { ++requests; });
    // Pulled 20 units past the end (an elastic pull), then held there.
    area.scroll->movementType(Engine::MovementType::Unrestricted);
    // The content is 1000 high and the window 450, so scrolling ends at 550. The request needs a
    // pull of 20 beyond that: 569 is not enough, 570 is.
    ScrollTo(1000 - 450 + 19);
    EXPECT_EQ(requests, 0);
    ScrollTo(1000 - 450 + 20);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(view->lockCheckContinuousLoad());
    ScrollTo(1000 - 450 + 25);
    h.RunFor(1.0);
    ScrollTo(1000 - 450 + 30);
    EXPECT_EQ(requests, 1) << "locked for 1.5 s";
    list.AddRange(MakeCards(25, 50));
    EXPECT_FALSE(view->lockCheckContinuousLoad()) << "the next page clears the lock at once";
    // 75 records make 15 rows and a height of 1500, which moves the trigger point to 1070.
    ScrollTo(1500 - 450 + 20);
    EXPECT_EQ(requests, 2);
    h.RunFor(1.6);
    // Time alone sends no request; another scroll past the trigger point is needed once the lock
    // has run out.
    ScrollTo(1500 - 450 + 22);
    EXPECT_EQ(requests, 3) << "the lock ends after 1.5 s";
}

TEST_F(PooledGrid, AShortListAtItsTopNeverAsksForMore) {
    InitWith(7);
    int requests = 0;
    view->SetContinuousLoadItemsEvent([&](PoolableScrollListView&) { ++requests; });
    // Seven records are only 200 high in a window of 450, so the end is in sight from the start.
    // Neither a scroll notice nor idle frames may take that for a pull.
    view->OnScrollRectValueChanged({});
    h.RunFrames(3);
    EXPECT_EQ(requests, 0);
}

TEST_F(PooledGrid, ATemplateWithoutHeightGivesTheDefaultBudget) {
    // With a height of zero, the number of rows that fit cannot be worked out from the template.
    cellTemplate->rectTransform().sizeDelta({100, 0});
    InitWith(5);
    EXPECT_EQ(view->maxElementViewNum(), 30);
}

TEST_F(PooledGrid, ScrollbarRateFindsTheFirstViewOfItsRow) {
    EXPECT_EQ(view->GetVerticalScrollbarLocateElement(0.5f), nullptr);
    InitWith(20); // 4 rows, all visible
    // A rate below the range is treated as the first row.
    auto* first = static_cast<CardCellView*>(view->GetVerticalScrollbarLocateElement(-1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->boundId, 0);
    // A rate of 0.6 lands in row 2 of 4, whose first record is 10; a rate of 1 stays within the
    // last row and gives record 15.
    EXPECT_EQ(static_cast<CardCellView*>(view->GetVerticalScrollbarLocateElement(0.6f))->boundId, 10);
    EXPECT_EQ(static_cast<CardCellView*>(view->GetVerticalScrollbarLocateElement(1))->boundId, 15);
}

// A pager page cell: as large as the viewport.
class PageCell : public Quor::PoolableScrollPagerElementViewBase {
public:
    void SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>&) override {}
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
};

TEST(PooledPagerCells, APageCellFollowsTheViewportOnReTiling) {
    Engine::Testing::Harness h;
    Node& canvas = h.CreateCanvas("Canvas");
    ScrollArea area = ScrollArea::Make(canvas, {600, 300}, false, true);
    Engine::Subscription wiring;
    auto& view = AttachView<PoolableScrollListView>(area, wiring);
    // Chosen before Init, which lays the pages out along this axis.
    view._direction = Quor::ScrollListDirection::Horizontal;
    UiBuilder cell = UiBuilder(canvas).Child("Page");
    cell.Size(600, 300);
    auto& page = cell.Add<PageCell>();
    cell.Active(false);
    PoolableScrollList<Card> list;
    list.AddRange(MakeCards(4));
    view.Init(list, page);
    // The viewport grows after the cells were made at 600. On re-tiling, the slots, the shown cell
    // and the content, 4 × 800 = 3200, must follow the viewport and not the template.
    area.node->rectTransform().sizeDelta({800, 300});
    view.ReTileImmediate();
    EXPECT_EQ(view.elementViewSize(), (Vector2{800, 300}));
    for (const auto& slot : view.rows()[0].slots()) EXPECT_EQ(slot.size.x, 800);
    EXPECT_EQ(area.content->sizeDelta().x, 3200);
    EXPECT_EQ(view.showingElementViews().front()->rectTransform().sizeDelta().x, 800);
}

} // namespace
