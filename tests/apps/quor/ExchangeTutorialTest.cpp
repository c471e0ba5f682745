// The first-run tutorial's exchange step as a new producer plays it: the home page's tip and its
// highlighted exchange button, the method popup, the hub's operators' tab with its three tips,
// an exchange with the operators' account, the recheck, and the home page at the next step.
#include "EditorAppFixture.h"

#include "app/TutorialManager.h"

namespace {

using namespace EditorTest;
using Progress = TutorialManager::Progress;

// With the fixtures' content: the hub shows the operators' icon.
class ExchangeTutorial : public EditorApp {
protected:
    ExchangeTutorial() : EditorApp([](Server::ServerOptions& options) { options.seedContent = true; }) {}
};

TEST_F(ExchangeTutorial, ANewProducerExchangesWithTheOperatorsAndTheStepCompletes) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunchWithContent));
    // The tutorial's design step made the producer's first card, their exchange card.
    std::int64_t userId = 0;
    {
        auto& db = server.server().database();
        auto lock = db.Lock();
        auto row = db.Prepare("SELECT user_id FROM devices");
        ASSERT_TRUE(row.Step());
        userId = row.Int(0);
    }
    auto seeded = server.Admin("/admin/seed-cards", {{"user_id", userId}, {"own", 1}, {"received", 0}});
    ASSERT_EQ(seeded.status, 200) << seeded.body;
    const std::string own = seeded.json()["own"][0];
    {
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET exchange_card_id=?1 WHERE id=?2").Bind(1, own).Bind(2, userId).Run();
    }
    Launch();
    QuorPreferences::tutorialProgress<Progress>().SetValue(Progress::CreateMode).Save();
    from = server.RequestLog().size();
    ASSERT_TRUE(Run("until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\n"
                    "until scene TutorialImagePopup timeout 60\nwait 1\ntap \"閉じる\"\nwait 1\n"
                    "tap @Exchange\nuntil scene CardExchangeMethodSelectionPopup timeout 30\nwait 1\n"
                    "tap \"近くのプロデューサーと交換\\n二次元コードで交換\"\n"
                    "until scene ExchangeHomeScene timeout 60\n"
                    "until text \"名刺交換手順1\" timeout 60\nwait 1\ntap \"次へ\"\nwait 0.5\n"
                    "expect text \"名刺交換手順2\"\ntap \"次へ\"\nwait 0.5\n"
                    "expect text \"名刺交換手順3\"\ntap \"閉じる\"\nwait 1\n"
                    "tap \"運営事務局\"\nuntil scene ExchangeScene timeout 60\nwait 2\n"
                    "drag @MyCardSlideCollision 0 -630 steps 12\n"
                    "until text \"名刺交換完了\" timeout 120\nwait 1\ntap \"名刺交換完了\"\n"
                    "until scene ExchangeRecheckScene timeout 60\nwait 1\ntap \"OK\"\n"
                    "until scene HomeScene timeout 60\nwait 1"))
        << [&] {
               std::string text;
               const auto log = server.RequestLog();
               for (std::size_t i = from; i < log.size(); ++i)
                   if (log[i].find("/storage/") == std::string::npos) text += log[i] + "\n";
               return text;
           }();
    EXPECT_TRUE(TutorialManager::IsPlaying(Progress::Home));
    // The tutorial's position was (0, 0) without asking the device, and is gone again.
    EXPECT_EQ(Count("PUT /api/v1/gps/me 200"), 1);
    EXPECT_EQ(Count("GET /api/v1/gps/neighbors?group=6&count=1 200"), 1);
    EXPECT_EQ(Count("POST /api/v1/exchange/complete 200"), 1);
    EXPECT_EQ(Count("DELETE /api/v1/gps/me 200"), 1);
    auto& db = server.server().database();
    auto lock = db.Lock();
    auto held = db.Prepare("SELECT c.exchange_user_id IN (SELECT user_id FROM system_users) FROM collections c "
                           "WHERE c.user_id=?1");
    held.Bind(1, userId);
    ASSERT_TRUE(held.Step()) << "the operators' card was received";
    EXPECT_EQ(held.Int(0), 1);
}

} // namespace
