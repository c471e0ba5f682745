// The album of Twitter-linked received cards and the exchange confirmation of a tweet's author,
// against quor-server: received cards seeded there (a Twitter account on every third profile),
// the album opened as the home page's Twitter button opens it, thumbnails tapped like a user.

#include "AlbumTestSupport.h"

#include "api/services/ExchangeCardService.h"
#include "app/TutorialImagePopup.h"
#include "collection/NameCardSelectWindow.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/Text.h"
#include "exchange/OnlineExchangeApplyCautionPopup.h"
#include "exchange/OnlineExchangeFilterSettingsPopup.h"
#include "exchange/OnlineExchangeListScene.h"
#include "social/TwitterConnectScene.h"
#include "social/TwitterExchangeConfirmPopup.h"
#include "ui/CommonButton.h"
#include "ui/EventSystemManager.h"

namespace {

using namespace QuorTest;
using Quor::NameCardFilterType;
using Quor::Services::ExchangeCardService;
using Filter = OnlineExchangeListScene::FilterTypes;

class TwitterCardsTest : public AlbumAgainstServerTest {
protected:
    void SetUp() override {
        AlbumAgainstServerTest::SetUp();
        Engine::Device::UrlOpener::Install(browser);
    }
    void TearDown() override {
        Engine::Device::UrlOpener::Install(nullptr);
        AlbumAgainstServerTest::TearDown();
    }
    // The album past its tip, which is answered when it shows.
    TwitterConnectScene* OpenAlbum() {
        scenes().ChangeScene<TwitterConnectScene>();
        if (!Settled("TwitterConnectScene")) return nullptr;
        Settle(30);
        if (auto* tip = Shown<TutorialImagePopup>()) {
            tips.push_back(tip->popupPanel()->labelText());
            tip->popupPanel()->cancel()->Invoke();
            Until([&] { return scenes().currentPopup() == nullptr; });
            Settle(30);
        }
        return dynamic_cast<TwitterConnectScene*>(scenes().currentScene());
    }
    // The received cards the server holds whose profile lists a Twitter account, by id.
    std::vector<std::string> TwitterCardIds() {
        std::vector<std::string> ids;
        for (const auto& card : ExchangeCardService::collectionInfoDataDict().Values())
            if (TwitterConnectScene::FirstTwitterAccount(*card)) ids.push_back(card->id.value_or(""));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::vector<std::string> GridIds(NameCardAlbumSceneBase& album) {
        std::vector<std::string> ids;
        for (const auto& element : album._listViewSetting->elementList) ids.push_back(element->id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Makes a seeded sender's card its exchange card, open for online exchange or not.
    void OfferOnline(std::int64_t sender, const std::string& cardId, bool open) {
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET exchange_card_id=?1, public_online_exchange=?2 WHERE id=?3")
            .Bind(1, cardId)
            .Bind(2, open ? 1 : 0)
            .Bind(3, sender)
            .Run();
    }
    TwitterExchangeConfirmPopup* Confirm(std::int64_t author) {
        TwitterExchangeConfirmPopup::Open(author);
        auto* popup = WaitFor<TwitterExchangeConfirmPopup>();
        Until([&] { return scenes().isAvalible() && !ShieldManager::isLoading(); });
        Settle(20);
        return popup;
    }
    static bool Visible(Engine::Component* c) { return c && c->node().activeInHierarchy(); }
    // The popup once it has opened and takes taps; with `previous`, another than that one. The old
    // one is watched by handle: a new popup may take its place in memory once it is gone.
    template <class T>
    T* Front(T* previous = nullptr) {
        T* popup = nullptr;
        Engine::Handle<T> old(previous);
        auto isOld = [&](T* p) { return previous && old.get() == p; };
        EXPECT_TRUE(Until([&] { return (popup = Shown<T>()) && !isOld(popup); }));
        if (!popup || isOld(popup)) return nullptr;
        if (popup && Until([&] { return scenes().isAvalible() && EventSystemManager::isEnable(); })) Settle(20);
        return popup;
    }

    std::shared_ptr<Engine::Device::RecordingUrlOpener> browser =
        std::make_shared<Engine::Device::RecordingUrlOpener>();
    std::vector<std::string> tips;
};

TEST_F(TwitterCardsTest, TheAlbumListsTheTwitterCardsAndATapReportsTheMissionAndOpensTheAccountPage) {
    Seed(0, 9);
    // A stored filter the album does not offer is put back.
    QuorPreferences::twitterNameCardFilter().SetValue(NameCardFilterType::Exchanged).Save();
    auto* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(tips, std::vector<std::string>{"Twitterも活用しよう！"});
    EXPECT_EQ(QuorPreferences::twitterNameCardFilter().GetValue(), NameCardFilterType::ShowAll);
    const auto expected = TwitterCardIds();
    ASSERT_EQ(expected.size(), 3u) << "profiles 1, 4 and 7 of nine";
    EXPECT_EQ(GridIds(*album), expected);
    EXPECT_EQ(album->_itemNumberTxt->text(), "3 / 2000");
    EXPECT_EQ(album->_sortText->text(), Quor::QuorSortTypeExtensions::ToDisplayString(
                                            Quor::NameCardSortType::ExchangedDate, Quor::SortOrder::Desc));

    // A tap reports the mission, then the account's page opens in the browser; no detail page.
    Mark();
    ASSERT_TRUE(TapThumb(*album, 0));
    const auto card = album->GetDisplayDataList().front();
    const auto account = TwitterConnectScene::FirstTwitterAccount(*card);
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://twitter.com/" + *account});
    ASSERT_TRUE(Until([&] { return !CallsSince("POST /api/v1/missions/fulfill").empty(); }));
    EXPECT_NE(CallsSince("POST /api/v1/missions/fulfill")[0].body.find("\"others_twitter_access\""), std::string::npos);
    EXPECT_TRUE(Until([&] { return PageShown() == "TwitterConnectScene"; })) << PageShown();
    auto missions = Wait(Service<Services::MissionService>()->GetMissions(1));
    ASSERT_TRUE(missions->success());
    bool cleared = false;
    for (const auto& m : *missions->result()->list) cleared |= m->id == 2 && m->cleared;
    EXPECT_TRUE(cleared) << "the mission list shows it cleared";

    // The tip told the server it was seen: the next opening shows none.
    EXPECT_TRUE(Until([] { return UserDataManager::userInfo()->twitterTutorialFinished; }));
    tips.clear();
    ASSERT_NE(OpenAlbum(), nullptr);
    EXPECT_TRUE(tips.empty());
}

TEST_F(TwitterCardsTest, InDeleteModeAFavouriteIsRefusedAndAnAccountThatIsNoScreenNameOpensNothing) {
    // Favourites 3, 5, 7 and 9 of nine: the seventh is the one Twitter card among them.
    Seed(0, 9, 4);
    auto* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->_listViewSetting->elementList.Count(), 3);
    int favourite = -1, plain = -1;
    for (int i = 0; i < 3; ++i) {
        const auto card = album->GetDisplayDataList()[static_cast<std::size_t>(i)];
        (card->isFavorite ? favourite : plain) = i;
    }
    ASSERT_GE(favourite, 0);
    ASSERT_GE(plain, 0);
    album->_delButton->Invoke();
    Settle(30);
    ASSERT_TRUE(TapThumb(*album, favourite));
    auto* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText(), "削除不可");
    EXPECT_EQ(dialog->messageText(),
              "お気に入りに設定している名刺は削除できません。\nお気に入り設定を解除してから削除してください。");
    ClosePopups();
    EXPECT_FALSE(album->_listViewSetting->elementList[favourite]->isSelecting);
    ASSERT_TRUE(TapThumb(*album, plain));
    EXPECT_TRUE(album->_listViewSetting->elementList[plain]->isSelecting);
    EXPECT_TRUE(browser->opened.empty()) << "a tap while selecting opens no page";

    // Back in normal mode: a card whose account is no screen name opens nothing, reports nothing.
    album->ReturnNormalMode();
    Settle(30);
    for (const auto& card : album->GetDisplayDataList())
        if (card->profile && card->profile->sns)
            for (auto& entry : *card->profile->sns)
                if (entry->typeId == 1) entry->account = "x/../@evil?";
    Mark();
    ASSERT_TRUE(TapThumb(*album, plain));
    Settle(30);
    EXPECT_TRUE(browser->opened.empty());
    EXPECT_TRUE(CallsSince("POST /api/v1/missions/fulfill").empty());
}

// The user is past the online exchange's tutorial (as the scripted run's user is): on the search
// page an unfinished one plays its own steps in place of the caution.
TEST_F(TwitterCardsTest, TheConfirmationLeadsToTheSearchForAnOpenAuthorAndOnlySaysSoForAClosedOne) {
    ServerFlags(true, true);
    ASSERT_TRUE(UserDataManager::userInfo()->onlineTutorialFinished);
    const auto seeded = Seed(0, 2);
    const std::int64_t open = seeded["senders"][0].get<std::int64_t>();
    const std::int64_t closed = seeded["senders"][1].get<std::int64_t>();
    OfferOnline(open, seeded["received"][0].get<std::string>(), true);
    OfferOnline(closed, seeded["received"][1].get<std::string>(), false);
    scenes().ChangeScene<HomeScene>();
    ASSERT_TRUE(Settled("HomeScene"));

    auto* popup = Confirm(closed);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupPanel()->labelText(), "交換申請不可");
    EXPECT_EQ(popup->_userNotFoundMsg->text(), TextDefines::Exchange::olExchangeUnpublicUserPopupMsg());
    EXPECT_FALSE(Visible(popup->popupPanel()->cancel())) << "OK only";
    EXPECT_FALSE(Visible(popup->_userIdTxt.get()));
    Mark();
    ASSERT_TRUE(Tap(popup->popupPanel()->ok()));
    Settle(60);
    EXPECT_EQ(scenes().currentPopup(), nullptr);
    EXPECT_EQ(PageShown(), "HomeScene");
    EXPECT_TRUE(CallsSince("GET /api/v1/collections/count").empty());

