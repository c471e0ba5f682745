// The online-exchange search page and its popups as the app runs them against quor-server: the
// stored filter and the query it gives, the parameter, paging, the publication setting and the
// application that leads to the exchange page.

#include "AppAgainstServerFixture.h"
#include "ScreenLayout.h"
#include "src/card/records/RecordTestSupport.h"

#include "api/services/CollectionService.h"
#include "api/services/MycardService.h"
#include "api/services/OnlineExchangeCardService.h"
#include "api/services/OnlineExchangeService.h"
#include "api/services/UserService.h"
#include "app/TutorialManager.h"
#include "collection/NameCardSelectWindow.h"
#include "collection/PoolableNameCardListSetting.h"
#include "collection/PoolableNameCardThumbnailElementView.h"
#include "collection/ProfileElementForOption.h"
#include "collection/ProfileViewForOption.h"
#include "core/QuorPreferencesTable.h"
#include "engine/io/Ulid.h"
#include "engine/scene/Scrollbar.h"
#include "engine/scene/Text.h"
#include "exchange/ExchangeCardDetailPopup.h"
#include "exchange/ExchangeCardView.h"
#include "exchange/ExchangeRecheckScene.h"
#include "exchange/ExchangeScene.h"
#include "exchange/OnlineExchangeApplyCautionPopup.h"
#include "exchange/OnlineExchangeApplySettingPopup.h"
#include "exchange/OnlineExchangeCardDetailPopup.h"
#include "exchange/OnlineExchangeFilterSettingsPopup.h"
#include "exchange/OnlineExchangeListScene.h"
#include "exchange/OnlineExchangeRequestListScene.h"
#include "exchange/OnlineExchangeResiveItemMove.h"
#include "exchange/OnlineExchangeResiveListScene.h"
#include "exchange/OnlineExchangeResiveScene.h"
#include "exchange/OnlineExchangeTextInputPopup.h"
#include "exchange/OnlineRequestExchangeFilterSettingsPopup.h"
#include "ui/CommonButton.h"
#include "ui/CommonToggleButton.h"
#include "ui/DateTimeScrollbar.h"
#include "ui/EventSystemManager.h"
#include "ui/IDateTimeElement.h"
#include "ui/TextInputObject.h"

#include <map>

namespace QuorTest {
namespace {

using Filter = OnlineExchangeListScene::FilterTypes;
using Type = Model::Data::DetailProfileType;
// Log lines start with method and path, followed by the query and, after a space, the status, as
// in "GET /api/v1/cards/online-exchanges?idol_id=&user_id= 200". The constant stops before the
// query, so it serves both as a prefix to pick searches out of the log and as the start of an
// expected line.
constexpr const char* SearchPath = "GET /api/v1/cards/online-exchanges";

// Two sides meet at one server here. The app under test is driven through its pages and popups,
// while peers call the HTTP API directly. Tests then compare what the app shows with the stored
// preferences, the server's request log and what the peers see.
class OnlineExchangeTest : public AppAgainstServerTest {
protected:
    // The finished tutorial state is saved before the manager is reset, so the new instance
    // initialises with End already stored. The order matters because an unfinished tutorial
    // changes the search's mode. A failed wait is a fatal failure in SetUp, which keeps googletest
    // from running the test body.
    void SetUp() override {
        AppAgainstServerTest::SetUp();
        ServerFlags(true, true);
        QuorPreferences::tutorialProgress<TutorialManager::Progress>().SetValue(TutorialManager::Progress::End).Save();
        TutorialManager::ResetInstanceForTesting();
        auto init = AsyncOperationRunner::Run(TutorialManager::Instance().CoInit());
        ASSERT_TRUE(Until([&] { return init->isDone(); }));
    }

    // Another producer whose exchange card is open to the search.
    struct Peer {
        // Held by pointer, so a Peer can be moved into a vector, and the vector may grow, without
        // the Player itself changing address. It also makes Peer move-only.
        std::unique_ptr<Player> player;
        std::string cardId;
    };
    // Registers a card for a new player, then names it as the exchange card and opens it to the
    // search in a single update. The checks are EXPECT because the helper returns a value, and
    // googletest's ASSERT macros only work in functions returning void.
    Peer Publisher(const std::string& name) {
        auto player = std::make_unique<Player>(server);
        // Real images: a thumbnail that cannot be downloaded shows an error over the page.
        auto png = [](int w, std::uint8_t seed) {
            // The string is built from the iterator range, not from a C string, because PNG data
            // contains zero bytes that would cut it short. Different widths and seeds give the two
            // sides different images.
            const auto bytes = QuorTest::PatternPng(w, 30, seed);
            return std::string(bytes.begin(), bytes.end());
        };
        const std::string card = player->RegisterUploadedCard(name, {png(50, 1), png(90, 2), "", ""});
        auto set = player->Call("POST", "/api/v1/users/me",
                                nlohmann::json{{"exchange_card_id", card}, {"public_online_exchange", true}});
        EXPECT_EQ(set.status, 200) << set.body;
        return {std::move(player), card};
    }
    // The peer applies for the app user's card.
    void ApplyToMe(Peer& peer, const std::string& ownCard, const std::string& message = "please") {
        // Direction is set by the field names: select_card_id is the card being asked for, here
        // the app user's, and exchange_card_id is the one offered in return, the peer's. An ASSERT
        // failing here ends only this helper, and the calling test carries on with the failure
        // recorded.
        auto sent = peer.player->Call("POST", "/api/v1/online-exchange/send",
                                      nlohmann::json{{"select_user_id", userId},
                                                     {"select_card_id", ownCard},
                                                     {"exchange_card_id", peer.cardId},
                                                     {"front_side", "side_a"},
                                                     {"message", message}},
                                      NewOperationId());
        ASSERT_EQ(sent.status, 200) << sent.body;
    }
    // The app user applies for the peer's card (as the exchange page sends it).
    void ApplyFromMe(Peer& peer, const std::string& ownCard) {
        // The mirror of ApplyToMe: the select fields name the peer and its card, and
        // exchangeCardId is the app user's own. It goes through the app's service instead of a raw
        // call, so the request is built and sent by client code.
        auto body = std::make_shared<Model::Data::OnlineExchangeSendRequestData>();
        body->selectUserId = peer.player->userId;
        body->selectCardId = peer.cardId;
        body->exchangeCardId = ownCard;
        body->frontSide = Model::Data::FrontSide::A;
        body->message = "hello";
        ASSERT_TRUE(Wait(Service<Services::OnlineExchangeService>()->PostOnlineExchangeSend(NewOperationId(), body))
                        ->success());
    }
    // The app user's own exchange card on the server.
    std::string OwnExchangeCard() {
        // A card with its images on the server: the exchange page shows it before it opens.
        auto seeded = server.Admin("/admin/seed-cards", {{"user_id", userId}, {"own", 1}, {"received", 0}});
        EXPECT_EQ(seeded.status, 200) << seeded.body;
        const std::string cardId = seeded.json()["own"][0].get<std::string>();
        // Seeding only creates the card. This update makes it the user's exchange card and
        // publishes it, and the user is refreshed afterwards so that the refresh comes after the
        // server has taken the change.
        auto update = std::make_shared<Model::Data::UserRegisterInfoData>();
        update->exchangeCardId = cardId;
        update->publicOnlineExchange = true;
        EXPECT_TRUE(Wait(Service<Services::UserService>()->PostUserMe(update))->success());
        RefreshUser();
        return cardId;
    }

