/*
 * Tests a scrollbar that fades in while a list scrolls and shows, in a balloon, the date of the
 * row at its handle. The fixture wires a pooled list, a scrollbar and a hidden cell template by
 * hand, then tests move the content or the scrollbar value and call the pointer handlers directly.
 * Dates come from the cells, so the list has to be scrolled near a row before its date can be
 * expected in the balloon. A separate test covers the fading base class without any list.
 */
#include "ListViewTestSupport.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/Text.h"
#include "ui/DateTimeScrollbar.h"
#include "ui/IDateTimeElement.h"

#include <gtest/gtest.h>

using namespace ListTest;

namespace {

class DatedCell : public CardCellView, public Quor::Core::IDateTimeElement {
public:
    // Derives a distinct date from the row: tens give the month and units the day, so row 50 is
    // 2024/06/01 and row 99 is 2024/10/10. Valid for ids 0 to 119; 120 would ask for month 13.
    Quor::DateTime dateTime() const override { return Quor::DateTime(2024, 1 + boundId / 10, 1 + boundId % 10); }
};

// A pooled list of 100 dated cells (one per row) with a date scrollbar next to it.
class DateScrollbar : public ::testing::Test {
protected:
    DateScrollbar() : canvas(h.CreateCanvas("Canvas")) {
        area = ScrollArea::Make(canvas, {500, 300}, false);
        view = &AttachView<Quor::PoolableScrollListView>(area, wiring);
        view->_scrollbarVisibleOnlyWhenScrolling = true;
        // The bar sits under the list so that it finds the list view above it.
        UiBuilder bar = UiBuilder(*area.node).Child("Bar");
        bar.Size(20, 300);
        UiBuilder balloon = bar.Child("Balloon");
        label = &balloon.Add<Engine::Text>();
        UiBuilder handle = bar.Child("Handle");
        // The handle is 60 long in a 300 long sliding area, which gives the fixed size of 0.2 the
        // tests expect. A proportional handle would be 300/10000 = 0.03 for 100 rows of 100 units.
        handle.Size(20, 60);
        UiBuilder sliding = bar.Child("Sliding");
        sliding.Size(20, 300);
        group = &bar.Add<Engine::CanvasGroup>();
        scrollbar = &bar.Add<Engine::Scrollbar>();
        scrollbar->direction(Engine::ScrollbarDirection::BottomToTop);
        {
            // The batch ends with this inner scope, after all the references have been assigned to
            // the component.
            Engine::Scene::CreationBatch batch(h.scene());
            dates = &bar.Add<Quor::DateTimeScrollbar>();
            dates->_canvasGroup = group;
            dates->_dateTimeObj = &balloon.node();
            dates->_dateTimeLbl = label;
            dates->_defaultRect = &handle.rect();
            dates->_slidingAreaRect = &sliding.rect();
        }
        area.scroll->verticalScrollbar(scrollbar);
        UiBuilder cell = UiBuilder(canvas).Child("Cell");
        cell.Size(500, 100);
        auto& tmpl = cell.Add<DatedCell>();
        tmpl.perRow = 1;
        // The template only serves as a model for the pooled cells, so it is kept out of view
        // itself.
        cell.Active(false);
        list.AddRange(MakeCards(100));
        view->Init(list, tmpl);
        h.RunFrames(2);
    }

    // Declared first because the canvas is created from it, and so destroyed last. The
    // subscription is declared after the list and therefore ends before the list goes away.
    Engine::Testing::Harness h;
    Node& canvas;
    ScrollArea area;
    Quor::PoolableScrollListView* view = nullptr;
    Engine::Text* label = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::Scrollbar* scrollbar = nullptr;
    Quor::DateTimeScrollbar* dates = nullptr;
    Quor::PoolableScrollList<Card> list;
    Engine::Subscription wiring;
    Engine::PointerEventData pointer;
};

// Adds nothing; it gives the base class a type that can be put on a node.
class FadingBar : public Quor::VisualizeScrollingScrollbarBase {};

TEST(FadingScrollbar, TheFirstReportIsComparedWithMinusTen) {
    Engine::Testing::Harness h;
    UiBuilder bar = UiBuilder(h.CreateCanvas("Canvas")).Child("Bar");
    auto* group = &bar.Add<Engine::CanvasGroup>();
    bar.Add<Engine::Scrollbar>();
    auto& fading = bar.Add<FadingBar>();
    fading._canvasGroup = group;
    group->alpha(0);
    fading.OnScrollRectValueChanged(-9.6f); // within 0.5 of -10
    EXPECT_EQ(group->alpha(), 0);
    // A change from about -10 to 0 is well over 0.5, so the bar appears at full alpha and starts
    // to fade.
    fading.OnScrollRectValueChanged(0);
    EXPECT_EQ(group->alpha(), 1);
    h.RunFor(0.2);
    EXPECT_GT(group->alpha(), 0);
    // Had this small step counted, the fade would have restarted and alpha would still be above 0
    // after the next 0.2 s, as it was after the first.
    fading.OnScrollRectValueChanged(0.3f); // too small to count
    h.RunFor(0.2);
    EXPECT_EQ(group->alpha(), 0);
}

TEST_F(DateScrollbar, ScrollingKeepsTheBarVisibleAndHoldingStopsTheFade) {
    for (int i = 1; i <= 30; ++i) {
        area.content->anchoredPosition({0, 10.0f * i});
        h.RunFrames(1);
        ASSERT_GT(group->alpha(), 0.5f) << "frame " << i;
    }
    dates->OnPointerDown(pointer);
    EXPECT_TRUE(label->node().activeSelf());
    // The jump happens while the bar is held, so neither the scroll nor the second that follows
    // may start a fade; only the release does.
    area.content->anchoredPosition({0, 900});
    h.RunFor(1);
    EXPECT_EQ(group->alpha(), 1) << "held: no fade";
    dates->OnPointerUp(pointer);
    EXPECT_FALSE(label->node().activeSelf());
    h.RunFor(0.5);
    EXPECT_EQ(group->alpha(), 0);
}

TEST_F(DateScrollbar, TheBalloonShowsTheDateAtTheHandle) {
    EXPECT_FLOAT_EQ(scrollbar->size(), 0.2f) << "fixed handle length";
    scrollbar->SetValueWithoutNotify(1); // bottom-to-top bar at its top: the first row
    dates->OnPointerDown(pointer);
    EXPECT_EQ(label->text(), "2024/01/01");
    // Puts row 50 at the top of the view, since 5000/100 = 50, so that the pool has a cell bound
    // to it.
    area.content->anchoredPosition({0, 5000});
    h.RunFrames(2);
    EXPECT_FLOAT_EQ(scrollbar->size(), 0.2f);
    // 0.505 of 100 rows is 50.5, the middle of row 50, so float rounding cannot tip it into a
    // neighbour. Setting the value without notifying leaves the list where it is.
    scrollbar->SetValueWithoutNotify(1 - 0.505f); // row 50
    // A marker text: if the balloon is written it is replaced, and if the date is unchanged it
    // stays.
    label->text("unchanged");
    dates->OnDrag(pointer);
    EXPECT_EQ(label->text(), "2024/06/01");
    label->text("unchanged");
    dates->OnDrag(pointer); // same date: no rewrite
    EXPECT_EQ(label->text(), "unchanged");
}

} // namespace
