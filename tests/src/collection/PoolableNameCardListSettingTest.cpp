// The pooled card grid built from its template over real ".card" thumbnails: selection in each
// mode (colour-only greying, greying a selected card), the flip wave, the no-card notice,
// rebuilding during a selection, captions by view type and record kind, the request panel,
// paging with AddRange, and 2,000 controllers scrolled to the end and back within the view
// budget, each view showing its own controller's state, no image decoded on the main thread.

#include "collection/PoolableNameCardListSetting.h"

#include <cmath>

#include "CollectionTestSupport.h"
#include "api/records/RecordHooks.h"
#include "collection/NameCardSelectMark.h"
#include "core/QuorPreferencesTable.h"
#include "engine/render/PngCodec.h"
#include "ui/CommonButton.h"

namespace {

using namespace CollectionTest;
using Quor::PoolableNameCardListSetting;
using Quor::PoolableNameCardThumbnailElementView;
using Quor::Model::Data::CollectionInfoData;
using Quor::Model::Data::FrontSide;
using Quor::Model::Data::MycardInfoData;
using Quor::Model::Data::OnlineExchangeCardInfoData;
using Quor::Model::Data::ProfileInfoData;
using Received = Quor::PoolableExchangeNameCardThumbnailElementController;
using Controller = Quor::PoolableNameCardThumbnailElementController;
using ViewType = Quor::NameCardViewType;
using Quor::ScreenTemplates;

// Fills in only the producer name, the text a caption shows for view type 1.
std::shared_ptr<ProfileInfoData> Producer(const std::string& name) {
    auto profile = std::make_shared<ProfileInfoData>();
    profile->producerName = name;
    return profile;
}

// Each test builds its own grid on the fixture's canvas, fills it with SetUp and lets some frames
// pass before it looks at views. State is read from the controllers in elementList, which exist
// for every card, while a view exists only for cards near the visible rows.
class GridTest : public Fixture {
protected:
    // 500 x 450 shows three rows of 100 x 150 cells: a budget of 5 x (3 + 1).
    static constexpr Engine::Vector2 Area{500, 450};
    // Tied to Area and to the cell size in MakeGrid: 500 / 100 gives five columns, 450 / 150 three
    // rows, and one more row covers those cut by the edges, so 5 x 4 = 20. Change one of them and
    // this has to follow.
    static constexpr int Budget = 20;

    // The view type decides which template fills a cell; the grid itself sees only the base class.
    // The grid comes back without cards, so SetUp has to follow with the controller type that goes
    // with View.
    template <class View>
    PoolableNameCardListSetting& MakeGrid() {
        return PoolableNameCardListSetting::BuildTemplate(
            Engine::Node::Create("Grid", canvas), Area,
            [](Engine::Node& root) -> PoolableNameCardThumbnailElementView& {
                return View::BuildTemplate(root, {100, 150}, {90, 55});
            });
    }
    // Received cards with their thumbnails on disk; every third card is two-sided with its front
    // on side B.
    std::vector<std::shared_ptr<CollectionInfoData>> ReceivedCards(int count) {
        // One picture serves for all cards and both sides, so the image cannot tell two cards or
        // two sides apart. Tests compare ids and side flags instead.
        const Bytes png = QuorTest::PatternPng(ThumbAWidth, 30, 1);
        std::vector<std::shared_ptr<CollectionInfoData>> cards;
        for (int i = 0; i < count; ++i) {
            auto card = std::make_shared<CollectionInfoData>();
            card->id = NewId();
            card->name = "card " + std::to_string(i);
            card->frontSide = i % 3 == 2 ? FrontSide::B : FrontSide::A;
            card->hasBothSides = i % 3 == 2;
            card->profile = Producer("P" + std::to_string(i));
            // The day runs from 1 to 28 and then starts again, which is valid in any month. Card 0
            // gets 1 March, the date the caption test expects.
            card->exchangeAt = Quor::DateTime(2026, 3, 1 + i % 28, 9, 0, 0);
            // Side A is written for each card, side B only for two-sided ones. Name and folder
            // come from NameCardManager, so the files lie where the app's own path rules put them.
            for (bool sideA : {true, false})
                if (sideA || card->hasBothSides)
                    WriteCardFile(Quor::NameCardManager::GetFileName(*card->id, sideA),
                                  Quor::NameCardManager::GetFolderPath(CardKind::CollectionCard, true), png, false);
            cards.push_back(card);
        }
        return cards;
    }
    // Asks the controllers rather than the views, so selected cards that are scrolled out of sight
    // count too. The indices come out in ascending order.
    static std::vector<int> Selected(PoolableNameCardListSetting& grid) {
        std::vector<int> out;
        for (int i = 0; i < grid.elementList.Count(); ++i)
            if (grid.elementList[i]->isSelecting) out.push_back(i);
        return out;
    }
    // The view bound to a controller, if any.
    static PoolableNameCardThumbnailElementView* ViewOf(PoolableNameCardListSetting& grid, const Controller& c) {
        // Compares addresses, not ids: a view belongs to a card only while it is bound to that
        // very controller. A card outside the pooled rows gives null.
        for (auto* view : grid.GetAllElementViews())
            if (view->controller().get() == &c) return view;
        return nullptr;
    }
    // Invokes the button directly instead of simulating a touch. The card must have a view at that
    // moment, so scroll to it first. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    void Tap(PoolableNameCardListSetting& grid, int i) {
        auto* view = ViewOf(grid, *grid.elementList[i]);
        ASSERT_NE(view, nullptr) << i;
        view->_myBtn->Invoke();
        h.RunFrames(1);
    }
    // Setting the y of its anchored position scrolls the grid; a larger y shows later rows.
    Engine::RectTransform& Content(PoolableNameCardListSetting& grid) {
        return *grid._scrollView->scrollRect()->content();
    }
};

