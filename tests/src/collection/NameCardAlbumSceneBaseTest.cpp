// The album bases on a minimal album page (100 cards at most, header "MY名刺") over received
// cards, opened through the scene manager and tapped like a user: the counter, the labels, the
// sort popup, the favourite and delete modes with the bar, the delete confirmation and its
// notice, cancel keeping the selection, and the back key leaving a mode.

#include "collection/NameCardAlbumSceneBase.h"

#include "CollectionTestSupport.h"
#include "collection/NameCardSelectMark.h"
#include "collection/SortSettingsPopup.h"
#include "engine/scene/Text.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/CommonPopup.h"
#include "ui/CommonToggleButton.h"
#include "ui/MessagePopup.h"

namespace {

using namespace CollectionTest;
using Quor::Model::Data::CollectionInfoData;
using Received = Quor::PoolableExchangeNameCardThumbnailElementController;
using Quor::RegisterScreen;

// Runs an album page on the real scene manager, with the steps that would change data or open
// another page replaced by recorders. A test fills the static records, ChangeScene creates the
// page, Init fixes the sort and InitAsync builds the list from the records. Taps return through
// OnClickThumb, which leads to ChangeDetailScene in normal mode and to the selection while a mode
// is on. The scene manager creates the page itself, so records and results are exchanged through
// static members, which AlbumTest clears before each test.
class TestAlbum : public EditableNameCardAlbumSceneBase {
public:
    static constexpr std::string_view ClassName = "TestAlbum";
    // Read by InitAsync, so it has to be filled before the scene change.
    static inline std::vector<std::shared_ptr<CollectionInfoData>> records;
    // Each inner vector is one decision with its card indices in the order received: {{0, 2}} is a
    // single decision on two cards, {{0}, {2}} would be two decisions.
    static inline std::vector<std::vector<int>> favourites, deletions;
    static inline std::vector<int> details;

    static void BuildTemplate(Engine::Node& root) {
        auto& album = root.AddComponent<TestAlbum>();
        TemplateParts parts;
        // Both parts are requested because the tests press _favButton as well as _delButton.
        parts.favourite = parts.remove = true;
        parts.buildElement = [](Engine::Node& node) -> Quor::PoolableNameCardThumbnailElementView& {
            return Quor::PoolableExchangeNameCardThumbnailElementView::BuildTemplate(node, {300, 230}, {280, 170});
        };
        BuildAlbumLayout(root, album, parts);
    }

    std::uint32_t _maxItemCount() const override { return 100; }
    SceneParamPtr GetCommonMenuWindowParam() override {
        return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                              "MY名刺");
    }
    // The sort is set before the labels are refreshed, so a newly opened album already reads "作成順
    // (新)".
    void Init() override {
        EditableNameCardAlbumSceneBase::Init();
        _sortParam = Quor::SortParam(Quor::NameCardSortType::CreatedDate, Quor::SortOrder::Desc);
        UpdateSortTypeAndFilterType();
    }
    void InitAsync(std::function<void()> onComplete) override {
        // The callbacks are stored by the list and can run later, so they hold a handle and check
        // it instead of keeping a raw this.
        Engine::Handle<TestAlbum> self(this);
        _listViewSetting->SetUp<Received>(
            records,
            [self](Controller& c) {
                if (auto* album = self.get()) album->OnClickThumb(c);
            },
            [self](Quor::PoolableScrollListView&) {
                if (auto* album = self.get()) album->UpdateItemCount();
            });
        EditableNameCardAlbumSceneBase::InitAsync(std::move(onComplete));
    }
    void OnClickSortButton() override {
        // CreatedDate is the only type offered, so a choice can differ from the current one only
        // in its order. The popup starts from _sortParam and hands the result to OnSortSettings.
        Engine::Handle<TestAlbum> self(this);
        SortSettingsPopup::Open(std::make_shared<SortSettingsPopup::SceneParam>(
            _sortParam, std::vector{Quor::NameCardSortType::CreatedDate}, [self](Quor::SortParam p) {
                if (auto* album = self.get()) album->OnSortSettings(p);
            }));
    }
    void OnClickFilterButton() override {}
    void OnClickChangeViewButton() override {}
    void ChangeDetailScene(Controller& element) override { details.push_back(element.index); }
    // The completion callback is unnamed and never called, unlike in DeleteElements, so whatever
    // the base passes for completion does not run after a favourite decision. The bar is still
    // open afterwards, and the test leaves the mode with the back key.
    void SetFavorite(Controllers elements, std::function<void()>) override { favourites.push_back(Indices(elements)); }
    void DeleteElements(Controllers elements, std::function<void()> onComplete) override {
        deletions.push_back(Indices(elements));
        // Completes at once, as if the deletion had succeeded; the delete test then waits for the
        // "削除完了" notice.
        if (onComplete) onComplete();
    }

private:
    // Keeps the order received and does not sort, so the expected vectors also check the order in
    // which the base hands over the cards.
    static std::vector<int> Indices(const Controllers& elements) {
        std::vector<int> out;
        for (const auto& e : elements) out.push_back(e->index);
        return out;
    }
};

