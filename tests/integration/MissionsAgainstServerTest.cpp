// The mission list, the receipt history and the detail popup, driven through their screens
// against quor-server with a table of missions of the user's own.
#include "AppAgainstServerFixture.h"

#include "core/QuorDateTime.h"
#include "core/QuorPreferencesTable.h"
#include "engine/render/JpegCodec.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "server/FixtureImages.h"
#include "social/HistoryReceiptScene.h"
#include "social/MissionDetailPopup.h"
#include "social/MissionElementView.h"
#include "social/MissionListScene.h"
#include "support/ScreenLayout.h"

namespace {

using namespace QuorTest;
using nlohmann::json;

// Adds to the server fixture what the mission screens share: giving the user a mission table,
// opening a page and waiting until it stands still, and finding rows by mission id. The tests read
// the pages' own fields and compare them with what was put on the server.
class MissionsTest : public AppAgainstServerTest {
protected:
    // The device clock is shared state that outlives a test. Clearing it here, before the base
    // class tears down, keeps a clock stepped by hand from carrying over into the next test.
    void TearDown() override {
        QuorDateTime::SetDeviceClock(nullptr);
        AppAgainstServerTest::TearDown();
    }

    // The user's own table; each mission may leave out what it does not need.
    void SetMissions(const json& missions) {
        // ASSERT_EQ leaves only this helper when it fails; the calling test is marked as failed
        // but runs on.
        ASSERT_EQ(server.Admin("/admin/missions", {{"user_id", userId}, {"missions", missions}}).status, 200);
    }
    // Ids run on from firstId and each reward id is 500 plus the mission's id, so Cleared(9, 900)
    // makes missions 900 to 908 with rewards 1400 to 1408. No end date is set, which the rows show
    // as unlimited.
    static json Cleared(int count, int firstId = 1) {
        json missions = json::array();
        for (int id = firstId; id < firstId + count; ++id)
            missions.push_back({{"id", id},
                                {"condition_text", "条件" + std::to_string(id)},
                                {"reward_text", "報酬" + std::to_string(id)},
                                {"reward_ids", {500 + id}},
                                {"cleared", true}});
        return missions;
    }

    // All three conditions must hold in the same poll. The page's name alone would not do, as a
    // tap sent during a scene change or under the loading shield is not a fair test of the page.
    bool Settled(const std::string& page) {
        return Until([&] { return PageShown() == page && !scenes().isChangingScene() && !ShieldManager::isLoading(); });
    }
    // Returns null both when the page does not settle in time and when the current scene is of
    // another type, so callers assert on the result before using it. Page must offer a ClassName
    // equal to the name that PageShown reports.
    template <class Page>
    Page* Open() {
        scenes().ChangeScene<Page>();
        if (!Settled(std::string(Page::ClassName))) return nullptr;
        Settle(20);
        return dynamic_cast<Page*>(scenes().currentScene());
    }
    // Null means that no message popup appeared. One that appeared is returned even if the scene
    // manager did not become available in time; the extra frames run only when it did.
    MessagePopup* Dialog() {
        MessagePopup* dialog = WaitFor<MessagePopup>();
        if (dialog && Until([&] { return scenes().isAvalible(); })) Settle(20);
        return dialog;
    }

