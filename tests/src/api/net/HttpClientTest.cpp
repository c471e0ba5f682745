/*
 * Runs the HTTP client against a loopback server and checks what comes back to the caller as well
 * as what reached the server. The fixture registers the routes, starts the server and diverts the
 * clock hook into clockSet; a test then builds a request, sends it through the client or a
 * hand-made filter chain, and pumps frames until the operation is done. Outcomes arrive on the
 * operation as success, fault or cancellation, and the server's record shows how many requests
 * went out and in what form. Hooks are process-wide state, so a test sets them before the call
 * that reads them.
 */
#include "api/net/HttpClient.h"

#include "api/net/HttpErrorHandlingFilter.h"
#include "api/services/Services.h"
#include "api/services/SystemService.h"
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "api/net/FingerPrintCheckHandler.h"
#include "api/net/HttpBaseProtocolFilter.h"
#include "api/net/HttpExceptions.h"
#include "api/net/HttpJsonContent.h"
#include "api/net/HttpJsonFilter.h"
#include "api/net/HttpRetryFilter.h"
#include "api/net/JsonCodec.h"
#include "support/Faults.h"
#include "support/NetTestFixture.h"

using namespace Quor;
using namespace Quor::Net::Http;

namespace {

struct Point {
    int x = 0;
    int y = 0;
};
void to_json(nlohmann::json& j, const Point& p) { j = nlohmann::json{{"x", p.x}, {"y", p.y}}; }
// Counts conversions of Point so that a test can tell a cached object from a second parse. It
// outlives a single test, so its user sets it back to zero first.
int g_pointReads = 0;
void from_json(const nlohmann::json& j, Point& p) {
    ++g_pointReads;
    p.x = j.at("x").get<int>();
    p.y = j.at("y").get<int>();
}

struct Unwritable {};
void to_json(nlohmann::json&, const Unwritable&) { throw std::runtime_error("cannot write"); }

using QuorTest::FaultedWith;

class HttpClientTest : public QuorTest::NetTestFixture {
protected:
    void SetUp() override {
        // The base comes first because the routes below need its server; the routes are in place
        // before StartServer so that the first request finds them.
        NetTestFixture::SetUp();
        auto& s = server.server();
        s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Application-Date", "Sun, 10 Mar 2024 14:59:59 GMT");
            res.set_content("hello", "text/plain");
        });
        s.Get("/bad-date", [](const httplib::Request&, httplib::Response& res) {
            // Header names are case-insensitive in HTTP, so this is the same header as in /ok and
            // only the value differs.
            res.set_header("x-application-date", "yesterday at noon");
            res.set_content("hello", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("gone", "text/plain");
        });
        s.Post("/echo",
               [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.body, "text/plain"); });
        s.Get("/json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"x":1,"y":2})", "application/json");
        });
        s.Get("/notjson",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("<xml/>", "application/xml"); });
        s.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
            // get_param_value returns a value after one round of decoding, so the answer shows
            // what is left of an escape that was applied twice.
            res.set_content(req.get_param_value("cursor") + "|" + req.get_param_value("name"), "text/plain");
        });
        s.Post("/truncated", [](const httplib::Request&, httplib::Response& res) {
            // Announces 1000 bytes, sends 10, then drops the connection.
            res.set_content_provider(1000, "application/octet-stream",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // The bytes are written for offset 0 alone, and the false
                                         // result makes httplib abandon the transfer with 990
                                         // bytes outstanding.
                                         if (offset == 0) sink.write("0123456789", 10);
                                         return false;
                                     });
        });
        server.Hang("/hang");
        StartServer();
        NetConfig::hooks().setStandardTime = [this](DateTime utc) { clockSet.push_back(utc); };
    }

    // Goes through CreateRequest, which turns the path into an absolute address on the current
    // server and adds the client's default headers. A message built directly with a relative
    // address is refused.
    std::shared_ptr<HttpRequestMessage> Request(const std::string& path, const std::string& method = "GET") {
        return client.CreateRequest(Uri(path), method);
    }

    HttpClient client;
    std::vector<DateTime> clockSet;
};