    // Returns the matching lines in log order, so back() is the latest search. The log grows
    // through the whole test, which is why callers note the size first and compare against before
    // + 1 instead of an absolute number.
    std::vector<std::string> Searches() {
        std::vector<std::string> lines;
        for (const auto& line : server.RequestLog())
            if (line.rfind(SearchPath, 0) == 0) lines.push_back(line);
        return lines;
    }
    // Counts log lines by prefix, so the caller chooses how strict to be. "POST /api/v1/users/me"
    // counts requests whatever their status, while ending the prefix with " 200" counts only those
    // that succeeded.
    std::size_t Count(const std::string& prefix) {
        std::size_t n = 0;
        for (const auto& line : server.RequestLog()) n += line.rfind(prefix, 0) == 0;
        return n;
    }
    // The page name alone is not enough: the change may still be running, or the page may still be
    // loading its data behind the shield. A false result means the three conditions did not hold
    // together before the wait ran out.
    bool Settled(const std::string& page) {
        return Until([&] { return PageShown() == page && !scenes().isChangingScene() && !ShieldManager::isLoading(); });
    }
    // Opens the search afresh and returns it once loaded, or null if a page does not settle. The
    // parameter is a shared pointer, so a caller that keeps its own copy can see afterwards what
    // the page did to the object.
    OnlineExchangeListScene* OpenSearch(SceneBase::SceneParamPtr param = nullptr) {
        // A page change to the page shown is no change: leave it first.
        if (PageShown() == "OnlineExchangeListScene") {
            scenes().ChangeScene<OnlineExchangeRequestListScene>();
            if (!Settled("OnlineExchangeRequestListScene")) return nullptr;
        }
        scenes().ChangeScene<OnlineExchangeListScene>(std::move(param));
        if (!Settled("OnlineExchangeListScene")) return nullptr;
        Settle(20);
        return dynamic_cast<OnlineExchangeListScene*>(scenes().currentScene());
    }
    // A tap as a user makes it: once input is on again (a tap locks it for a moment, and an
    // opening or closing popup switches it off).
    bool Tap(Engine::Component* button) { return InputOn() && AppAgainstServerTest::Tap(button); }
    bool Tap(Engine::Node& node) { return InputOn() && harness.Tap(node); }
    bool InputOn() {
        return Until([&] {
            // With no popup in front, the dimmer of the last one fades out before the page takes taps.
            auto* dimmer = ShieldManager::Instance()._blackAlphaShiled.get();
            // A missing dimmer counts as not dimmed. The dimmer matters only without a popup:
            // after the last popup closes, currentPopup() is already null while the dimmer may
            // still be active, and a tap then would be too early. With a popup in front, an active
            // dimmer does not hold the tap back.
            const bool dimmed = dimmer && dimmer->node().activeInHierarchy();
            return EventSystemManager::isEnable() && (scenes().currentPopup() != nullptr || !dimmed);
        });
    }
    // The popup once it has opened and takes taps; with `previous`, a popup other than that one
    // (which may still be closing in front). A popup that is gone is not `previous` any more, even
    // when a new one has taken its place in memory.
    template <class T>
    T* Front(const void* previous = nullptr) {
        // The handle is copied before waiting, because the map entry for the same address is
        // overwritten below if the new popup lands there. An address that was never recorded gives
        // an empty handle, and isPrevious then falls back on comparing addresses alone.
        const auto known = _fronts.find(previous);
        const Engine::Handle<PopupScene> before = known == _fronts.end() ? nullptr : known->second;
        // Same address is not proof of the same popup. Say a confirmation at address A closes and
        // the completion message is allocated at A: the recorded handle now yields null, so the
        // popup at A is accepted as new. While the handle still resolves, it is the old one and
        // the wait goes on.
        auto isPrevious = [&](const T* popup) {
            if (!previous || static_cast<const void*>(popup) != previous) return false;
            return known == _fronts.end() || before.get() != nullptr;
        };
        T* popup = nullptr;
        EXPECT_TRUE(Until([&] {
            popup = Shown<T>();
            return popup && !isPrevious(popup);
        }));
        // After a timeout the variable may still point at the previous popup. Clearing it makes
        // the caller's null check fail at once, instead of letting the test tap a dialog that is
        // on its way out.
        if (popup && isPrevious(popup)) popup = nullptr;
        // Being shown is not being ready. The extra settling follows only once the scene manager
        // reports itself available; if it does not, the popup is still returned and the later tap
        // decides.
        if (popup && Until([&] { return scenes().isAvalible(); })) Settle(20);
        if (popup) _fronts[popup] = Engine::Handle<PopupScene>(popup);
        return popup;
    }
    // Popups handed out by Front, keyed by address. The handle tells whether the popup once seen
    // at that address still exists, which the raw pointer held by a test cannot.
    std::map<const void*, Engine::Handle<PopupScene>> _fronts;
    // Reads and writes the same preference as the page, so a test can plant a filter before
    // opening it and check afterwards exactly what was persisted, separately from what the page
    // holds in memory.
    static Filter Stored() { return QuorPreferences::onlineExchangeNameCardFilter().GetValue(); }
    static void Store(const Filter& filter) { QuorPreferences::onlineExchangeNameCardFilter().SetValue(filter).Save(); }
    static std::string Label(OnlineExchangeListScene& page) { return page._filterText ? page._filterText->text() : ""; }
};

TEST_F(OnlineExchangeTest, TheStoredFilterIsCheckedOnOpeningAndTheSearchFollowsIt) {
    LoadMasterData();
    auto rows = MasterDataManager::StoredIdolRows();
    ASSERT_TRUE(rows && !rows->empty());
    // The idol filter stores a name, but the query sends an id, so both are taken from the same
    // master data row. The name must not be empty, or the idol case below would not test the
    // lookup.
    const std::string idolName = rows->front()->idolNameFull.value_or("");
    const std::int32_t idolId = rows->front()->id;
    ASSERT_FALSE(idolName.empty());
    // "No filter" is one entry of kind 0 with an empty value, not an empty list. The two are told
    // apart below: an empty stored list is shown as this entry, but stays empty in storage.
    const Filter none{{0, ""}};
    // Rejected entries reset the filter: a user id that is not a number ("12ab"), digits as an
    // idol name, a value on a kind that takes none ({1, "x"}). An idol name absent from the master
    // data is kept and asks for idol_id=0. User id 3000000000 is above the signed 32-bit maximum
    // of 2147483647 and must pass unchanged. Kinds are joined in stored order, so {4, 1} gives
    // "4-1" and not "1-4".
    const struct {
        Filter stored;
        Filter shown;
        // True where the stored filter is refused and replaced. It decides which value storage
        // must hold after opening: the None entry, or exactly what was planted.
        bool reset;
        std::string label;
        std::string query;
    } cases[] = {
        {{{1000, "12ab"}}, none, true, "全て表示", "?idol_id=&user_id="},
        {{{1010, "12345"}}, none, true, "全て表示", "?idol_id=&user_id="},
        {{{1010, idolName}},
         {{1010, idolName}},
         false,
         "担当アイドル",
         "?idol_id=" + std::to_string(idolId) + "&user_id="},
        {{{1010, "名無しのアイドル"}}, {{1010, "名無しのアイドル"}}, false, "担当アイドル", "?idol_id=0&user_id="},
        {{{1, "x"}}, none, true, "全て表示", "?idol_id=&user_id="},
        {{{1, ""}}, {{1, ""}}, false, "Twitterあり", "?sns_type_id=1&idol_id=&user_id="},
        {{{1000, "3000000000"}}, {{1000, "3000000000"}}, false, "ユーザーID", "?idol_id=&user_id=3000000000"},
        {{{1, ""}, {4, ""}}, {{1, ""}, {4, ""}}, false, "複数条件選択中", "?sns_type_id=1-4&idol_id=&user_id="},
        {{{4, ""}, {1, ""}}, {{4, ""}, {1, ""}}, false, "複数条件選択中", "?sns_type_id=4-1&idol_id=&user_id="},
        {{}, none, false, "全て表示", "?idol_id=&user_id="},
        {none, none, false, "全て表示", "?idol_id=&user_id="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        Store(c.stored);
        // Taken before the page opens, because opening is what sends the search. The detour
        // through the request list that OpenSearch makes from the second case on must not add a
        // search, so exactly one new line is expected.
        const std::size_t before = Searches().size();
        auto* page = OpenSearch();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->filterTypes(), c.shown);
        EXPECT_EQ(Label(*page), c.label);
        // A reset is saved; the added None entry is not.
        EXPECT_EQ(Stored(), c.reset ? none : c.stored);
        const auto lines = Searches();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), std::string(SearchPath) + c.query + " 200");
    }
    // Until the online tutorial is over the search asks for the tutorial's list.
    EXPECT_EQ(OnlineExchangeListScene::QueryOf(none, false).mode, "tutorial");
    EXPECT_EQ(OnlineExchangeListScene::QueryOf(none, true).mode, "");
}

