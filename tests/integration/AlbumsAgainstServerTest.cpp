// The card albums and their detail pagers against quor-server: cards seeded on the server, the
// albums opened as the home page opens them, thumbnails and buttons tapped like a user, and what
// reached the server read back from its request record.

#include "AlbumTestSupport.h"
#include "ScreenLayout.h"

#include "app/SettingScene.h"
#include "card/model/NameCardManager.h"
#include "collection/CollectionHooks.h"
#include "collection/ExchangeNameCardDetailScene.h"
#include "collection/ExchangeNameCardScene.h"
#include "collection/MyNameCardDetailScene.h"
#include "collection/MyNameCardScene.h"
#include "collection/NameCardSelectWindow.h"
#include "collection/ProfileDetailPopup.h"
#include "core/DataHandler.h"
#include "core/QuorPreferencesTable.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scrollbar.h"
#include "engine/scene/Text.h"
#include "exchange/ExchangeChangePopup.h"
#include "ui/CommonButton.h"
#include "ui/DateTimeScrollbar.h"
#include "ui/IDateTimeElement.h"
#include "ui/TextInputObject.h"

namespace {

using namespace QuorTest;
using Progress = TutorialManager::Progress;
using Quor::NameCardFilterType;
using Quor::NameCardSortType;
using Quor::NameCardViewType;
using Quor::SortOrder;
using Quor::SortParam;
using Quor::Services::ExchangeCardService;
using Quor::Services::MyNameCardService;

// Adds nothing of its own. It gives the tests below their suite name, while the tutorial setup,
// seeding, tapping and call-record helpers come from the base. googletest builds a new object for
// each test, so `_from` starts at 0 in each one.
class AlbumsTest : public AlbumAgainstServerTest {};

// Shows that opening an album rewrites stored choices that don't suit it. The test writes a
// preference, opens the page and reads the same preference back. The second half presses the
// caption button and watches the view preference change.
TEST_F(AlbumsTest, StoredChoicesAreSanitisedAndTheViewCycles) {
    // `stored` is saved before the page opens, `read` is what the preference must hold afterwards,
    // and `received` picks the received-card album over the own-card one.
    struct Case {
        SortParam stored;
        SortParam read;
        bool received;
    };
    // A sort type that belongs to the other album loses its order as well: ExchangedDate/Asc in
    // the own-card album comes back as CreatedDate/Desc, not CreatedDate/Asc. A type that fits
    // keeps its order, as the second and fourth rows show with Asc.
    const Case cases[] = {
        {{NameCardSortType::ExchangedDate, SortOrder::Asc}, {NameCardSortType::CreatedDate, SortOrder::Desc}, false},
        {{NameCardSortType::CreatedDate, SortOrder::Asc}, {NameCardSortType::CreatedDate, SortOrder::Asc}, false},
        {{NameCardSortType::CreatedDate, SortOrder::Asc}, {NameCardSortType::ExchangedDate, SortOrder::Desc}, true},
        {{NameCardSortType::ExchangedDate, SortOrder::Asc}, {NameCardSortType::ExchangedDate, SortOrder::Asc}, true},
    };
    for (const auto& c : cases) {
        // References, not copies: the checks after Open must see what the album wrote into the
        // preference.
        auto& sort = c.received ? QuorPreferences::exchangeNameCardSort() : QuorPreferences::myNameCardSort();
        auto& filter = c.received ? QuorPreferences::exchangeNameCardFilter() : QuorPreferences::myNameCardFilter();
        sort.SetValue(c.stored).Save();
        // Exchanged is stored for both albums, and both must turn it into ShowAll.
        filter.SetValue(NameCardFilterType::Exchanged).Save();
        // Two neighbouring rows use the same album. Open then goes by way of the setting page,
        // since a page that is already shown would be kept and would not take in the newly stored
        // values. The casts give both branches one common pointer type.
        NameCardAlbumSceneBase* album = c.received ? static_cast<NameCardAlbumSceneBase*>(Open<ExchangeNameCardScene>())
                                                   : static_cast<NameCardAlbumSceneBase*>(Open<MyNameCardScene>());
        ASSERT_NE(album, nullptr);
        EXPECT_EQ(sort.GetValue().sortType(), c.read.sortType());
        EXPECT_EQ(sort.GetValue().order(), c.read.order());
        EXPECT_EQ(filter.GetValue(), NameCardFilterType::ShowAll);
        // Nothing has been seeded, so the count is 0. The second number differs by album: 2000 for
        // received cards, 100 for own cards.
        EXPECT_EQ(album->_itemNumberTxt->text(), c.received ? "0 / 2000" : "0 / 100");
    }
    // The caption button steps through the album's own kinds.
    auto* album = Open<ExchangeNameCardScene>();
    ASSERT_NE(album, nullptr);
    std::vector<NameCardViewType> seen;
    // The preference is sampled after each press, so the check covers the order of the kinds as
    // well as which kinds appear.
    for (int i = 0; i < 3; ++i) {
        album->_showChangedButton->Invoke();
        Settle(20);
        seen.push_back(QuorPreferences::exchangeNameCardView().GetValue());
    }
    EXPECT_EQ(seen,
              (std::vector{NameCardViewType::ProducerName, NameCardViewType::ExchangedDate, NameCardViewType::Title}));
    // The page and the stored preference must agree after the last press, or reopening the album
    // could show another caption than the one just chosen.
    EXPECT_EQ(QuorPreferences::exchangeNameCardView().GetValue(), album->viewType());
}

// The detail page must page through the filtered list, not through the 12 seeded cards. With 4
// favourites the counter reads 4, and a tap on index 1 must land on page 1 with the same card.
TEST_F(AlbumsTest, TheFavouriteFilteredAlbumOpensADetailOfItsOwnList) {
    Seed(0, 12, 4);
    // Saved before Open, because the album takes its filter from the preference when it opens.
    QuorPreferences::exchangeNameCardFilter().SetValue(NameCardFilterType::Favorite).Save();
    auto* album = Open<ExchangeNameCardScene>();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->_itemNumberTxt->text(), "4 / 2000");
    // The ids are copied out before the tap, because the tap leaves the album and its pointer is
    // not used after that.
    const auto shown = Ids(album->GetDisplayDataList());
    ASSERT_TRUE(TapThumb(*album, 1));
    ASSERT_TRUE(Settled("ExchangeNameCardDetailScene"));
    auto* detail = dynamic_cast<ExchangeNameCardDetailScene*>(scenes().currentScene());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Ids(detail->GetDisplayDataList()), shown);
    EXPECT_EQ(detail->currentPageIndex(), 1);
    EXPECT_EQ(detail->CurrentController()->id, shown[1]);
    EXPECT_TRUE(detail->isFavorite());
}

