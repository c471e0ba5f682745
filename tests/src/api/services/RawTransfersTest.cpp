/*
 * Drives raw downloads, raw uploads and plain HTTP requests against a local test server and checks
 * the exact bytes and headers on the wire. SetUp registers the routes before it starts the server,
 * then installs a token hook, so a missing Authorization header means the transfer left the token
 * out. Callback-style calls finish while the test waits or runs frames. Uploads and form requests
 * return an operation that the tests await.
 */
#include <gtest/gtest.h>

#include "api/services/BinaryDownloadService.h"
#include "api/services/FileService.h"
#include "api/services/NormalService.h"
#include "support/NetTestFixture.h"

using namespace Quor;
using namespace Quor::Services;
using Quor::Net::Http::NetConfig;

namespace {

// The shift term makes neighbouring 512-byte blocks differ, since i * 131 alone repeats every 256
// bytes. Byte 1 is 131, while byte 513 is 131 ^ 1 = 130, so swapped or repeated blocks show up in
// a comparison.
std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 9));
    return bytes;
}

class RawTransfersTest : public QuorTest::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        auto& s = server.server();
        // Reads the payload member when a request arrives, so the fixture must outlive the
        // handler.
        s.Get("/storage/big.bin", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(payload.begin(), payload.end()), "application/octet-stream");
        });
        s.Put("/storage/upload", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        s.Get("/twitter/status", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("q=" + req.get_param_value("q") + ";auth=" + req.get_header_value("Authorization"),
                            "text/plain");
        });
        // Answers with the text and the size of the media part, which lets a test check both parts
        // from one short string.
        s.Post("/twitter/media", [](const httplib::Request& req, httplib::Response& res) {
            std::string text = req.has_file("status") ? req.get_file_value("status").content : "";
            std::string media = req.has_file("media") ? req.get_file_value("media").content : "";
            res.set_content(text + ":" + std::to_string(media.size()), "text/plain");
        });
        server.Hang("/storage/hang");
        StartServer();
        NetConfig::hooks().accessToken = [] { return std::optional<std::string>("api-token"); };
        PinTo({}); // raw transfers are never pinned: an empty list must not matter
    }

    // The extra 5 bytes keep the size, 3145733, off any round block boundary, so a lost tail would
    // be noticed.
    std::vector<std::uint8_t> payload = Pattern(3 * 1024 * 1024 + 5);
};