class AlbumTest : public Fixture {
protected:
    // The static members outlive a test, so they are emptied here. The screen is registered before
    // Open asks the scene manager for it.
    AlbumTest() {
        RegisterScreen<TestAlbum>();
        TestAlbum::records.clear();
        TestAlbum::favourites.clear();
        TestAlbum::deletions.clear();
        TestAlbum::details.clear();
    }
    // Writes the card files and records first, then opens the page, because the list is built
    // during the scene change. Each card has only side A. Returns null when the page does not
    // become ready in time, which callers assert on.
    TestAlbum* Open(int cards) {
        for (int i = 0; i < cards; ++i) {
            auto card = std::make_shared<CollectionInfoData>();
            card->id = NewId();
            card->name = "card " + std::to_string(i);
            card->frontSide = Quor::Model::Data::FrontSide::A;
            WriteCard(*card->id, CardKind::CollectionCard, false);
            TestAlbum::records.push_back(card);
        }
        manager->ChangeScene<TestAlbum>();
        if (!RunUntil([&] { return !manager->isChangingScene() && manager->currentScene() && manager->isAvalible(); }))
            return nullptr;
        // Lets the thumbnail reads answer before a test starts tapping.
        Settle();
        return dynamic_cast<TestAlbum*>(manager->currentScene());
    }
    // Looks the view up by its controller, since the order of the views need not match the order
    // of the elements. A card without a view at the moment fails the test.
    void TapCard(TestAlbum& album, int i) {
        for (auto* view : album.GetAllElementViews())
            if (view->controller() == album._listViewSetting->elementList[i]) {
                ASSERT_TRUE(h.Tap(view->_myBtn->node())) << i;
                h.RunFor(0.3); // past the button's tap lock
                return;
            }
        FAIL() << "no view for " << i;
    }
    // Waits until the bar has loaded and input is on again, so that a following tap is accepted.
    // On a timeout it returns what the last look found, null when there is no bar, so callers
    // check the result.
    NameCardSelectWindow* Bar() {
        NameCardSelectWindow* bar = nullptr;
        RunUntil([&] {
            bar = manager->FindWindow<NameCardSelectWindow>();
            return bar && bar->isSceneLoaded() && manager->isAvalible() && inputOn();
        });
        return bar;
    }
    // Accepts any MessagePopup, so the caller tells the delete confirmation from the completion
    // notice by the title.
    MessagePopup* Dialog() {
        MessagePopup* dialog = nullptr;
        RunUntil([&] {
            dialog = dynamic_cast<MessagePopup*>(manager->currentPopup());
            return dialog && dialog->isSceneLoaded() && manager->isAvalible() && inputOn();
        });
        return dialog;
    }
    // Follows the list's order, not the order of the taps: tapping 3 and then 1 gives {1, 3}.
    static std::vector<int> Selected(TestAlbum& album) {
        std::vector<int> out;
        for (const auto& c : album._listViewSetting->elementList)
            if (c->isSelecting) out.push_back(c->index);
        return out;
    }
};

TEST_F(AlbumTest, AnEmptyAlbumCountsZeroOfItsMaximumAndLabelsItsChoices) {
    auto* album = Open(0);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->_itemNumberTxt->text(), "0 / 100");
    EXPECT_EQ(album->_sortText->text(), "作成順 (新)");
    EXPECT_EQ(album->_filterText->text(), "全て表示");
    EXPECT_EQ(album->_showChangedText->text(),
              Quor::QuorViewTypeExtensions::ToDisplayString(Quor::NameCardViewType::Title));
    EXPECT_TRUE(album->_listViewSetting->noCardAlertShown());
    // Normal mode after the start.
    EXPECT_FALSE(album->_listViewSetting->selectableMode());
}

TEST_F(AlbumTest, TheSortButtonsChoiceRelabelsTheAlbum) {
    auto* album = Open(3);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->_itemNumberTxt->text(), "3 / 100");
    album->_sortButton->Invoke();
    SortSettingsPopup* popup = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        popup = dynamic_cast<SortSettingsPopup*>(manager->currentPopup());
        return popup && popup->isSceneLoaded() && manager->isAvalible();
    }));
    // Init chose Desc, so tapping the Asc row is a real change: the label has to go from "作成順 (新)"
    // to "作成順 (古)" after the ok button.
    for (auto& row : popup->_typeToggles) {
        if (row.type == Quor::NameCardSortType::CreatedDate && row.order == Quor::SortOrder::Asc) {
            ASSERT_TRUE(h.Tap(row.toggle->node()));
        }
    }
    h.RunFrames(2);
    popup->popupPanel()->ok()->Invoke();
    ASSERT_TRUE(RunUntil([&] { return manager->currentPopup() == nullptr; }));
    EXPECT_EQ(album->_sortText->text(), "作成順 (古)");
}