// Sets up one card for each reason to refuse: index 0 is a favourite, index 1 is the exchange card
// and index 2 is neither. Both updates go through the app's services, so the server and the app's
// own data take part.
TEST_F(AlbumsTest, DeleteGuardsRefuseFavouritesAndTheExchangeCard) {
    const auto seeded = Seed(3, 4, 2);
    // Own cards: newest first; make the first a favourite and the second the exchange card.
    auto* album = Open<MyNameCardScene>();
    ASSERT_NE(album, nullptr);
    const auto list = album->GetDisplayDataList();
    ASSERT_EQ(list.size(), 3u);
    // Serves as a completion flag: having a value means the callback has run. The waits don't look
    // at which value it holds.
    std::optional<bool> done;
    MyNameCardService::UpdateCardFavorite(*list[0]->id, true, [&] { done = true; });
    ASSERT_TRUE(Until([&] { return done.has_value(); }));
    auto choose = std::make_shared<Model::Data::UserRegisterInfoData>();
    choose->exchangeCardId = list[1]->id;
    // Without the reset the flag would still hold the first request's value, and the next wait
    // would end at once, before the user update is answered.
    done.reset();
    UserDataManager::UpdateUserInfo(choose, [&](bool ok) { done = ok; });
    ASSERT_TRUE(Until([&] { return done.has_value(); }));
    // The page is opened anew after both updates, and `album` must be assigned again because Open
    // leaves the old page first.
    album = Open<MyNameCardScene>();
    ASSERT_NE(album, nullptr);
    // Puts the album in selection mode, where a tap marks a thumbnail for deletion instead of
    // opening its detail page.
    album->_delButton->Invoke();
    Settle(30);
    const std::pair<int, std::string> refusals[] = {{0, TextDefines::Album::myNameCardDeleteFavMsg()},
                                                    {1, TextDefines::Album::myNameCardDeleteUsgMsg()}};
    for (const auto& [index, message] : refusals) {
        ASSERT_TRUE(TapThumb(*album, index));
        auto* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->titleText(), "削除不可");
        EXPECT_EQ(dialog->messageText(), message);
        ClosePopups();
        // A refusal must also leave the card unmarked, otherwise it would still be part of the
        // next bulk delete.
        EXPECT_FALSE(album->_listViewSetting->elementList[index]->isSelecting);
    }
    // The control case: a card with neither guard can be marked, so the refusals above come from
    // the cards and not from selection mode failing altogether.
    ASSERT_TRUE(TapThumb(*album, 2));
    EXPECT_TRUE(album->_listViewSetting->elementList[2]->isSelecting);

    // The detail pages refuse the same, favourite first.
    auto param = std::make_shared<Quor::MyNameCardDetailScene::SceneParam>();
    param->focusIndex = 0;
    auto* detail = Open<Quor::MyNameCardDetailScene>(param);
    ASSERT_NE(detail, nullptr);
    detail->OnClickDelete();
    auto* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->messageText(), TextDefines::Album::myNameCardDeleteFavMsg());
    ClosePopups();
}

