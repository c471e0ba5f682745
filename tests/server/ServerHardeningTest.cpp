// quor-server against hostile input and load: each case is a way the server was once stopped,
// starved or made to lose data from outside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <atomic>
#include <future>
#include <thread>

#include "RawTlsClient.h"
#include "ServerTestSupport.h"
#include "engine/io/Files.h"
#include "server/ServerCrypto.h"

using namespace QuorTest;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

std::string Ca(TestServer& server) { return server.server().certificates().caFile().string(); }

std::string StatusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

// `inflated` zero bytes as one gzip member (about a thousandth of that on the wire).
std::string GzipOfZeros(std::size_t inflated) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string zeros(1 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    for (std::size_t done = 0; done < inflated; done += zeros.size()) {
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(zeros.size());
        const int flush = done + zeros.size() >= inflated ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// An own card of `player` and the signed address its side A image is uploaded to.
std::pair<std::string, std::string> CardWithUploadUrl(TestServer& server, Player& player) {
    auto answer = player.Call("PUT", "/api/v1/mycards/" + NewOperationId(), json{{"name", "img"}}, NewOperationId());
    if (answer.status != 200) throw std::runtime_error(answer.body);
    const std::string url = answer.json()["side_a_card_upload_url"];
    return {answer.json()["my_card_info"]["id"], url.substr(server.server().baseUrl().size())};
}

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

} // namespace

TEST(ServerHardeningTest, ASignedUrlWithAnExpiryBeyondRangeIsRefusedWithoutArithmetic) {
    TestServer server;
    auto client = server.Client();
    const std::string key = "/storage/cards/" + NewOperationId() + "/side_a/card";
    const std::string sig = "&sig=" + std::string(64, '0');
    for (const std::string expires :
         {"4611686018427387903", "9223372036854775807", "9223372036854776", "99999999999999999999", "-1", "1e9"}) {
        auto answer = client->Get((key + "?expires=" + expires + sig).c_str());
        ASSERT_TRUE(answer) << expires;
        EXPECT_EQ(answer->status, 403) << expires;
    }
    auto alive = client->Get("/api/v1/system/env/1.0.0");
    ASSERT_TRUE(alive);
    EXPECT_EQ(alive->status, 200);
}

TEST(ServerHardeningTest, BodiesWithoutALengthOrWithACodingAreRefusedUnread) {
    TestServer server;
    const std::string device = R"({"device_token":"t","secret_key":"SecretSecretSecret","model":"m","os":"o"})";

    // 1 MB on the wire, 1 GiB inflated: refused before a byte of it is inflated.
    const std::string bomb = GzipOfZeros(std::size_t(1) << 30);
    ASSERT_LT(bomb.size(), 2u << 20);
    for (const std::string coding : {"gzip", "deflate", "br", "identity, gzip"}) {
        auto client = server.Client();
        auto answer = client->Post("/api/v1/device", {{"Content-Encoding", coding}}, bomb, "application/json");
        ASSERT_TRUE(answer) << coding << ": " << httplib::to_string(answer.error());
        EXPECT_EQ(answer->status, 415) << coding;
        EXPECT_EQ(json::parse(answer->body)["type"], "BadRequest");
    }

    struct Case {
        std::string head;
        std::string status;
    };
    const std::vector<Case> cases{
        // A chunked body (the app never sends one) is refused before its first chunk is read.
        {"POST /api/v1/device HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n100000\r\n", "411"},
        {"PUT /storage/x HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", "411"},
        // No length at all would be read until the client closes.
        {"POST /api/v1/device HTTP/1.1\r\nHost: x\r\n\r\n{", "411"},
        // Too long, or not a length: answered at once, the body never awaited.
        {"POST /api/v1/device HTTP/1.1\r\nHost: x\r\nContent-Length: 104857600\r\n\r\n", "413"},
        {"POST /api/v1/device HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999999999999999\r\n\r\n", "413"},
        {"POST /api/v1/device HTTP/1.1\r\nHost: x\r\nContent-Length: 12, 12\r\n\r\n", "400"},
        {"POST /api/v1/device HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nContent-Length: 7\r\n\r\n", "400"},
    };
    for (const auto& c : cases) {
        RawTlsClient raw(server.port(), Ca(server));
        ASSERT_TRUE(raw.connected());
        ASSERT_TRUE(raw.Send(c.head));
        const std::string answer = raw.ReadAnswer(2s);
        EXPECT_EQ(StatusLine(answer).substr(0, 12), "HTTP/1.1 " + c.status) << c.head;
        EXPECT_NE(answer.find("Connection: close"), std::string::npos) << c.head;
        // The rest of the stream cannot be told from a body, so the connection ends here.
        EXPECT_TRUE(raw.ClosedWithin(3s)) << c.head;
    }

    // A plain body with its length still registers a device.
    auto client = server.Client();
    auto registered = client->Post("/api/v1/device", device, "application/json");
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->status, 200) << registered->body;
}