// Ten cards fill two rows of five, within the three visible ones, so each has a view and can be
// tapped. The sections build on each other: a selection or greying made in one is still there in
// the next unless it is cleared.
TEST_F(GridTest, SelectionByModeColourOnlyGreyingAndGreyingASelectedCard) {
    auto& grid = MakeGrid<Quor::PoolableExchangeNameCardThumbnailElementView>();
    std::vector<int> taps;
    grid.SetUp<Received>(ReceivedCards(10), [&](Controller& c) { taps.push_back(c.index); });
    Settle();
    // Right after set-up: selectable, single selection.
    EXPECT_TRUE(grid.selectableMode());
    EXPECT_TRUE(grid.isSingleSelect());
    // In single selection a tap on another card moves the selection (1, then 4), and a second tap
    // on the selected card keeps it instead of switching it off.
    for (auto [tap, selected] :
         {std::pair{1, std::vector<int>{1}}, std::pair{4, std::vector<int>{4}}, std::pair{4, std::vector<int>{4}}}) {
        Tap(grid, tap);
        EXPECT_EQ(Selected(grid), selected) << tap;
    }

    grid.SetSelectableMode(true, false, true);
    EXPECT_TRUE(grid.isDeleteMode);
    EXPECT_TRUE(Selected(grid).empty() == false); // entering a mode keeps what was selected
    // Card 4 is still selected from the single-selection taps. Without this call it would turn up
    // in each of the lists expected below.
    grid.UnSelectAll();
    // In multiple selection a tap toggles: 2 gives {2}, 6 gives {2, 6}, and 2 again leaves {6}.
    // Card 6 stays selected on purpose for the greying step further down.
    for (auto [tap, selected] :
         {std::pair{2, std::vector<int>{2}}, std::pair{6, std::vector<int>{2, 6}}, std::pair{2, std::vector<int>{6}}}) {
        Tap(grid, tap);
        EXPECT_EQ(Selected(grid), selected) << tap;
    }

    // Colour only: greyed, not selectable, but the tap still reaches the screen.
    Controller& favourite = *grid.elementList[3];
    favourite.SetInteractable(false, true);
    // Earlier taps were recorded as well, so the list is emptied to show that this one tap alone
    // arrives.
    taps.clear();
    Tap(grid, 3);
    EXPECT_EQ(taps, std::vector<int>{3});
    EXPECT_FALSE(favourite.isSelecting);
    EXPECT_TRUE(ViewOf(grid, favourite)->_myBtn->enabled());
    // Without colour only the button is off.
    grid.elementList[7]->SetInteractable(false);
    EXPECT_FALSE(ViewOf(grid, *grid.elementList[7])->_myBtn->enabled());

    // Greying a selected card unselects it and hides its mark; making it interactable again does
    // not bring selectable mode back until the grid sets it.
    Controller& chosen = *grid.elementList[6];
    // Card 6 is the one the toggling taps left selected, so there is a selection and a visible
    // mark to lose.
    chosen.SetInteractable(false);
    EXPECT_FALSE(chosen.isSelecting);
    EXPECT_FALSE(ViewOf(grid, chosen)->markShown());
    chosen.SetInteractable(true);
    EXPECT_FALSE(chosen.selectableMode);
    EXPECT_FALSE(ViewOf(grid, chosen)->markShown());
    // The grid is already in this mode. The call must still be passed on to the controllers, since
    // the one for card 6 has dropped out of selectable mode in the meantime.
    grid.SetSelectableMode(true, false, true);
    EXPECT_TRUE(ViewOf(grid, chosen)->markShown());

    // Leaving selectable mode unselects everything, forced.
    Tap(grid, 0);
    // Card 0 was tapped just before, so there is a selection to clear, and delete mode was still
    // on.
    grid.SetSelectableMode(false);
    EXPECT_TRUE(Selected(grid).empty());
    EXPECT_FALSE(grid.isDeleteMode);

    // A rebuild during a selection mode clears every selection and greying.
    grid.SetSelectableMode(true, false, false);
    Tap(grid, 5);
    // The new records have new ids and get new controllers. SetSelectableMode is not called again,
    // so the grid itself has to hand its current mode to them, as the loop below checks for each
    // one.
    grid.ReInitData<Received>(ReceivedCards(10));
    h.RunFrames(2);
    EXPECT_TRUE(Selected(grid).empty());
    for (const auto& c : grid.elementList) EXPECT_TRUE(c->interactable && c->selectableMode);
}