// Follows a bulk delete from the marked thumbnails through the confirmation to the request, the
// notice, the counter and the files on disk.
TEST_F(AlbumsTest, BulkDeleteSendsTheIdsWithANewOperationIdAndRemovesTheFiles) {
    Seed(4, 0);
    auto* album = Open<MyNameCardScene>();
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->_listViewSetting->elementList.Count(), 4);
    // The thumbnails' files are on disk (they arrive after the list).
    ASSERT_TRUE(Until([&] {
        // The lambda is polled until the thumbnail of each listed card exists. Without this wait
        // the check at the end could pass for files that had not arrived yet, and a late download
        // could put one back after the delete.
        for (const auto& element : album->_listViewSetting->elementList)
            if (!Core::tools::DataHandler::HasFile(
                    NameCardManager::GetFileName(element->id, true),
                    NameCardManager::GetFolderPath(NameCardManager::SavePathType::MyCard, true), false))
                return false;
        return true;
    }));
    album->_delButton->Invoke();
    Settle(30);
    // Index 3 is tapped before index 1, yet the request expected below names index 1 first: the
    // ids go out in list order, not in tap order.
    ASSERT_TRUE(TapThumb(*album, 3));
    ASSERT_TRUE(TapThumb(*album, 1));
    // Copied as strings while the elements are still in the list, since the delete takes them out
    // and the ids are needed for the later checks.
    const std::string first = album->_listViewSetting->elementList[1]->id;
    const std::string second = album->_listViewSetting->elementList[3]->id;
    auto* bar = scenes().FindWindow<NameCardSelectWindow>();
    ASSERT_NE(bar, nullptr);
    // Set just before the button, so that calls made while the album opened don't count.
    Mark();
    ASSERT_TRUE(Tap(bar->_decideBtn.get()));
    auto* confirm = Dialog();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->titleText(), "削除確認");
    ASSERT_TRUE(Tap(confirm->button2())); // OK
    // The confirmation can still be the current popup for a while after the tap. NextDialog waits
    // until it no longer is, so the notice is not mistaken for it.
    auto* notice = NextDialog(confirm);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->titleText(), "削除完了");
    EXPECT_EQ(notice->messageText(), "チェックした2枚の名刺を\nMY名刺アルバムから削除しました。");
    const auto calls = CallsSince("POST /api/v1/mycards/trashbox");
    ASSERT_EQ(calls.size(), 1u);
    // Compared as text, so the body must be compact JSON with `card_ids` as its single member and
    // the ids in this order.
    EXPECT_EQ(calls[0].body, R"({"card_ids":[")" + first + R"(",")" + second + R"("]})");
    // The id is made by the app and can't be known here, so its length is what gets checked.
    EXPECT_EQ(calls[0].operationId.size(), 26u);
    ClosePopups();
    // Four cards less two leaves 2, and the finished delete also ends selection mode.
    EXPECT_EQ(album->_itemNumberTxt->text(), "2 / 100");
    EXPECT_FALSE(album->IsSelecting());
    // Two ids times two folders gives four lookups. The same file name is used for the thumbnail
    // folder and for the other one.
    for (const auto& id : {first, second})
        for (bool thumb : {true, false})
            EXPECT_FALSE(Core::tools::DataHandler::HasFile(
                NameCardManager::GetFileName(id, true),
                NameCardManager::GetFolderPath(NameCardManager::SavePathType::MyCard, thumb), false))
                << id;
}