TEST_F(AlbumTest, FavouriteModeCountsTheWholeGridAndDecidesInGridOrder) {
    auto* album = Open(6);
    ASSERT_NE(album, nullptr);
    TapCard(*album, 1);
    EXPECT_EQ(TestAlbum::details, std::vector<int>{1}); // normal mode opens the detail

    album->_favButton->Invoke();
    auto* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(album->IsSelecting());
    EXPECT_EQ(bar->_titleLbl->text(), "まとめてお気に入り設定");
    EXPECT_EQ(bar->_decideBtn->_textTMPro->text(), "設定");
    EXPECT_FALSE(album->_listViewSetting->isDeleteMode);
    // The selection grows and shrinks as {4}, {0, 4}, {0, 2, 4}, {0, 2}: the second tap on 4
    // deselects it, so the count drops from three to two.
    for (auto [tap, count] : {std::pair{4, "1枚"}, std::pair{0, "2枚"}, std::pair{2, "3枚"}, std::pair{4, "2枚"}}) {
        TapCard(*album, tap);
        EXPECT_EQ(bar->_selectedCardCountLbl->text(), count) << tap;
    }
    // The delete button does nothing while a mode is on: no second bar.
    album->_delButton->Invoke();
    Settle(3);
    EXPECT_FALSE(album->_listViewSetting->isDeleteMode);
    EXPECT_EQ(bar->_titleLbl->text(), "まとめてお気に入り設定");

    bar->_decideBtn->Invoke();
    Settle(2);
    // One decision with the two cards left. The details list still holds only the tap made in
    // normal mode, so the taps in favourite mode opened nothing.
    EXPECT_EQ(TestAlbum::favourites, (std::vector<std::vector<int>>{{0, 2}}));
    EXPECT_EQ(TestAlbum::details, std::vector<int>{1});

    // The back key leaves the mode and keeps the page.
    h.RunFor(BackKeyManager::interval + 0.05);
    // The run just before lasts slightly longer than BackKeyManager::interval, so this press falls
    // outside it.
    h.Back();
    ASSERT_TRUE(RunUntil([&] { return manager->FindWindow<NameCardSelectWindow>() == nullptr; }));
    EXPECT_FALSE(album->IsSelecting());
    EXPECT_FALSE(album->_listViewSetting->selectableMode());
    EXPECT_TRUE(Selected(*album).empty());
    EXPECT_EQ(manager->currentScene(), album);
}

TEST_F(AlbumTest, DeletingAsksFirstCancelKeepsTheSelectionAndTheNoticeNamesTheAlbum) {
    auto* album = Open(5);
    ASSERT_NE(album, nullptr);
    album->_delButton->Invoke();
    auto* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->_titleLbl->text(), "まとめて削除設定");
    EXPECT_EQ(bar->_decideBtn->_textTMPro->text(), "削除");
    EXPECT_TRUE(album->_listViewSetting->isDeleteMode);
    // Tapped in descending order on purpose for the later checks: a result of {1, 3} can then come
    // only from grid order, not from tap order.
    TapCard(*album, 3);
    TapCard(*album, 1);

    bar->_decideBtn->Invoke();
    auto* confirm = Dialog();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->titleText(), "削除確認");
    EXPECT_EQ(confirm->messageText(), "チェックした2枚の名刺を削除しますか？\n削除すると元に戻すことはできません。");
    confirm->button1()->Invoke(); // キャンセル
    // The bar can be used again only after the dialog has gone and the manager is available.
    ASSERT_TRUE(RunUntil([&] { return manager->currentPopup() == nullptr && manager->isAvalible(); }));
    EXPECT_TRUE(TestAlbum::deletions.empty());
    EXPECT_TRUE(album->IsSelecting());
    EXPECT_TRUE(album->_listViewSetting->isDeleteMode);
    EXPECT_EQ(Selected(*album), (std::vector<int>{1, 3}));

    // Nothing is selected anew, so this second confirmation works on the selection that the cancel
    // left in place.
    bar->_decideBtn->Invoke();
    confirm = Dialog();
    ASSERT_NE(confirm, nullptr);
    confirm->button2()->Invoke(); // OK
    // Dialog() runs frames itself and may return the confirmation while it is still closing, so
    // the title decides when the notice has arrived.
    ASSERT_TRUE(RunUntil([&] {
        auto* d = Dialog();
        return d && d->titleText() == "削除完了";
    }));
    // A single entry: the cancelled round added none.
    EXPECT_EQ(TestAlbum::deletions, (std::vector<std::vector<int>>{{1, 3}}));
    EXPECT_EQ(Dialog()->messageText(), "チェックした2枚の名刺を\nMY名刺アルバムから削除しました。");

    // Closing the bar returns to normal mode.
    Dialog()->button1()->Invoke();
    ASSERT_TRUE(RunUntil([&] { return manager->currentPopup() == nullptr && manager->isAvalible(); }));
    bar->_closeBtn->Invoke();
    ASSERT_TRUE(RunUntil([&] { return manager->FindWindow<NameCardSelectWindow>() == nullptr; }));
    EXPECT_FALSE(album->IsSelecting());
    EXPECT_FALSE(album->_listViewSetting->isDeleteMode);
    EXPECT_TRUE(Selected(*album).empty());
}

} // namespace