TEST_F(OnlineExchangeTest, TheParameterIsConsumedOnceAndTheCautionPrecedesAPrefilledFilter) {
    // The test keeps its own pointer to the parameter so that it can check the object after the
    // page has read it.
    auto param = std::make_shared<OnlineExchangeListScene::Param>();
    param->isShowFilterPopup = true;
    param->searchUserId = 12345;
    auto* page = OpenSearch(param);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isShowFilterPopup());
    // Consumed values are put back in the caller's object: the flag to false and the id to -1,
    // meaning no id. The page has its own copy of the flag by then, so reusing the same parameter
    // would not prefill the popup again.
    EXPECT_FALSE(param->isShowFilterPopup);
    EXPECT_EQ(param->searchUserId, -1);

    // The caution first; its tick is saved as it changes, and closing it opens the filter.
    auto* caution = Front<OnlineExchangeApplyCautionPopup>();
    ASSERT_NE(caution, nullptr);
    ASSERT_TRUE(Tap(caution->_notDisplayNextToggle.get()));
    // Checked before OK is tapped, which shows that the toggle itself saves the choice and not the
    // closing of the popup. The later part of this test depends on it being stored.
    EXPECT_TRUE(QuorPreferences::onlineExchangeApplyCautionNotDisplay().GetValue());
    ASSERT_TRUE(Tap(caution->popupPanel()->ok()));
    auto* filter = Front<OnlineExchangeFilterSettingsPopup>();
    ASSERT_NE(filter, nullptr);
    // The id travelled from the parameter through the page into this row, which comes up switched
    // on and filled in. The page's own copy is back at -1 once it has been handed over, so the
    // next popup starts from the stored filter instead.
    auto* userRow = filter->FindToggle(Type::UserId);
    ASSERT_TRUE(userRow && userRow->toggle && userRow->input);
    EXPECT_TRUE(userRow->toggle->isOn());
    EXPECT_EQ(userRow->input->text(), "12345");
    EXPECT_EQ(page->searchUserId(), -1);
    const std::size_t before = Searches().size();
    ASSERT_TRUE(Tap(filter->popupPanel()->ok()));
    // Waits for the search and for loading to end, since the label and the stored filter are read
    // right after. Equality with before + 1 means a second search sent by the same OK would not be
    // taken for success.
    ASSERT_TRUE(Until([&] { return Searches().size() == before + 1 && !ShieldManager::isLoading(); }));
    EXPECT_EQ(Searches().back(), std::string(SearchPath) + "?idol_id=&user_id=12345 200");
    EXPECT_EQ(Stored(), (Filter{{1000, "12345"}}));
    EXPECT_EQ(Label(*page), "ユーザーID");

    // With the caution suppressed the filter opens at once, with the page's filter.
    auto again = std::make_shared<OnlineExchangeListScene::Param>();
    again->isShowFilterPopup = true;
    ASSERT_NE(OpenSearch(again), nullptr);
    filter = Front<OnlineExchangeFilterSettingsPopup>();
    ASSERT_NE(filter, nullptr);
    // No id is passed this time, so 12345 can only come from the filter decided in the first half,
    // saved as kind 1000.
    EXPECT_EQ(filter->filterType(), (Filter{{1000, "12345"}}));
    // Cancel decides nothing.
    ASSERT_TRUE(Tap(filter->popupPanel()->cancel()));
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr; }));
    EXPECT_EQ(Stored(), (Filter{{1000, "12345"}}));

    // A page opened without the flag shows no popup.
    ASSERT_NE(OpenSearch(std::make_shared<OnlineExchangeListScene::Param>()), nullptr);
    // Absence can only be checked after giving a popup time to appear; without the pause the check
    // would pass even if one were about to open.
    Settle(30);
    EXPECT_EQ(scenes().currentPopup(), nullptr);
}

