#pragma once
// The card caches against a real in-process quor-server: one app user (alice) whose requests go
// through the app's HTTP stack and the caches, and another player (bob) who talks to the server
// directly. A stepped clock drives the frames; card files go to a temp folder.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "api/net/CurlMulti.h"
#include "api/services/ExchangeCardService.h"
#include "api/services/MyNameCardService.h"
#include "api/services/OnlineExchangeCardService.h"
#include "core/DataHandler.h"
#include "core/ProcessState.h"
#include "engine/io/Ulid.h"
#include "engine/runtime/Runtime.h"
#include "server/ServerTestSupport.h"
#include "support/ScreensTestSupport.h"
#include "support/ServerLinks.h"

namespace QuorTest {

class CardCacheFixture : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.MakeCurrent();
        StartApp();
    }

    void TearDown() override {
        screens.reset();
        Quor::Core::ProcessState::ResetForTests();
    }

    // The app as a fresh process on this device would have it: empty caches, alice's token.
    void RestartApp() {
        TearDown();
        StartApp();
    }

    void StartApp() {
        Quor::Core::ProcessState::ResetForTests();
        LinkAppTo(AddressOf(server),
                  {.accessToken = [this] { return alice.token; }, .time = time, .dataDir = files.path()});
        screens = std::make_unique<Screens>(runtime);
        runtime.RunFrame();
        loading = screens->CountLoadingShield();
    }

    bool AwaitUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            runtime.RunFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Until the operation ended, then the shield's fade-out.
    template <class Operation>
    bool Await(const std::shared_ptr<Operation>& operation) {
        const bool done = AwaitUntil([&] { return operation->isDone(); });
        Settle();
        return done;
    }
    void Settle() {
        for (int i = 0; i < 20; ++i) runtime.RunFrame();
    }
    int shown() const { return loading->shown; }
    int hidden() const { return loading->hidden; }
    // Runs a sync to its end and tells whether it succeeded.
    bool Sync(const std::function<std::shared_ptr<Quor::AsyncOperation<>>()>& start) {
        auto operation = start();
        EXPECT_TRUE(Await(operation));
        return operation->success();
    }

    // Makes `cardId` the player's exchange card, open for online exchange.
    static void SetExchangeCard(Player& player, const std::string& cardId) {
        auto set = player.Call("POST", "/api/v1/users/me",
                               nlohmann::json{{"exchange_card_id", cardId}, {"public_online_exchange", true}});
        ASSERT_EQ(set.status, 200) << set.body;
    }

    // A face-to-face exchange: each player ends up holding the other's card.
    static void FaceToFace(Player& a, const std::string& aCard, Player& b, const std::string& bCard) {
        using nlohmann::json;
        auto select =
            a.Call("POST", "/api/v1/exchange/select", json{{"select_user_id", b.userId}, {"exchange_type", "QRCode"}});
        ASSERT_EQ(select.status, 200) << select.body;
        ASSERT_EQ(b.Call("POST", "/api/v1/exchange/auto-select", json{{"exchange_type", "QRCode"}}).status, 200);
        ASSERT_EQ(a.Call("POST", "/api/v1/exchange/send",
                         json{{"select_user_id", b.userId}, {"exchange_card_id", aCard}, {"front_side", "side_a"}})
                      .status,
                  200);
        ASSERT_EQ(b.Call("POST", "/api/v1/exchange/send",
                         json{{"select_user_id", a.userId}, {"exchange_card_id", bCard}, {"front_side", "side_a"}})
                      .status,
                  200);
        ASSERT_EQ(a.Call("GET", "/api/v1/exchange/receive").status, 200);
        auto doneA = a.Call("POST", "/api/v1/exchange/complete",
                            json{{"card_id", bCard}, {"memo", "hello"}, {"front_side", "side_a"}}, NewOperationId());
        ASSERT_EQ(doneA.status, 200) << doneA.body;
        auto doneB = b.Call("POST", "/api/v1/exchange/complete",
                            json{{"card_id", aCard}, {"memo", nullptr}, {"front_side", "side_a"}}, NewOperationId());
        ASSERT_EQ(doneB.status, 200) << doneB.body;
    }

    // Inserts `count` cards of `owner` as received by `receiver` straight into the server's
    // store (bypassing the own-card limit of the owner).
    void SeedReceivedCards(const Player& receiver, const Player& owner, int count) {
        auto& db = server.server().database();
        Quor::Server::Database::Transaction transaction(db);
        for (int i = 0; i < count; ++i) {
            const std::string id = NewOperationId();
            db.Prepare("INSERT INTO mycards (id, user_id, name, created_at) VALUES (?1, ?2, ?3, 0)")
                .Bind(1, id)
                .Bind(2, owner.userId)
                .Bind(3, "seed " + std::to_string(i))
                .Run();
            db.Prepare(
                  "INSERT INTO collections (user_id, card_id, exchange_user_id, exchange_at) VALUES (?1, ?2, ?3, 0)")
                .Bind(1, receiver.userId)
                .Bind(2, id)
                .Bind(3, owner.userId)
                .Run();
        }
        transaction.Commit();
    }

    template <class Dict>
    static std::vector<std::string> Ids(const Dict& dict) {
        std::vector<std::string> ids;
        for (const auto& [id, card] : dict) ids.push_back(id);
        return ids;
    }

    TestServer server;
    TempDir files;
    Player alice{server};
    Player bob{server};
    std::shared_ptr<Engine::SteppedTimeSource> time = std::make_shared<Engine::SteppedTimeSource>(1.0 / 60.0);
    Engine::Runtime runtime{time};
    std::unique_ptr<Screens> screens;
    std::shared_ptr<Screens::LoadingCount> loading;
};

} // namespace QuorTest
