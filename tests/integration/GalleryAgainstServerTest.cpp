// The design gallery against quor-server: designs seeded on the server, the gallery opened as its
// openers open it, tabs, sort, filter, popups and thumbnails used like a user, and what reached
// the server read back from its request record.

#include "AppAgainstServerFixture.h"

#include "app/SettingScene.h"
#include "core/QuorPreferencesTable.h"
#include "editor/CreateModeSelectScene.h"
#include "editor/DownloadCanvasPopup.h"
#include "engine/scene/Text.h"
#include "gallery/DesignCategoryBrandPopup.h"
#include "gallery/DesignGalleryDetailScene.h"
#include "gallery/DesignGalleryFilterSettingsPopup.h"
#include "gallery/DesignGalleryMenuPopup.h"
#include "gallery/DesignGalleryScene.h"
#include "gallery/DesignGallerySortSettingsPopup.h"
#include "gallery/MyUploadDesignListScene.h"
#include "gallery/TextInputObject_ForCategory.h"
#include "support/ScreenLayout.h"
#include "ui/CommonButton.h"
#include "ui/CommonToggleButton.h"
#include "ui/TextInputObject.h"

namespace {

using namespace QuorTest;
using Progress = TutorialManager::Progress;
using Quor::DesignGalleryList;
using Quor::DesignInfoManager;
using Quor::NameCardSortType;
using Quor::SortOrder;
using Quor::SortParam;
using Filter = DesignInfoManager::FilterTypes;
using Type = GalleryFilterToggleType;

class GalleryTest : public AppAgainstServerTest {
protected:
    void SetUp() override {
        AppAgainstServerTest::SetUp();
        QuorPreferences::tutorialProgress<Progress>().SetValue(Progress::End).Save();
        TutorialManager::EndSelect();
        TutorialManager::ResetInstanceForTesting();
        auto init = AsyncOperationRunner::Run(TutorialManager::Instance().CoInit());
        ASSERT_TRUE(Until([&] { return init->isDone(); }));
        LoadMasterData();
    }
    // Thirty designs of two publishers: categories 1..4 in turn, brands {i % 3 + 1} (and 2 for
    // every fifth), idol 1 on even ones, likes growing with the index, the newest last.
    std::vector<std::string> SeedThirty() {
        nlohmann::json designs = nlohmann::json::array();
        for (int i = 0; i < 30; ++i) {
            nlohmann::json brands = nlohmann::json::array({i % 3 + 1});
            if (i % 5 == 0) brands.push_back(2);
            designs.push_back({{"publisher", i % 2},
                               {"name", "デザイン" + std::to_string(i)},
                               {"category_id", i % 4 + 1},
                               {"brand_ids", brands},
                               {"idol_ids", i % 2 == 0 ? nlohmann::json::array({1}) : nlohmann::json::array()},
                               {"likes", i % 7},
                               {"has_both_sides", i % 3 != 0},
                               {"minutes_ago", 30 - i}});
        }
        auto answer = server.Admin("/admin/seed-designs", {{"publishers", 2}, {"designs", designs}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        const auto json = answer.json();
        publishers = json["publishers"].get<std::vector<std::int64_t>>();
        return json["designs"].get<std::vector<std::string>>();
    }
    bool Settled(const std::string& page) {
        return Until([&] { return PageShown() == page && !scenes().isChangingScene() && !ShieldManager::isLoading(); });
    }
    bool Idle() {
        return Until([&] { return scenes().isAvalible() && !ShieldManager::isLoading(); });
    }
    DesignGalleryScene* Gallery() {
        auto* page = dynamic_cast<DesignGalleryScene*>(scenes().currentScene());
        return page && page->isSceneLoaded() ? page : nullptr;
    }
    DesignGalleryScene* OpenGallery(SceneBase::SceneParamPtr param = nullptr) {
        if (PageShown() == DesignGalleryScene::ClassName) {
            scenes().ChangeScene<SettingScene>();
            if (!Settled("SettingScene")) return nullptr;
        }
        scenes().JumpToScene<DesignGalleryScene>(std::move(param));
        if (!Settled("DesignGalleryScene")) return nullptr;
        Settle(10);
        return Gallery();
    }
    void Mark() { _from = server.Calls().size(); }
    // The gallery requests since Mark, as "path?query" after "/api/v1/design-gallery/".
    std::vector<std::string> GalleryQueries() {
        std::vector<std::string> out;
        const auto calls = server.Calls();
        const std::string prefix = "/api/v1/design-gallery/";
        for (std::size_t i = _from; i < calls.size(); ++i)
            if (calls[i].method == "GET" && calls[i].target.rfind(prefix, 0) == 0)
                out.push_back(calls[i].target.substr(prefix.size()));
        return out;
    }
    static std::vector<std::string> Ids(const DesignGalleryList& list) {
        std::vector<std::string> ids;
        for (const auto& controller : list.elementList) ids.push_back(controller->id);
        return ids;
    }
    void ClosePopups() {
        while (auto* popup = scenes().currentPopup()) {
            popup->Close();
            if (!Until([&] { return scenes().currentPopup() != popup; })) return;
            Settle(20);
        }
    }
    template <class T>
    T* Popup() {
        T* popup = WaitFor<T>();
        Idle();
        Settle(10);
        return popup;
    }
    MessagePopup* Dialog() { return Popup<MessagePopup>(); }

    std::vector<std::int64_t> publishers;
    std::size_t _from = 0;
};

TEST_F(GalleryTest, TabsSortsAndFiltersSendTheMatchingQueries) {
    SeedThirty();
    Mark();
    auto* gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->viewMode(), DesignGalleryScene::ViewMode::Pickup);
    EXPECT_EQ(gallery->_sortText->text(), "公開順 (新)");
    EXPECT_EQ(gallery->_filterText->text(), "全て表示");
    EXPECT_FALSE(gallery->_sortButton->node().activeSelf());
    EXPECT_EQ(GalleryQueries(), (std::vector<std::string>{"todays-pickup"}));

    Mark();
    ASSERT_TRUE(Tap(gallery->_allTab.get()));
    ASSERT_TRUE(Idle());
    ASSERT_EQ(Gallery(), gallery) << PageShown();
    EXPECT_EQ(gallery->viewMode(), DesignGalleryScene::ViewMode::All);
    EXPECT_TRUE(gallery->_sortButton->node().activeSelf());
    EXPECT_EQ(GalleryQueries(),
              (std::vector<std::string>{"designs?category_id=&brand_id=&idol_id=&user_id=&order=newest"}));
    EXPECT_EQ(gallery->currentList()->elementCount(), 20);

    struct SortCase {
        SortParam sort;
        std::string order, label;
    };
    const SortCase sorts[] = {
        {{NameCardSortType::ReleaseDate, SortOrder::Asc}, "oldest", "公開順 (古)"},
        {{NameCardSortType::Monthly, SortOrder::Desc}, "like30", "人気順（１ヶ月）"},
        {{NameCardSortType::FullTime, SortOrder::Desc}, "like_all", "人気順（無期限）"},
    };
    for (const auto& c : sorts) {
        Mark();
        gallery->OnSortSettings(c.sort);
        ASSERT_TRUE(Idle());
        EXPECT_EQ(GalleryQueries(),
                  (std::vector<std::string>{"designs?category_id=&brand_id=&idol_id=&user_id=&order=" + c.order}));
        EXPECT_EQ(gallery->_sortText->text(), c.label);
        EXPECT_TRUE(QuorPreferences::designGallerySort().GetValue().Equals(c.sort));
    }
    // The same sort again: nothing is asked.
    Mark();
    gallery->OnSortSettings({NameCardSortType::FullTime, SortOrder::Desc});
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(GalleryQueries().empty());

    struct FilterCase {
        Filter filter;
        std::string query, label;
    };
    const FilterCase filters[] = {
        {{{1, 5}}, "designs?category_id=5&brand_id=&idol_id=&user_id=&order=like_all", "カテゴリー"},
        {{{3, 3000000000}}, "designs?category_id=&brand_id=&idol_id=&user_id=3000000000&order=like_all", "ユーザーID"},
        {{{2, 2}, {4, 1}}, "designs?category_id=&brand_id=2&idol_id=1&user_id=&order=like_all", "複数条件選択中"},
        // The same filter again still reloads.
        {{{2, 2}, {4, 1}}, "designs?category_id=&brand_id=2&idol_id=1&user_id=&order=like_all", "複数条件選択中"},
        {{{0, 0}}, "designs?category_id=&brand_id=&idol_id=&user_id=&order=like_all", "全て表示"},
    };
    for (const auto& c : filters) {
        Mark();
        gallery->OnFilterSettings(c.filter);
        ASSERT_TRUE(Idle());
        EXPECT_EQ(GalleryQueries(), (std::vector<std::string>{c.query}));
        EXPECT_EQ(gallery->_filterText->text(), c.label);
        EXPECT_EQ(QuorPreferences::designGalleryFilter().GetValue(), c.filter);
    }
}

TEST_F(GalleryTest, OverScrollingPagesTheAllTabOnlyAndDownloadedDesignsNeverShow) {
    const auto ids = SeedThirty();
    // The newest design sits in a download slot already.
    QuorPreferences::downloadedDesignFileNameAndId().SetValue({{"downloadDesign00000", ids.back()}}).Save();
    auto* gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    for (const auto& id : Ids(*gallery->_pickupList)) EXPECT_NE(id, ids.back());
    ASSERT_TRUE(Tap(gallery->_allTab.get()));
    ASSERT_TRUE(Idle());
    auto* all = gallery->_allList.get();
    ASSERT_EQ(all->elementCount(), 19);
    EXPECT_EQ(Ids(*all).front(), ids[28]);
    const std::string cursor = all->infoManager()->next().value_or("");
    EXPECT_EQ(cursor, "20");

    Mark();
    all->OnContinuousLoadItems();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(GalleryQueries(),
              (std::vector<std::string>{"designs?category_id=&brand_id=&idol_id=&user_id=&next=20&order=newest"}));
    EXPECT_EQ(all->elementCount(), 29);
    EXPECT_FALSE(all->infoManager()->HasNextData());
    std::vector<std::string> listed = Ids(*all);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), ids.back()), 0);
    // The end is reached, and the Pickup tab never pages.
    Mark();
    all->OnContinuousLoadItems();
    gallery->_pickupList->OnContinuousLoadItems();
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(GalleryQueries().empty());
}