TEST_F(OnlineExchangeTest, TheFilterPopupDecidesInToggleOrderAndRefusesAnEmptyUserId) {
    auto* page = OpenSearch();
    ASSERT_NE(page, nullptr);
    page->OpenFilterPopup();
    auto* filter = Front<OnlineExchangeFilterSettingsPopup>();
    ASSERT_NE(filter, nullptr);
    // The offered order, whatever the template's.
    std::vector<Type> shown;
    // Reads the order from the node tree. A toggle's parent is its row and the row's parent is the
    // container, so walking the container's active children and matching them back to toggles
    // gives the order on screen, which may differ from that of _typeToggles.
    if (auto* rows = filter->FindToggle(Type::None)->toggle->node().parent()->parent())
        for (const auto& row : rows->children())
            for (const auto& toggle : filter->_typeToggles)
                if (row->activeSelf() && toggle.toggle && toggle.toggle->node().parent() == row.get())
                    shown.push_back(toggle.type);
    EXPECT_EQ(shown, OnlineExchangeListScene::UsageFilterTypes());

    // Orrin tapped before Twitter: the template's order decides.
    ASSERT_TRUE(Tap(filter->FindToggle(Type::None)->toggle.get())); // None was on: off
    ASSERT_TRUE(Tap(filter->FindToggle(Type::Orrin)->toggle.get()));
    ASSERT_TRUE(Tap(filter->FindToggle(Type::Twitter)->toggle.get()));
    // Kind 1 is Twitter and kind 4 is Orrin. Orrin was tapped first, yet comes second, so the
    // result is gathered from the toggles in their order and not from the history of taps.
    EXPECT_EQ(filter->filterType(), (Filter{{1, ""}, {4, ""}}));

    // The user-id row on with an empty field: the popup stays.
    ASSERT_TRUE(Tap(filter->FindToggle(Type::UserId)->toggle.get()));
    ASSERT_TRUE(Tap(filter->popupPanel()->ok()));
    auto* refusal = Front<MessagePopup>();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->messageText(), "ユーザーIDを入力してください。");
    ASSERT_TRUE(Tap(refusal->button1()));
    // Getting the same kind of popup back after the message is closed is the proof that OK did not
    // close the filter.
    filter = Front<OnlineExchangeFilterSettingsPopup>();
    ASSERT_NE(filter, nullptr);
    // A typed id switches its row on by itself.
    auto* userRow = filter->FindToggle(Type::UserId);
    // The row is still on from the refused attempt. It is switched off first, so that finding it
    // on after the edit can only be the effect of the typed id.
    ASSERT_TRUE(Tap(userRow->toggle.get()));
    EXPECT_FALSE(userRow->toggle->isOn());
    userRow->input->text("77");
    // The text is set from code, not typed, so the end of editing is signalled by hand: the first
    // call returns the handler and the second runs it.
    userRow->input->onFinishedEdit()();
    EXPECT_TRUE(userRow->toggle->isOn());

    const std::size_t before = Searches().size();
    ASSERT_TRUE(Tap(filter->popupPanel()->ok()));
    ASSERT_TRUE(Until([&] { return Searches().size() == before + 1 && !ShieldManager::isLoading(); }));
    EXPECT_EQ(Stored(), (Filter{{1, ""}, {4, ""}, {1000, "77"}}));
    EXPECT_EQ(Searches().back(), std::string(SearchPath) + "?sns_type_id=1-4&idol_id=&user_id=77 200");
    EXPECT_EQ(Label(*page), "複数条件選択中");

    // Nothing on: the single None entry, and a search with no kind, id or idol.
    page->OpenFilterPopup();
    filter = Front<OnlineExchangeFilterSettingsPopup>();
    ASSERT_NE(filter, nullptr);
    // These are the three rows left on by the previous decision, so one tap on each leaves nothing
    // selected. The popup then reports an empty list, and it is the decision on OK that turns it
    // into the single None entry.
    for (Type type : {Type::Twitter, Type::Orrin, Type::UserId})
        ASSERT_TRUE(Tap(filter->FindToggle(type)->toggle.get()));
    ASSERT_TRUE(filter->filterType().empty());
    ASSERT_TRUE(Tap(filter->popupPanel()->ok()));
    // The baseline is still the one from before the previous OK, so two searches are expected: one
    // for that decision and one for this.
    ASSERT_TRUE(Until([&] { return Searches().size() == before + 2 && !ShieldManager::isLoading(); }));
    EXPECT_EQ(Stored(), (Filter{{0, ""}}));
    EXPECT_EQ(Searches().back(), std::string(SearchPath) + "?idol_id=&user_id= 200");
    EXPECT_EQ(Label(*page), "全て表示");
}

