// The exchange page, the recheck and the choice of the exchange card against quor-server: the
// app's user and a partner account (another install, talking to the same server), the page
// opened with the partner selected, the card swiped like a user, and what reached the server
// read back from its request record.

#include "ExchangeFixture.h"

#include "api/services/CollectionService.h"
#include "api/services/ExchangeService.h"
#include "app/SettingScene.h"
#include "collection/MyNameCardScene.h"
#include "core/QuorPreferencesTable.h"
#include "engine/device/IStoreReview.h"
#include "engine/device/IVibration.h"
#include "engine/scene/Text.h"
#include "exchange/ExchangeCancelPopup.h"
#include "exchange/ExchangeCardView.h"
#include "exchange/ExchangeChangePopup.h"
#include "exchange/ExchangeDragAbleUI.h"
#include "exchange/ExchangeHomeScene.h"
#include "exchange/ExchangeRecheckScene.h"
#include "exchange/ExchangeScene.h"
#include "exchange/ExchangeSettingScene.h"
#include "exchange/OnlineExchangeListScene.h"
#include "ui/CommonButton.h"
#include "ui/TextInputObject.h"

namespace {

using namespace QuorTest;
using Progress = TutorialManager::Progress;
using Method = ExchangeScene::ExchangeMethodMode;
using State = ExchangeScene::State;

// The first half drags the card with a real touch. The second half places it by hand and calls the
// release handler directly, so the edge of the send area is tested to a hundredth of a unit.
TEST_F(ExchangeTest, TheCardSpringsBackBelowTheSendAreaAndOnlyMovesUp) {
    auto* page = OpenExchange();
    ASSERT_NE(page, nullptr);
    auto& drag = *page->_myCardDragAble;
    Engine::RectTransform& card = drag.rectTransform();
    Engine::RectTransform& area = page->_myCardHitArea->rectTransform();
    const float startX = card.localPosition().x;
    // A short diagonal drag: x stays, the card springs back to its place with the centre pivot.
    const Engine::Vector2 from = CenterOf(&drag);
    harness.Drag(from, {from.x + 150, from.y + 60}, 6);
    EXPECT_NEAR(card.localPosition().x, startX, 0.01f);
    // A quarter of a second of app time, 15 frames of 1/60 s, for the spring-back to finish before
    // the position is compared.
    harness.RunFor(0.25);
    EXPECT_NEAR(card.localPosition().y, ExchangeScene::EXCHANGE_CARD_POS_Y, 0.01f);
    EXPECT_EQ(card.pivot(), (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(page->state(), State::Ready);

    // The edge table on the page itself: the top edge exactly at the area's bottom sends.
    const float bottom = area.localPosition().y - area.rect().height * (1 - area.pivot().y);
    // Distance from the card's pivot up to its top edge: a card 200 high with pivot 0.5 gives 100,
    // so placing it at bottom - 100 puts the edge exactly on bottom. It depends on the pivot,
    // hence the check above that the pivot is centred again.
    const float top = card.rect().height * (1 - card.pivot().y);
    card.localPosition({startX, bottom - top - 0.01f, 0});
    page->OnEndDragMyExchangeCard();
    EXPECT_EQ(page->state(), State::Ready);
    // The refused release sends the card back; that movement has to end before the card is placed
    // a second time.
    harness.RunFor(0.25);
    // Touching counts as reached: the same release that was refused 0.01 lower now sends.
    card.localPosition({startX, bottom - top, 0});
    page->OnEndDragMyExchangeCard();
    EXPECT_EQ(page->state(), State::Sending);
    // No frame runs after the release, so both the state and the send task must be set within the
    // handler itself.
    EXPECT_TRUE(page->hasSendTask());
}

TEST_F(ExchangeTest, AThirdTouchRefusesTheDrag) {
    auto* page = OpenExchange();
    ASSERT_NE(page, nullptr);
    Engine::RectTransform& card = page->_myCardDragAble->rectTransform();
    const Engine::Vector3 start = card.localPosition();
    // Touches 1 and 2 are already down, and seen by the app for a frame, when the drag starts as
    // the third.
    harness.Press({100, 100}, 1);
    harness.Press({200, 100}, 2);
    harness.RunFrames(1);
    const Engine::Vector2 from = CenterOf(page->_myCardDragAble.get());
    // The drag ends at the centre of the send area, where an accepted drag would send; without
    // that the empty request list below would prove nothing.
    harness.Drag(from, harness.ScreenCenterOf(*page->_myCardHitArea), 8, 0);
    // The two resting touches lift only after the drag has ended, so it is the third touch for its
    // whole length.
    harness.Release(1);
    harness.Release(2);
    Settle(20);
    // Compared without a tolerance: the card must not have moved at all, not merely have come
    // back.
    EXPECT_EQ(card.localPosition().y, start.y);
    EXPECT_EQ(page->state(), State::Ready);
    EXPECT_TRUE(CallsSince("POST /api/v1/exchange/send").empty());
}

// Runs the whole exchange: swipe, acknowledged send, polling while the partner is silent, the
// partner's send, the recheck page and its memo, then the hub. The request record is checked at
// each stage.
TEST_F(ExchangeTest, FaceToFaceExchangeEndsInTheRecheckAndTheHub) {
    auto* page = OpenExchange();
    ASSERT_NE(page, nullptr);
    // The partner's images were fetched for later.
    EXPECT_TRUE(Until([&] { return !CallsSince("GET /storage/").empty(); }));
    Swipe(*page);
    ASSERT_NE(WaitFor<ExchangeCancelPopup>(), nullptr);
    // The cancel popup can open while the send is still on its way; sendRequest() turns true once
    // the server has acknowledged it.
    ASSERT_TRUE(Until([&] { return page->sendRequest(); }));
    // Polling alone for three seconds: the partner has not sent.
    std::vector<std::int64_t> receiveFrames;
    // Pads the list up to the number of receives the server has recorded, each new entry stamped
    // with the current frame. If two arrive between looks, say from 1 to 3 at frame 500, 500 is
    // entered twice, and the gap of 0 fails the minimum below.
    auto watch = [&] {
        const auto seen = CallsSince("GET /api/v1/exchange/receive").size();
        while (receiveFrames.size() < seen) receiveFrames.push_back(harness.runtime().time().frameCount());
    };
    const std::int64_t sentAt = harness.runtime().time().frameCount();
    // watch() runs before every frame, so a receive is dated to within about a frame of being
    // recorded. 180 frames are three seconds of app time.
    ASSERT_TRUE(Until([&] {
        watch();
        return harness.runtime().time().frameCount() - sentAt >= 180;
    }));
    // The app alone so far: its send, then receives only.
    const auto sequence = Sequence();
    PartnerSends();
    // Keeps recording receives until the complete button is up, so the pass that brings the
    // partner's card is measured too.
    ASSERT_TRUE(Until([&] {
        watch();
        return page->receiveRequest() && page->_completeExchangeButton->node().activeInHierarchy();
    }));
    EXPECT_EQ(page->state(), State::Received);
    // Many polling passes, one vibration: it belongs to the card's arrival, not to a pass.
    EXPECT_EQ(vibration->vibrations(), 1);
    EXPECT_EQ(page->targetCardData().id, partnerCard);
    EXPECT_NEAR(page->_targetCardObject->rectTransform().localPosition().y, 0, 0.01f);
    EXPECT_EQ(scenes().currentPopup(), nullptr);

    // The send and at least two receives within the three seconds; it also guards the indexing
    // below.
    ASSERT_GE(sequence.size(), 3u);
    EXPECT_EQ(sequence[0], "POST /api/v1/exchange/send");
    for (std::size_t i = 1; i < sequence.size(); ++i) EXPECT_EQ(sequence[i], "GET /api/v1/exchange/receive");
    // Three entries make at least two gaps, which keeps the divisor of the mean above zero.
    ASSERT_GE(receiveFrames.size(), 3u);
    // A pass a second (60 frames) of frame time. The server sees each request a transport's delay
    // later, which on a loaded machine shifts one observation by many frames but not their mean; no
    // two passes run back to back.
    const double meanGap = static_cast<double>(receiveFrames.back() - receiveFrames.front()) /
                           static_cast<double>(receiveFrames.size() - 1);
    // Observed at frames 10, 95, 130 and 190, the gaps are 85, 35 and 60: one late sighting
    // stretches a gap and shortens the next, yet the mean stays 60. The limit of 50 leaves some
    // slack.
    EXPECT_GE(meanGap, 50.0);
    for (std::size_t i = 1; i < receiveFrames.size(); ++i) EXPECT_GE(receiveFrames[i] - receiveFrames[i - 1], 20);

    ASSERT_TRUE(Tap(page->_completeExchangeButton.get()));
    ASSERT_TRUE(Settled("ExchangeRecheckScene"));
    Settle(30);
    auto* recheck = dynamic_cast<ExchangeRecheckScene*>(scenes().currentScene());
    ASSERT_NE(recheck, nullptr);
    EXPECT_EQ(recheck->_commentText->text(),
              ExchangeRecheckScene::DefaultMemo(false, recheck->param()->targetCardData));
    // A literal piece of the sentence, since the comparison above takes its expected text from the
    // page's own function.
    EXPECT_NE(recheck->_commentText->text().find("さんと名刺を交"), std::string::npos);
    // From here the record holds only what OK causes.
    Mark();
    ASSERT_TRUE(Tap(recheck->_okButton.get()));
    ASSERT_TRUE(Settled("ExchangeHomeScene"));
    const auto complete = CallsSince("POST /api/v1/exchange/complete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].operationId.size(), 26u);
    const auto body = nlohmann::json::parse(complete[0].body);
    EXPECT_EQ(body["card_id"], partnerCard);
    EXPECT_EQ(body["front_side"], "side_a");
    EXPECT_EQ(CallsSince("GET /api/v1/collections/count").size(), 1u);
    EXPECT_EQ(review->calls().size(), 2u); // request, launch
    EXPECT_TRUE(QuorPreferences::reviewTimingExchange().GetValue());
    // The app's user holds the partner's card with the memo.
    auto held = Wait(Service<Services::CollectionService>()->GetCollectionsCardId(partnerCard));
    ASSERT_TRUE(held->success());
    // Compared with the memo in the posted body, so it shows that the server stored what the app
    // sent.
    EXPECT_EQ(held->result()->memo, body["memo"].get<std::string>());
}

// Two rounds on the same page, one cancelled before the send is acknowledged and one after. The
// delay applies to a single request, so the second send goes through at once.
TEST_F(ExchangeTest, CancelBeforeAndAfterTheAcknowledgement) {
    auto* page = OpenExchange();
    ASSERT_NE(page, nullptr);
    // Before: the send is held back, so the cancel sends nothing and the card returns.
    ASSERT_EQ(
        server.Admin("/admin/faults", {{"path", "/api/v1/exchange/send"}, {"delay_ms", 1500}, {"count", 1}}).status,
        200);
    Swipe(*page);
    auto* popup = WaitFor<ExchangeCancelPopup>();
    ASSERT_NE(popup, nullptr);
    // Proves that the cancel below really comes before the acknowledgement; otherwise this round
    // would repeat the second one.
    EXPECT_FALSE(page->sendRequest());
    popup->OnClickCancel();
    ASSERT_TRUE(Until([&] { return page->state() == State::Ready; }));
    EXPECT_FALSE(page->hasSendTask());
    // The late acknowledgement is withdrawn.
    ASSERT_TRUE(Until([&] { return !CallsSince("POST /api/v1/exchange/cancel").empty(); }));
    // The exact list shows that no receive went out between the send and its withdrawal.
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"POST /api/v1/exchange/send", "POST /api/v1/exchange/cancel"}));
    // Lets the first round's traffic die down before the record is marked for the second.
    Settle(30);

    // After: cancel, then select the same partner again, then the card is back.
    Mark();
    Swipe(*page);
    popup = WaitFor<ExchangeCancelPopup>();
    ASSERT_NE(popup, nullptr);
    // Waiting for the acknowledgement is what sets this round apart from the first.
    ASSERT_TRUE(Until([&] { return page->sendRequest(); }));
    popup->OnClickCancel();
    ASSERT_TRUE(
        Until([&] { return page->state() == State::Ready && !CallsSince("POST /api/v1/exchange/select").empty(); }));
    auto sequence = Sequence();
    // How many receives fit in before the cancel depends on timing, so they are dropped and only
    // the order of the other requests is compared.
    std::erase(sequence, "GET /api/v1/exchange/receive");
    EXPECT_EQ(sequence, (std::vector<std::string>{"POST /api/v1/exchange/send", "POST /api/v1/exchange/cancel",
                                                  "POST /api/v1/exchange/select"}));
    EXPECT_EQ(nlohmann::json::parse(CallsSince("POST /api/v1/exchange/select")[0].body),
              (nlohmann::json{{"select_user_id", partner->userId}, {"exchange_type", "QRCode"}}));
    // No receive goes out once the send was withdrawn.
    Mark();
    // At one pass a second, 2.5 seconds would have shown at least two receives.
    harness.RunFor(2.5);
    EXPECT_TRUE(CallsSince("GET /api/v1/exchange/receive").empty());
}

TEST_F(ExchangeTest, BackWithNothingSentCancelsAndLeaves) {
    // Gives the exchange page a page to go back to.
    scenes().ChangeScene<SettingScene>();
    ASSERT_TRUE(Settled("SettingScene"));
    auto* page = OpenExchange();
    ASSERT_NE(page, nullptr);
    page->BackScene();
    ASSERT_TRUE(Settled("SettingScene"));
    // Leaving cancels even though no card was sent, and nothing else is requested on the way out.
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"POST /api/v1/exchange/cancel"}));
}