    popup = Confirm(open);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupPanel()->labelText(), "交換申請確認");
    EXPECT_EQ(popup->_messageTxt->text(), "Twitterの投稿を確認した\nシードP1さんに\n名刺の交換申請を行いますか？");
    EXPECT_EQ(popup->_userIdTxt->text(), std::to_string(open));
    EXPECT_TRUE(Visible(popup->popupPanel()->cancel()));
    ASSERT_TRUE(Tap(popup->popupPanel()->ok()));
    ASSERT_TRUE(Settled("OnlineExchangeListScene"));
    EXPECT_EQ(CallsSince("GET /api/v1/collections/count").size(), 1u);
    // The search shows its caution, then its filter on the author's id.
    const Filter author{{1000, std::to_string(open)}};
    auto* caution = Front<OnlineExchangeApplyCautionPopup>();
    ASSERT_NE(caution, nullptr);
    ASSERT_TRUE(Tap(caution->popupPanel()->ok()));
    auto* filter = Front<OnlineExchangeFilterSettingsPopup>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->filterType(), author);
    ASSERT_TRUE(Tap(filter->popupPanel()->cancel()));
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr; }));

    // On the search page itself no page change and no count check follow: an open filter popup
    // makes way for one on the author's id.
    auto* search = dynamic_cast<OnlineExchangeListScene*>(scenes().currentScene());
    ASSERT_NE(search, nullptr);
    search->OpenFilterPopup();
    filter = Front<OnlineExchangeFilterSettingsPopup>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->filterType(), (Filter{{0, ""}}));
    Mark();
    popup = Confirm(open);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Tap(popup->popupPanel()->ok()));
    auto* reopened = Front<OnlineExchangeFilterSettingsPopup>(filter);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->filterType(), author);
    int filters = 0;
    for (auto* window : scenes().windowList())
        filters += dynamic_cast<OnlineExchangeFilterSettingsPopup*>(window) != nullptr;
    EXPECT_EQ(filters, 1);
    EXPECT_EQ(PageShown(), "OnlineExchangeListScene");
    EXPECT_EQ(scenes().sceneHistory().size(), 2u);
    EXPECT_TRUE(CallsSince("GET /api/v1/collections/count").empty());
}

} // namespace