TEST_F(OnlineExchangeTest, PagesFollowTheCursorAndStopAtTheLast) {
    std::vector<Peer> players;
    // One more than the 20 cards the first page holds, so a second page exists and contains
    // exactly one card.
    for (int i = 0; i < 21; ++i) players.push_back(Publisher("p" + std::to_string(i)));
    auto* page = OpenSearch();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cardDataList().size(), 20u);
    ASSERT_FALSE(page->nextDataPage().empty());
    EXPECT_EQ(page->_listViewSetting->elementList.Count(), 20);
    // Copied before loading, because the page replaces its cursor when the next page arrives. Here
    // it becomes empty, and the request could no longer be compared with the value that was sent.
    const std::string cursor = page->nextDataPage();
    // The load is triggered directly instead of by scrolling. The new card must be appended,
    // giving 20 + 1 = 21 in both the data and the list view, and the query repeats the filter with
    // the cursor as next.
    page->OnContinuousLoadItems();
    ASSERT_TRUE(Until([&] { return page->cardDataList().size() == 21u && !ShieldManager::isLoading(); }));
    EXPECT_EQ(Searches().back(), std::string(SearchPath) + "?idol_id=&user_id=&next=" + cursor + " 200");
    EXPECT_EQ(page->_listViewSetting->elementList.Count(), 21);
    EXPECT_TRUE(page->nextDataPage().empty());
    const std::size_t before = Searches().size();
    // An empty cursor marks the last page, so this call must send nothing. The pause afterwards
    // gives a wrongly sent request time to reach the log.
    page->OnContinuousLoadItems();
    Settle(30);
    EXPECT_EQ(Searches().size(), before);
}

TEST_F(OnlineExchangeTest, TheSearchGridsDateHandleHeldAndDraggedShowsTheDateUnderIt) {
    std::vector<Peer> players;
    for (int i = 0; i < 20; ++i) players.push_back(Publisher("d" + std::to_string(i)));
    auto* page = OpenSearch();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->_listViewSetting->elementList.Count(), 20);
    auto* dates = page->node().GetComponentInChildren<Quor::DateTimeScrollbar>(true);
    ASSERT_NE(dates, nullptr);
    Engine::Node* balloon = dates->_dateTimeObj.get();
    Engine::Scrollbar* bar = dates->node().GetComponent<Engine::Scrollbar>();
    ASSERT_TRUE(balloon && bar && bar->handleRect());
    EXPECT_FALSE(balloon->activeInHierarchy());
    // Works out the expected text independently of the balloon by asking the list which element
    // lies at the bar's position. The bar's value falls as the handle goes down, so 1 - value
    // turns it into a distance from the top. Without an element it returns an empty string, which
    // is why the label is also checked to be non-empty. The formatted date takes 10 characters
    // plus the terminator.
    auto dateAt = [&] {
        auto* element = dynamic_cast<Quor::Core::IDateTimeElement*>(
            page->_listViewSetting->_scrollView->GetVerticalScrollbarLocateElement(1 - bar->value()));
        if (!element) return std::string();
        const Quor::DateTime d = element->dateTime();
        char text[16];
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", d.year(), d.month(), d.day());
        return std::string(text);
    };
    // Held, then dragged down: the list follows the handle and the balloon keeps the date under it.
    const Layout::Rect handle = Layout::ScreenRectOf(bar->handleRect()->node());
    // The press goes to the middle of the handle's screen rectangle. Pressing beside it would not
    // hold the handle.
    const Engine::Vector2 start{(handle.left + handle.right) / 2, (handle.bottom + handle.top) / 2};
    harness.Press(start);
    Settle(2);
    ASSERT_TRUE(balloon->activeInHierarchy());
    EXPECT_FALSE(dates->_dateTimeLbl->text().empty());
    EXPECT_EQ(dates->_dateTimeLbl->text(), dateAt());
    // Twelve steps of 30 move the pointer 360 down in total, y growing upwards. Settling after
    // each step lets the list follow gradually, as in a real drag, instead of receiving a single
    // jump.
    for (int i = 1; i <= 12; ++i) {
        harness.MoveTo({start.x, start.y - 30.0f * static_cast<float>(i)});
        Settle(1);
    }
    Settle(2);
    EXPECT_LT(bar->value(), 0.9f) << "the list followed the handle down";
    EXPECT_EQ(dates->_dateTimeLbl->text(), dateAt());
    harness.Release();
    Settle(2);
    EXPECT_FALSE(balloon->activeInHierarchy());
}

TEST_F(OnlineExchangeTest, ThePublicationPopupSendsOnlyAChange) {
    ASSERT_NE(OpenSearch(), nullptr);
    // The starting value is read, not assumed, so the test holds whichever way the user begins:
    // the first half confirms it unchanged, the second picks the opposite toggle.
    const bool wasPublic = UserDataManager::userInfo()->publicOnlineExchange;
    const std::size_t before = Count("POST /api/v1/users/me");
    auto* page = dynamic_cast<OnlineExchangeListScene*>(scenes().currentScene());
    ASSERT_TRUE(Tap(page->_applySettingButton.get()));
    auto* setting = Front<OnlineExchangeApplySettingPopup>();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->_publicToggle->isOn(), wasPublic);
    ASSERT_TRUE(Tap(setting->popupPanel()->ok()));
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr; }));
    // OK with the same choice closes the popup without a request. Count ignores the status here,
    // so an attempt that failed would be noticed too.
    EXPECT_EQ(Count("POST /api/v1/users/me"), before);

    ASSERT_TRUE(Tap(page->_applySettingButton.get()));
    setting = Front<OnlineExchangeApplySettingPopup>();
    ASSERT_NE(setting, nullptr);
    ASSERT_TRUE(Tap((wasPublic ? setting->_privateToggle : setting->_publicToggle).get()));
    ASSERT_TRUE(Tap(setting->popupPanel()->ok()));
    // Unlike the unchanged case, a request is now under way, so the wait covers loading as well.
    // Only then is the local user data expected to carry the new value.
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr && !ShieldManager::isLoading(); }));
    EXPECT_EQ(Count("POST /api/v1/users/me"), before + 1);
    EXPECT_EQ(UserDataManager::userInfo()->publicOnlineExchange, !wasPublic);
}