// Sixty cards make twelve rows, while at most four rows have views. Scrolling away therefore hands
// the views of the first row to other cards, and their button state has to be restored from the
// controllers on the way back.
TEST_F(GridTest, AColourOnlyGreyedThumbnailComesBackAsItWasAfterScrolling) {
    auto& grid = MakeGrid<Quor::PoolableExchangeNameCardThumbnailElementView>();
    std::vector<int> taps;
    grid.SetUp<Received>(ReceivedCards(60), [&](Controller& c) { taps.push_back(c.index); });
    grid.SetSelectableMode(true, false, true);
    Settle();
    // Card 1 is greyed in colour only and card 2 fully, while card 0 is left alone for comparison.
    // After the scroll their buttons must be on, off and on.
    grid.elementList[1]->SetInteractable(false, true);
    grid.elementList[2]->SetInteractable(false);
    // Far enough for every view to be rebound, then back.
    Content(grid).anchoredPosition({0, 1500});
    h.RunFrames(3);
    Content(grid).anchoredPosition({0, 0});
    h.RunFrames(3);
    // Looked up again after the scroll, because the pool may give card 1 a different view from the
    // one it had before.
    auto* greyed = ViewOf(grid, *grid.elementList[1]);
    ASSERT_NE(greyed, nullptr);
    EXPECT_TRUE(greyed->_myBtn->enabled());
    EXPECT_FALSE(ViewOf(grid, *grid.elementList[2])->_myBtn->enabled());
    EXPECT_TRUE(ViewOf(grid, *grid.elementList[0])->_myBtn->enabled());
    greyed->_myBtn->Invoke();
    EXPECT_EQ(taps, std::vector<int>{1});
}