// Edits the memo on the detail page, then checks the request, the app's cached card and the text
// field, which must all hold the same text.
TEST_F(AlbumsTest, TheMemoSendsOnlyTheMemo) {
    Seed(0, 2);
    auto* album = Open<ExchangeNameCardScene>();
    ASSERT_NE(album, nullptr);
    ASSERT_TRUE(TapThumb(*album, 0));
    ASSERT_TRUE(Settled("ExchangeNameCardDetailScene"));
    auto* detail = dynamic_cast<ExchangeNameCardDetailScene*>(scenes().currentScene());
    ASSERT_NE(detail, nullptr);
    const std::string id = detail->CurrentController()->id;
    // The memo used below stays inside both limits: two lines, and nine characters with the line
    // break counted (4 + 1 + 4).
    EXPECT_EQ(detail->_commentTxt->inputLimit, 40);
    EXPECT_EQ(detail->_commentTxt->limitLine, 2);
    Mark();
    // Setting the text in code is not an edit by the user, so the handler for a finished edit is
    // called directly afterwards.
    detail->_commentTxt->text("よろしく\nまた今度");
    detail->OnFinishCommentEdit();
    ASSERT_TRUE(Until([&] { return !CallsSince("POST /api/v1/collections/" + id).empty(); }));
    // The answer reaches the app on the transfer thread's schedule.
    EXPECT_TRUE(Until([&] {
        const auto info = ExchangeCardService::collectionInfoDataDict().Find(id);
        return info && info->memo.value_or("") == "よろしく\nまた今度";
    }));
    Settle(30);
    const auto calls = CallsSince("POST /api/v1/collections/" + id);
    // Counted after settling, so a second request for the same edit would show up here.
    ASSERT_EQ(calls.size(), 1u);
    // Only the memo is set; the other members go as null.
    const auto body = nlohmann::json::parse(calls[0].body);
    EXPECT_EQ(body["memo"], "よろしく\nまた今度");
    for (const auto& [key, value] : body.items())
        if (key != "memo") {
            EXPECT_TRUE(value.is_null()) << key;
        }
    EXPECT_EQ(ExchangeCardService::collectionInfoDataDict().Find(id)->memo.value_or(""), "よろしく\nまた今度");
    EXPECT_EQ(detail->_commentTxt->text(), "よろしく\nまた今度");
}

// Changes the exchange card from list index 0 to index 1 through the popup, then asks for the new
// card's front side to be set.
TEST_F(AlbumsTest, TheExchangeCardChangesThroughThePopupAndItsFrontSideRefreshesIt) {
    Seed(2, 0);
    auto* album = Open<MyNameCardScene>();
    ASSERT_NE(album, nullptr);
    const auto list = album->GetDisplayDataList();
    auto choose = std::make_shared<Model::Data::UserRegisterInfoData>();
    // Card 0 is made the exchange card first, so that choosing card 1 later is a real change.
    choose->exchangeCardId = list[0]->id;
    std::optional<bool> done;
    UserDataManager::UpdateUserInfo(choose, [&](bool ok) { done = ok; });
    ASSERT_TRUE(Until([&] { return done.has_value(); }));

    auto param = std::make_shared<Quor::MyNameCardDetailScene::SceneParam>();
    param->focusIndex = 1;
    auto* detail = Open<Quor::MyNameCardDetailScene>(param);
    ASSERT_NE(detail, nullptr);
    Mark();
    ASSERT_TRUE(Tap(detail->_usageExchangeBtn.get()));
    auto* popup = WaitFor<ExchangeChangePopup>();
    ASSERT_NE(popup, nullptr);
    // The same waits that Dialog() makes, written out because this popup is not a MessagePopup:
    // the tap on OK should come once the scenes accept input.
    Until([&] { return scenes().isAvalible(); });
    Settle(20);
    ASSERT_TRUE(Tap(popup->popupPanel()->ok()));
    // One OK sends the user update twice with the same body. The wait takes both in, and the exact
    // count after settling shows that there is no third.
    ASSERT_TRUE(Until([&] { return CallsSince("POST /api/v1/users/me").size() >= 2; }));
    // The server has answered; the app has the answer a little later.
    ASSERT_TRUE(Until([&] { return UserDataManager::exchangeCardId() == *list[1]->id; }));
    Settle(30);
    const auto updates = CallsSince("POST /api/v1/users/me");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].body, updates[1].body);
    EXPECT_EQ(nlohmann::json::parse(updates[0].body)["exchange_card_id"], *list[1]->id);
    EXPECT_EQ(UserDataManager::exchangeCardId(), *list[1]->id);
    EXPECT_TRUE(Until([&] { return detail->_usageExchangeTextObj->activeSelf(); }));

    // The exchange card's front side: the card, then its cached copy fetched again.
    Mark();
    detail->OnClickSettingSwap();
    ASSERT_TRUE(Until([&] { return !CallsSince("GET /api/v1/mycards/" + *list[1]->id).empty(); }));
    Settle(30);
    // The card's own calls: a file download the detail page started earlier may still land here.
    const auto calls = CallsSince("");
    std::vector<std::string> lines;
    // Keeps the calls under the card path in the order the server recorded them. More may follow,
    // but the first two must be the POST and then the GET, since a copy fetched before the change
    // would be out of date.
    for (const auto& call : calls)
        if (call.target.rfind("/api/v1/mycards/", 0) == 0) lines.push_back(call.method + " " + call.target);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "POST /api/v1/mycards/" + *list[1]->id);
    EXPECT_EQ(lines[1], "GET /api/v1/mycards/" + *list[1]->id);
}