TEST(ServerHardeningTest, SlowClientsDoNotKeepOthersWaiting) {
    TestServer server;
    constexpr int Slow = 32;
    std::vector<std::unique_ptr<RawTlsClient>> slow;
    for (int i = 0; i < Slow; ++i) {
        slow.push_back(std::make_unique<RawTlsClient>(server.port(), Ca(server)));
        ASSERT_TRUE(slow.back()->connected()) << i;
        ASSERT_TRUE(slow.back()->Send("GET /api/v1/system/env/1.0.0 HTTP/1.1\r\n"));
    }
    // Each slow client sends one more header line every second, well within any read timeout.
    std::atomic<bool> done{false};
    std::thread feeder([&] {
        for (int tick = 0; tick < 6 && !done; ++tick) {
            for (auto& client : slow) client->Send("X-Slow: " + std::to_string(tick) + "\r\n");
            for (int i = 0; i < 10 && !done; ++i) std::this_thread::sleep_for(100ms);
        }
    });
    auto client = server.Client();
    client->set_connection_timeout(3);
    client->set_read_timeout(3);
    auto answer = client->Get("/api/v1/system/env/1.0.0");
    done = true;
    feeder.join();
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
}

TEST(ServerHardeningTest, ARequestHeadMustArriveWithinItsDeadline) {
    TestServer server([](Quor::Server::ServerOptions& options) { options.headTimeout = 1s; });
    RawTlsClient silent(server.port(), Ca(server));
    RawTlsClient trickle(server.port(), Ca(server));
    ASSERT_TRUE(silent.connected() && trickle.connected());
    ASSERT_TRUE(trickle.Send("GET /api/v1/system/env/1.0.0 HTTP/1.1\r\n"));
    const auto start = std::chrono::steady_clock::now();
    bool trickleClosed = false;
    for (int i = 0; i < 12 && !trickleClosed; ++i) {
        trickle.Send("X-Slow: " + std::to_string(i) + "\r\n");
        trickleClosed = trickle.ClosedWithin(250ms);
    }
    EXPECT_TRUE(trickleClosed) << "a head sent a line at a time is never cut";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
    EXPECT_TRUE(silent.ClosedWithin(2s)) << "a connection that sends nothing is never cut";

    // A head that arrives in time is answered, on a kept-alive connection as often as asked.
    RawTlsClient prompt(server.port(), Ca(server));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(prompt.Send("GET /api/v1/system/env/1.0.0 HTTP/1.1\r\nHost: x\r\n\r\n"));
        EXPECT_EQ(StatusLine(prompt.ReadAnswer(2s)), "HTTP/1.1 200 OK") << i;
        std::this_thread::sleep_for(600ms); // together longer than one head deadline
    }
}

