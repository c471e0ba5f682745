// Two producers exchanging cards as two quor processes, each with its own data folder, against one
// quor-server: by the QR code each one's camera reads off the other's screen, by position on the
// nearby hub, and by the QR code printed on a card; and one producer walking the online
// exchange's tutorial with the operators. What was exchanged is read from the server.
#include "QuorProcess.h"
#include "TempDir.h"
#include "engine/io/Files.h"
#include "server/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using QuorTest::Finished;
using QuorTest::QuorProcess;

class ExchangeProgramTest : public ::testing::Test {
protected:
    struct Producer {
        std::string who;
        std::int64_t userId = 0;
        std::string card;         // the exchange card
        std::string producerName; // its profile's, as the other one's list shows it
    };

    // A new account through the first launch, past the tutorials, with `own` seeded cards of
    // which the last is the exchange card (seeded names count up: "マイP1", "マイP2", …).
    Producer NewProducer(const std::string& who, int own) {
        Producer p{who};
        const Finished first = Run(who, QuorTest::FirstLaunchSteps);
        EXPECT_EQ(first.status, 0) << first.out << first.err;
        auto& db = server.server().database();
        {
            auto lock = db.Lock();
            auto row = db.Prepare("SELECT MAX(user_id) FROM devices");
            if (row.Step()) p.userId = row.Int(0);
            db.Prepare("UPDATE users SET tutorial_finished=1, online_tutorial_finished=1 WHERE id=?1")
                .Bind(1, p.userId)
                .Run();
        }
        auto seeded = server.Admin("/admin/seed-cards", {{"user_id", p.userId}, {"own", own}, {"received", 0}});
        EXPECT_EQ(seeded.status, 200) << seeded.body;
        p.card = seeded.json()["own"].back().get<std::string>();
        p.producerName = "マイP" + std::to_string(own);
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET exchange_card_id=?1 WHERE id=?2").Bind(1, p.card).Bind(2, p.userId).Run();
        return p;
    }
    std::vector<std::string> Args(const std::string& who, const std::string& script, std::vector<std::string> more) {
        std::vector<std::string> args{"--headless",
                                      "--script",
                                      (work / (script + ".txt")).string(),
                                      "--data-dir",
                                      (work / who).string(),
                                      "--server",
                                      server.server().baseUrl(),
                                      "--server-ca",
                                      server.server().certificates().caFile().string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    void Write(const std::string& script, const std::string& steps) {
        ASSERT_TRUE(Engine::Io::AtomicWriteFile(work / (script + ".txt"), steps, {.sync = false}));
    }
    Finished Run(const std::string& who, const std::string& steps, std::vector<std::string> more = {}) {
        Write(who + "-run", steps);
        return QuorProcess(work.path(), Args(who, who + "-run", std::move(more))).Wait();
    }
    // Both at once, each on its own script and flags.
    std::pair<Finished, Finished> RunBoth(const Producer& a, const std::string& stepsA, std::vector<std::string> moreA,
                                          const Producer& b, const std::string& stepsB,
                                          std::vector<std::string> moreB) {
        Write(a.who + "-both", stepsA);
        Write(b.who + "-both", stepsB);
        QuorProcess pa(work.path(), Args(a.who, a.who + "-both", std::move(moreA)));
        QuorProcess pb(work.path(), Args(b.who, b.who + "-both", std::move(moreB)));
        Finished ra = pa.Wait(std::chrono::seconds(400));
        Finished rb = pb.Wait(std::chrono::seconds(400));
        return {ra, rb};
    }
    // The received card of `holder` with that card id: its sender and memo (its lines joined),
    // 0 and "" when there is none.
    std::pair<std::int64_t, std::string> Held(const Producer& holder, const std::string& card) {
        auto& db = server.server().database();
        auto lock = db.Lock();
        auto row =
            db.Prepare("SELECT exchange_user_id, memo FROM collections WHERE user_id=?1 AND card_id=?2 AND trashed=0");
        row.Bind(1, holder.userId).Bind(2, card);
        if (!row.Step()) return {0, ""};
        std::string memo = row.OptionalText(1).value_or("");
        memo.erase(std::remove(memo.begin(), memo.end(), '\n'), memo.end());
        return {row.Int(0), memo};
    }
    // A face-to-face exchange ended: each holds the other's card with the default memo.
    void ExpectEachHoldsTheOthersCard(const Producer& a, const Producer& b) {
        for (const auto& [holder, from] : {std::pair{a, b}, std::pair{b, a}}) {
            const auto [sender, memo] = Held(holder, from.card);
            EXPECT_EQ(sender, from.userId) << holder.who;
            EXPECT_NE(memo.find("に" + from.producerName + "さんと名刺を交換しました。"), std::string::npos) << memo;
        }
    }
    std::int64_t Count(const std::string& sql) {
        auto& db = server.server().database();
        auto lock = db.Lock();
        auto row = db.Prepare(sql);
        return row.Step() ? row.Int(0) : -1;
    }
    std::vector<std::string> Lines(const std::string& part) {
        std::vector<std::string> out;
        for (const auto& line : server.RequestLog())
            if (line.find(part) != std::string::npos) out.push_back(line);
        return out;
    }
    // From the home page to the hub.
    static std::string ToHub() {
        return QuorTest::NextLaunchSteps + "tap @Exchange\nuntil scene CardExchangeMethodSelectionPopup timeout 30\n"
                                           "wait 0.5\ntap \"近くのプロデューサーと交換\\n二次元コードで交換\"\n"
                                           "until scene ExchangeHomeScene timeout 60\nwait 1\n";
    }
    // On the exchange page: the own card swiped up into the send area, the partner's card
    // received, then the recheck's OK.
    static std::string SwipeAndConfirm() {
        return "until scene ExchangeScene timeout 120\nwait 2\n"
               "drag @MyCardSlideCollision 0 -630 steps 12\n"
               "until text \"名刺交換完了\" timeout 120\nwait 1\ntap \"名刺交換完了\"\n"
               "until scene ExchangeRecheckScene timeout 60\nwait 1\ntap \"OK\"\n"
               "until scene ExchangeHomeScene timeout 60\nwait 1\n";
    }
    QuorTest::TempDir work;
    QuorTest::TestServer server{[](Quor::Server::ServerOptions& options) { options.seedContent = true; }};
};

TEST_F(ExchangeProgramTest, TwoProducersExchangeByTheQrCodesOnEachOthersScreen) {
    const Producer a = NewProducer("producer-a", 1), b = NewProducer("producer-b", 2);
    const fs::path shots = work / "shots";
    auto steps = [&](const Producer& p) {
        return ToHub() + "tap \"二次元コード読み取り\"\nuntil scene ExchangeQRCodeScene timeout 60\nwait 1\n" +
               "screenshot " + (shots / (p.who + ".png")).string() + " @QRIcon\n" + SwipeAndConfirm();
    };
    // Each camera sees the other's QR icon once it is written.
    const auto [ra, rb] = RunBoth(a, steps(a), {"--camera-image", (shots / (b.who + ".png")).string()}, b, steps(b),
                                  {"--camera-image", (shots / (a.who + ".png")).string()});
    ASSERT_EQ(ra.status, 0) << ra.out << ra.err;
    ASSERT_EQ(rb.status, 0) << rb.out << rb.err;
    ExpectEachHoldsTheOthersCard(a, b);
    for (const auto& call : server.Calls()) {
        if (call.target == "/api/v1/exchange/select") {
            EXPECT_EQ(nlohmann::json::parse(call.body)["exchange_type"], "QRCode");
        }
    }
    EXPECT_EQ(Lines("POST /api/v1/exchange/select 200").size(), 2u);
    EXPECT_EQ(Lines("POST /api/v1/exchange/complete 200").size(), 2u);
    // The receive polls start with the sends: none before the first.
    const auto log = server.RequestLog();
    const auto firstSend = std::find_if(
        log.begin(), log.end(), [](const std::string& l) { return l.rfind("POST /api/v1/exchange/send", 0) == 0; });
    const auto firstReceive = std::find_if(
        log.begin(), log.end(), [](const std::string& l) { return l.rfind("GET /api/v1/exchange/receive", 0) == 0; });
    ASSERT_NE(firstReceive, log.end());
    EXPECT_LT(firstSend - log.begin(), firstReceive - log.begin());
}

TEST_F(ExchangeProgramTest, TwoProducersNearEachOtherExchangeOnTheHubAndWithdrawTheirPositions) {
    const Producer a = NewProducer("producer-a", 1), b = NewProducer("producer-b", 2);
    // Tab 1 (the first), a refresh, the other's name once it is listed; back from the hub at the end.
    auto steps = [&](const Producer& other) {
        return ToHub() + "tap \"更新\"\nuntil text \"" + other.producerName + "\" timeout 150\ntap \"" +
               other.producerName + "\"\n" + SwipeAndConfirm() +
               "tap \"戻る\"\nuntil scene HomeScene timeout 60\nwait 1\n";
    };
    const auto [ra, rb] =
        RunBoth(a, steps(b), {"--location", "35.6812,139.7671"}, b, steps(a), {"--location", "35.6817,139.7671"});
    ASSERT_EQ(ra.status, 0) << ra.out << ra.err;
    ASSERT_EQ(rb.status, 0) << rb.out << rb.err;
    ExpectEachHoldsTheOthersCard(a, b);
    for (const auto& call : server.Calls()) {
        if (call.target == "/api/v1/exchange/select") {
            EXPECT_EQ(nlohmann::json::parse(call.body)["exchange_type"], "GPS");
        }
        if (call.target.rfind("/api/v1/gps/neighbors", 0) == 0) {
            EXPECT_EQ(call.target, "/api/v1/gps/neighbors?group=1&count=0");
        }
    }
    // Back from the hub withdrew both positions.
    EXPECT_EQ(Lines("DELETE /api/v1/gps/me 200").size(), 2u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM gps"), 0);
}

TEST_F(ExchangeProgramTest, TheReaderAddsTheCardWhosePrintedCodeTheCameraSees) {
    const Producer a = NewProducer("producer-a", 1), b = NewProducer("producer-b", 2);
    // The code as printed on A's card, made by the developer tool.
    const fs::path code = work / "card-code.png";
    const std::string command = std::string(QUOR_TOOL_EXECUTABLE) + " qr " + a.card + " " + code.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Finished run =
        Run(b.who,
            QuorTest::NextLaunchSteps + "tap @QRReader\nuntil scene ExchangeRecheckScene timeout 120\n"
                                        "wait 1\ntap \"OK\"\nuntil scene QRReaderScene timeout 60\nwait 1\n",
            {"--camera-image", code.string()});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const auto [sender, memo] = Held(b, a.card);
    EXPECT_EQ(sender, a.userId);
    EXPECT_NE(memo.find("に" + a.producerName + "さんから二次元コードで受け取りました。"), std::string::npos) << memo;
    // The fresh reader may see the same code again before the run ends: a lookup, no second store.
    EXPECT_GE(Lines("GET /api/v1/cards/" + a.card + " 200").size(), 1u);
    EXPECT_EQ(Lines("PUT /api/v1/collections/" + a.card + " 200").size(), 1u);
}

TEST_F(ExchangeProgramTest, AProducerPastTheFirstTutorialWalksTheOnlineTutorialToItsEnd) {
    const Producer p = NewProducer("producer-a", 1);
    {
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET online_tutorial_finished=0 WHERE id=?1").Bind(1, p.userId).Run();
    }
    // Tips of a step: every page but the last has "次へ".
    auto tips = [](std::vector<std::string> titles) {
        std::string steps;
        for (std::size_t i = 0; i < titles.size(); ++i)
            steps += "until text \"" + titles[i] + "\" timeout 60\nwait 1\ntap \"" +
                     (i + 1 < titles.size() ? "次へ" : "閉じる") + "\"\n";
        return steps + "wait 1\n";
    };
    const std::string reveal = "until scene OnlineExchangeResiveScene timeout 60\ntap \"受け取る\" timeout 60\n"
                               "until scene ExchangeRecheckScene timeout 60\nwait 1\ntap \"OK\"\n"
                               "until scene HomeScene timeout 60\n";
    const std::string steps =
        QuorTest::NextLaunchSteps +
        // The search: what it is and its filter, then the operators' card, highlighted.
        "tap @Exchange\nuntil scene CardExchangeMethodSelectionPopup timeout 30\nwait 0.5\ntap \"オンライン交換\"\n"
        "until scene OnlineExchangeListScene timeout 60\n" +
        tips({"オンライン交換とは？", "絞り込み機能"}) +
        "until scene OnlineExchangeFilterSettingsPopup timeout 30\nwait 1\ntap \"OK\"\n" +
        tips({"Twitterからも交換申請できる", "申請設定"}) +
        "tap \"運営名刺\"\n"
        "until scene ExchangeCardDetailPopup timeout 30\nwait 1\ntap \"交換申請\"\n"
        // The application with its message, sent by swiping the own card.
        "until scene ExchangeScene timeout 60\n" +
        tips({"申請時にメッセージを添えよう！"}) +
        "drag @MyCardSlideCollision 0 -630 steps 12\nuntil text \"交換申請完了\" timeout 60\nwait 1\ntap \"OK\"\n"
        // Home: the operators accepted at once; their card is received from the banner's button.
        "until scene HomeScene timeout 60\n" +
        tips({"名刺を受け取ろう！"}) +
        "until text \"【オンライン交換】交換が成立しました！\" timeout 30\n"
        "tap @ApplyExchangeList\n" +
        reveal +
        // Home again: the request list, its three tips and the standing application, accepted.
        tips({"相手からの申請を承認してみよう！"}) +
        "tap @ApplyExchangeList\n"
        "until scene OnlineExchangeRequestListScene timeout 60\n" +
        tips({"申請状況を確認", "承認待ちラベル", "交換中ラベル"}) +
        "tap \"サポート名刺\"\nuntil scene OnlineExchangeCardDetailPopup timeout 30\nwait 1\ntap \"承認\"\n"
        "until scene OnlineExchangeTextInputPopup timeout 30\nwait 1\ntap \"OK\"\n" +
        reveal +
        // The last tip; the exchange button takes the tap once the finished flag has been answered.
        tips({"オンライン交換でプロデューサーの輪を広げよう！"}) +
        "tap @Exchange timeout 60\nuntil scene CardExchangeMethodSelectionPopup timeout 30\n";
    const Finished run = Run(p.who, steps);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(Count("SELECT online_tutorial_finished FROM users WHERE id=" + std::to_string(p.userId)), 1);
    EXPECT_GE(Lines("POST /api/v1/users/me 200").size(), 1u);
    // Both operators' cards were received, and nothing of the tutorial stands.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM collections c JOIN system_users s ON s.user_id=c.exchange_user_id "
                    "WHERE c.user_id=" +
                    std::to_string(p.userId) + " AND c.trashed=0"),
              2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM online_exchanges WHERE status IN (1, 2) AND (applicant_id=" +
                    std::to_string(p.userId) + " OR target_id=" + std::to_string(p.userId) + ")"),
              0);
}

TEST_F(ExchangeProgramTest, AnOnlineApplicationIsAcceptedAndBothRevealTheOthersCard) {
    const Producer a = NewProducer("producer-a", 1), b = NewProducer("producer-b", 2);
    {
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET public_online_exchange=1 WHERE id=?1").Bind(1, b.userId).Run();
    }
    // A finds B's card, applies with an empty message and sees the application in its list.
    const std::string apply =
        QuorTest::NextLaunchSteps +
        "tap @Exchange\nuntil scene CardExchangeMethodSelectionPopup timeout 30\nwait 0.5\ntap \"オンライン交換\"\n"
        "until scene OnlineExchangeApplyCautionPopup timeout 60\nwait 0.5\ntap \"閉じる\"\n"
        "until scene OnlineExchangeFilterSettingsPopup timeout 30\nwait 0.5\ntap \"OK\"\n"
        "until text \"マイ名刺2\" timeout 60\nwait 1\ntap \"マイ名刺2\"\n"
        "until scene ExchangeCardDetailPopup timeout 30\nwait 0.5\ntap \"交換申請\"\n"
        "until scene ExchangeScene timeout 60\nwait 2\ndrag @MyCardSlideCollision 0 -630 steps 12\n"
        "until text \"交換申請完了\" timeout 60\nwait 0.5\ntap \"OK\"\n"
        "until scene OnlineExchangeListScene timeout 60\nwait 1\n";
    const Finished applied = Run(a.who, apply);
    ASSERT_EQ(applied.status, 0) << applied.out << applied.err;
    const auto sends = Lines("POST /api/v1/online-exchange/send 200");
    ASSERT_EQ(sends.size(), 1u);
    for (const auto& call : server.Calls()) {
        // Nothing typed: the default message goes out.
        if (call.target == "/api/v1/online-exchange/send") {
            EXPECT_EQ(nlohmann::json::parse(call.body)["message"], "よろしくお願いします！");
        }
    }
    const std::string toList = "tap @ApplyExchangeList\nuntil scene OnlineExchangeRequestListScene timeout 60\n";
    const Finished pending = Run(a.who, QuorTest::NextLaunchSteps + toList + "until text \"交換中\" timeout 60\n");
    ASSERT_EQ(pending.status, 0) << pending.out << pending.err;

    // B is told, accepts with the default message, sees A's card revealed and rechecks it.
    const Finished accepted =
        Run(b.who,
            QuorTest::NextLaunchSteps + "until text \"【オンライン交換】名刺が届いています！\" timeout 60\n" + toList +
                "until text \"承認待ち\" timeout 60\nwait 1\ntap \"マイ名刺1\"\n"
                "until scene OnlineExchangeCardDetailPopup timeout 30\nwait 0.5\ntap \"承認\"\n"
                "until scene OnlineExchangeTextInputPopup timeout 30\nwait 0.5\ntap \"OK\"\n"
                "until scene OnlineExchangeResiveScene timeout 60\nuntil text \"受け取る\" timeout 60\nwait 0.5\n"
                "tap \"受け取る\"\nuntil scene ExchangeRecheckScene timeout 60\nwait 1\ntap \"OK\"\n"
                "until scene OnlineExchangeRequestListScene timeout 60\nwait 1\nexpect no text \"マイ名刺1\"\n");
    ASSERT_EQ(accepted.status, 0) << accepted.out << accepted.err;
    for (const auto& call : server.Calls()) {
        if (call.target == "/api/v1/online-exchange/accept") {
            EXPECT_EQ(nlohmann::json::parse(call.body)["message"], "よろしくお願いします！");
        }
    }

    // A is told the exchange stands, reveals B's card and rechecks it back to the home page.
    const Finished revealed = Run(
        a.who, QuorTest::NextLaunchSteps +
                   "until text \"【オンライン交換】交換が成立しました！\" timeout 60\n"
                   "tap @ApplyExchangeList\nuntil scene OnlineExchangeResiveScene timeout 60\n"
                   "until text \"受け取る\" timeout 60\nwait 0.5\ntap \"受け取る\"\n"
                   "until scene ExchangeRecheckScene timeout 60\nwait 1\ntap \"OK\"\nuntil scene HomeScene timeout 60\n"
                   "wait 1\n" +
                   toList + "wait 1\nexpect no text \"マイ名刺2\"\n");
    ASSERT_EQ(revealed.status, 0) << revealed.out << revealed.err;
    EXPECT_EQ(Held(a, b.card).first, b.userId);
    EXPECT_EQ(Held(b, a.card).first, a.userId);
    EXPECT_EQ(Lines("POST /api/v1/online-exchange/complete 200").size(), 2u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM online_exchanges WHERE applicant_done=1 AND target_done=1"), 1);
}

} // namespace