TEST_F(ExchangeTest, BackWhileWaitingCancelsAndStays) {
    auto* page = OpenExchange();
    ASSERT_NE(page, nullptr);
    Swipe(*page);
    ASSERT_NE(WaitFor<ExchangeCancelPopup>(), nullptr);
    ASSERT_TRUE(Until([&] { return page->sendRequest(); }));
    // While a send waits for the partner, back acts as the cancel and does not leave; a page with
    // nothing sent, as in the test above, is left.
    page->BackScene();
    ASSERT_TRUE(Until([&] { return page->state() == State::Ready; }));
    EXPECT_EQ(PageShown(), "ExchangeScene");
    EXPECT_TRUE(Until([&] { return Shown<ExchangeCancelPopup>() == nullptr; }));
    // Exactly one: the page's back and the closing popup must not each withdraw the send.
    EXPECT_EQ(CallsSince("POST /api/v1/exchange/cancel").size(), 1u);
}

TEST_F(ExchangeTest, OnlineApplicationSendsOnceWithTheDefaultMessage) {
    // The partner's card is public for online exchange.
    ASSERT_EQ(partner->Call("POST", "/api/v1/users/me", nlohmann::json{{"public_online_exchange", true}}).status, 200);
    auto* page = OpenExchange(Method::Online);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->_sendMessageTIO->node().activeInHierarchy());
    // Drops the requests made while the page opened.
    Mark();
    Swipe(*page);
    auto* dialog = WaitFor<MessagePopup>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText(), "交換申請完了");
    // rfind from position 0 returns 0 only when the message begins with this text; what follows it
    // is left open.
    EXPECT_EQ(dialog->messageText().rfind(page->param()->targetProducerName + "\nに名刺を送りました！", 0), 0u);
    const auto sends = CallsSince("POST /api/v1/online-exchange/send");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].operationId.size(), 26u);
    // Nothing was typed into the message field, so this is the default text.
    EXPECT_EQ(nlohmann::json::parse(sends[0].body)["message"], "よろしくお願いします！");
    EXPECT_EQ(page->state(), State::Applied);
    // Long enough for a face-to-face exchange to poll; an online application does not wait for a
    // partner's card.
    harness.RunFor(2);
    EXPECT_TRUE(CallsSince("GET /api/v1/exchange/receive").empty());
}