TEST_F(GridTest, TheSideWaveOverNineThumbnails) {
    // The delay grows by 0.05 with each group of three, plus 0, 0.05 or 0.15 for the place within
    // the group. Thumbnail 5 gives 0.05 + 0.15 = 0.20 and thumbnail 8 gives 0.10 + 0.15 = 0.25.
    // The groups are threes although this grid is five cells wide.
    const float expected[] = {0, 0.05f, 0.15f, 0.05f, 0.10f, 0.20f, 0.10f, 0.15f, 0.25f};
    auto& grid = MakeGrid<Quor::PoolableExchangeNameCardThumbnailElementView>();
    grid.SetUp<Received>(ReceivedCards(9), [](Controller&) {});
    Settle();
    // Starts at -1, which is no expected delay, so a thumbnail that was never told to flip fails
    // the comparison, even number 0 whose delay is 0.
    std::vector<float> delays(9, -1);
    std::vector<Engine::Subscription> probes;
    for (int i = 0; i < 9; ++i)
        probes.push_back(grid.elementList[i]->onSwapCard.Subscribe(
            [&delays, i](bool, float delay, std::optional<Engine::Vector3> rotation) {
                EXPECT_FALSE(rotation.has_value());
                delays[static_cast<std::size_t>(i)] = delay;
            }));
    // No frame runs between this call and the checks: the events are raised and the controllers
    // change side within SwapSide itself, and the delay only travels along for the views.
    // One-sided cards change their flag too.
    grid.SwapSide(false);
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(delays[static_cast<std::size_t>(i)], expected[i]) << i;
        EXPECT_FALSE(grid.elementList[i]->isShowingFront) << i;
    }
}

TEST_F(GridTest, TheNoCardNoticeFollowsTheList) {
    auto& grid = MakeGrid<Quor::PoolableExchangeNameCardThumbnailElementView>();
    struct Step {
        std::function<void()> change;
        bool shown;
        int count;
    };
    // The steps share one grid and add up: 0 cards, then 3, then 3 + 2 = 5, then 0 again after the
    // rebuild. No frame runs in between, so the notice has to be updated within each call. The
    // first step also sets the grid up without a tap callback.
    for (const Step& step :
         {Step{[&] { grid.SetUp<Received>(std::vector<std::shared_ptr<CollectionInfoData>>{}, nullptr); }, true, 0},
          Step{[&] { grid.AddRange<Received>(ReceivedCards(3)); }, false, 3},
          Step{[&] { grid.AddRange<Received>(ReceivedCards(2)); }, false, 5},
          Step{[&] { grid.ReInitData<Received>(std::vector<std::shared_ptr<CollectionInfoData>>{}); }, true, 0}}) {
        step.change();
        EXPECT_EQ(grid.noCardAlertShown(), step.shown) << step.count;
        EXPECT_EQ(grid.elementList.Count(), step.count);
    }
}

TEST_F(GridTest, AddRangeKeepsEarlierControllersAndTheirState) {
    auto& grid = MakeGrid<Quor::PoolableExchangeNameCardThumbnailElementView>();
    grid.SetUp<Received>(ReceivedCards(4), [](Controller&) {});
    grid.SetSelectableMode(true, false, false);
    Settle();
    // Held on to so that the comparison after AddRange is one of identity: the list must still
    // contain this very controller, not a new one for the same card.
    const auto first = grid.elementList[1];
    Tap(grid, 1);
    grid.elementList[2]->SetInteractable(false, true);
    grid.AddRange<Received>(ReceivedCards(3));
    // Seven cards still fit in the visible rows, so card 1 has a view whose mark can be checked.
    h.RunFrames(2);
    ASSERT_EQ(grid.elementList.Count(), 7);
    EXPECT_EQ(grid.elementList[1], first);
    EXPECT_TRUE(first->isSelecting);
    EXPECT_TRUE(grid.elementList[2]->colorOnly);
    // Positions 0 to 3 belong to the first batch, so position 4 is the first card of the second.
    // Once AddRange has run, a controller's index is no longer its position in elementList and
    // does not identify a card.
    EXPECT_EQ(grid.elementList[4]->index, 0); // indices start again with each batch
    EXPECT_TRUE(ViewOf(grid, *first)->markOn());
}