TEST_F(HttpClientTest, BelowTheErrorFilterAnyStatusIsAnAnswerAndKeepsThePlatformContent) {
    // The client turns a non-2xx answer into a fault (this body is not an error record, so the
    // reader's fault is the one reported)...
    auto failed = client.SendRequestAsync(Request("/missing"));
    ASSERT_TRUE(Await(failed));
    EXPECT_TRUE(failed->isFaulted());
    // The body "gone" is plain text, so parsing it as an error record fails, and that failure
    // replaces the ServiceFailedException a JSON error body would give.
    EXPECT_FALSE(FaultedWith<ServiceFailedException>(*failed));

    // ...while the chain below it answers every status as it came.
    auto below = std::make_shared<Filters::HttpRetryFilter>(std::make_shared<Filters::HttpBaseProtocolFilter>());
    // Sent straight into the retry and base filters, so nothing here judges the status: the
    // operation succeeds with the 404 in its response.
    auto op = below->SendRequestAsync(Request("/missing"), {});
    ASSERT_TRUE(Await(op));
    ASSERT_TRUE(op->success());
    auto& response = *op->result();
    EXPECT_EQ(response.statusCode, 404);
    EXPECT_EQ(response.reasonPhrase, "Not Found");
    EXPECT_FALSE(response.isSuccessStatusCode());
    EXPECT_NE(dynamic_cast<Filters::HttpBaseProtocolFilter::WebRequestContent*>(response.content.get()), nullptr);
    EXPECT_EQ(response.content->ReadAsString(), "gone");
    EXPECT_EQ(response.content->GetFileSize(), 4);
    EXPECT_EQ(response.requestMessage->uri()->path(), "/missing");

    auto ok = client.SendRequestAsync(Request("/ok"));
    ASSERT_TRUE(Await(ok));
    EXPECT_EQ(ok->result()->reasonPhrase, "OK");
}

TEST_F(HttpClientTest, TransferCutShortIsAFailureNotAShortBody) {
    // A success here would hand over 10 bytes as if they were the whole body; the announced length
    // of 1000 has to turn the operation into a fault.
    auto op = client.SendRequestAsync(Request("/truncated", "POST"));
    ASSERT_TRUE(Await(op));
    EXPECT_TRUE(FaultedWith<WebException>(*op));
}

TEST_F(HttpClientTest, DateHeaderSetsTheAppClockAndABadValueIsIgnored) {
    auto ok = client.SendRequestAsync(Request("/ok"));
    ASSERT_TRUE(Await(ok));
    ASSERT_EQ(clockSet.size(), 1u);
    EXPECT_EQ(clockSet[0], DateTime(2024, 3, 10, 14, 59, 59, 0, DateTimeKind::Utc));

    auto bad = client.SendRequestAsync(Request("/bad-date"));
    ASSERT_TRUE(Await(bad));
    EXPECT_TRUE(bad->success());
    // Still the one entry from /ok: an unreadable date leaves the clock as it was and does not
    // fail the request.
    EXPECT_EQ(clockSet.size(), 1u);
}

TEST_F(HttpClientTest, JsonContentBecomesTheBodyReplacingEarlierContent) {
    auto request = Request("/echo", "POST");
    request->content = std::make_shared<HttpStringContent>("old", "text/plain");
    request->properties().Set(HttpRequestMessage::JsonContentKey, JsonBody::Of(Point{3, 4}));
    auto op = client.SendRequestAsync(request);
    ASSERT_TRUE(Await(op));
    ASSERT_TRUE(op->success());
    EXPECT_EQ(op->result()->content->ReadAsString(), R"({"x":3,"y":4})");
    auto recorded = server.Requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].Header("Content-Type"), "application/json; charset=utf-8");

    auto unwritable = Request("/echo", "POST");
    unwritable->properties().Set(HttpRequestMessage::JsonContentKey, JsonBody::Of(Unwritable{}));
    auto failed = client.SendRequestAsync(unwritable);
    ASSERT_TRUE(Await(failed));
    std::string message;
    // The exception thrown by to_json arrives unchanged on the operation, with its own type and
    // text, rather than being thrown from SendRequestAsync.
    EXPECT_TRUE(FaultedWith<std::runtime_error>(*failed, &message));
    EXPECT_EQ(message, "cannot write");
    EXPECT_EQ(server.RequestCount(), 1u); // nothing more was sent
}