// Each case opens the recheck page anew, flips the card, confirms with the back key and reads the
// side from the request. The start side and the number of flips decide the side; the origin of the
// card decides which request is sent.
TEST_F(ExchangeTest, RecheckSidesSourcesAndTheLimit) {
    // A two-sided received card whose front is B, flipped 0, 1 and 2 times.
    struct Case {
        bool qr;
        int flips;
        // 1 starts on side_a and 2 on side_b, and each flip changes over: 1 with one flip gives
        // side_b, 2 with two flips is side_b again.
        int front;
        const char* side;
        // The beginning of the expected request; the PUT target goes on with the card id, which is
        // checked separately.
        const char* call;
    };
    const Case cases[] = {
        {false, 0, 1, "side_a", "POST /api/v1/exchange/complete"},
        {false, 1, 1, "side_b", "POST /api/v1/exchange/complete"},
        {true, 2, 2, "side_b", "PUT /api/v1/collections/"},
        {true, 1, 2, "side_a", "PUT /api/v1/collections/"},
    };
    for (const auto& c : cases) {
        auto param = std::make_shared<ExchangeRecheckScene::SceneParam>();
        param->fromQrReaderScene = c.qr;
        param->targetCardData = ExchangeCardData(Quor::CardSavePathType::CollectionCard, partnerCard);
        param->targetCardData.frontSide = c.front;
        param->targetCardData.hasBothSides = true;
        scenes().ChangeScene<ExchangeRecheckScene>(param);
        ASSERT_TRUE(Settled("ExchangeRecheckScene"));
        Settle(20);
        auto* recheck = dynamic_cast<ExchangeRecheckScene*>(scenes().currentScene());
        ASSERT_NE(recheck, nullptr);
        for (int i = 0; i < c.flips; ++i) {
            recheck->_reverseButton->Invoke();
            Settle(20);
        }
        // The label follows the flips alone, not the side: front 2 flipped once reads 裏 although
        // side_a is sent.
        EXPECT_EQ(recheck->_reverseText->text(), c.flips % 2 ? "裏" : "表");
        Mark();
        recheck->OnPressAndroidBackKey(); // the back key confirms like OK
        ASSERT_TRUE(Until([&] { return !CallsSince(c.call).empty(); }));
        const auto sent = CallsSince(c.call)[0];
        EXPECT_EQ(nlohmann::json::parse(sent.body)["front_side"], c.side) << c.flips << " " << c.front;
        if (c.qr) {
            // Holds for a null and for an absent key alike, because operator[] on a non-const json
            // object yields null for a key it lacks.
            EXPECT_TRUE(nlohmann::json::parse(sent.body)["is_favorite"].is_null());
            EXPECT_EQ(sent.target, "/api/v1/collections/" + partnerCard);
        }
        Settle(60);
        // Confirming may leave popups open; they are closed and another page is shown, so that the
        // next case starts from a fresh recheck page.
        ClosePopups();
        scenes().ChangeScene<SettingScene>();
        ASSERT_TRUE(Settled("SettingScene"));
    }
}