TEST_F(GridTest, CaptionsFollowTheViewTypeAndTheRecordKind) {
    using Quor::QuorPreferences;
    auto own = std::make_shared<MycardInfoData>();
    own->id = NewId();
    // The names carry markup on purpose. The captions must show it as typed, which is why rich
    // text has to be off on the label.
    own->name = "<b>My</b> card";
    own->profile = Producer("Producer M");
    // Late in the evening, so a shift of even one hour forward would turn the expected 2 January
    // into the 3rd.
    own->createdAt = Quor::DateTime(2026, 1, 2, 23, 30, 0);
    own->isFavorite = true;
    auto received = ReceivedCards(1).front();
    received->name = "<color=red>Their</color> card";
    // Reports only the own card as being exchanged, which is what switches on its exchanging mark
    // below. The hook keeps its own copy of the id.
    Quor::Model::Data::RecordHooks::hooks().isExchangeCard = [id = own->id](const MycardInfoData& c) {
        return c.id == id;
    };

    struct Case {
        int stored;
        std::string own, received;
        int storedAfter;
    };
    // Type 2 gives the creation date in the own album, type 3 the exchange date in the received
    // one. Each is unknown to the other album, which falls back to the name. 7 is offered by
    // neither, so both fall back.
    const std::vector<Case> cases = {
        {0, "<b>My</b> card", "<color=red>Their</color> card", 0}, {1, "Producer M", "P0", 1},
        {2, "2026年01月02日", "<color=red>Their</color> card", 2}, {3, "<b>My</b> card", "2026年03月01日", 3},
        {7, "<b>My</b> card", "<color=red>Their</color> card", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto& ownGrid = MakeGrid<Quor::PoolableMyNameCardThumbnailElementView>();
        auto& receivedGrid = MakeGrid<Quor::PoolableExchangeNameCardThumbnailElementView>();
        // Written before SetUp, as if left over from an earlier session, so the grids meet the
        // value when they are filled.
        QuorPreferences::myNameCardView().SetValue(static_cast<ViewType>(c.stored));
        QuorPreferences::exchangeNameCardView().SetValue(static_cast<ViewType>(c.stored));
        ownGrid.SetUp<Quor::PoolableMyNameCardThumbnailElementController>(std::vector{own}, nullptr);
        receivedGrid.SetUp<Received>(std::vector{received}, nullptr);
        h.RunFrames(3);
        // The grid hands out the base view; the cast is needed to reach the marks that only the
        // own card's view has.
        auto* ownView = dynamic_cast<Quor::PoolableMyNameCardThumbnailElementView*>(ownGrid.FirstOrDefaultElement());
        auto* receivedView = receivedGrid.FirstOrDefaultElement();
        ASSERT_NE(ownView, nullptr);
        ASSERT_NE(receivedView, nullptr);
        // The own album offers 0, 1, 2 and the received one 0, 1, 3: anything else is reset.
        EXPECT_EQ(ownView->caption(), c.stored == 3 ? std::string("<b>My</b> card") : c.own);
        EXPECT_EQ(receivedView->caption(), c.stored == 2 ? std::string("<color=red>Their</color> card") : c.received);
        EXPECT_FALSE(ownView->_textBelow->richText());
        EXPECT_TRUE(ownView->_favMark->activeSelf());
        EXPECT_TRUE(ownView->_exchangingMark->activeSelf());
        // The fallback is also written back to the preference, not merely shown: 3 and 7 become 0
        // here, while 0, 1 and 2 stay.
        EXPECT_EQ(static_cast<int>(QuorPreferences::myNameCardView().GetValue()),
                  c.stored == 3 || c.stored == 7 ? 0 : c.stored);
        EXPECT_EQ(static_cast<int>(QuorPreferences::exchangeNameCardView().GetValue()),
                  c.stored == 2 || c.stored == 7 ? 0 : c.storedAfter);
        // Both grids go at once, so the next case does not build on top of them.
        Engine::Node::DestroyImmediate(ownGrid.node());
        Engine::Node::DestroyImmediate(receivedGrid.node());
    }
}

TEST_F(GridTest, TheRequestPanelShowsItsStatusInFixedColours) {
    struct Case {
        std::int32_t status;
        std::string text;
        Engine::Color color;
    };
    // Status 3 has neither a text nor a colour of its own, so the panel has to stay as the
    // template made it.
    const Engine::Color templateColor = ScreenTemplates::Negative;
    for (const Case& c : {Case{1, "承認待ち", {0.894f, 0, 0.498f, 1}}, Case{2, "交換中", {0, 0.545f, 0.835f, 1}},
                          Case{3, "", templateColor}}) {
        SCOPED_TRACE(c.status);
        auto& grid = MakeGrid<Quor::PoolableRequestExchangeNameCardThumbnailElementView>();
        // No thumbnail is written for this record. Caption and panel have to appear without one.
        auto request = std::make_shared<OnlineExchangeCardInfoData>();
        request->id = NewId();
        request->name = "requested";
        request->exchangeStatus = c.status;
        grid.SetUp<Quor::PoolableRequestExchangeNameCardThumbnailElementController>(std::vector{request}, nullptr);
        h.RunFrames(3);
        auto* view =
            dynamic_cast<Quor::PoolableRequestExchangeNameCardThumbnailElementView*>(grid.FirstOrDefaultElement());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->caption(), "requested");
        EXPECT_EQ(view->_panelText->text(), c.text);
        EXPECT_EQ(view->_panelImage->color(), c.color);
        // A requested card's pictures are looked for among the temporary cards, not in the
        // collection.
        EXPECT_EQ(grid.elementList[0]->savePathType, CardKind::TempCard);
        Engine::Node::DestroyImmediate(grid.node());
    }
}