TEST_F(HttpClientTest, ResponseTypeChecksTheBodyAndWrapsItAsJson) {
    g_pointReads = 0;
    auto typed = Request("/json");
    // This property is what switches the response check on; without it the body passes through
    // unchecked, as the untyped request at the end shows.
    typed->properties().Set(HttpRequestMessage::ResponseTypeKey, ResponseType::Of<Point>());
    auto op = client.SendRequestAsync(typed);
    ASSERT_TRUE(Await(op));
    ASSERT_TRUE(op->success());
    auto* json = dynamic_cast<HttpJsonContent*>(op->result()->content.get());
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->ReadAsObject<Point>()->y, 2);
    // Equal pointers mean one shared object. Three reads here plus the check itself leave the
    // counter at 1.
    EXPECT_EQ(json->ReadAsObject<Point>(), json->ReadAsObject<Point>());
    EXPECT_EQ(g_pointReads, 1) << "the check's result is the one handed out";

    auto rejected = Request("/notjson");
    rejected->properties().Set(HttpRequestMessage::ResponseTypeKey, ResponseType::Of<Point>());
    auto bad = client.SendRequestAsync(rejected);
    ASSERT_TRUE(Await(bad));
    EXPECT_TRUE(bad->isFaulted());

    // The rejected answer is disposed on the way: nothing holds its transfer any longer.
    struct Recording : Filters::ChainedHttpFilter {
        using ChainedHttpFilter::ChainedHttpFilter;
        // Passes the call on and keeps the inner operation, so the test can inspect the response
        // after the outer filter has refused it.
        std::shared_ptr<ResponseOperation> SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                            CancellationToken token) override {
            return sent = ChainedHttpFilter::SendRequestAsync(std::move(request), std::move(token));
        }
        std::shared_ptr<ResponseOperation> sent;
    };
    auto recording = std::make_shared<Recording>(std::make_shared<Filters::HttpBaseProtocolFilter>());
    Filters::HttpJsonFilter checking(recording);
    auto checked = Request("/notjson");
    checked->properties().Set(HttpRequestMessage::ResponseTypeKey, ResponseType::Of<Point>());
    auto refused = checking.SendRequestAsync(checked, {});
    ASSERT_TRUE(Await(refused));
    EXPECT_TRUE(refused->isFaulted());
    // The transfer itself succeeded; the refusal comes from the check above it. Null content and
    // request message afterwards are the traces of the disposal.
    ASSERT_TRUE(recording->sent && recording->sent->success());
    EXPECT_EQ(recording->sent->result()->content, nullptr);
    EXPECT_EQ(recording->sent->result()->requestMessage, nullptr);

    auto untyped = client.SendRequestAsync(Request("/notjson"));
    ASSERT_TRUE(Await(untyped));
    EXPECT_TRUE(untyped->success());
    EXPECT_EQ(dynamic_cast<HttpJsonContent*>(untyped->result()->content.get()), nullptr);
}

TEST_F(HttpClientTest, UnansweredGetIsTriedThreeTimesOtherVerbsOnce) {
    struct Case {
        const char* method;
        std::size_t attempts;
    };
    // Each attempt takes 101 s of test clock: a GET ends after 3 x 101 = 303 s, a POST after 101
    // s.
    for (const Case c : {Case{"GET", 3}, Case{"POST", 1}}) {
        server.ClearRequests();
        double start = time->Now();
        auto op = client.SendRequestAsync(Request("/hang", c.method));
        for (std::size_t attempt = 1; attempt <= c.attempts; ++attempt) {
            // The clock moves only once the server holds this attempt.
            ASSERT_TRUE(AwaitUntil([&] { return server.RequestCount() == attempt; }));
            // The default limit lies between 99 and 101 s. The first step must leave the attempt
            // running and the second must end it, with a frame after each so the client can notice
            // the new time.
            time->Advance(99.0);
            runtime.RunFrame();
            EXPECT_FALSE(op->isDone());
            time->Advance(2.0);
            runtime.RunFrame();
        }
        ASSERT_TRUE(Await(op));
        EXPECT_DOUBLE_EQ(time->Now() - start, 101.0 * static_cast<double>(c.attempts));
        std::string message;
        EXPECT_TRUE(FaultedWith<RequestTimeoutException>(*op, &message)) << c.method;
        EXPECT_EQ(message, "Request timeout: " + server.Url("/hang"));
        EXPECT_EQ(server.RequestCount(), c.attempts) << c.method;
    }
}