// With cards c0, c1 and c2, deleting page 1 leaves c0 and c2, and page 1 now shows c2. Deleting
// page 1 again leaves c0, index 1 is past the end and the pager falls back to 0. Deleting c0
// empties the list and closes the page.
TEST_F(AlbumsTest, DetailDeleteKeepsThePageOrTakesTheNewLastAndLeavesWhenNoneIsLeft) {
    Seed(0, 3);
    auto* album = Open<ExchangeNameCardScene>();
    ASSERT_NE(album, nullptr);
    const auto all = Ids(album->GetDisplayDataList());
    ASSERT_EQ(all.size(), 3u);
    // Returns the id of the card it deleted. ASSERT macros need a function that returns void, so
    // trouble is reported as a word such as "no confirm", which then fails the caller's comparison
    // with the expected id.
    auto deleteAt = [&](int page) {
        auto* detail = dynamic_cast<ExchangeNameCardDetailScene*>(scenes().currentScene());
        if (!detail) return std::string("none");
        detail->_pagerView->GoToPage(page, true);
        Settle(10);
        // Read after the page has settled and before the delete, because the current controller
        // belongs to the neighbouring card afterwards.
        const std::string id = detail->CurrentController()->id;
        detail->OnClickDelete();
        auto* confirm = Dialog();
        if (!confirm) return std::string("no confirm");
        Tap(confirm->button2()); // OK
        Until([&] { return scenes().currentPopup() != confirm; });
        // The confirmation closes before the server has answered. The card's absence from the
        // app's dictionary marks the end of the delete, and the notice that follows is closed
        // below.
        Until([&] { return !ExchangeCardService::collectionInfoDataDict().contains(id); });
        Settle(40);
        ClosePopups();
        return id;
    };
    auto param = std::make_shared<ExchangeNameCardDetailScene::SceneParam>();
    param->dataArray = album->GetDisplayDataList();
    param->focusIndex = 0;
    ASSERT_NE(Open<ExchangeNameCardDetailScene>(param), nullptr);
    // Middle: the page index stays and shows the next card.
    EXPECT_EQ(deleteAt(1), all[1]);
    auto* detail = dynamic_cast<ExchangeNameCardDetailScene*>(scenes().currentScene());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->currentPageIndex(), 1);
    EXPECT_EQ(detail->CurrentController()->id, all[2]);
    // Last page: the new last.
    EXPECT_EQ(deleteAt(1), all[2]);
    // Fetched from the scene manager again instead of reusing the earlier pointer, so a page that
    // closed itself gives null here and the test stops.
    detail = dynamic_cast<ExchangeNameCardDetailScene*>(scenes().currentScene());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->currentPageIndex(), 0);
    EXPECT_EQ(detail->CurrentController()->id, all[0]);
    // The only card: back to the album.
    EXPECT_EQ(deleteAt(0), all[0]);
    EXPECT_TRUE(Settled("ExchangeNameCardScene"));
}