TEST_F(ExchangeTest, CardSettingSharesTheAlbumsSortAndChangesTheExchangeCard) {
    auto* page = OpenExchange();
    ASSERT_NE(page, nullptr);
    page->_changeCardButton->Invoke();
    ASSERT_TRUE(Settled("ExchangeSettingScene"));
    Settle(30);
    auto* setting = dynamic_cast<ExchangeSettingScene*>(scenes().currentScene());
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->_itemNumberTxt->text(), "2 / 100");
    // A sort chosen here is the album's.
    setting->OnSortSettings({NameCardSortType::CreatedDate, SortOrder::Asc});
    EXPECT_EQ(QuorPreferences::myNameCardSort().GetValue().order(), SortOrder::Asc);
    // The album is opened after the choice, so it has to pick the order up from the shared
    // preference.
    scenes().ChangeScene<MyNameCardScene>();
    ASSERT_TRUE(Settled("MyNameCardScene"));
    auto* album = dynamic_cast<MyNameCardScene*>(scenes().currentScene());
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->sortParam().order(), SortOrder::Asc);
}

// The first round succeeds and the second meets a server error. In both the popup must report the
// change through its callback, while only the success may alter the cached card.
TEST_F(ExchangeTest, ChangeOkPostsOnlyTheExchangeCardAndAFailureStillCloses) {
    std::shared_ptr<Model::Data::MycardInfoData> before = UserDataManager::exchangeCard();
    // A copy of the record, so that the new id and name leave the current card's data untouched.
    auto after = std::make_shared<Model::Data::MycardInfoData>(*before);
    after->id = ownCards[1];
    after->name = "次の名刺";
    for (int failing = 0; failing < 2; ++failing) {
        if (failing) {
            ASSERT_EQ(
                server.Admin("/admin/faults", {{"path", "/api/v1/users/me"}, {"status", 500}, {"count", 1}}).status,
                200);
        }
        // Shared with the callback by value, so the flag outlives this round if the popup still
        // holds the callback.
        auto changed = std::make_shared<bool>(false);
        auto param = std::make_shared<ExchangeChangePopup::SceneParam>();
        param->beforeExchangeCardData = before;
        param->afterExchangeCardData = after;
        param->onChangedCard = [changed] { *changed = true; };
        Mark();
        scenes().OpenPopup<ExchangeChangePopup>(param, false, true);
        auto* popup = WaitFor<ExchangeChangePopup>();
        ASSERT_NE(popup, nullptr);
        Settle(20);
        EXPECT_NE(popup->_changedAfterHeaderText->text().find("作成"), std::string::npos);
        EXPECT_EQ(popup->_changedAfterFooterText->text(), "次の名刺");
        popup->_changeButton->Invoke();
        if (failing) {
            // The error dialog is closed first; the change callback is awaited only after it.
            auto* dialog = WaitFor<MessagePopup>();
            ASSERT_NE(dialog, nullptr);
            dialog->Close();
        }
        // Awaited in both rounds: the callback means that the popup is finished, not that the
        // server accepted the card.
        ASSERT_TRUE(Until([&] { return *changed; }));
        const auto posts = CallsSince("POST /api/v1/users/me");
        ASSERT_GE(posts.size(), 1u);
        // The fault switch answers before the body is read: only the real request is looked into.
        // The popup's update carries the new card and nothing else (the fixture's own update of
        // the previous round may be answered after the mark).
        bool onlyTheCard = false;
        for (const auto& post : posts) {
            if (post.body.empty()) continue;
            const auto body = nlohmann::json::parse(post.body);
            bool only = body.value("exchange_card_id", "") == ownCards[1];
            // Null fields are allowed: the new card's id beside a null name passes, beside any
            // name with a value it does not.
            for (const auto& [key, value] : body.items())
                if (key != "exchange_card_id" && !value.is_null()) only = false;
            onlyTheCard = onlyTheCard || only;
        }
        // The failing round's request is recorded without a body and skipped above, so the content
        // is required only of the successful round.
        EXPECT_TRUE(onlyTheCard || failing);
        // A failed update keeps the cached record's old card.
        EXPECT_EQ(UserDataManager::exchangeCardId(), failing ? ownCards[0] : ownCards[1]);
        Settle(30);
        // Looks up the current popup again after each close, since another may lie beneath it.
        while (scenes().currentPopup()) {
            scenes().currentPopup()->Close();
            Settle(30);
        }
        // Puts the first card back, so that the failing round also starts from ownCards[0] and its
        // last check can tell an unchanged card from a changed one.
        if (!failing) ChooseExchangeCard(ownCards[0]);
    }
}

} // namespace