    // The rows on screen, top to bottom.
    static std::vector<MissionElementView*> Rows(Quor::PoolableScrollListView& list) {
        std::vector<MissionElementView*> rows;
        for (auto* view : list.showingElementViews())
            if (auto* row = dynamic_cast<MissionElementView*>(view); row && row->node().activeInHierarchy())
                rows.push_back(row);
        // Anchored y grows upwards, so the greater value is the higher row: rows at -300 and -100
        // come out as -100, -300. The order of the showing views is not relied on.
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) {
            return a->rectTransform().anchoredPosition().y > b->rectTransform().anchoredPosition().y;
        });
        return rows;
    }
    // Searches only the rows on screen. Null therefore says that no active row shows the mission,
    // not that it has left the list; check elements() for that.
    static MissionElementView* RowOf(Quor::PoolableScrollListView& list, int missionId) {
        for (auto* row : Rows(list))
            if (row->controller() && row->controller()->data->id == missionId) return row;
        return nullptr;
    }
    // A node under a hidden parent counts as hidden, and so does an empty handle.
    static bool Shown(const Engine::Handle<Engine::Node>& node) { return node.get() && node->activeInHierarchy(); }
    // The placeholder lets a missing label fail a comparison with a readable message instead of
    // being dereferenced.
    static std::string TextOf(const Engine::Handle<Engine::TextLabel>& label) {
        return label.get() ? label->text() : "<none>";
    }
    // Moves the list's content as a drag would, a frame at a time.
    void ScrollTo(Quor::PoolableScrollListView& list, float y) {
        // Only y is changed, and a greater y brings later rows into view. The frames run after the
        // move, so that the list has reacted before the caller looks at its rows.
        auto* content = list.scrollRect()->content().get();
        content->anchoredPosition({content->anchoredPosition().x, y});
        harness.RunFrames(2);
    }
};

TEST_F(MissionsTest, TenClearedMissionsOpenedFromTheHomeButtonAreReceivedAtOnce) {
    SetMissions(Cleared(10));
    // A returning user, so that no tip of the tutorial takes the tap.
    {
        // The block ends the lock before the client goes on, since the same server has to answer
        // the requests that follow.
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET tutorial_finished=1, online_tutorial_finished=1 WHERE id=?1")
            .Bind(1, userId)
            .Run();
    }
    // The order matters: the finished progress is saved first, then the manager is dropped and
    // initialised again, so that the new instance starts with both the server's flags and the
    // saved progress in place.
    QuorPreferences::tutorialProgress<TutorialManager::Progress>().SetValue(TutorialManager::Progress::End).Save();
    TutorialManager::ResetInstanceForTesting();
    auto init = AsyncOperationRunner::Run(TutorialManager::Instance().CoInit());
    ASSERT_TRUE(Until([&] { return init->isDone(); }));
    scenes().ChangeScene<HomeScene>();
    ASSERT_TRUE(Settled("HomeScene"));
    Settle(30);
    auto* home = dynamic_cast<HomeScene*>(scenes().currentScene());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(Tap(home->_missionBtn.get()));
    ASSERT_TRUE(Settled("MissionListScene"));
    Settle(20);
    auto* page = dynamic_cast<MissionListScene*>(scenes().currentScene());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page->_itemCountTxt), "10 / 100");
    EXPECT_FALSE(Shown(page->_emptyMessageObj));
    ASSERT_TRUE(page->_collectiveBtn->enabled());
    const auto rows = Rows(*page->_scrollListView);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(TextOf(rows[0]->_conditionLbl), "条件1") << "server order";
    EXPECT_EQ(TextOf(rows[0]->_expirationDateLbl), "無期限");

    ASSERT_TRUE(Tap(page->_collectiveBtn.get()));
    auto* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText(), "一括受け取り完了");
    EXPECT_EQ(dialog->messageText(), "10の報酬を受け取りました。");
    ASSERT_TRUE(Tap(dialog->button1()));
    // The counter, the empty message and the button are read only once the list is empty and the
    // loading shield is gone.
    ASSERT_TRUE(Until([&] { return page->elements().Count() == 0 && !ShieldManager::isLoading(); }));
    Settle(20);
    EXPECT_EQ(TextOf(page->_itemCountTxt), "0 / 100");
    EXPECT_TRUE(Shown(page->_emptyMessageObj));
    EXPECT_EQ(TextOf(page->_emptyMessageTxt), "現在行えるミッションはありません。今後の更新をお待ちください。");
    EXPECT_FALSE(page->_collectiveBtn->enabled());

    // Asks the service as well as the screen: the rewards must be 501 to 510, in the order of the
    // missions, for the receipt to count as done on the server.
    auto rewards = Wait(Service<Services::MissionService>()->GetMissionsRewards());
    ASSERT_TRUE(rewards->success() && rewards->result());
    std::vector<std::int32_t> expected;
    for (int id = 1; id <= 10; ++id) expected.push_back(500 + id);
    EXPECT_EQ(*rewards->result()->list, expected);

    // The history lists them as received: no expiry, no clear label, a spent button.
    ASSERT_TRUE(Tap(page->_historyBtn.get()));
    ASSERT_TRUE(Settled("HistoryReceiptScene"));
    Settle(20);
    auto* history = dynamic_cast<HistoryReceiptScene*>(scenes().currentScene());
    ASSERT_NE(history, nullptr);
    // The count covers the whole history, while the loop below sees only the rows that fit on
    // screen.
    EXPECT_EQ(history->elements().Count(), 10);
    for (auto* row : Rows(*history->_scrollListView)) {
        SCOPED_TRACE(row->controller()->data->id);
        EXPECT_FALSE(Shown(row->_expirationDateObj));
        EXPECT_FALSE(Shown(row->_clearLabelObj));
        EXPECT_EQ(row->_receiveBtn->_textTMPro->text(), "受取\n済み");
        EXPECT_FALSE(row->_receiveBtn->enabled());
    }
    ASSERT_TRUE(Tap(history->_missionBtn.get()));
    EXPECT_TRUE(Settled("MissionListScene"));
}