TEST(ServerHardeningTest, OneClientAddressCannotHoldEveryWorker) {
    TestServer server([](Quor::Server::ServerOptions& options) {
        options.threads = 8;
        options.connectionsPerClient = 4;
    });
    std::vector<std::unique_ptr<RawTlsClient>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawTlsClient>(server.port(), Ca(server)));
        ASSERT_TRUE(held.back()->connected()) << i;
    }
    RawTlsClient refused(server.port(), Ca(server));
    EXPECT_FALSE(refused.connected());

    RawTlsClient other(server.port(), Ca(server), {.source = "127.0.0.2"});
    ASSERT_TRUE(other.connected());
    ASSERT_TRUE(other.Send("GET /api/v1/system/env/1.0.0 HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_EQ(StatusLine(other.ReadAnswer(2s)), "HTTP/1.1 200 OK");

    // A place freed is a place to take.
    held.pop_back();
    bool admitted = false;
    for (int i = 0; i < 20 && !admitted; ++i) {
        admitted = RawTlsClient(server.port(), Ca(server)).connected();
        if (!admitted) std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(admitted);
}

TEST(ServerHardeningTest, SlowBodiesHoldNoWorkerAndAStalledOneIsCut) {
    TestServer server([](Quor::Server::ServerOptions& options) {
        options.threads = 2;
        options.bodyGrace = 1s;
    });
    // Many more trickling bodies than workers, each promising a megabyte.
    std::vector<std::unique_ptr<RawTlsClient>> slow;
    for (int i = 0; i < 24; ++i) {
        slow.push_back(std::make_unique<RawTlsClient>(server.port(), Ca(server)));
        ASSERT_TRUE(slow.back()->connected()) << i;
        ASSERT_TRUE(slow.back()->Send(
            "POST /api/v1/device HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 1048576\r\n\r\n{"));
    }
    Player player(server);
    EXPECT_EQ(player.Call("GET", "/api/v1/users/me").status, 200);
    // Past the grace, a body far below the minimum rate is cut without an answer.
    for (auto& client : slow) {
        const std::string answer = client->ReadAnswer(3s);
        EXPECT_EQ(answer, "");
        EXPECT_TRUE(client->ClosedWithin(1s));
    }
}

TEST(ServerHardeningTest, AtTheConnectionLimitTheOldestWaitingConnectionsMakeRoom) {
    constexpr std::size_t Limit = 16;
    TestServer server([](Quor::Server::ServerOptions& options) { options.maxConnections = Limit; });
    std::vector<std::unique_ptr<RawTlsClient>> waiting;
    for (std::size_t i = 0; i < 3 * Limit; ++i) {
        waiting.push_back(std::make_unique<RawTlsClient>(server.port(), Ca(server)));
        ASSERT_TRUE(waiting.back()->connected()) << i;
        ASSERT_TRUE(waiting.back()->Send("GET /api/v1/system/env/1.0.0 HTTP/1.1\r\n"));
    }
    // Newcomers are admitted and answered.
    for (int i = 0; i < 3; ++i) {
        RawTlsClient prompt(server.port(), Ca(server));
        ASSERT_TRUE(prompt.connected()) << i;
        ASSERT_TRUE(prompt.Send("GET /api/v1/system/env/1.0.0 HTTP/1.1\r\nHost: x\r\n\r\n"));
        EXPECT_EQ(StatusLine(prompt.ReadAnswer(2s)), "HTTP/1.1 200 OK") << i;
    }
    // The oldest of those waiting made room; the newest still wait.
    EXPECT_TRUE(waiting.front()->ClosedWithin(1s));
    EXPECT_FALSE(waiting.back()->ClosedWithin(100ms));
    std::size_t open = 0;
    for (auto& client : waiting) open += client->ClosedWithin(20ms) ? 0 : 1;
    EXPECT_LE(open, Limit);
}

TEST(ServerHardeningTest, AnOverlongTargetOrHeadIsAnsweredAndLogged) {
    TestServer server;
    struct Case {
        std::string request;
        std::string status;
    };
    const std::string path = "/api/v1/system/env/1.0.0?pad=";
    const std::vector<Case> cases{
        {"GET " + path + std::string(100 * 1024, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", "414"},
        {"GET " + path + std::string(9 * 1024, 'b') + " HTTP/1.1\r\nHost: x\r\n\r\n", "414"},
        // Sent without its end: the length alone is enough.
        {"POST " + path + std::string(20 * 1024, 'c'), "414"},
        {"GET " + path + "d HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(70 * 1024, 'd') + "\r\n\r\n", "400"},
    };
    for (const auto& c : cases) {
        RawTlsClient raw(server.port(), Ca(server));
        ASSERT_TRUE(raw.connected());
        ASSERT_TRUE(raw.Send(c.request));
        const std::string answer = raw.ReadAnswer(3s);
        EXPECT_EQ(StatusLine(answer).substr(0, 12), "HTTP/1.1 " + c.status) << c.request.substr(0, 40);
        EXPECT_NE(answer.find("Connection: close"), std::string::npos);
        EXPECT_EQ(json::parse(answer.substr(answer.find("\r\n\r\n") + 4))["type"], "BadRequest");
        EXPECT_TRUE(raw.ClosedWithin(3s));
    }
    std::vector<std::string> refused;
    for (const auto& line : server.RequestLog())
        if (line.find(path) != std::string::npos) refused.push_back(line);
    ASSERT_EQ(refused.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(refused[i].substr(0, refused[i].find(' ')), i == 2 ? "POST" : "GET") << refused[i];
        EXPECT_EQ(refused[i].substr(refused[i].size() - 4), " " + cases[i].status) << refused[i];
        EXPECT_LT(refused[i].size(), 400u);
    }
    auto alive = server.Client()->Get("/api/v1/system/env/1.0.0");
    ASSERT_TRUE(alive);
    EXPECT_EQ(alive->status, 200);
}

TEST(ServerHardeningTest, BodiesAreReadAndCheckedBeforeTheDatabaseIsTaken) {
    TestServer server;
    Player player(server);
    struct Case {
        std::string method, path, body;
    };
    const std::vector<Case> cases{
        {"PUT", "/api/v1/mycards/" + NewOperationId(), "{not json"},
        {"PUT", "/api/v1/mycards/" + NewOperationId(), json{{"name", std::string(300, 'x')}}.dump()},
        {"POST", "/api/v1/device", "[1,2,3]"},
        {"POST", "/api/v1/missions/fulfill",
         json{{"mission_type", "twitter_post"}, {"additional_info", {{"card_id", std::string(8000, 'x')}}}}.dump()},
        {"POST", "/api/v1/collections/trashbox", json{{"card_ids", {nullptr}}}.dump()},
    };
    // Another request holds the database for as long as this test likes.
    auto busy = server.server().database().Lock();
    for (const auto& c : cases) {
        auto answer = std::async(std::launch::async, [&] { return player.Call(c.method, c.path, c.body); });
        if (answer.wait_for(5s) != std::future_status::ready) {
            busy.unlock();
            ADD_FAILURE() << c.method << " " << c.path << " waited for the database to refuse its body";
            answer.get();
            return;
        }
        EXPECT_EQ(answer.get().status, 400) << c.method << " " << c.path;
    }
}

TEST(ServerHardeningTest, ParallelUploadsToOneAddressLeaveOneObjectWithItsOwnHash) {
    TestServer server;
    Player player(server);
    const auto card = CardWithUploadUrl(server, player);
    const std::string cardId = card.first, url = card.second;
    const auto stored = server.dataDir() / "storage" / "cards" / cardId / "side_a" / "card";
    constexpr int Writers = 8;
    for (int round = 0; round < 10; ++round) {
        std::vector<std::string> bodies;
        for (int w = 0; w < Writers; ++w)
            bodies.push_back(std::string(64 * 1024, static_cast<char>('a' + w)) + std::to_string(round));
        std::vector<std::future<int>> puts;
        for (int w = 0; w < Writers; ++w)
            puts.push_back(std::async(std::launch::async, [&, w] {
                auto client = server.Client();
                auto answer = client->Put(url.c_str(), bodies[static_cast<std::size_t>(w)], "application/octet-stream");
                return answer ? answer->status : -1;
            }));
        for (auto& put : puts) EXPECT_EQ(put.get(), 200) << "round " << round;

        auto object = Engine::Io::ReadFileText(stored);
        ASSERT_TRUE(object);
        EXPECT_NE(std::find(bodies.begin(), bodies.end(), *object), bodies.end());
        const auto* begin = reinterpret_cast<const std::uint8_t*>(object->data());
        EXPECT_EQ(player.Call("GET", "/api/v1/mycards/" + cardId).json()["hash"],
                  Quor::Server::ServerCrypto::Md5Hex({begin, object->size()}))
            << "round " << round;
    }
    for (const auto& entry : std::filesystem::directory_iterator(stored.parent_path()))
        EXPECT_EQ(entry.path().filename(), "card") << "left behind: " << entry.path();
}

TEST(ServerHardeningTest, UploadsInterruptedBeforeARestartLeaveNothingBehind) {
    TempDir dir;
    const auto folder = dir.path() / "storage" / "cards" / NewOperationId() / "side_a";
    std::filesystem::create_directories(folder);
    for (const char* name : {"card", "card.tmp", ".card.Xy3_k.tmp", ".card.Xy3_k.tmp.tmp"})
        ASSERT_TRUE(Engine::Io::AtomicWriteFile(folder / name, std::string_view("bytes")));
    TestServer server([&](Quor::Server::ServerOptions& options) { options.dataDir = dir.path(); });
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"card"});
}

TEST(ServerHardeningTest, TheDataFolderAndItsFilesAreTheServersAlone) {
    const mode_t previous = ::umask(022);
    TempDir dir;
    {
        TestServer server([&](Quor::Server::ServerOptions& options) { options.dataDir = dir.path() / "data"; });
        Player player(server);
        const auto [cardId, url] = CardWithUploadUrl(server, player);
        auto client = server.Client();
        ASSERT_EQ(client->Put(url.c_str(), "png", "application/octet-stream")->status, 200);

        const auto data = dir.path() / "data";
        EXPECT_EQ(ModeOf(data), 0700u);
        for (const auto& file :
             {data / "quor-server.db", data / "quor-server.db-wal", data / "quor-server.db-shm", data / "storage.key",
              data / "tls" / "server-key.pem", data / "storage" / "cards" / cardId / "side_a" / "card"}) {
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
            EXPECT_EQ(ModeOf(file) & 077, 0u) << file << " is open to others";
        }
        for (const auto& folder : {data / "tls", data / "storage", data / "storage" / "cards" / cardId})
            EXPECT_EQ(ModeOf(folder), 0700u) << folder;
    }
    ::umask(previous);
}
