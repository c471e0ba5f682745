// The sort and filter popups and the selection bar as screens open them through the scene
// manager: the corrected type, OK untouched, a row switched on, the ways out without a callback,
// and the bar's count and decide button.

#include "collection/SortSettingsPopup.h"

#include <optional>

#include "CollectionTestSupport.h"
#include "collection/NameCardSelectWindow.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/CommonToggleButton.h"

namespace {

using namespace CollectionTest;
using Quor::NameCardFilterType;
using Quor::NameCardSortType;
using Quor::SortOrder;
using Quor::SortParam;
using Pair = std::pair<NameCardSortType, SortOrder>;

// Opens a page in the constructor, so each test starts with a screen from which a popup can be
// opened.
class ChoiceTest : public Fixture {
protected:
    ChoiceTest() { OpenPage(); }

    // Waits until the current popup is a T, its scene is loaded and the manager is available;
    // pressing earlier could hit a popup still opening. The cast is repeated on every check
    // because the current popup changes meanwhile. Returns null when the wait runs out, so callers
    // assert before using it.
    template <class T>
    T* Shown() {
        T* popup = nullptr;
        if (!RunUntil([&] {
                popup = dynamic_cast<T*>(manager->currentPopup());
                return popup && popup->isSceneLoaded() && manager->isAvalible();
            }))
            return nullptr;
        Settle(2);
        return popup;
    }
    // Waiting for the manager as well as for the popup's end lets the next loop pass open another
    // popup straight away.
    bool Closed() {
        return RunUntil([&] { return manager->currentPopup() == nullptr && manager->isAvalible(); });
    }
    // Only active rows count. A hidden row whose toggle happens to be on is left out, since the
    // user cannot see it.
    static std::vector<Pair> RowsOn(const SortSettingsPopup& popup) {
        std::vector<Pair> on;
        for (const auto& row : popup._typeToggles)
            if (row.toggle->node().activeSelf() && row.toggle->_toggle->isOn()) on.emplace_back(row.type, row.order);
        return on;
    }
    // Each type that has rows contributes an ascending and a descending one: one such type shows
    // 2, two show 4. A type without rows adds nothing.
    static int RowsShown(const SortSettingsPopup& popup) {
        int shown = 0;
        for (const auto& row : popup._typeToggles) shown += row.toggle->node().activeSelf() ? 1 : 0;
        return shown;
    }
    // Searches hidden rows too, so finding a row does not prove it is shown. Throwing for an
    // unknown pair spares the callers a null check.
    static CommonToggleButton& Row(SortSettingsPopup& popup, NameCardSortType type, SortOrder order) {
        for (auto& row : popup._typeToggles)
            if (row.type == type && row.order == order) return *row.toggle;
        throw std::logic_error("no such row");
    }
};

TEST_F(ChoiceTest, SortOpensOnTheAllowedChoiceAndOkReportsWhatIsPending) {
    struct Case {
        const char* name;
        SortParam current;
        std::vector<NameCardSortType> allowed;
        std::optional<Pair> tap; // a row switched on before OK
        std::vector<Pair> onAtOpen;
        Pair reported;
        int rowsShown;
    };
    // Traced for the second case: ExchangedDate is not among CreatedDate and RequestData, so the
    // first of them is taken and Asc is kept. In the third, Monthly becomes ReleaseDate with Desc,
    // for which no row exists: nothing is switched on, yet OK reports that pair. The report
    // therefore comes from the pending choice, not from reading the toggles.
    const std::vector<Case> cases = {
        {"allowed, untouched",
         {NameCardSortType::ExchangedDate, SortOrder::Desc},
         {NameCardSortType::ExchangedDate},
         std::nullopt,
         {{NameCardSortType::ExchangedDate, SortOrder::Desc}},
         {NameCardSortType::ExchangedDate, SortOrder::Desc},
         2},
        {"not allowed: first allowed type, same order",
         {NameCardSortType::ExchangedDate, SortOrder::Asc},
         {NameCardSortType::CreatedDate, NameCardSortType::RequestData},
         std::nullopt,
         {{NameCardSortType::CreatedDate, SortOrder::Asc}},
         {NameCardSortType::CreatedDate, SortOrder::Asc},
         4},
        {"no row for the corrected pair",
         {NameCardSortType::Monthly, SortOrder::Desc},
         {NameCardSortType::ReleaseDate, NameCardSortType::CreatedDate},
         std::nullopt,
         {},
         {NameCardSortType::ReleaseDate, SortOrder::Desc},
         2},
        {"a row switched on",
         {NameCardSortType::RequestData, SortOrder::Desc},
         {NameCardSortType::RequestData},
         Pair{NameCardSortType::RequestData, SortOrder::Asc},
         {{NameCardSortType::RequestData, SortOrder::Desc}},
         {NameCardSortType::RequestData, SortOrder::Asc},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The popup's callback holds this vector by reference, so the popup must be closed before
        // the loop body ends; the check on Closed() below sees to that.
        std::vector<Pair> decided;
        SortSettingsPopup::Open(std::make_shared<SortSettingsPopup::SceneParam>(
            c.current, c.allowed, [&](SortParam p) { decided.emplace_back(p.sortType(), p.order()); }));
        auto* popup = Shown<SortSettingsPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(RowsOn(*popup), c.onAtOpen);
        EXPECT_EQ(RowsShown(*popup), c.rowsShown);
        EXPECT_EQ(popup->popupPanel()->ok()->_textTMPro->text(), "OK");
        EXPECT_EQ(popup->popupPanel()->cancel()->_textTMPro->text(), "キャンセル");
        if (c.tap) {
            CommonToggleButton& row = Row(*popup, c.tap->first, c.tap->second);
            // Goes through a real tap, so the row must be reachable on screen. Afterwards it is
            // the only row on, which shows that switching one on switches the previous one off.
            ASSERT_TRUE(h.Tap(row.node()));
            Settle(2);
            EXPECT_EQ(RowsOn(*popup), std::vector<Pair>{*c.tap});
        }
        // A tap changes only the pending choice; nothing is reported before OK.
        EXPECT_TRUE(decided.empty());
        popup->popupPanel()->ok()->Invoke();
        ASSERT_TRUE(Closed());
        // Comparing the whole vector also proves that the callback ran exactly once.
        EXPECT_EQ(decided, std::vector<Pair>{c.reported});
    }
}

TEST_F(ChoiceTest, RowsAreLabelledByTheirDisplayString) {
    SortSettingsPopup::Open(
        std::make_shared<SortSettingsPopup::SceneParam>(SortParam(NameCardSortType::CreatedDate, SortOrder::Desc),
                                                        std::vector{NameCardSortType::CreatedDate}, nullptr));
    auto* popup = Shown<SortSettingsPopup>();
    ASSERT_NE(popup, nullptr);
    // Ascending order is labelled as oldest first and descending as newest first, so the label
    // depends on the pair and not on the type alone.
    EXPECT_EQ(Row(*popup, NameCardSortType::CreatedDate, SortOrder::Asc)._textTMPro->text(), "作成順 (古)");
    EXPECT_EQ(Row(*popup, NameCardSortType::CreatedDate, SortOrder::Desc)._textTMPro->text(), "作成順 (新)");
    popup->popupPanel()->ok()->Invoke(); // no callback given: nothing to call
    ASSERT_TRUE(Closed());
}

TEST_F(ChoiceTest, CancelTheDimmerAndTheBackKeyCloseWithoutACallback) {
    enum Way { Cancel, Dimmer, BackKey };
    // Each way out is tried on both popups, and the counters start at 0 again for each way.
    for (Way way : {Cancel, Dimmer, BackKey}) {
        SCOPED_TRACE(way);
        int sorts = 0, filters = 0;
        for (bool sort : {true, false}) {
            if (sort)
                SortSettingsPopup::Open(std::make_shared<SortSettingsPopup::SceneParam>(
                    SortParam(NameCardSortType::CreatedDate, SortOrder::Asc),
                    std::vector{NameCardSortType::CreatedDate}, [&](SortParam) { ++sorts; }));
            else
                FilterSettingsPopup::Open(std::make_shared<FilterSettingsPopup::SceneParam>(
                    NameCardFilterType::ShowAll, std::vector{NameCardFilterType::ShowAll, NameCardFilterType::Favorite},
                    [&](NameCardFilterType) { ++filters; }));
            // Both popups are handled through their common base from here. Casting a null pointer
            // keeps it null, so the assert below still catches a popup that did not open.
            PopupScene* popup = sort ? static_cast<PopupScene*>(Shown<SortSettingsPopup>())
                                     : static_cast<PopupScene*>(Shown<FilterSettingsPopup>());
            ASSERT_NE(popup, nullptr);
            switch (way) {
            case Cancel: popup->popupPanel()->cancel()->Invoke(); break;
            // A point near the corner of the screen lies outside the panel, so the tap lands on
            // the dimmer.
            case Dimmer: h.Tap(Engine::Vector2{30, 30}); break;
            case BackKey:
                // This branch runs twice, once for each popup. Without the wait the second press
                // could fall within the first one's interval and be ignored; the extra 0.05 keeps
                // it clear of the boundary.
                h.RunFor(BackKeyManager::interval + 0.05); // one back key per interval
                h.Back();
                break;
            }
            ASSERT_TRUE(Closed());
        }
        EXPECT_EQ(sorts, 0);
        EXPECT_EQ(filters, 0);
    }
}

TEST_F(ChoiceTest, FilterCorrectsAnOfferedTypeAndReportsTheRowSwitchedOn) {
    struct Case {
        NameCardFilterType current;
        std::vector<NameCardFilterType> allowed;
        bool tapFavorite;
        NameCardFilterType reported;
    };
    // In the first case Exchanged is not allowed, so the first allowed type, Favorite, is taken,
    // although ShowAll is offered too: the order of the allowed list decides.
    for (const Case& c :
         {Case{NameCardFilterType::Exchanged,
               {NameCardFilterType::Favorite, NameCardFilterType::ShowAll},
               false,
               NameCardFilterType::Favorite},
          Case{NameCardFilterType::ShowAll, {NameCardFilterType::ShowAll}, false, NameCardFilterType::ShowAll},
          Case{NameCardFilterType::ShowAll,
               {NameCardFilterType::ShowAll, NameCardFilterType::Favorite},
               true,
               NameCardFilterType::Favorite}}) {
        std::vector<NameCardFilterType> decided;
        FilterSettingsPopup::Open(std::make_shared<FilterSettingsPopup::SceneParam>(
            c.current, c.allowed, [&](NameCardFilterType f) { decided.push_back(f); }));
        auto* popup = Shown<FilterSettingsPopup>();
        ASSERT_NE(popup, nullptr);
        for (const auto& row : popup->_typeToggles) {
            const bool allowed = std::find(c.allowed.begin(), c.allowed.end(), row.type) != c.allowed.end();
            EXPECT_EQ(row.toggle->node().activeSelf(), allowed);
            if (allowed) {
                // Treating every other type as Favorite is enough here because the cases allow
                // only these two. A case with a third type needs its own label.
                EXPECT_EQ(row.toggle->_textTMPro->text(),
                          row.type == NameCardFilterType::ShowAll ? "全て表示" : "お気に入り");
            }
        }
        if (c.tapFavorite) {
            // Relies on the fixed row order: index 0 is ShowAll and index 1 is Favorite. Switching
            // on the second must switch off the first.
            ASSERT_TRUE(h.Tap(popup->_typeToggles[1].toggle->node()));
            Settle(2);
            EXPECT_FALSE(popup->_typeToggles[0].toggle->_toggle->isOn());
        }
        popup->popupPanel()->ok()->Invoke();
        ASSERT_TRUE(Closed());
        EXPECT_EQ(decided, std::vector<NameCardFilterType>{c.reported});
    }
}

TEST_F(ChoiceTest, TheBarCountsAndDecidesFromOneCardOn) {
    // The flag is checked only through the decide button's label; counting, deciding and closing
    // must work the same for both values.
    for (const bool isDelete : {true, false}) {
        SCOPED_TRACE(isDelete);
        // The screen's side of the bar: the test changes the count through this handle, and the
        // open bar follows without being reopened.
        auto handle = std::make_shared<NameCardSelectHandle>();
        std::vector<int> decided;
        int closes = 0;
        NameCardSelectWindow::Open(
            "まとめて", handle, [&](int n) { decided.push_back(n); }, [&] { ++closes; }, isDelete);
        NameCardSelectWindow* bar = nullptr;
        // The bar is a window and not a popup, so it is looked up by type instead of through
        // currentPopup(). The same three conditions as for popups must hold before it is used.
        ASSERT_TRUE(RunUntil([&] {
            bar = manager->FindWindow<NameCardSelectWindow>();
            return bar && bar->isSceneLoaded() && manager->isAvalible();
        }));
        EXPECT_EQ(bar->_titleLbl->text(), "まとめて");
        EXPECT_EQ(bar->_decideBtn->_textTMPro->text(), isDelete ? "削除" : "設定");
        struct Step {
            int count;
            std::string label;
            bool enabled;
        };
        // Open, the bar counts 0.
        EXPECT_EQ(bar->_selectedCardCountLbl->text(), "0枚");
        EXPECT_FALSE(bar->_decideBtn->enabled());
        // Goes up from 0 and back again, so the button is seen switching on and off. Only the step
        // with 12 presses decide, which must pass on the current count, 12, and not the 1 set
        // before it.
        for (const Step& s : {Step{1, "1枚", true}, Step{12, "12枚", true}, Step{0, "0枚", false}}) {
            handle->UpdateSelectCount(s.count);
            EXPECT_EQ(bar->_selectedCardCountLbl->text(), s.label);
            EXPECT_EQ(bar->_decideBtn->enabled(), s.enabled);
            if (s.count == 12) {
                bar->_decideBtn->Invoke();
                Settle(2);
            }
        }
        EXPECT_EQ(decided, std::vector<int>{12});
        EXPECT_EQ(manager->FindWindow<NameCardSelectWindow>(), bar); // stays open after deciding
        bar->_closeBtn->Invoke();
        // The window has to be gone before the next pass opens a new one, or FindWindow could
        // return the old bar. The locals that its callbacks refer to end with this pass as well.
        ASSERT_TRUE(RunUntil([&] { return manager->FindWindow<NameCardSelectWindow>() == nullptr; }));
        EXPECT_EQ(closes, 1);
    }
}

} // namespace