TEST_F(HttpClientTest, LongerTimeoutIsHonouredOnTheSteppedClock) {
    client.timeout(std::chrono::seconds(600));
    EXPECT_EQ(client.timeout(), TimeSpan(std::chrono::seconds(600)));
    // Each frame now moves the clock by 50 s. Twelve frames reach 600 s, so the eleven below stop
    // one short and Await has to run the rest.
    time->step(50.0);
    auto request = Request("/hang", "PUT");
    auto op = client.SendRequestAsync(request);
    for (int i = 0; i < 11; ++i) // 550 s: still waiting
        runtime.RunFrame();
    EXPECT_FALSE(op->isDone());
    ASSERT_TRUE(Await(op));
    EXPECT_TRUE(FaultedWith<RequestTimeoutException>(*op));
    EXPECT_GT(time->Now(), 600.0);
}

TEST_F(HttpClientTest, PinRejectionRefreshesTheFingerprintsOnceAndTheTokenNeverLeaves) {
    // The link the composition root makes: the refresh goes through the service registry.
    Filters::HttpErrorHandlingFilter::hooks().postSystemData = [](std::vector<std::uint8_t> certificate) {
        return Quor::Services::Services::Get<Quor::Services::SystemService>()->PostSystemData(std::move(certificate));
    };
    int checks = 0; // one entry: one decipher call per check
    // A single entry that matches no certificate makes the check fail after one look, which ties
    // the counter to the number of checks.
    NetConfig::hooks().fingerPrints = [] { return std::vector<std::string>{"NOT-THIS-SERVER"}; };
    NetConfig::hooks().decryptFingerPrint = [&](const std::string& entry) {
        ++checks;
        return entry;
    };
    auto request = Request("/ok");
    request->headers().Set("Authorization", "Bearer secret");
    request->certificateHandler = std::make_shared<FingerPrintCheckHandler>();
    auto op = client.SendRequestAsync(request);
    ASSERT_TRUE(Await(op));
    // The rejection starts one fingerprint refresh (the retry filter never re-sends it); this
    // server has no system-data endpoint, so the refresh's failure is the request's outcome.
    ASSERT_TRUE(FaultedWith<ServiceFailedException>(*op));
    EXPECT_EQ(checks, 1);
    // The one recorded request is the refresh. The GET for /ok was stopped at the certificate,
    // before its headers and the token were sent, and the refresh does not borrow the token.
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/api/v1/system/data");
    EXPECT_FALSE(seen[0].HasHeader("Authorization"));
    server.ClearRequests();

    PinServer();
    auto pinned = Request("/ok");
    pinned->certificateHandler = std::make_shared<FingerPrintCheckHandler>();
    auto good = client.SendRequestAsync(pinned);
    ASSERT_TRUE(Await(good));
    EXPECT_TRUE(good->success());
}

TEST_F(HttpClientTest, CancellationEndsTheRequestCancelled) {
    CancellationTokenSource source;
    auto op = client.SendRequestAsync(Request("/hang"), source.token());
    // Waits until the server holds the request, so the cancel hits one in flight and not one still
    // to be sent.
    ASSERT_TRUE(AwaitUntil([&] { return server.RequestCount() == 1; }));
    source.Cancel();
    ASSERT_TRUE(Await(op));
    EXPECT_TRUE(op->isCanceled());

    CancellationTokenSource early;
    early.Cancel();
    auto never = client.SendRequestAsync(Request("/ok"), early.token());
    ASSERT_TRUE(Await(never));
    EXPECT_TRUE(never->isCanceled());
    // Still the one from the first half: a token cancelled beforehand keeps the request from going
    // out at all.
    EXPECT_EQ(server.RequestCount(), 1u);
}