TEST_F(GalleryTest, PickupShowsItsTwoEmptyTextsAndAStoredSortZeroIsReset) {
    QuorPreferences::designGallerySort().SetValue({NameCardSortType::CreatedDate, SortOrder::Asc}).Save();
    auto* gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(QuorPreferences::designGallerySort().GetValue().Equals(
        SortParam(NameCardSortType::ReleaseDate, SortOrder::Desc)));
    EXPECT_EQ(gallery->_sortText->text(), "公開順 (新)");
    // Nothing published: the server returned nothing.
    ASSERT_TRUE(gallery->_pickupList->noCardAlertShown());
    EXPECT_EQ(gallery->_pickupList->_noCardAlertText->text(), TextDefines::DesignGallery::NoCardAlertText());

    SeedThirty();
    // A user nobody is filters every design out.
    gallery->OnFilterSettings({{3, 999999}});
    ASSERT_TRUE(Idle());
    EXPECT_GT(gallery->_pickupList->infoManager()->originListCount, 0);
    ASSERT_TRUE(gallery->_pickupList->noCardAlertShown());
    EXPECT_EQ(gallery->_pickupList->_noCardAlertText->text(), TextDefines::DesignGallery::NoCardFilterText());
    // The device filter: every entry must hold.
    gallery->OnFilterSettings({{4, 1}, {3, publishers[0]}});
    ASSERT_TRUE(Idle());
    for (const auto& design : gallery->_pickupList->infoManager()->designInfoDatas) {
        EXPECT_EQ(design->userId, publishers[0]);
        EXPECT_EQ(*design->profile->idolIds, (std::vector<std::int32_t>{1}));
    }
}

