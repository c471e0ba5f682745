#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include "ServerTestSupport.h"

using namespace QuorTest;
using nlohmann::json;

// 20 concurrent clients x 500 requests of mixed reads and writes on one server; afterwards every
// registered card is in the database exactly once and nothing else is.
TEST(ServerLoadTest, ConcurrentClientsLoseAndDuplicateNoCard) {
    constexpr int Clients = 20;
    constexpr int RequestsPerClient = 500;
    constexpr auto Budget = std::chrono::seconds(55);

    TestServer server;
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < Clients; ++i) players.push_back(std::make_unique<Player>(server));

    std::mutex mutex;
    std::vector<double> latencies;
    std::map<std::int64_t, std::vector<std::string>> registered;
    std::vector<std::string> failures;
    const auto start = std::chrono::steady_clock::now();

    std::vector<std::thread> threads;
    for (int c = 0; c < Clients; ++c) {
        threads.emplace_back([&, c] {
            Player& player = *players[c];
            std::vector<double> mine;
            std::vector<std::string> cards;
            std::string lastOp, lastCard;
            for (int i = 0; i < RequestsPerClient; ++i) {
                if (std::chrono::steady_clock::now() - start > Budget) break;
                Answer answer;
                const auto t0 = std::chrono::steady_clock::now();
                switch (i % 10) {
                case 0: {
                    lastCard = NewOperationId();
                    lastOp = NewOperationId();
                    answer = player.Call("PUT", "/api/v1/mycards/" + lastCard, json{{"name", "load"}}, lastOp);
                    if (answer.status == 200) cards.push_back(lastCard);
                    break;
                }
                case 3: // a retried registration must not make a second card
                    answer = player.Call("PUT", "/api/v1/mycards/" + lastCard, json{{"name", "load"}}, lastOp);
                    break;
                case 5:
                    answer = player.Call("POST", "/api/v1/mycards/" + lastCard, json{{"is_favorite", true}},
                                         NewOperationId());
                    break;
                case 7: answer = player.Call("GET", "/api/v1/mycards/recent-operation-ids"); break;
                case 8: answer = player.Call("GET", "/api/v1/mycards/count"); break;
                case 9: answer = player.Call("GET", "/api/v1/users/me"); break;
                default: answer = player.Call("GET", "/api/v1/mycards"); break;
                }
                mine.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                if (answer.status != 200) {
                    std::lock_guard lock(mutex);
                    failures.push_back(std::to_string(i) + ": " + std::to_string(answer.status) + " " + answer.body);
                }
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
            registered[player.userId] = cards;
        });
    }
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    ASSERT_EQ(latencies.size(), static_cast<std::size_t>(Clients * RequestsPerClient)) << "time budget exceeded";
    EXPECT_TRUE(failures.empty()) << failures.size()
                                  << " failures, first: " << (failures.empty() ? "" : failures.front());
    std::sort(latencies.begin(), latencies.end());
    const double p99 = latencies[latencies.size() * 99 / 100];
    std::cout << "load: " << latencies.size() << " requests in " << seconds << " s, p50 "
              << latencies[latencies.size() / 2] << " ms, p99 " << p99 << " ms" << std::endl;

    auto lock = server.server().database().Lock();
    for (const auto& [userId, cards] : registered) {
        EXPECT_EQ(cards.size(), static_cast<std::size_t>(RequestsPerClient / 10));
        auto rows = server.server().database().Prepare("SELECT id FROM mycards WHERE user_id=?1 ORDER BY id");
        rows.Bind(1, userId);
        std::vector<std::string> stored;
        while (rows.Step()) stored.push_back(rows.Text(0));
        std::vector<std::string> expected = cards;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(stored, expected) << "user " << userId;
    }
}