// Both pages as drawn: the list starts below the buttons above it, whose labels keep to one
// line, and the receive button reads against its face in each of its three states.
TEST_F(MissionsTest, TheListsClearTheirButtonsAndEveryReceiveButtonReads) {
    Engine::Render::InstallSceneRendering();
    // One mission for each state of the button. The first two are looked up in the mission list
    // and the third in the history.
    SetMissions(json::array({{{"id", 1}, {"condition_text", "受け取れる"}, {"cleared", true}},
                             {{"id", 2}, {"condition_text", "まだ"}},
                             {{"id", 3}, {"condition_text", "受け取った"}, {"received", true}}}));
    auto* page = Open<MissionListScene>();
    ASSERT_NE(page, nullptr);
    auto* history = Open<HistoryReceiptScene>();
    ASSERT_NE(history, nullptr);
    // Leaves the mission list as the current scene for the first two cases, with its pointer taken
    // anew after the change of scene.
    page = Open<MissionListScene>();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* state;
        int missionId;
        bool history;
    };
    // The received case has to stay last: it moves on to the history, and nothing in the loop
    // opens the mission list again for a case after it.
    for (const Case& c : {Case{"to receive", 1, false}, Case{"pending", 2, false}, Case{"received", 3, true}}) {
        SCOPED_TRACE(c.state);
        MissionPageBase* shown = page;
        std::vector<CommonButton*> buttons{page->_historyBtn.get(), page->_collectiveBtn.get()};
        if (c.history) {
            history = Open<HistoryReceiptScene>();
            ASSERT_NE(history, nullptr);
            shown = history;
            buttons = {history->_missionBtn.get()};
        }
        const auto list = Layout::ScreenRectOf(shown->_scrollListView->node());
        for (auto* button : buttons) {
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(list.Overlaps(Layout::ScreenRectOf(button->node())))
                << button->node().name() << " " << Layout::ScreenRectOf(button->node()) << " list " << list;
            EXPECT_TRUE(Layout::FitsOneLine(*button->_textTMPro)) << button->_textTMPro->text();
        }
        auto* row = RowOf(*shown->_scrollListView, c.missionId);
        ASSERT_NE(row, nullptr);
        const auto frame = Layout::Frame(harness);
        // The disabled states are held to the same contrast as the enabled one, measured in the
        // frame just drawn and within the button's own rect.
        EXPECT_GE(Layout::InkContrast(frame, Layout::ScreenRectOf(row->_receiveBtn->node())), 3.0)
            << row->_receiveBtn->_textTMPro->text();
    }
}