TEST_F(GalleryTest, TheDetailReceivesBothSourcesAndBackRestoresTabAndScroll) {
    SeedThirty();
    auto* gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(Tap(gallery->_allTab.get()));
    ASSERT_TRUE(Idle());
    auto source = gallery->_allList->infoManager();
    auto pickup = gallery->_pickupList->infoManager();
    const auto shown = Ids(*gallery->_allList);
    gallery->_allList->_scrollView->ScrollToIndex(12);
    Settle(5);
    bool tapped = false;
    for (auto* view : gallery->_allList->GetAllElementViews())
        if (view->controller() && view->controller()->id == shown[12]) tapped = Tap(view->_myBtn.get());
    ASSERT_TRUE(tapped);
    ASSERT_TRUE(Settled("DesignGalleryDetailScene"));
    auto* detail = dynamic_cast<DesignGalleryDetailScene*>(scenes().currentScene());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->infoManager(), source);
    EXPECT_EQ(detail->currentPageIndex(), 12);

    Mark();
    detail->BackScene();
    ASSERT_TRUE(Settled("DesignGalleryScene"));
    gallery = Gallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->viewMode(), DesignGalleryScene::ViewMode::All);
    EXPECT_EQ(gallery->_allList->infoManager(), source);
    EXPECT_EQ(gallery->_pickupList->infoManager(), pickup);
    EXPECT_EQ(Ids(*gallery->_allList), shown);
    EXPECT_TRUE(GalleryQueries().empty()) << "the sources come back loaded";
    // The row of the design shown last (row 2 of 4) is at the top.
    ASSERT_EQ(gallery->_allList->_scrollView->rows().size(), 4u);
    EXPECT_NEAR(gallery->_allList->_scrollView->_scrollRect->verticalNormalizedPosition(), 1 - 2.0 / 3, 0.01);

    // The history's parameter was emptied: back there the All tab starts afresh.
    scenes().ChangeScene<SettingScene>();
    ASSERT_TRUE(Settled("SettingScene"));
    ASSERT_TRUE(scenes().Back());
    ASSERT_TRUE(Settled("DesignGalleryScene"));
    gallery = Gallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->viewMode(), DesignGalleryScene::ViewMode::All);
    EXPECT_NE(gallery->_allList->infoManager(), source);
}