// Saves three times through the popup. The same notice appears each time, but a request goes out
// just for the save that changes something.
TEST_F(AlbumsTest, AProfileIsSavedOnlyWhenItChanged) {
    // The form reads idol names back into ids through the idol table.
    LoadMasterData();
    Seed(1, 0);
    ASSERT_NE(Open<MyNameCardScene>(), nullptr); // the album fills the cache the detail pages read
    auto* detail = Open<Quor::MyNameCardDetailScene>(std::make_shared<Quor::MyNameCardDetailScene::SceneParam>());
    ASSERT_NE(detail, nullptr);
    const std::string id = detail->CurrentController()->id;
    detail->OnClickProfile();
    auto* popup = WaitFor<Quor::ProfileDetailPopup>();
    ASSERT_NE(popup, nullptr);
    Until([&] { return scenes().isAvalible(); });
    Settle(20);
    EXPECT_EQ(popup->popupPanel()->_label->text(), "プロフィール詳細");
    auto* form = popup->_profileView.get();
    ASSERT_NE(form, nullptr);
    // Counts from the single Mark below, so it gives a running total over the three steps, not a
    // count per step.
    const auto saves = [&] { return CallsSince("POST /api/v1/mycards/" + id).size(); };
    Mark();
    // The expected totals are 0, 1, 1: saving the untouched form sends nothing, the new office
    // name sends one request, and saving again sends no more because the form already equals what
    // was saved.
    const std::pair<std::string, std::size_t> steps[] = {{"", 0}, {"新しい事務所", 1}, {"", 1}};
    for (const auto& [office, expected] : steps) {
        auto profile = form->GetData();
        if (!office.empty()) profile->officeName = office;
        popup->OnSave(profile);
        auto* notice = Dialog();
        ASSERT_NE(notice, nullptr) << office;
        EXPECT_EQ(notice->titleText(), "保存完了");
        EXPECT_EQ(notice->messageText(), "プロフィールを保存しました。");
        notice->Close();
        // The profile popup must be on top again before the next step, or Dialog() could pick up
        // the notice that is still closing.
        Until([&] { return scenes().currentPopup() == popup; });
        Settle(20);
        EXPECT_EQ(saves(), expected) << office;
    }
}

// Gives a one-sided card a profile with one account, catches what the tweet button would post and
// examines the picture itself.
TEST_F(AlbumsTest, ATweetOfAOneSidedCardCarriesTheFrontPrintCutOnly) {
    Seed(1, 0);
    auto* album = Open<MyNameCardScene>();
    ASSERT_NE(album, nullptr);
    // One side, and a profile whose only entry is the Twitter account "abc".
    auto card = album->GetDisplayDataList().front();
    // A precondition of the later check that no back image is sent: a card with two sides would
    // make that check meaningless.
    ASSERT_FALSE(card->hasBothSides);
    // A copy, so the edits below don't touch the card's own profile object. The account list is
    // replaced before the entry is added, which makes the new account the only one.
    Model::Data::ProfileInfoData profile = *card->profile;
    auto entry = std::make_shared<Model::Data::SnsAccountData>();
    entry->typeId = 1;
    entry->account = "abc";
    profile.sns = Model::Data::RecordList<Model::Data::SnsAccountData>::Empty();
    profile.sns->push_back(entry);
    std::optional<bool> done;
    MyNameCardService::UpdateCardProfile(*card->id, profile, [&] { done = true; });
    ASSERT_TRUE(Until([&] { return done.has_value(); }));

    // Holds copies of the hook's arguments, since those end with the call while the checks run
    // later.
    struct Posted {
        std::string cardId, textTwitterID;
        std::vector<std::uint8_t> front, back;
    };
    std::optional<Posted> posted;
    // Installed before the button is pressed, so the post arrives in this lambda instead of the
    // real posting step. It writes to the local `posted`, which the wait below polls.
    Quor::CollectionHooks::hooks().openTwitterPost =
        [&](std::string cardId, std::string text, std::vector<std::uint8_t> front, std::vector<std::uint8_t> back) {
            posted = Posted{cardId, text, front, back};
        };
    auto* detail = Open<Quor::MyNameCardDetailScene>(std::make_shared<Quor::MyNameCardDetailScene::SceneParam>());
    ASSERT_NE(detail, nullptr);
    detail->_twitterBtn->Invoke();
    ASSERT_TRUE(Until([&] { return posted.has_value(); }));
    EXPECT_EQ(posted->cardId, *card->id);
    EXPECT_EQ(posted->textTwitterID, "");
    EXPECT_TRUE(posted->back.empty());
    const auto image = Engine::Render::PngCodec::Decode(posted->front);
    EXPECT_EQ(image.width(), 1254);
    EXPECT_EQ(image.height(), 758);
    const auto resolution = Engine::Render::PngCodec::ReadResolution(posted->front);
    ASSERT_TRUE(resolution.has_value());
    // In a PNG's physical size data, unit 1 is the metre. At 13779 pixels per metre the width of
    // 1254 is about 91 mm and the height of 758 about 55 mm, at roughly 350 dpi.
    EXPECT_EQ(resolution->pixelsPerUnitX, 13779u);
    EXPECT_EQ(resolution->unit, 1);
}