TEST_F(RawTransfersTest, DownloadsAFewMegabytesWithoutApiHeaders) {
    int calls = 0;
    std::optional<std::vector<std::uint8_t>> received;
    BinaryDownloadService::GetBinary(server.Url("/storage/big.bin"), [&](auto bytes) {
        ++calls;
        received = std::move(bytes);
    });
    EXPECT_EQ(calls, 0); // never inside the call
    ASSERT_TRUE(AwaitUntil([&] { return calls > 0; }));
    ASSERT_TRUE(received);
    EXPECT_EQ(*received, payload);
    auto recorded = server.Requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_FALSE(recorded[0].HasHeader("Authorization"));
    EXPECT_FALSE(recorded[0].HasHeader("Accept"));
    // Further frames give a second callback the chance to show itself.
    runtime.RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(RawTransfersTest, DownloadRefusesPlainHttpAndGivesUpAfterThreeLongTimeouts) {
    int calls = 0;
    // Starts filled, so the empty result below proves that the callback delivered a failure.
    std::optional<std::vector<std::uint8_t>> received{std::vector<std::uint8_t>{1}};
    BinaryDownloadService::GetBinary("http://127.0.0.1:" + std::to_string(server.port()) + "/storage/big.bin",
                                     [&](auto bytes) {
                                         ++calls;
                                         received = std::move(bytes);
                                     });
    ASSERT_TRUE(AwaitUntil([&] { return calls > 0; }));
    EXPECT_FALSE(received);
    EXPECT_EQ(server.RequestCount(), 0u);

    // Must go back to zero, or the waits below would be met by the first download's callback.
    calls = 0;
    BinaryDownloadService::GetBinary(server.Url("/storage/hang"), [&](auto bytes) {
        ++calls;
        received = std::move(bytes);
    });
    // Each attempt must reach the server before the clock moves, so that the time counts against
    // that attempt. 590 s leaves it running, and 590 + 11 = 601 s passes the 600 s limit. The
    // callback stays silent between attempts and reports once, after the third.
    for (std::size_t attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_TRUE(AwaitUntil([&] { return server.RequestCount() == attempt; }));
        time->Advance(590.0); // past the 100 s of API calls, within the download's 600 s
        runtime.RunFrame();
        EXPECT_EQ(calls, 0);
        time->Advance(11.0);
        runtime.RunFrame();
    }
    ASSERT_TRUE(AwaitUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(received);
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(RawTransfersTest, UploadPutsTheRawBytes) {
    auto files = Quor::Services::Services::Get<FileService>();
    // The empty upload is a case of its own: it must still send a PUT, with Content-Length 0.
    for (std::size_t size : {payload.size(), std::size_t{0}}) {
        server.ClearRequests();
        std::vector<std::uint8_t> data(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(size));
        auto op = files->Upload(server.Url("/storage/upload?X-Signature=a%2Bb"), data);
        ASSERT_TRUE(Await(op));
        EXPECT_TRUE(op->success());
        auto recorded = server.Requests();
        ASSERT_EQ(recorded.size(), 1u);
        const auto& r = recorded[0];
        EXPECT_EQ(r.method, "PUT");
        EXPECT_EQ(r.target, "/storage/upload?X-Signature=a%252Bb"); // escaped like every URL
        EXPECT_EQ(r.Header("Content-Length"), std::to_string(size));
        EXPECT_FALSE(r.HasHeader("Content-Type"));
        EXPECT_FALSE(r.HasHeader("Authorization"));
        EXPECT_FALSE(r.HasHeader("Expect"));
        EXPECT_EQ(r.body.size(), size);
        EXPECT_TRUE(std::equal(data.begin(), data.end(), r.body.begin(),
                               [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
    }
    // Checked without waiting: a plain http address has to fault the operation before Upload
    // returns.
    auto refused = files->Upload("http://127.0.0.1:1/storage/upload", {1, 2});
    EXPECT_TRUE(refused->isFaulted());
}

TEST_F(RawTransfersTest, PlainRequestsCarryOnlyTheCallersParameters) {
    std::vector<std::optional<std::string>> answers;
    NormalService::StringMap query;
    query.Set("q", "名刺 #1");
    NormalService::StringMap headers;
    // Two spellings of one header name. The server sees the value set last, not both.
    headers.Set("authorization", "OAuth first");
    headers.Set("Authorization", "OAuth oauth_nonce=\"x\"");
    NormalService::Request(server.Url("/twitter/status"), "GET", query, headers,
                           [&](auto text) { answers.push_back(text); });
    NormalService::Request("https://127.0.0.1:1/closed", "POST", {}, {}, [&](auto text) { answers.push_back(text); });
    ASSERT_TRUE(AwaitUntil([&] { return answers.size() == 2; }));
    runtime.RunFrames(2);
    ASSERT_EQ(answers.size(), 2u); // each callback exactly once
    // The two requests can finish in either order, so the answers are sorted by outcome. If both
    // had failed, answered would be empty and the assertion below would stop the test.
    std::optional<std::string> failed = answers[0] ? answers[1] : answers[0];
    std::optional<std::string> answered = answers[0] ? answers[0] : answers[1];
    EXPECT_FALSE(failed);
    ASSERT_TRUE(answered);
    // The server decodes the wire once: what is left is the query value's own escaping.
    EXPECT_EQ(*answered, "q=%e5%90%8d%e5%88%ba %231;auth=OAuth oauth_nonce=\"x\"");

    NormalService::FormMap form;
    form.Set("status", std::string("hello"));
    form.Set("media", std::vector<std::uint8_t>(1000, 7));
    // Neither a string nor a byte vector. The handler doesn't report it, so the check shows only
    // that the other two fields arrive intact beside it.
    form.Set("ignored", 42);
    auto op =
        Quor::Services::Services::Get<NormalService>()->RequestForm(server.Url("/twitter/media"), "POST", form, {});
    ASSERT_TRUE(Await(op));
    ASSERT_TRUE(op->success());
    EXPECT_EQ(op->result(), "hello:1000");
}

} // namespace