// Nine and ten are the two sides of the boundary: the message says 9つの but 10の.
TEST_F(MissionsTest, ReceivingAllCountsUpToNineWithTsuAndFromTenWithout) {
    for (const auto& [count, message] :
         {std::pair{9, "9つの報酬を受け取りました。"}, std::pair{10, "10の報酬を受け取りました。"}}) {
        SCOPED_TRACE(count);
        // The rounds use ids 900 to 908 and 1000 to 1009, so the second shares no mission or
        // reward with what the first has already received.
        SetMissions(Cleared(count, 100 * count));
        ASSERT_NE(Open<HistoryReceiptScene>(), nullptr); // a page of its own each time
        auto* page = Open<MissionListScene>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TextOf(page->_itemCountTxt), std::to_string(count) + " / 100");
        page->_collectiveBtn->Invoke();
        auto* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->titleText(), "一括受け取り完了");
        EXPECT_EQ(dialog->messageText(), message);
        ASSERT_TRUE(Tap(dialog->button1()));
        ASSERT_TRUE(Until([&] { return page->elements().Count() == 0 && !ShieldManager::isLoading(); }));
    }
}

TEST_F(MissionsTest, RowsShowTheirStateAndOneIsReceivedWithItsRewardText) {
    // Mission 1 is cleared and has no end; mission 2 is the reverse, open with an end far ahead.
    // Each label and button is thus seen in both states on one page.
    SetMissions(json::array({
        {{"id", 1},
         {"condition_text", "名刺を作ろう"},
         {"reward_text", "<b>限定フレーム</b>"},
         {"cleared", true},
         {"reward_ids", {601}}},
        {{"id", 2}, {"condition_text", "交換しよう"}, {"reward_text", "背景"}, {"end_at", "2099-12-31T23:59:59+09:00"}},
    }));
    auto* page = Open<MissionListScene>();
    ASSERT_NE(page, nullptr);
    auto* cleared = RowOf(*page->_scrollListView, 1);
    auto* open = RowOf(*page->_scrollListView, 2);
    ASSERT_TRUE(cleared && open);
    EXPECT_TRUE(Shown(cleared->_clearLabelObj));
    EXPECT_FALSE(Shown(open->_clearLabelObj));
    EXPECT_EQ(TextOf(cleared->_expirationDateLbl), "無期限");
    // Only the start and end of the text are compared, because the number of days between them
    // depends on the current time.
    EXPECT_TRUE(TextOf(open->_expirationDateLbl).starts_with("あと")) << TextOf(open->_expirationDateLbl);
    EXPECT_TRUE(TextOf(open->_expirationDateLbl).ends_with("日"));
    EXPECT_EQ(cleared->_receiveBtn->_textTMPro->text(), "受取");
    EXPECT_TRUE(cleared->_receiveBtn->enabled());
    EXPECT_EQ(open->_receiveBtn->_textTMPro->text(), "受取");
    EXPECT_FALSE(open->_receiveBtn->enabled());
    EXPECT_TRUE(page->_collectiveBtn->enabled());

    // A failed receipt shows the error dialog only and leaves the list.
    ASSERT_EQ(server.Admin("/admin/faults", {{"path", "/api/v1/missions/1/receive-rewards"}, {"status", 500}}).status,
              200);
    ASSERT_TRUE(Tap(cleared->_receiveBtn.get()));
    auto* error = Dialog();
    ASSERT_NE(error, nullptr);
    // Any title will do except that of a successful receipt.
    EXPECT_NE(error->titleText(), "受け取り完了");
    error->Close();
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr && scenes().isAvalible(); }));
    Settle(30);
    EXPECT_EQ(page->elements().Count(), 2);

    // Taps the row found before the failure, which is still mission 1's because the list was left
    // as it was.
    ASSERT_TRUE(Tap(cleared->_receiveBtn.get()));
    auto* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText(), "受け取り完了");
    EXPECT_EQ(dialog->messageText(), "<b>限定フレーム</b>\nを受け取りました。") << "the server's text as it is";
    ASSERT_TRUE(Tap(dialog->button1()));
    ASSERT_TRUE(Until([&] { return page->elements().Count() == 1 && !ShieldManager::isLoading(); }));
    EXPECT_EQ(page->elements()[0]->data->id, 2);
    EXPECT_EQ(TextOf(page->_itemCountTxt), "1 / 100");
    // A mission remains, but it is not cleared, so there is nothing to receive at once.
    EXPECT_FALSE(page->_collectiveBtn->enabled());
}

