// The online tutorial as the server plays it for a user who has not finished it: the operator's
// card first in the search, an application to it accepted at once, and one standing application
// of the tutorial's applicant in the request list; none of it outside tutorial mode.

#include <gtest/gtest.h>

#include "ServerTestSupport.h"

using namespace QuorTest;
using nlohmann::json;

namespace {

struct Learner {
    explicit Learner(TestServer& server) : player(server) {
        cardId = player.RegisterCard("learner");
        auto set = player.Call("POST", "/api/v1/users/me", json{{"exchange_card_id", cardId}});
        if (set.status != 200) throw std::runtime_error(set.body);
    }
    json Search(const std::string& query) {
        return player.Call("GET", "/api/v1/cards/online-exchanges?" + query).json();
    }
    json Mylist(const std::string& mode) {
        return player.Call("GET", "/api/v1/online-exchange/mylist" + (mode.empty() ? "" : "?mode=" + mode)).json();
    }
    Player player;
    std::string cardId;
};

} // namespace

TEST(OnlineTutorialServerTest, TheOperatorsCardLeadsTheTutorialSearchAndAnApplicationToItArrivesAccepted) {
    TestServer server;
    Learner user(server);
    Player other(server);
    const std::string public_ = other.RegisterCard("other");
    ASSERT_EQ(
        other.Call("POST", "/api/v1/users/me", json{{"exchange_card_id", public_}, {"public_online_exchange", true}})
            .status,
        200);

    // Outside tutorial mode only the public card; in it, the operator's first, whatever the filter.
    auto plain = user.Search("");
    ASSERT_EQ(plain["count"], 1);
    EXPECT_EQ(plain["list"][0]["id"], public_);
    for (const std::string filter : {"mode=tutorial", "mode=tutorial&sns_type_id=1-4&idol_id=0"}) {
        auto tutorial = user.Search(filter);
        ASSERT_GE(tutorial["list"].size(), 1u) << filter;
        EXPECT_EQ(tutorial["list"][0]["profile"]["producer_name"], "運営事務局") << filter;
        EXPECT_EQ(tutorial["count"], tutorial["list"].size());
    }
    auto tutorial = user.Search("mode=tutorial");
    ASSERT_EQ(tutorial["count"], 2);
    EXPECT_EQ(tutorial["list"][1]["id"], public_);
    const std::int64_t operatorId = tutorial["list"][0]["user_id"];
    const std::string operatorCard = tutorial["list"][0]["id"];
    // The tutorial's search is the same on each ask.
    EXPECT_EQ(user.Search("mode=tutorial")["list"][0]["id"], operatorCard);
    // Another user sees the operator only in tutorial mode too.
    EXPECT_EQ(other.Call("GET", "/api/v1/cards/online-exchanges").json()["count"], 0);

    const json select{{"select_user_id", operatorId}, {"select_card_id", operatorCard}};
    auto selected = user.player.Call("POST", "/api/v1/online-exchange/select", select);
    ASSERT_EQ(selected.status, 200) << selected.body;
    EXPECT_EQ(selected.json()["select_producer_name"], "運営事務局");
    json application = select;
    application.update({{"exchange_card_id", user.cardId}, {"front_side", "side_a"}, {"message", ""}});
    ASSERT_EQ(user.player.Call("POST", "/api/v1/online-exchange/send", application, NewOperationId()).status, 200);
    // Sent again (the tutorial replayed after a restart): still one exchange.
    ASSERT_EQ(user.player.Call("POST", "/api/v1/online-exchange/send", application, NewOperationId()).status, 200);

    // Accepted at once: an arrival with the operator's reply, as for any accepted exchange.
    EXPECT_EQ(user.player.Call("GET", "/api/v1/home/information").json()["online_exchange"]["accepted"], true);
    auto arrivals = user.player.Call("GET", "/api/v1/online-exchange/arrivals").json();
    ASSERT_EQ(arrivals["count"], 1);
    EXPECT_EQ(arrivals["list"][0]["card_id"], operatorCard);
    EXPECT_EQ(arrivals["list"][0]["message"], "交換申請ありがとうございます！オンライン交換を楽しんでくださいね。");
    EXPECT_EQ(user.Mylist("")["count"], 0);
    auto done = user.player.Call("POST", "/api/v1/online-exchange/complete",
                                 json{{"arrivals_number", arrivals["arrivals_number"]}}, NewOperationId());
    ASSERT_EQ(done.status, 200) << done.body;
    EXPECT_EQ(done.json()["list"][0]["id"], operatorCard);
    EXPECT_EQ(done.json()["list"][0]["is_system_user"], true);
    EXPECT_EQ(user.player.Call("GET", "/api/v1/online-exchange/arrivals").json()["count"], 0);

    // With the operator's card already held the tutorial still searches and applies.
    EXPECT_EQ(user.Search("mode=tutorial")["list"][0]["id"], operatorCard);
    ASSERT_EQ(user.player.Call("POST", "/api/v1/online-exchange/send", application, NewOperationId()).status, 200);
    EXPECT_EQ(user.player.Call("GET", "/api/v1/online-exchange/arrivals").json()["count"], 1);

    // Once the tutorial is finished the operator is no longer open to applications.
    ASSERT_EQ(user.player.Call("POST", "/api/v1/users/me", json{{"online_tutorial_finished", true}}).status, 200);
    EXPECT_EQ(user.Search("mode=tutorial")["count"], 1);
    EXPECT_EQ(user.player.Call("POST", "/api/v1/online-exchange/select", select).status, 404);
}

