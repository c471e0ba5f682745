#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include "RawTlsClient.h"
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

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Connections that send a request as slowly as they can: half a head a line a second, half a
// head promising a megabyte and then a byte a second, from several loopback addresses. One cut by
// the server comes back at once.
class Attackers {
public:
    Attackers(TestServer& server, int slowBodies, int slowHeads, int addresses) {
        for (int a = 0; a < addresses; ++a) {
            const std::string source = "127.0.0." + std::to_string(2 + a);
            std::vector<Slot> slots;
            for (int i = a; i < slowBodies + slowHeads; i += addresses) slots.push_back(Slot{i < slowBodies, nullptr});
            _threads.emplace_back(
                [this, &server, source, slots = std::move(slots)]() mutable { Run(server, source, slots); });
        }
        // All in place before anyone measures.
        const auto until = Clock::now() + 30s;
        while (_connected.load() < slowBodies + slowHeads && Clock::now() < until) std::this_thread::sleep_for(10ms);
    }
    ~Attackers() {
        _stop = true;
        for (auto& thread : _threads) thread.join();
    }
    int connected() const { return _connected.load(); }
    int cut() const { return _cut.load(); }

private:
    struct Slot {
        bool body;
        std::unique_ptr<RawTlsClient> client;
    };

    bool Open(TestServer& server, const std::string& source, Slot& slot) {
        slot.client =
            std::make_unique<RawTlsClient>(server.port(), server.caFile().string(), RawTlsOptions{.source = source});
        if (!slot.client->connected()) return false;
        return slot.client->Send(slot.body ? "POST /api/v1/device HTTP/1.1\r\nHost: x\r\nContent-Type: "
                                             "application/json\r\nContent-Length: 1048576\r\n\r\n{"
                                           : "GET /api/v1/users/me HTTP/1.1\r\nHost: x\r\n");
    }

    void Run(TestServer& server, const std::string& source, std::vector<Slot>& slots) {
        for (auto& slot : slots) {
            if (_stop) return;
            if (Open(server, source, slot)) ++_connected;
        }
        int tick = 0;
        while (!_stop) {
            const auto next = Clock::now() + 1s;
            for (auto& slot : slots) {
                if (!slot.client || !slot.client->connected() || slot.client->ClosedWithin(0ms)) {
                    ++_cut;
                    Open(server, source, slot);
                    continue;
                }
                slot.client->Send(slot.body ? std::string(1, ' ') : "X-Slow-" + std::to_string(tick) + ": 1\r\n");
            }
            ++tick;
            while (!_stop && Clock::now() < next) std::this_thread::sleep_for(20ms);
        }
    }

    std::vector<std::thread> _threads;
    std::atomic<bool> _stop{false};
    std::atomic<int> _connected{0};
    std::atomic<int> _cut{0};
};

struct Latencies {
    std::vector<double> latencies;
    std::vector<std::string> failures;
    double p99() const { return latencies.empty() ? 0 : latencies[latencies.size() * 99 / 100]; }
    double p50() const { return latencies.empty() ? 0 : latencies[latencies.size() / 2]; }
};

// `clients` new players for `duration`, each a mix of what the app does in a session: card
// registrations with image uploads, lists, counts, reads of the own card and profile, missions.
Latencies OrdinaryClients(TestServer& server, int clients, std::chrono::seconds duration) {
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < clients; ++i) players.push_back(std::make_unique<Player>(server));
    Latencies run;
    std::mutex mutex;
    const std::string image(24 * 1024, 'i');
    const auto end = Clock::now() + duration;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            Player& player = *players[static_cast<std::size_t>(c)];
            std::vector<double> mine;
            std::vector<std::string> failed;
            std::string card, upload;
            for (int i = 0; Clock::now() < end; ++i) {
                const auto t0 = Clock::now();
                Answer answer;
                switch (i % 10) {
                case 0: {
                    card = NewOperationId();
                    answer = player.Call("PUT", "/api/v1/mycards/" + card, json{{"name", "load"}}, NewOperationId());
                    if (answer.status == 200) upload = answer.json()["side_a_thumbnail_upload_url"];
                    break;
                }
                case 1: answer = player.Call("GET", "/api/v1/mycards"); break;
                case 2: answer = player.Call("GET", "/api/v1/users/me"); break;
                case 3:
                    if (!upload.empty()) answer = player.Upload(upload, image);
                    break;
                case 4: answer = player.Call("GET", "/api/v1/mycards/count"); break;
                case 5:
                    answer =
                        player.Call("POST", "/api/v1/mycards/" + card, json{{"is_favorite", true}}, NewOperationId());
                    break;
                case 6: answer = player.Call("GET", "/api/v1/home/information"); break;
                case 7: answer = player.Call("GET", "/api/v1/system/env/1.0.0"); break;
                case 8: answer = player.Call("GET", "/api/v1/mycards/" + card); break;
                default: answer = player.Call("GET", "/api/v1/missions?listtype=1"); break;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (answer.status / 100 != 2)
                    failed.push_back(std::to_string(i % 10) + ": " + std::to_string(answer.status) + " " + answer.body);
            }
            std::lock_guard lock(mutex);
            run.latencies.insert(run.latencies.end(), mine.begin(), mine.end());
            run.failures.insert(run.failures.end(), failed.begin(), failed.end());
        });
    }
    for (auto& t : threads) t.join();
    std::sort(run.latencies.begin(), run.latencies.end());
    return run;
}

} // namespace

// 32 ordinary clients beside 200 slow-body and 200 slow-head connections from four addresses, in
// turns with runs of the same clients alone: their p99 stays within twice that of the runs
// alone, and none fails.
TEST(ServerLoadTest, SlowClientsDoNotSlowOrdinaryOnes) {
    constexpr int Clients = 32;
    TestServer server;
    Latencies alone, attacked;
    int connected = 0, cut = 0;
    auto add = [](Latencies& into, Latencies&& run) {
        into.latencies.insert(into.latencies.end(), run.latencies.begin(), run.latencies.end());
        into.failures.insert(into.failures.end(), run.failures.begin(), run.failures.end());
    };
    for (int round = 0; round < 2; ++round) {
        add(alone, OrdinaryClients(server, Clients, 5s));
        Attackers attackers(server, 200, 200, 4);
        connected += attackers.connected();
        // Longer than the grace of a body, so that some are cut and come back meanwhile.
        add(attacked, OrdinaryClients(server, Clients, 12s));
        cut += attackers.cut();
    }
    std::sort(alone.latencies.begin(), alone.latencies.end());
    std::sort(attacked.latencies.begin(), attacked.latencies.end());
    std::cout << "alone: " << alone.latencies.size() << " requests, p50 " << alone.p50() << " ms, p99 " << alone.p99()
              << " ms; beside " << connected << " slow connections (" << cut
              << " cut and back): " << attacked.latencies.size() << " requests, p50 " << attacked.p50() << " ms, p99 "
              << attacked.p99() << " ms" << std::endl;
    EXPECT_EQ(connected, 2 * 400);
    EXPECT_GT(cut, 0);
    EXPECT_TRUE(alone.failures.empty()) << alone.failures.size() << " failures, first: " << alone.failures.front();
    EXPECT_TRUE(attacked.failures.empty())
        << attacked.failures.size() << " failures, first: " << attacked.failures.front();
    EXPECT_LE(attacked.p99(), 2 * alone.p99());
}