TEST_F(GalleryTest, OpenWithUserIdStoresTheWholeIdAndOpensTheAllTab) {
    Mark();
    DesignGalleryScene::OpenWithUserId(3000000000);
    ASSERT_TRUE(Settled("DesignGalleryScene"));
    auto* gallery = Gallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->viewMode(), DesignGalleryScene::ViewMode::All);
    EXPECT_EQ(QuorPreferences::designGalleryFilter().GetValue(), (Filter{{3, 3000000000}}));
    EXPECT_EQ(GalleryQueries(),
              (std::vector<std::string>{"designs?category_id=&brand_id=&idol_id=&user_id=3000000000&order=newest"}));
}

TEST_F(GalleryTest, TheFilterPopupRebuildsItsFilterFromTheRows) {
    auto* gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(Tap(gallery->_filterButton.get()));
    auto* popup = Popup<DesignGalleryFilterSettingsPopup>();
    ASSERT_NE(popup, nullptr);
    for (const auto& row : popup->_typeToggles) {
        EXPECT_FALSE(row.toggle->isOn());
        EXPECT_EQ(row.toggleTextInput->text(), "");
    }
    auto* user = popup->Row(Type::UserID);
    auto* category = popup->Row(Type::Category);
    auto* brand = popup->Row(Type::Brand);
    auto* idol = popup->Row(Type::Idol);
    ASSERT_TRUE(user && category && brand && idol);
    // A toggle on with an empty field adds nothing.
    brand->toggle->isOn(true);
    EXPECT_TRUE(popup->workingFilter().empty());
    brand->toggle->isOn(false);
    // A typed user id turns its row on and stays whole.
    user->toggleTextInput->text("123456789012");
    user->toggleTextInput->onFinishedEdit()();
    EXPECT_TRUE(user->toggle->isOn());
    EXPECT_EQ(popup->workingFilter(), (Filter{{3, 123456789012}}));
    // Titles go by the first matching id; an unknown title adds nothing; an unknown idol gives 0.
    category->toggleTextInput->text("クール");
    category->toggleTextInput->onFinishedEdit()();
    idol->toggleTextInput->text("だれでもない");
    idol->toggleTextInput->onFinishedEdit()();
    brand->toggleTextInput->text("ないブランド");
    brand->toggleTextInput->onFinishedEdit()();
    EXPECT_EQ(popup->workingFilter(), (Filter{{1, 3}, {3, 123456789012}, {4, 0}}));
    // Not a number: the user id entry goes.
    user->toggleTextInput->text("12a");
    user->toggleTextInput->onFinishedEdit()();
    EXPECT_EQ(popup->workingFilter(), (Filter{{1, 3}, {4, 0}}));
    Mark();
    ASSERT_TRUE(Tap(popup->popupPanel()->ok()));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(gallery->filterTypes(), (Filter{{1, 3}, {4, 0}}));
    EXPECT_EQ(GalleryQueries(), (std::vector<std::string>{"todays-pickup"}));

    // Opened on that filter, the rows show it; all off then OK gives {0: 0}.
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr; }));
    ASSERT_TRUE(Idle());
    Settle(60);
    ASSERT_TRUE(Tap(gallery->_filterButton.get()));
    popup = Popup<DesignGalleryFilterSettingsPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Row(Type::Category)->toggle->isOn());
    EXPECT_EQ(popup->Row(Type::Category)->toggleTextInput->text(), "クール");
    for (auto& row : popup->_typeToggles) row.toggle->isOn(false);
    ASSERT_TRUE(Tap(popup->popupPanel()->ok()));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(gallery->filterTypes(), (Filter{{0, 0}}));
}