TEST_F(MissionsTest, AnEndedMissionLeavesAtTheFirstPassMoreThanThreeSecondsAfterTheLastCheck) {
    // The device clock is the server's, stepped by hand from here on.
    auto device = std::make_shared<DateTime>(DateTime::FromUnixMilliseconds(server.nowMs()));
    // The lambda holds its own share of the time, so the clock stays valid after the test body
    // returns and until TearDown removes it. Steps made through device are seen by the app at
    // once.
    QuorDateTime::SetDeviceClock([device] { return *device; });
    json missions = Cleared(8);
    const DateTime end = DateTime::FromUnixMilliseconds(server.nowMs() + 2000);
    missions[0]["end_at"] = end.ToIso8601();
    SetMissions(missions);
    auto* page = Open<MissionListScene>();
    ASSERT_NE(page, nullptr);
    auto& list = *page->_scrollListView;
    ASSERT_EQ(page->elements().Count(), 8);
    // The end is 2 s away, and what is left is shown as a whole minute rather than as zero.
    EXPECT_EQ(TextOf(RowOf(list, 1)->_expirationDateLbl), "あと1分");

    // A pass more than 3 s after any earlier check checks again and finds nothing ended.
    harness.timeSource().Advance(3.5);
    ScrollTo(list, 50);
    ASSERT_EQ(page->elements().Count(), 8);
    // Ended now; a pass within 3 s of that check leaves it.
    *device = device->AddSeconds(3);
    harness.timeSource().Advance(2.5);
    ScrollTo(list, 0);
    EXPECT_EQ(page->elements().Count(), 8);
    EXPECT_EQ(TextOf(page->_itemCountTxt), "8 / 100");
    // More than 3 s after the check, the next pass drops it and the counter follows.
    harness.timeSource().Advance(1);
    ScrollTo(list, 60);
    Settle(5);
    EXPECT_EQ(page->elements().Count(), 7);
    EXPECT_EQ(RowOf(list, 1), nullptr);
    EXPECT_EQ(TextOf(page->_itemCountTxt), "7 / 100");
}

TEST_F(MissionsTest, TheDetailShowsItsTextOrElseItsBanner) {
    // Mission 1 has both a text and a banner, which shows the one that takes precedence; mission 2
    // has the banner alone.
    SetMissions(json::array({
        {{"id", 1}, {"condition_text", "a"}, {"detail_text", "ツイートしよう"}, {"banner", "banner_1.png"}},
        {{"id", 2}, {"condition_text", "b"}, {"banner", true}},
    }));
    auto* page = Open<MissionListScene>();
    ASSERT_NE(page, nullptr);
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        auto* row = RowOf(*page->_scrollListView, id);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(Tap(row->_detailBtn.get()));
        auto* detail = WaitFor<MissionDetailPopup>();
        ASSERT_NE(detail, nullptr);
        // Waits for the loading shield too, as the banner's sprite is read straight afterwards.
        ASSERT_TRUE(Until([&] { return scenes().isAvalible() && !ShieldManager::isLoading(); }));
        EXPECT_EQ(detail->popupPanel()->labelText(), "ミッション詳細");
        auto* banner = detail->_bannerImg.get();
        auto* label = detail->_label.get();
        if (id == 1) {
            EXPECT_TRUE(label->node().activeInHierarchy());
            EXPECT_EQ(label->text(), "ツイートしよう");
            EXPECT_FALSE(banner->node().activeInHierarchy()) << "the text wins over the banner";
        } else {
            EXPECT_FALSE(label->node().activeInHierarchy());
            EXPECT_TRUE(banner->node().activeInHierarchy());
            ASSERT_NE(banner->sprite(), nullptr);
            EXPECT_EQ(banner->sprite()->texture->width(), 480);
            // And it is drawn: the picture's lines stand out inside the banner's rect.
            Engine::Render::InstallSceneRendering();
            const auto rect = Layout::ScreenRectOf(banner->node());
            const auto ink = Layout::InkBounds(Layout::Frame(harness), rect);
            // An empty or evenly filled rect would have no ink of this width: in a rect 400 wide,
            // the lines must span more than 200.
            EXPECT_GT(ink.width(), rect.width() / 2) << rect;
        }
        detail->Close();
        ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr && scenes().isAvalible(); }));
        Settle(30);
    }
}