TEST_F(OnlineExchangeTest, ApplyingSelectsTheCardAndOpensTheOnlineExchangePage) {
    auto other = Publisher("olga");
    const std::string own = OwnExchangeCard();
    auto* page = OpenSearch();
    ASSERT_NE(page, nullptr);
    // The app user has a public exchange card as well, from OwnExchangeCard, yet only the peer's
    // card is listed.
    ASSERT_EQ(page->cardDataList().size(), 1u);
    // Copied out of the page's list, because it is compared with the exchange page's parameter
    // after the search page has been left.
    auto card = page->cardDataList()[0];
    auto* thumb = page->_listViewSetting->FirstOrDefaultElement();
    ASSERT_NE(thumb, nullptr);
    ASSERT_TRUE(Tap(thumb->node()));
    auto* detail = Front<ExchangeCardDetailPopup>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->popupPanel()->labelText(), "名刺詳細");
    ASSERT_NE(detail->popupPanel()->ok(), nullptr);
    EXPECT_EQ(detail->popupPanel()->ok()->_textTMPro->text(), "交換申請");
    // The other user's card comes from the temporary folder and opens no preview.
    EXPECT_FALSE(detail->_targetExchangeCardButtons[0]->enabled());
    ASSERT_TRUE(Tap(detail->popupPanel()->ok()));
    ASSERT_TRUE(Settled("ExchangeScene"));
    // With the status in the prefix this counts successful selections only: the card must have
    // been selected on the server exactly once by the time the exchange page is up.
    EXPECT_EQ(Count("POST /api/v1/online-exchange/select 200"), 1u);
    auto* exchange = dynamic_cast<ExchangeScene*>(scenes().currentScene());
    ASSERT_TRUE(exchange && exchange->param());
    // What the detail popup hands to the exchange page: the online method, the peer as target by
    // user id, name and card id, no card URLs, and the app user's own exchange card on the other
    // side.
    const auto& param = *exchange->param();
    EXPECT_EQ(param.exchangeMethod, ExchangeScene::ExchangeMethodMode::Online);
    EXPECT_EQ(param.targetUserId, other.player->userId);
    EXPECT_EQ(param.targetProducerName, "olga P");
    EXPECT_EQ(param.targetCardId, card->id.value_or(""));
    EXPECT_TRUE(param.targetUrlCards.empty());
    EXPECT_EQ(param.myCardData.id, own);
    // The own card at its own size inside the screen, clear of the buttons beside it; the message
    // text off its field's edge.
    Settle(60);
    // The layout is measured only after a longer pause, and the pointers are checked first because
    // the rectangles below dereference them.
    ASSERT_TRUE(exchange->_myCardObject && exchange->_reverseButton && exchange->_changeCardButton);
    const Layout::Rect ownCard = Layout::ScreenRectOf(exchange->_myCardObject->node());
    EXPECT_TRUE(ownCard.Inside({0, 0, 1920, 1080}, 0));
    EXPECT_LE(ownCard.right - ownCard.left, 601.0f);
    EXPECT_FALSE(ownCard.Overlaps(Layout::ScreenRectOf(exchange->_reverseButton->node()), 0));
    EXPECT_FALSE(ownCard.Overlaps(Layout::ScreenRectOf(exchange->_changeCardButton->node()), 0));
    const Layout::Rect field = Layout::ScreenRectOf(exchange->_sendMessageTIO->node());
    EXPECT_GE(Layout::ScreenRectOf(exchange->_sendMessageTIO->_text->node()).left, field.left + 10);
}