TEST(OnlineTutorialServerTest, TheTutorialMylistHoldsOneStandingApplicationThatCanBeAcceptedAndCompleted) {
    TestServer server;
    Learner user(server);
    // Outside tutorial mode nothing stands.
    EXPECT_EQ(user.Mylist("")["count"], 0);
    auto first = user.Mylist("tutorial");
    ASSERT_EQ(first["count"], 1);
    const auto entry = first["list"][0];
    EXPECT_EQ(entry["exchange_status"], 1);
    EXPECT_EQ(entry["profile"]["producer_name"], "オンライン交換サポート");
    // Asked again, and in either mode: the same one, not a second.
    for (const std::string mode : {"tutorial", "tutorial", ""}) {
        auto again = user.Mylist(mode);
        ASSERT_EQ(again["count"], 1) << mode;
        EXPECT_EQ(again["list"][0]["exchange_id"], entry["exchange_id"]);
    }
    EXPECT_EQ(user.player.Call("GET", "/api/v1/home/information").json()["online_exchange"]["applied"], true);

    const std::int64_t applicant = entry["user_id"];
    ASSERT_EQ(user.player.Call("POST", "/api/v1/online-exchange/accept-check", json{{"user_id", applicant}}).status,
              200);
    auto accepted = user.player.Call(
        "POST", "/api/v1/online-exchange/accept",
        json{{"user_id", applicant}, {"exchange_id", entry["exchange_id"]}, {"message", "よろしくお願いします！"}},
        NewOperationId());
    ASSERT_EQ(accepted.status, 200) << accepted.body;
    EXPECT_EQ(accepted.json()["card_id"], entry["id"]);
    EXPECT_EQ(accepted.json()["message"], "はじめまして！名刺を交換しましょう！");
    auto done = user.player.Call("POST", "/api/v1/online-exchange/complete",
                                 json{{"arrivals_number", nullptr},
                                      {"exchange_id", entry["exchange_id"]},
                                      {"memo", "よろしくお願いします！"},
                                      {"front_side", "side_a"}},
                                 NewOperationId());
    ASSERT_EQ(done.status, 200) << done.body;
    EXPECT_EQ(done.json()["list"][0]["id"], entry["id"]);
    // Completed, and not placed again: the list, the arrivals and the home badges are empty.
    EXPECT_EQ(user.Mylist("tutorial")["count"], 0);
    EXPECT_EQ(user.player.Call("GET", "/api/v1/online-exchange/arrivals").json()["count"], 0);
    auto home = user.player.Call("GET", "/api/v1/home/information").json()["online_exchange"];
    EXPECT_EQ(home["accepted"], false);
    EXPECT_EQ(home["applied"], false);
}

TEST(OnlineTutorialServerTest, ARejectedStandingApplicationComesBackAndTheTutorialsEndWithdrawsIt) {
    TestServer server;
    Learner user(server);
    auto entry = user.Mylist("tutorial")["list"][0];
    const json reject{
        {"list", json::array({{{"card_user_id", entry["user_id"]}, {"exchange_id", entry["exchange_id"]}}})}};
    ASSERT_EQ(user.player.Call("POST", "/api/v1/online-exchange/trashbox", reject, NewOperationId()).status, 200);
    EXPECT_EQ(user.Mylist("")["count"], 0);
    // The tutorial cannot go on without one: the next tutorial list holds a new one.
    auto again = user.Mylist("tutorial");
    ASSERT_EQ(again["count"], 1);
    EXPECT_NE(again["list"][0]["exchange_id"], entry["exchange_id"]);
    // The tutorial's end takes it away, and tutorial mode no longer places one.
    ASSERT_EQ(user.player.Call("POST", "/api/v1/users/me", json{{"online_tutorial_finished", true}}).status, 200);
    EXPECT_EQ(user.Mylist("")["count"], 0);
    EXPECT_EQ(user.Mylist("tutorial")["count"], 0);
    EXPECT_EQ(user.player.Call("GET", "/api/v1/home/information").json()["online_exchange"]["applied"], false);
}

TEST(OnlineTutorialServerTest, AUserWithoutAnExchangeCardGetsNoStandingApplicationAndAFinishedOneNoOperator) {
    TestServer server;
    Player bare(server);
    EXPECT_EQ(bare.Call("GET", "/api/v1/online-exchange/mylist?mode=tutorial").json()["count"], 0);
    Learner done(server);
    ASSERT_EQ(done.player.Call("POST", "/api/v1/users/me", json{{"online_tutorial_finished", true}}).status, 200);
    EXPECT_EQ(done.Mylist("tutorial")["count"], 0);
    EXPECT_EQ(done.Search("mode=tutorial")["count"], 0);
}