// Two cards from one sender must lead to one question per opening of the detail page. The answer
// is shared between the pages of one opening but asked for again at the next.
TEST_F(AlbumsTest, PublishedDesignsAreAskedOncePerSenderAndOpening) {
    Seed(0, 2);
    auto* album = Open<ExchangeNameCardScene>();
    ASSERT_NE(album, nullptr);
    const auto list = album->GetDisplayDataList();
    // Both cards from one sender.
    {
        // Writes straight to the server's database. The braces release the lock before the pages
        // below send requests that make the server use the database again.
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE collections SET exchange_user_id=?1 WHERE user_id=?2")
            .Bind(1, list[0]->exchangeUserId)
            .Bind(2, userId)
            .Run();
    }
    // The album loaded its cards before the update, so the app's copies are changed too. These
    // same objects are handed to the detail page as its list.
    for (auto& card : list) card->exchangeUserId = list[0]->exchangeUserId;
    const std::string asks = "GET /api/v1/design-gallery/users/" + std::to_string(list[0]->exchangeUserId) + "/exists";
    for (int opening = 1; opening <= 2; ++opening) {
        auto param = std::make_shared<ExchangeNameCardDetailScene::SceneParam>();
        param->dataArray = list;
        // A new mark for each round, so the second opening is not credited with the first one's
        // request.
        Mark();
        auto* detail = Open<ExchangeNameCardDetailScene>(param);
        ASSERT_NE(detail, nullptr);
        // Moves to the second card of the same sender, the step that would cause a second question
        // if the first were not remembered.
        detail->_pagerView->GoToPage(1, true);
        ASSERT_TRUE(Until([&] { return !CallsSince(asks).empty(); })) << opening;
        // Gives a surplus request time to arrive before the exact count is taken.
        Settle(30);
        EXPECT_EQ(CallsSince(asks).size(), 1u) << opening;
    }
}

} // namespace

namespace {

// Fills the album to its capacity of 2000 and scrolls through it. The number of views created must
// stay what it was after opening, which means that views are reused for new positions.
TEST_F(AlbumsTest, TwoThousandReceivedCardsScrollThroughAFixedSetOfViews) {
    Seed(0, 2000, 10);
    auto* album = Open<ExchangeNameCardScene>();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->_itemNumberTxt->text(), "2000 / 2000");
    auto& view = *album->_listViewSetting->_scrollView;
    const int created = view.createdViewCount();
    EXPECT_GT(created, 0);
    // Jumps to 0, 250 and so on up to 1750. The last index, 1999, is visited separately because
    // this step size misses it.
    for (int i = 0; i < 2000; i += 250) {
        view.ScrollToIndex(i);
        Settle(3);
    }
    view.ScrollToIndex(1999);
    Settle(10);
    EXPECT_EQ(view.createdViewCount(), created);
}

} // namespace