// The query value's own escaping, then the platform's escaping of the whole URL: "%" goes out as
// "%25" ("a b/c" as a+b%252fc).
TEST_F(HttpClientTest, QueryValuesGoOutInThePlatformsEscapedForm) {
    auto request = Request("/query");
    request->queryParams().Set("cursor", "ab+/==");
    request->queryParams().Set("name", "名 x&y");
    auto op = client.SendRequestAsync(request);
    ASSERT_TRUE(Await(op));
    ASSERT_TRUE(op->success());
    // The test server decodes the wire once.
    EXPECT_EQ(op->result()->content->ReadAsString(), "ab%2b%2f%3d%3d|%e5%90%8d x%26y");
    auto recorded = server.Requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].target, "/query?cursor=ab%252b%252f%253d%253d&name=%25e5%2590%258d+x%2526y");

    auto plain = Request("/query");
    plain->queryParams().Set("cursor", "a b/c");
    auto second = client.SendRequestAsync(plain);
    ASSERT_TRUE(Await(second));
    EXPECT_EQ(server.Requests().back().target, "/query?cursor=a+b%252fc");
}

TEST_F(HttpClientTest, RelativePathsReplaceTheServerPathAndDefaultHeadersAreCopied) {
    NetConfig::hooks().serverUri = [] { return Uri("https://api.example.test:8443/base/x?q=1"); };
    client.DefaultRequestHeaders()["X-Default"] = "1";
    auto request = client.CreateRequest(Uri("/api/v1/home/information"), "GET");
    // A path with a leading slash replaces /base/x and drops ?q=1, while scheme, host and port
    // 8443 stay. Nothing is sent in this test, so the hosts need not exist.
    EXPECT_EQ(request->uri()->ToString(), "https://api.example.test:8443/api/v1/home/information");
    EXPECT_EQ(*request->headers().Find("x-default"), "1");
    auto absolute = client.CreateRequest(Uri("https://other.test/file"), "GET");
    EXPECT_EQ(absolute->uri()->ToString(), "https://other.test/file");
}

TEST_F(HttpClientTest, DisposedClientRefusesNewRequests) {
    client.Dispose();
    // Creating the request still works after Dispose; the refusal is delivered as a fault on the
    // operation. The base filter below differs: bad arguments throw from the call itself.
    auto op = client.SendRequestAsync(Request("/ok"));
    ASSERT_TRUE(Await(op));
    EXPECT_TRUE(FaultedWith<ObjectDisposedException>(*op));

    Filters::HttpBaseProtocolFilter base;
    EXPECT_THROW(base.SendRequestAsync(nullptr, {}), ArgumentNullException);
    auto relative = std::make_shared<HttpRequestMessage>();
    relative->method = "GET";
    EXPECT_THROW(base.SendRequestAsync(relative, {}), ArgumentException);
    EXPECT_THROW(base.SendHeaderRequestAsync(Request("/ok", "POST"), {}), NotSupportedException);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpClientTest, HeaderRequestGoesOutAsHead) {
    auto op = client.SendHeaderRequestAsync(Request("/ok"));
    ASSERT_TRUE(Await(op));
    ASSERT_TRUE(op->success());
    EXPECT_EQ(op->result()->statusCode, 200);
    auto recorded = server.Requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "HEAD");
}

TEST(NetConfigTest, TheAppsLinksFillOnlyTheEntriesStillUnset) {
    // No fixture here, so the test clears the process-wide hooks itself, before and after; entries
    // left over from another test would otherwise count as set.
    Core::ProcessState::ResetForTests();
    NetConfig::hooks().serverUri = [] { return Uri("https://linked.example.test/"); };
    NetConfig::LinkAppConfiguration();
    EXPECT_EQ(NetConfig::ServerUri().ToString(), "https://linked.example.test/") << "a link made before stays";
    // Collecting the names instead of a flag makes a failure print which entries were left
    // unlinked.
    std::vector<std::string> unset;
    for (const Core::HookBase* entry : Core::HookBase::All())
        if (std::string_view(entry->name()).starts_with("NetConfig.") && !entry->isSet())
            unset.emplace_back(entry->name());
    EXPECT_EQ(unset, std::vector<std::string>{}) << "the rest is the app's";
    Core::ProcessState::ResetForTests();
    EXPECT_FALSE(NetConfig::hooks().serverUri.isSet());
}

} // namespace