TEST_F(OnlineExchangeTest, TheRequestListAcceptsRejectsAndWithdrawsThroughItsDialogs) {
    const std::string own = OwnExchangeCard();
    Peer applicant = Publisher("ann");
    Peer rejected = Publisher("rita");
    Peer target = Publisher("tom");
    // Two applications come in and one goes out, so the list must show three entries of both
    // directions. The own card has to exist first, since it takes part in all three.
    ApplyToMe(applicant, own);
    ApplyToMe(rejected, own);
    ApplyFromMe(target, own);
    scenes().ChangeScene<OnlineExchangeRequestListScene>();
    ASSERT_TRUE(Settled("OnlineExchangeRequestListScene"));
    Settle(20);
    auto* page = dynamic_cast<OnlineExchangeRequestListScene*>(scenes().currentScene());
    ASSERT_NE(page, nullptr);
    // Returns 0 for a card that is not listed, which differs from both expected values: 1 for an
    // application received and 2 for one sent. A missing entry therefore fails the check instead
    // of passing by accident.
    auto statusOf = [&](const std::string& cardId) {
        for (const auto& card : page->GetDisplayDataList())
            if (card->id == cardId) return card->exchangeStatus;
        return 0;
    };
    EXPECT_EQ(page->GetDisplayDataList().size(), 3u);
    EXPECT_EQ(statusOf(applicant.cardId), 1);
    EXPECT_EQ(statusOf(target.cardId), 2);
    EXPECT_EQ(page->_itemNumberTxt->text(), "3 / 1000");
    // The status filter.
    page->OnFilterSettings(NameCardFilterType::OnlineReqestExchange);
    ASSERT_EQ(page->GetDisplayDataList().size(), 1u);
    EXPECT_EQ(page->GetDisplayDataList()[0]->id, target.cardId);
    EXPECT_EQ(QuorPreferences::onlineRequestExchangeNameCardFilter().GetValue(),
              NameCardFilterType::OnlineReqestExchange);
    page->OnFilterSettings(NameCardFilterType::OnlineReqestAll);

    // Looks the card up at the moment of use, so each popup gets the entry from the list as it
    // stands after the previous step. An unlisted card gives an empty pointer.
    auto entry = [&](const std::string& cardId) {
        for (const auto& card : page->GetDisplayDataList())
            if (card->id == cardId) return std::shared_ptr<const OnlineExchangeRequestListScene::Card>(card);
        return std::shared_ptr<const OnlineExchangeRequestListScene::Card>();
    };
    // Reject, cancelled: the detail comes back; then confirmed.
    page->OpenRequestPopup(entry(rejected.cardId));
    auto* detail = Front<OnlineExchangeCardDetailPopup>();
    ASSERT_NE(detail, nullptr);
    // The sender's profile, read-only, with its user id and card id.
    ASSERT_NE(detail->_cardProfileView.get(), nullptr);
    EXPECT_FALSE(detail->_cardProfileView->editable());
    using Tag = QuorDefines::ProfileTag;
    // The expected ids come from the peer itself, not from the list entry, so a profile filled
    // from the wrong user would show.
    EXPECT_EQ(detail->_cardProfileView->FixedRow(Tag::UserId)->firstText(), std::to_string(rejected.player->userId));
    EXPECT_EQ(detail->_cardProfileView->FixedRow(Tag::CardId)->firstText(), rejected.cardId);
    ASSERT_TRUE(Tap(detail->_reject.get()));
    auto* confirm = Front<MessagePopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->titleText(), "拒否確認");
    // The confirmations: cancel first, OK second.
    ASSERT_TRUE(Tap(confirm->button1()));
    detail = Front<OnlineExchangeCardDetailPopup>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(Tap(detail->_reject.get()));
    // The first confirmation has the same type and may still be closing, so it is passed as the
    // one to skip. The completion message below is told apart from this confirmation in the same
    // way.
    confirm = Front<MessagePopup>(confirm);
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(Tap(confirm->button2()));
    auto* done = Front<MessagePopup>(confirm);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->titleText(), "拒否完了");
    ASSERT_TRUE(Tap(done->button1()));
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr && !ShieldManager::isLoading(); }));
    // Three entries minus the rejected one. The displayed list must shrink without the page being
    // reopened.
    EXPECT_EQ(page->_listViewSetting->elementList.Count(), 2);

    // Withdraw the own application.
    page->OpenCanselPopUp(entry(target.cardId));
    auto* own_detail = Front<OnlineExchangeRequestCardDetailPopup>();
    ASSERT_NE(own_detail, nullptr);
    EXPECT_EQ(own_detail->popupPanel()->ok()->_textTMPro->text(), "申請取り消し");
    ASSERT_TRUE(Tap(own_detail->popupPanel()->ok()));
    confirm = Front<MessagePopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->titleText(), "交換取り消し確認");
    ASSERT_TRUE(Tap(confirm->button2()));
    done = Front<MessagePopup>(confirm);
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(Tap(done->button1()));
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr && !ShieldManager::isLoading(); }));
    EXPECT_EQ(page->_listViewSetting->elementList.Count(), 1);
    // The withdrawal is confirmed from the other side too: the peer's own list on the server is
    // empty, so the entry was not merely hidden in the app.
    EXPECT_EQ(target.player->Call("GET", "/api/v1/online-exchange/mylist").json()["count"], 0);

    // Accept with the message popup cancelled after typing: the default text goes.
    page->OpenRequestPopup(entry(applicant.cardId));
    detail = Front<OnlineExchangeCardDetailPopup>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(Tap(detail->popupPanel()->ok()));
    auto* message = Front<OnlineExchangeTextInputPopup>();
    ASSERT_NE(message, nullptr);
    // The typed text is there to be discarded. Cancelling this popup does not stop the acceptance;
    // it goes ahead with the default message, which the checks below find both in the own
    // collection and in the applicant's arrivals.
    message->_input->text("typed");
    ASSERT_TRUE(Tap(message->popupPanel()->cancel()));
    ASSERT_TRUE(Settled("OnlineExchangeResiveScene"));
    auto* reveal = dynamic_cast<OnlineExchangeResiveScene*>(scenes().currentScene());
    ASSERT_NE(reveal, nullptr);
    // The accept button appears some time after the page has settled, so it is waited for
    // separately before being used.
    ASSERT_TRUE(Until([&] { return reveal->_acceptButton->node().activeSelf(); }));
    // The acceptance message is the completion's memo; the applicant's arrival carries it.
    auto collected = Wait(Service<Services::CollectionService>()->GetCollectionsCardId(applicant.cardId));
    ASSERT_TRUE(collected->success() && collected->result());
    EXPECT_EQ(collected->result()->memo, "よろしくお願いします！");
    auto arrivals = applicant.player->Call("GET", "/api/v1/online-exchange/arrivals").json();
    ASSERT_EQ(arrivals["count"], 1);
    EXPECT_EQ(arrivals["list"][0]["message"], "よろしくお願いします！");
    // The accept button opens the received card's recheck, which stores it and leads back here.
    ASSERT_TRUE(Tap(reveal->_acceptButton.get()));
    ASSERT_TRUE(Settled("ExchangeRecheckScene"));
    auto* recheck = dynamic_cast<ExchangeRecheckScene*>(scenes().currentScene());
    ASSERT_TRUE(recheck && recheck->param());
    EXPECT_TRUE(recheck->param()->fromOnlineExchangeRequest);
    EXPECT_EQ(recheck->param()->targetCardData.id, applicant.cardId);
    // Counted before the tap, so that only the store caused by the recheck's OK is measured and
    // earlier updates of this card do not matter.
    const std::size_t puts = Count("PUT /api/v1/collections/" + applicant.cardId + " 200");
    ASSERT_TRUE(Tap(recheck->_okButton.get()));
    ASSERT_TRUE(Settled("OnlineExchangeRequestListScene"));
    EXPECT_EQ(Count("PUT /api/v1/collections/" + applicant.cardId + " 200"), puts + 1);
    // Fetched again because the earlier pointer belongs to the page left for the reveal. All three
    // applications are now dealt with, by rejection, withdrawal and acceptance, so the list is
    // empty and shows its notice.
    page = dynamic_cast<OnlineExchangeRequestListScene*>(scenes().currentScene());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetDisplayDataList().empty());
    EXPECT_TRUE(page->_listViewSetting->noCardAlertShown());
}