namespace {

// Checks places on the screen and then the date balloon during a drag, ending with the detail
// page. The press, the moves and the release form one gesture, so their order matters.
TEST_F(AlbumsTest, TheToolsRowStaysOnThePageAndTheHeldDateHandleShowsTheDateUnderIt) {
    Seed(0, 60);
    {
        // Four cards a day, so that the list runs over fifteen dates.
        auto& db = server.server().database();
        auto lock = db.Lock();
        // Integer division moves neighbouring rowids together: 4 to 7 go back one day, 8 to 11 two
        // days. 86400000 is a day in milliseconds. This runs before the album opens, so that the
        // album loads the spread-out dates.
        db.Prepare("UPDATE collections SET exchange_at = exchange_at - (rowid / 4) * 86400000").Run();
    }
    auto* album = Open<ExchangeNameCardScene>();
    ASSERT_NE(album, nullptr);
    // Counter and five buttons side by side, all on the screen.
    std::vector<Layout::Rect> boxes{Layout::ScreenRectOf(album->_itemNumberTxt->node())};
    for (CommonButton* button : {album->_sortButton.get(), album->_filterButton.get(), album->_showChangedButton.get(),
                                 album->_favButton.get(), album->_delButton.get()}) {
        ASSERT_NE(button, nullptr);
        boxes.push_back(Layout::ScreenRectOf(button->node()));
    }
    // Starting `j` at `i + 1` compares each pair once: six boxes give 15 comparisons.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].left, 0) << i;
        EXPECT_LE(boxes[i].right, 1920) << i;
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].Overlaps(boxes[j], 0)) << i << " " << j;
    }

    auto* dates = album->node().GetComponentInChildren<Quor::DateTimeScrollbar>(true);
    ASSERT_NE(dates, nullptr);
    Engine::Node* balloon = dates->_dateTimeObj.get();
    ASSERT_NE(balloon, nullptr);
    // The balloon starts hidden, so its appearance below can be put down to the press.
    EXPECT_FALSE(balloon->activeInHierarchy());
    // The handle sits on the grid's right edge, clear of the thumbnails.
    Engine::Scrollbar* bar = dates->node().GetComponent<Engine::Scrollbar>();
    ASSERT_TRUE(bar && bar->handleRect());
    // Measured while the list is still at the top. It also supplies the point where the handle is
    // pressed, so it must be taken before the drag.
    const Layout::Rect handle = Layout::ScreenRectOf(bar->handleRect()->node());
    for (auto* view : album->GetAllElementViews()) EXPECT_FALSE(Layout::ScreenRectOf(view->node()).Overlaps(handle, 0));

    // Held at the top, then dragged to the bottom: the balloon shows each place's date.
    auto dateAt = [&] {
        // The bar's value falls as the handle goes down, while the lookup measures from the top,
        // hence 1 - v. An element without a date gives MinValue.
        const float v = bar->value();
        auto* element = dynamic_cast<Quor::Core::IDateTimeElement*>(
            album->_listViewSetting->_scrollView->GetVerticalScrollbarLocateElement(1 - v));
        return element ? element->dateTime() : Quor::DateTime::MinValue();
    };
    // Formats a date as the balloon does, for example 2024/01/31: ten characters and the
    // terminator fit in the 16, and snprintf cuts off longer output.
    auto text = [](const Quor::DateTime& d) {
        char s[16];
        std::snprintf(s, sizeof s, "%04d/%02d/%02d", d.year(), d.month(), d.day());
        return std::string(s);
    };
    const Engine::Vector2 start{(handle.left + handle.right) / 2, (handle.bottom + handle.top) / 2};
    harness.Press(start);
    Settle(2);
    ASSERT_TRUE(balloon->activeInHierarchy());
    const std::string first = dates->_dateTimeLbl->text();
    EXPECT_EQ(first, text(dateAt()));
    // Twenty moves of 30 make a drag of 600 pixels. Screen y grows upwards, so subtracting goes
    // down. Settling after each move lets the scrollbar follow the drag step by step.
    for (int i = 1; i <= 20; ++i) {
        harness.MoveTo({start.x, start.y - 30.0f * static_cast<float>(i)});
        Settle(1);
    }
    Settle(2);
    EXPECT_LT(bar->value(), 0.5f) << "the list followed the handle down";
    EXPECT_EQ(dates->_dateTimeLbl->text(), text(dateAt()));
    // Matching the date under the handle is not enough by itself: the label must also differ from
    // the one at the top, which shows that it was updated during the drag.
    EXPECT_NE(dates->_dateTimeLbl->text(), first);
    // Rendering is installed before the picture is taken, and the picture before the release,
    // while the balloon is still visible.
    Engine::Render::InstallSceneRendering();
    ASSERT_TRUE(harness.RenderToPng(data.path() / "date-balloon.png"));
    harness.Release();
    Settle(2);
    EXPECT_FALSE(balloon->activeInHierarchy());

    // The detail page: the favourite label whole beside its ON/OFF box, the memo inside the screen.
    ASSERT_TRUE(TapThumb(*album, 0));
    auto* detail = dynamic_cast<ExchangeNameCardDetailScene*>(scenes().currentScene());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(Settled("ExchangeNameCardDetailScene"));
    Engine::TextLabel* favLabel = detail->_favBtn->node().GetComponentInChildren<Engine::TextLabel>(true);
    ASSERT_NE(favLabel, nullptr);
    EXPECT_EQ(favLabel->text(), "お気に入り");
    // Compares the width the text wants with the width of its box, so a label that would be cut
    // off or wrapped fails even though its text is right.
    EXPECT_LE(favLabel->preferredWidth(), favLabel->rectTransform().rect().width) << "the label fits its place";
    EXPECT_FALSE(
        Layout::ScreenRectOf(favLabel->node()).Overlaps(Layout::ScreenRectOf(detail->_favTextBase->node()), 0));
    const Layout::Rect memo = Layout::ScreenRectOf(detail->_commentTxt->node());
    // Because y grows upwards, the lower edge is held against 0 and the upper edge against the
    // screen height of 1080.
    EXPECT_GE(memo.bottom, 0);
    EXPECT_LE(memo.top, 1080);
}

} // namespace