TEST_F(MissionsTest, AFastScrollOverLateThumbnailsNeverShowsAnotherMissionsPicture) {
    json missions = json::array();
    for (int id = 1; id <= 100; ++id)
        missions.push_back({{"id", id}, {"condition_text", "条件" + std::to_string(id)}, {"thumbnail", true}});
    SetMissions(missions);
    // The first pictures asked for answer late, after their rows have moved on.
    ASSERT_EQ(server.Admin("/admin/faults", {{"path", "/storage/"}, {"delay_ms", 400}, {"count", 12}}).status, 200);
    auto* page = Open<MissionListScene>();
    ASSERT_NE(page, nullptr);
    auto& list = *page->_scrollListView;
    ASSERT_EQ(page->elements().Count(), 100);

    std::map<int, std::vector<Engine::Color32>> pictures;
    // Builds the picture expected for a mission on first use and keeps it; an empty entry means
    // not made yet. The number given to Card is three times the id, 21 for mission 7, so each
    // mission has its own. References into the map stay valid as others are added.
    auto picture = [&](int id) -> const std::vector<Engine::Color32>& {
        auto& pixels = pictures[id];
        if (pixels.empty())
            pixels = Engine::Render::ToTexture(Engine::Render::DecodeImage(Server::FixtureImages::Card(
                                                   64, 64, static_cast<std::uint32_t>(id) * 3)))
                         ->GetPixels32();
        return pixels;
    };
    int checked = 0;
    std::vector<int> wrong; // missions whose row showed another picture
    // A row still without a picture is passed over, since being late is allowed and showing
    // another mission's picture is not. The counter proves at the end that pictures were compared
    // at all.
    auto check = [&] {
        for (auto* row : Rows(list)) {
            auto sprite = row->_rewardImg->sprite();
            if (!sprite) continue;
            ++checked;
            const int id = row->controller()->data->id;
            if (sprite->texture->GetPixels32() != picture(id)) wrong.push_back(id);
        }
    };
    // A step of one and a half rows makes 67 stops, from 0 to 99 row heights, so rows are given
    // new missions while their requests are still under way.
    const float step = MissionElementView::Height * 1.5f;
    for (float y = 0; y < MissionElementView::Height * 100; y += step) {
        ScrollTo(list, y);
        check();
    }
    // The late answers, and those of every row passed on the way, arrive while the rows show the
    // last missions.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (std::chrono::steady_clock::now() < until) {
        harness.RunFrames(1);
        check();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Comparing with an empty list prints the ids of the missions concerned when it fails.
    EXPECT_EQ(wrong, std::vector<int>{});
    for (auto* row : Rows(list)) EXPECT_NE(row->_rewardImg->sprite(), nullptr) << row->controller()->data->id;
    EXPECT_GT(checked, 0);
}

} // namespace