TEST_F(GridTest, TwoThousandCardsScrolledToTheEndAndBackStayWithinTheBudget) {
    auto& grid = MakeGrid<Quor::PoolableExchangeNameCardThumbnailElementView>();
    auto cards = ReceivedCards(2000);
    // These counters run on across tests, so only differences mean anything. They are read after
    // the card files are written and before SetUp, so that just the grid's own work is measured.
    const auto decodes = Engine::Render::PngCodec::decodeCounts();
    const auto parses = Quor::Model::Data::NameCardBinaryData::readCounts();
    grid.SetUp<Received>(cards, [](Controller&) {});
    grid.SetSelectableMode(true, false, false);
    h.RunFrames(3);
    // Some state to find again: a selection every seventh card, side B every eleventh.
    for (int i = 0; i < 2000; ++i) {
        // Set on the controllers directly, since nearly all of these cards have no view yet. Some
        // cards, such as 0 and 77, get both changes.
        if (i % 7 == 0) grid.elementList[i]->SelectCard(true);
        if (i % 11 == 0) grid.elementList[i]->Swap(false, 0);
    }
    auto& view = *grid._scrollView;
    EXPECT_EQ(view.maxElementViewNum(), Budget);
    // The number after the first layout. Scrolling must reuse these views, so it has to be the
    // same at the end.
    const int created = view.createdViewCount();
    EXPECT_LE(created, Budget);
    // The offset at which the last row meets the lower edge: the content's height less the visible
    // 450.
    const float bottom = Content(grid).sizeDelta().y - Area.y;
    // Allows a single frame for rebinding, then compares each view with the controller it is bound
    // to. A reused view that still shows the previous card's mark, side or id fails here.
    auto check = [&](float y) {
        Content(grid).anchoredPosition({0, y});
        h.RunFrames(1);
        ASSERT_LE(static_cast<int>(grid.GetAllElementViews().size()), Budget) << y;
        for (auto* thumb : grid.GetAllElementViews()) {
            const auto& c = thumb->controller();
            ASSERT_NE(c, nullptr);
            ASSERT_EQ(thumb->markOn(), c->isSelecting) << c->index;
            ASSERT_EQ(thumb->_nameCardView->isFrontSideA(), c->isShowingFront) << c->index;
            ASSERT_EQ(thumb->_nameCardView->cardId(), c->id) << c->index;
        }
    };
    // The views on show while the state changed flip in place; every other one binds afresh.
    check(bottom);
    // Steps of 151 and 137 do not match the row height of 150, so the offset within a row keeps
    // shifting and rows are caught half visible. They seldom land exactly on an end, hence the
    // separate checks at 0 and at the bottom.
    for (float y = bottom; y >= 0; y -= 151) check(y);
    check(0);
    for (float y = 0; y <= bottom; y += 137) check(y);
    check(bottom);
    Settle();
    EXPECT_EQ(view.createdViewCount(), created);
    // Every image was read and decoded, and none of it on the main thread.
    EXPECT_GT(Engine::Render::PngCodec::decodeCounts().otherThreads, decodes.otherThreads);
    EXPECT_GT(Quor::Model::Data::NameCardBinaryData::readCounts().otherThreads, parses.otherThreads);
    EXPECT_EQ(Engine::Render::PngCodec::decodeCounts().mainThread, decodes.mainThread);
    EXPECT_EQ(Quor::Model::Data::NameCardBinaryData::readCounts().mainThread, parses.mainThread);
}

} // namespace