TEST_F(GalleryTest, CategoryAndBrandChoosersKeepToTheirRules) {
    // The category field opens the one-choice popup on its title; a choice fills the field.
    auto* gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(Tap(gallery->_filterButton.get()));
    auto* filter = Popup<DesignGalleryFilterSettingsPopup>();
    ASSERT_NE(filter, nullptr);
    auto* categoryRow = filter->Row(Type::Category);
    categoryRow->toggleTextInput->OnClickEditButton();
    auto* chooser = Popup<DesignCategoryBrandPopup>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->elements().Count(), 4);
    EXPECT_TRUE(chooser->elements()[0]->selecting()) << "no title: the first category";
    chooser->elements()[2]->_toggle->isOn(true);
    EXPECT_FALSE(chooser->elements()[0]->selecting()) << "one choice";
    chooser->OnClickOk();
    ASSERT_TRUE(Until([&] { return scenes().FindWindow<DesignCategoryBrandPopup>() == nullptr; }));
    EXPECT_EQ(categoryRow->toggleTextInput->text(), "クール");
    EXPECT_TRUE(categoryRow->toggle->isOn());
    EXPECT_EQ(filter->workingFilter(), (Filter{{1, 3}}));
    ClosePopups();

    // An unknown id starts with nothing on, and OK does nothing until a choice.
    std::optional<std::int32_t> chosen;
    DesignCategoryBrandPopup::OpenBrand(
        "t", [&](std::int32_t id) { chosen = id; }, 99);
    chooser = Popup<DesignCategoryBrandPopup>();
    ASSERT_NE(chooser, nullptr);
    for (int i = 0; i < chooser->elements().Count(); ++i) EXPECT_FALSE(chooser->elements()[i]->selecting());
    chooser->OnClickOk();
    Settle(20);
    EXPECT_EQ(Shown<DesignCategoryBrandPopup>(), chooser);
    EXPECT_FALSE(chosen);
    ClosePopups();

    // Several brands: the first starts on; six are refused with the dialog, the popup stays, and
    // a cancel after it still runs onCancel.
    std::optional<std::vector<std::int32_t>> many;
    int cancels = 0;
    DesignCategoryBrandPopup::OpenBrand(
        "t", [&](std::vector<std::int32_t> ids) { many = ids; }, [&] { ++cancels; });
    chooser = Popup<DesignCategoryBrandPopup>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->elements().Count(), 7);
    EXPECT_TRUE(chooser->elements()[0]->selecting());
    for (int i = 0; i < 6; ++i) chooser->elements()[i]->_toggle->isOn(true);
    chooser->OnClickOk();
    auto* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->messageText(), "選択できるブランドの数は5つまでです。");
    dialog->Close();
    ASSERT_TRUE(Until([&] { return Shown<DesignCategoryBrandPopup>() == chooser; }));
    EXPECT_FALSE(many);
    chooser->Close();
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr; }));
    EXPECT_EQ(cancels, 1);

    // Two brands pass in list order; an accepted OK is no cancel.
    DesignCategoryBrandPopup::OpenBrand(
        "t", [&](std::vector<std::int32_t> ids) { many = ids; }, [&] { ++cancels; });
    chooser = Popup<DesignCategoryBrandPopup>();
    ASSERT_NE(chooser, nullptr);
    chooser->elements()[3]->_toggle->isOn(true);
    chooser->OnClickOk();
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr; }));
    EXPECT_EQ(many, (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(cancels, 1);
}

// As drawn: the tool row's four buttons share one width and one spacing on the screen, each label
// on one line (the longest sort label too); the filter rows and the category rows hold their
// labels level with their toggles.
TEST_F(GalleryTest, ToolButtonsShareOneSizeAndRowLabelsStandLevelWithTheirToggles) {
    Engine::Render::InstallSceneRendering();
    auto* gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(Tap(gallery->_allTab.get()));
    ASSERT_TRUE(Idle());
    // Each sort and filter label the buttons can show.
    const std::pair<SortParam, Filter> states[] = {
        {{NameCardSortType::ReleaseDate, SortOrder::Desc}, {{0, 0}}},
        {{NameCardSortType::Monthly, SortOrder::Desc}, {{1, 1}}},
        {{NameCardSortType::FullTime, SortOrder::Desc}, {{2, 2}, {4, 1}}},
    };
    for (const auto& [sort, filter] : states) {
        gallery->OnSortSettings(sort);
        ASSERT_TRUE(Idle());
        gallery->OnFilterSettings(filter);
        ASSERT_TRUE(Idle());
        Settle(10);
        SCOPED_TRACE(gallery->_sortText->text() + " " + gallery->_filterText->text());
        std::vector<Layout::Rect> tools;
        for (auto* button : {gallery->_sortButton.get(), gallery->_filterButton.get(),
                             gallery->_myUploadDesignButton.get(), gallery->_savedDesignButton.get()}) {
            const auto rect = Layout::ScreenRectOf(button->node());
            EXPECT_TRUE(rect.Inside(Layout::ScreenRect())) << button->node().name() << rect;
            EXPECT_TRUE(Layout::FitsOneLine(*button->_textTMPro)) << button->_textTMPro->text();
            tools.push_back(rect);
        }
        for (std::size_t i = 1; i < tools.size(); ++i) {
            EXPECT_NEAR(tools[i].width(), tools[0].width(), 1) << i;
            EXPECT_NEAR(tools[i].left - tools[i - 1].right, tools[1].left - tools[0].right, 1) << i;
            EXPECT_GT(tools[i].left - tools[i - 1].right, 0) << i;
        }
    }
    gallery->OnFilterSettings({{0, 0}});
    ASSERT_TRUE(Idle());

    // A label level with its toggle: the middle of its glyphs within a few pixels of the mark's.
    auto level = [&](const Quor::ToggleButtonCompo& toggle) {
        const auto frame = Layout::Frame(harness);
        const auto ink = Layout::InkBounds(frame, Layout::ScreenRectOf(toggle._lable->node()));
        const auto mark = Layout::ScreenRectOf(*(toggle.isOn() ? toggle._onObject : toggle._offObject).get());
        EXPECT_GT(ink.height(), 10) << toggle._lable->text() << ": nothing drawn";
        EXPECT_NEAR(ink.centerY(), mark.centerY(), 6) << toggle._lable->text() << " ink " << ink << " mark " << mark;
    };
    ASSERT_TRUE(Tap(gallery->_filterButton.get()));
    auto* filter = Popup<DesignGalleryFilterSettingsPopup>();
    ASSERT_NE(filter, nullptr);
    for (const auto& row : filter->_typeToggles)
        if (row.toggle) level(*row.toggle);
    ASSERT_TRUE(Tap(filter->Row(Type::Category)->toggleTextInput->_button.get()));
    auto* chooser = Popup<DesignCategoryBrandPopup>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->elements().Count(), 4);
    for (int i = 0; i < chooser->elements().Count(); ++i) level(*chooser->elements()[i]->_toggle);
    ClosePopups();
}