TEST_F(OnlineExchangeTest, BulkDeletionSendsOneTrashboxForTheSelectedEntries) {
    const std::string own = OwnExchangeCard();
    std::vector<Peer> peers;
    for (int i = 0; i < 3; ++i) {
        peers.push_back(Publisher("a" + std::to_string(i)));
        ApplyToMe(peers.back(), own);
    }
    scenes().ChangeScene<OnlineExchangeRequestListScene>();
    ASSERT_TRUE(Settled("OnlineExchangeRequestListScene"));
    Settle(20);
    auto* page = dynamic_cast<OnlineExchangeRequestListScene*>(scenes().currentScene());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Tap(page->_delButton.get()));
    // The selection bar is a window, not a popup.
    NameCardSelectWindow* bar = nullptr;
    // The window is looked up by type until it has finished loading, and the pointer is kept from
    // the last look. Front cannot be used here, since it searches popups.
    ASSERT_TRUE(Until([&] { return (bar = scenes().FindWindow<NameCardSelectWindow>()) && bar->isSceneLoaded(); }));
    ASSERT_TRUE(Until([&] { return scenes().isAvalible(); }));
    for (auto* view : page->GetAllElementViews())
        if (view && view->node().activeInHierarchy()) {
            ASSERT_TRUE(Tap(view->node()));
        }
    // Selecting cards must leave the same bar in place. If it had been replaced, the pointer used
    // for the next tap would be stale.
    ASSERT_EQ(bar, scenes().FindWindow<NameCardSelectWindow>());
    ASSERT_TRUE(Tap(bar->_decideBtn.get()));
    auto* confirm = Front<MessagePopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->messageText(), "チェックした3件の申請を削除しますか？\n削除すると元に戻すことはできません。");
    const std::size_t before = Count("POST /api/v1/online-exchange/trashbox");
    ASSERT_TRUE(Tap(confirm->button2()));
    auto* done = Front<MessagePopup>(confirm);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->messageText(), "チェックした3件の申請を削除しました。");
    // Three entries, one request: the deletion is sent as a batch. A request for each entry would
    // give before + 3.
    EXPECT_EQ(Count("POST /api/v1/online-exchange/trashbox"), before + 1);
    ASSERT_TRUE(Tap(done->button1()));
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr && !ShieldManager::isLoading(); }));
    EXPECT_EQ(page->_listViewSetting->elementList.Count(), 0);
    // The applications must also be gone for the peers that sent them, which only the server can
    // show.
    for (auto& peer : peers) EXPECT_EQ(peer.player->Call("GET", "/api/v1/online-exchange/mylist").json()["count"], 0);
}

TEST_F(OnlineExchangeTest, TheRevealFromHomeCompletesEveryArrivalAndListsThemOldestFirst) {
    const std::string own = OwnExchangeCard();
    std::vector<Peer> peers;
    for (int i = 0; i < 3; ++i) {
        peers.push_back(Publisher("t" + std::to_string(i)));
        ApplyFromMe(peers.back(), own);
    }
    // Each peer accepts from its own side. The exchange id is not returned when the app user
    // applies, so it is read from the peer's list, where exactly one application is expected.
    for (auto& peer : peers) {
        auto list = peer.player->Call("GET", "/api/v1/online-exchange/mylist").json();
        ASSERT_EQ(list["count"], 1);
        auto accepted = peer.player->Call(
            "POST", "/api/v1/online-exchange/accept",
            nlohmann::json{{"user_id", userId}, {"exchange_id", list["list"][0]["exchange_id"]}, {"message", "ok"}},
            NewOperationId());
        ASSERT_EQ(accepted.status, 200) << accepted.body;
    }
    const std::size_t before = Count("POST /api/v1/online-exchange/complete");
    auto param = std::make_shared<OnlineExchangeResiveScene::SceneParam>();
    param->isCameHome = true;
    scenes().ChangeScene<OnlineExchangeResiveScene>(param);
    ASSERT_TRUE(Settled("OnlineExchangeResiveScene"));
    auto* reveal = dynamic_cast<OnlineExchangeResiveScene*>(scenes().currentScene());
    ASSERT_NE(reveal, nullptr);
    // One completion request covers the three arrivals, and the cards it yields are kept by the
    // service, where the reveal and the list page can reach them.
    EXPECT_EQ(Count("POST /api/v1/online-exchange/complete"), before + 1);
    EXPECT_EQ(Services::OnlineExchangeCardService::newCollectionList().size(), 3u);
    EXPECT_FALSE(reveal->singleMode());
    ASSERT_TRUE(Until([&] { return reveal->_acceptButton->node().activeSelf(); }));
    EXPECT_TRUE(reveal->started());
    for (int i = 0; i < 3; ++i) {
        auto* mover = reveal->_cardItems[static_cast<std::size_t>(i)].get();
        EXPECT_TRUE(mover->_target->activeSelf());
        // Once the accept button is up the movement is over, so the used slots must stand exactly
        // at their target height. Three cards fill slots 0 to 2.
        EXPECT_EQ(mover->position().y, mover->_targetPos.y);
    }
    // The fourth slot stays unused.
    EXPECT_FALSE(reveal->_cardItems[3]->_target->activeSelf());
    ASSERT_TRUE(Tap(reveal->_acceptButton.get()));
    ASSERT_TRUE(Settled("OnlineExchangeResiveListScene"));
    const auto listed = OnlineExchangeResiveListScene::GetDisplayDataList();
    ASSERT_EQ(listed.size(), 3u);
    // Not strictly increasing, because exchanges made in quick succession may carry the same time.
    EXPECT_LE(listed[0]->exchangeAt, listed[1]->exchangeAt);
    EXPECT_LE(listed[1]->exchangeAt, listed[2]->exchangeAt);
    // A tapped card opens its recheck, which returns to the same list.
    Settle(10);
    auto* list = dynamic_cast<OnlineExchangeResiveListScene*>(scenes().currentScene());
    ASSERT_NE(list, nullptr);
    auto* thumb = list->_listViewSetting->FirstOrDefaultElement();
    ASSERT_NE(thumb, nullptr);
    ASSERT_TRUE(Tap(thumb->node()));
    ASSERT_TRUE(Settled("ExchangeRecheckScene"));
    auto* recheck = dynamic_cast<ExchangeRecheckScene*>(scenes().currentScene());
    ASSERT_TRUE(recheck && recheck->param());
    // This flag sends the recheck back to the received list, where the request list's counterpart
    // leads there instead. The list still holds three cards afterwards, so confirming one does not
    // remove it.
    EXPECT_TRUE(recheck->param()->fromOnlineExchangeResiveList);
    ASSERT_TRUE(Tap(recheck->_okButton.get()));
    ASSERT_TRUE(Settled("OnlineExchangeResiveListScene"));
    EXPECT_EQ(OnlineExchangeResiveListScene::GetDisplayDataList().size(), 3u);

    // Nothing new: no completion, and the list is empty.
    scenes().ChangeScene<OnlineExchangeResiveScene>(param);
    ASSERT_TRUE(Settled("OnlineExchangeResiveScene"));
    reveal = dynamic_cast<OnlineExchangeResiveScene*>(scenes().currentScene());
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->_acceptButton->node().activeSelf());
    EXPECT_EQ(Count("POST /api/v1/online-exchange/complete"), before + 1);
    EXPECT_TRUE(Services::OnlineExchangeCardService::newCollectionList().empty());
}

} // namespace
} // namespace QuorTest