TEST_F(GalleryTest, ShortListsAreCentredAndLongOnesKeepTheirPlace) {
    DesignCategoryBrandPopup::OpenCategory("t", nullptr, 0);
    auto* chooser = Popup<DesignCategoryBrandPopup>();
    ASSERT_NE(chooser, nullptr);
    Engine::RectTransform& view = chooser->_listView->rectTransform();
    const float frameHeight = view.node().parent()->rectTransform().sizeDelta().y;
    const float elementHeight = chooser->_elementTemplate->rectTransform().sizeDelta().y;
    // Four categories: two rows, centred in the frame, the view no taller than they are (below
    // the frame it would cover the buttons).
    EXPECT_FLOAT_EQ(view.anchoredPosition().y, -(frameHeight - elementHeight * 2) / 2);
    EXPECT_FLOAT_EQ(view.sizeDelta().y, elementHeight * 2);
    ClosePopups();
}

TEST_F(GalleryTest, TheMenuLeadsToItsThreePlacesAndCloses) {
    scenes().ChangeScene<CreateModeSelectScene>();
    ASSERT_TRUE(Settled("CreateModeSelectScene"));
    auto* create = dynamic_cast<CreateModeSelectScene*>(scenes().currentScene());
    ASSERT_NE(create, nullptr);
    auto open = [&]() -> DesignGalleryMenuPopup* {
        Idle();
        Settle(60);
        if (!Tap(create->_designGallery.get())) return nullptr;
        return Popup<DesignGalleryMenuPopup>();
    };
    auto* menu = open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->popupPanel()->labelText(), "公開デザイン");
    EXPECT_EQ(menu->_useBtn->node().GetComponentInChildren<Engine::TextLabel>(true)->text(),
              "公開デザインを使ってデザインする");
    // Cancel, the dimmer and the back key close it without effect.
    ASSERT_TRUE(Tap(menu->popupPanel()->cancel()));
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr; }));
    menu = open();
    ASSERT_NE(menu, nullptr);
    menu->OnClickShield();
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr; }));
    menu = open();
    ASSERT_NE(menu, nullptr);
    menu->OnPressAndroidBackKey();
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr; }));
    EXPECT_EQ(PageShown(), "CreateModeSelectScene");

    // Use: the download slots above the menu, in Use mode.
    menu = open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Tap(menu->_useBtn.get()));
    auto* slots = Popup<DownloadCanvasPopup>();
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->mode(), DownloadCanvasPopup::PopupMode::Use);
    ClosePopups();
    // Download: the gallery on its Pickup tab; upload: the own designs.
    menu = open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Tap(menu->_downloadBtn.get()));
    ASSERT_TRUE(Settled("DesignGalleryScene"));
    EXPECT_EQ(Gallery()->viewMode(), DesignGalleryScene::ViewMode::Pickup);
    EXPECT_EQ(scenes().currentPopup(), nullptr) << "the menu is gone";
    scenes().ChangeScene<CreateModeSelectScene>();
    ASSERT_TRUE(Settled("CreateModeSelectScene"));
    create = dynamic_cast<CreateModeSelectScene*>(scenes().currentScene());
    menu = open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Tap(menu->_uploadBtn.get()));
    ASSERT_TRUE(Settled("MyUploadDesignListScene"));
}

} // namespace
