/*
 * Sends WebRequests to a TLS server running inside the test process and checks pinning, chain
 * verification, connection reuse, threading and the choice of CA file. A test first fills the
 * NetConfig settings and hooks, then sends a request, pumps until it is done and compares the
 * client's view with the requests the server recorded. Settings and hooks are process-wide, so the
 * base fixture resets the process state before and after each test. A pinned request carries a
 * FingerPrintCheckHandler, which holds an exception once it has refused a certificate. A server
 * request count that did not grow proves that a refusal came before any HTTP data was sent.
 */
#include "api/net/WebRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "api/net/FingerPrintCheckHandler.h"
#include "api/net/NetConfig.h"
#include "api/net/PinnedConnectionPool.h"
#include "core/ProcessState.h"
#include "support/NetTestFixture.h"
#include "support/ServerLinks.h"
#include "support/TlsTestServer.h"

using namespace Quor::Net::Http;
using QuorTest::TlsTestServer;

namespace {

class WebRequestTest : public ::testing::Test {
protected:
    // The routes are in place before the server starts. The link to the server comes after the
    // reset, so its settings are the ones a test begins with. No pins are linked in; a test that
    // needs them installs its own fingerPrints hook.
    void SetUp() override {
        server.server().Get(
            "/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // Answers with the size of the body instead of the body, so an upload of several megabytes
        // can be checked through a short reply.
        server.server().Put("/upload", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.body.size()), "text/plain");
        });
        server.server().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        server.Start();
        Quor::Core::ProcessState::ResetForTests();
        QuorTest::LinkAppTo(QuorTest::AddressOf(server), {.pins = QuorTest::Pins::Clear});
    }
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }

    // Nothing completes without the pump, so a test that sends a request must also pump. The
    // ASSERT leaves only this helper: on a timeout the failure is recorded, but the calling test
    // goes on with an unfinished request.
    void Run(WebRequest& request) {
        request.Send();
        ASSERT_TRUE(QuorTest::PumpUntil([&] { return request.isDone(); }));
    }

    // The hooks that tests install refer to this member by reference, so they may only run while
    // the fixture is alive.
    TlsTestServer server;
};

TEST_F(WebRequestTest, PinnedRequestAcceptsTheRightThumbprintAndSeesTheLeafCertificate) {
    // The wrong entry comes first on purpose: the check has to look past it, and one match
    // anywhere in the list is enough.
    NetConfig::hooks().fingerPrints = [&] { return std::vector<std::string>{"0000", server.thumbprint()}; };
    auto handler = std::make_shared<FingerPrintCheckHandler>();
    WebRequest request(server.Url("/ok"), "GET");
    request.SetDownloadBuffer(true);
    request.SetCertificateHandler(handler);
    Run(request);
    EXPECT_FALSE(request.transferFailed()) << request.error();
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_EQ(std::string(request.downloadedBytes().begin(), request.downloadedBytes().end()), "hello");
    // A null exception means the handler accepted the certificate; a refusal would have left one
    // here.
    EXPECT_EQ(handler->exception(), nullptr);
}

TEST_F(WebRequestTest, PinRejectionEndsTheHandshakeBeforeAnyRequestIsSent) {
    TlsTestServer other;
    NetConfig::hooks().fingerPrints = [&] { return std::vector<std::string>{other.thumbprint(), server.thumbprint()}; };
    // The lower-case spelling of the right thumbprint does not match either.
    std::string lower = server.thumbprint();
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and plain char may be signed.
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Three ways not to match. The empty list matters most: it refuses every certificate and does
    // not mean that pinning is switched off.
    const std::vector<std::vector<std::string>> lists = {{}, {other.thumbprint()}, {lower}};
    for (const auto& list : lists) {
        NetConfig::hooks().fingerPrints = [&] { return list; };
        auto handler = std::make_shared<FingerPrintCheckHandler>();
        WebRequest request(server.Url("/ok"), "GET");
        // This is the kind of header that must not reach a server whose certificate was refused.
        // The zero request count after the loop shows that it did not.
        request.SetRequestHeader("Authorization", "Bearer secret");
        request.SetCertificateHandler(handler);
        Run(request);
        EXPECT_TRUE(request.transferFailed());
        EXPECT_FALSE(request.hasResponseHeaders());
        // Tells a refusal by the pin check apart from other transfer failures, such as a chain
        // that does not verify.
        EXPECT_TRUE(request.certificateRejected());
        ASSERT_NE(handler->exception(), nullptr);
        EXPECT_STREQ(handler->exception()->what(), "Unknown Error");
        // The exception carries the refused certificate in DER form, so a caller can tell which
        // certificate the server presented.
        EXPECT_EQ(handler->exception()->data(), server.serverCertificate().Der());
    }
    EXPECT_EQ(server.RequestCount(), 0u);
}

// The pin check comes on top of chain verification and does not replace it: a listed thumbprint
// cannot rescue a certificate from an unknown CA.
TEST_F(WebRequestTest, ChainIsVerifiedEvenWhenThePinMatches) {
    NetConfig::settings().caInfoPath.clear(); // system trust store only: the test CA is unknown
    NetConfig::hooks().fingerPrints = [&] { return std::vector<std::string>{server.thumbprint()}; };
    auto handler = std::make_shared<FingerPrintCheckHandler>();
    WebRequest pinned(server.Url("/ok"), "GET");
    pinned.SetCertificateHandler(handler);
    Run(pinned);
    EXPECT_TRUE(pinned.transferFailed());
    // The chain caused this failure, not the pin, so neither the rejection flag nor the handler's
    // exception is set.
    EXPECT_FALSE(pinned.certificateRejected());
    EXPECT_EQ(handler->exception(), nullptr);

    // The same request without a handler fails too, so verification does not depend on pinning
    // being in use.
    WebRequest plain(server.Url("/ok"), "GET");
    Run(plain);
    EXPECT_TRUE(plain.transferFailed());
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(WebRequestTest, PinnedRequestsNeverRideAnEarlierConnection) {
    // An unpinned request leaves a live connection, a pinned one with the right pin another;
    // a pinned request with a wrong pin must still be checked and refused.
    server.Stop();
    TlsTestServer keepAlive;
    keepAlive.server().Get(
        "/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    // Without kept connections there would be nothing to reuse, and the refusal at the end would
    // prove nothing.
    keepAlive.KeepConnectionsAlive();
    keepAlive.Start();
    NetConfig::settings().caInfoPath = keepAlive.caFile().string();
    WebRequest warm(keepAlive.Url("/ok"), "GET");
    Run(warm);
    ASSERT_EQ(warm.responseCode(), 200);
    // The hook captures this list by reference, so assigning to it later changes what the next
    // check reads without installing a new hook.
    std::vector<std::string> pins{keepAlive.thumbprint()};
    NetConfig::hooks().fingerPrints = [&] { return pins; };
    WebRequest good(keepAlive.Url("/ok"), "GET");
    good.SetCertificateHandler(std::make_shared<FingerPrintCheckHandler>());
    Run(good);
    ASSERT_EQ(good.responseCode(), 200);

    pins = {"NOT-THE-SERVER"};
    auto handler = std::make_shared<FingerPrintCheckHandler>();
    WebRequest bad(keepAlive.Url("/ok"), "GET");
    bad.SetCertificateHandler(handler);
    Run(bad);
    EXPECT_TRUE(bad.certificateRejected());
    // The two are the warm and the good request. The bad one would have been the third, had it
    // travelled over either open connection.
    EXPECT_EQ(keepAlive.RequestCount(), 2u);
}

// Pinned requests keep connections of their own: which connection served a request shows as
// the client port the server saw, and how many checks ran as the decipher calls they made.
class PinnedConnectionReuseTest : public WebRequestTest {
protected:
    // The base set-up resets the process state and links the app to its own server. The CA path
    // and hooks for keepAlive therefore have to be set after it, or they would be replaced.
    void SetUp() override {
        keepAlive.server().Get(
            "/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        keepAlive.KeepConnectionsAlive();
        keepAlive.Start();
        WebRequestTest::SetUp();
        NetConfig::settings().caInfoPath = keepAlive.caFile().string();
        NetConfig::hooks().fingerPrints = [this] { return pins; };
        // Returns the entry unchanged and counts the call. The check deciphers entry by entry, so
        // the counter shows both whether a check ran and how many entries it read.
        NetConfig::hooks().decryptFingerPrint = [this](const std::string& entry) {
            ++decipherCalls;
            return entry;
        };
        pins = {keepAlive.thumbprint()};
    }

    struct Outcome {
        long status = 0;
        bool rejected = false;
        int port = 0; // 0 when nothing reached the server
    };
    // Runs one request to its end. The last recorded port counts only if the server's list has
    // grown: with one request recorded before and still one after a refusal, the port is 0 and not
    // that of the earlier request. The WebRequest is destroyed on return, so a connection seen
    // again in the next call was kept by something that outlives the request.
    Outcome Get(bool pinned) {
        std::size_t before = keepAlive.RequestCount();
        WebRequest request(keepAlive.Url("/ok"), "GET");
        if (pinned) request.SetCertificateHandler(std::make_shared<FingerPrintCheckHandler>());
        Run(request);
        auto recorded = keepAlive.Requests();
        return {request.responseCode(), request.certificateRejected(),
                recorded.size() > before ? recorded.back().remotePort : 0};
    }

    TlsTestServer keepAlive;
    std::vector<std::string> pins;
    int decipherCalls = 0;
};

// Reuse is kept apart in both directions: an open unpinned connection has not been checked, so a
// pinned request must make its own, and the two kinds then stay on separate ports.
TEST_F(PinnedConnectionReuseTest, AConnectionMadeUnpinnedNeverServesAPinnedRequest) {
    Outcome unpinned = Get(false);
    ASSERT_EQ(unpinned.status, 200);
    EXPECT_EQ(Get(false).port, unpinned.port) << "unpinned requests reuse their connection";

    Outcome pinned = Get(true);
    ASSERT_EQ(pinned.status, 200);
    EXPECT_NE(pinned.port, unpinned.port);
    EXPECT_EQ(decipherCalls, 1) << "a fresh connection: one check";

    Outcome again = Get(true);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.port, pinned.port) << "the verified connection is reused";
    EXPECT_EQ(decipherCalls, 1) << "no handshake, no check";
    EXPECT_EQ(Get(false).port, unpinned.port) << "and it never serves an unpinned request";
}

// A verified connection is only as good as the list it was checked against. Each change of the
// list must therefore retire the connections made under the earlier one, even when the server is
// still listed.
TEST_F(PinnedConnectionReuseTest, ANewFingerprintListMakesTheNextPinnedRequestHandshakeAgain) {
    Outcome first = Get(true);
    ASSERT_EQ(first.status, 200);
    ASSERT_EQ(decipherCalls, 1);

    // A refresh that still lists the server: a new connection, checked again.
    pins = {"OLD-CERTIFICATE", keepAlive.thumbprint()};
    Outcome refreshed = Get(true);
    EXPECT_EQ(refreshed.status, 200);
    EXPECT_NE(refreshed.port, first.port);
    // One call from the first request plus two from this one: the old entry is deciphered and does
    // not match, then the server's own does.
    EXPECT_EQ(decipherCalls, 3);

    // A list without the server: no verified connection may carry the request.
    pins = {"OTHER-SERVER"};
    Outcome refused = Get(true);
    EXPECT_TRUE(refused.rejected);
    EXPECT_EQ(refused.port, 0);

    // Back to the first list: connections checked before the change are gone too.
    pins = {keepAlive.thumbprint()};
    Outcome back = Get(true);
    EXPECT_EQ(back.status, 200);
    // The list is equal to the first one again, yet neither earlier port comes back. Connections
    // are dropped at the change, not set aside for when their list returns.
    EXPECT_NE(back.port, first.port);
    EXPECT_NE(back.port, refreshed.port);
}

TEST_F(PinnedConnectionReuseTest, AWrongPinOnAFreshConnectionStillFails) {
    ASSERT_EQ(Get(false).status, 200); // an unpinned connection is open and idle
    pins = {"NOT-THE-SERVER"};
    // The second round shows that a refused connection is not kept as a verified one. With one
    // entry in the list, each round adds exactly one decipher call.
    for (int i = 0; i < 2; ++i) {
        Outcome refused = Get(true);
        EXPECT_TRUE(refused.rejected);
        EXPECT_EQ(refused.port, 0);
    }
    EXPECT_EQ(decipherCalls, 2) << "each attempt was checked";
    PinnedConnectionPool::Instance().Flush();
}

// An HTTP error status is not a transfer failure: the exchange succeeded, and the status line
// becomes the error text. The second half checks that a large upload arrives whole and that
// libcurl's own default headers are held back.
TEST_F(WebRequestTest, StatusLineBecomesTheErrorTextAndNoAutomaticHeadersAreSent) {
    WebRequest request(server.Url("/missing"), "GET");
    request.SetDownloadBuffer(true);
    Run(request);
    EXPECT_FALSE(request.transferFailed());
    EXPECT_TRUE(request.hasResponseHeaders());
    EXPECT_EQ(request.responseCode(), 404);
    EXPECT_EQ(request.error(), "HTTP/1.1 404 Not Found");

    // 3145745 bytes: large enough to be sent in many pieces, and the odd 17 keeps the end from
    // falling on a round block boundary.
    std::vector<std::uint8_t> big(3 * 1024 * 1024 + 17);
    // Since 31 is odd, the pattern runs through all 256 byte values before it repeats, zero and
    // those above 127 included. Index 9, for example, gives 279, stored as 23.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31);
    WebRequest put(server.Url("/upload"), "PUT");
    put.SetUploadContent(std::make_shared<HttpBinaryContent>(big));
    put.SetDownloadBuffer(true);
    Run(put);
    EXPECT_EQ(put.responseCode(), 200);
    EXPECT_EQ(std::string(put.downloadedBytes().begin(), put.downloadedBytes().end()), std::to_string(big.size()));
    auto recorded = server.Requests();
    ASSERT_EQ(recorded.size(), 2u);
    for (const auto& r : recorded) {
        // libcurl adds Accept by itself, and Expect to large uploads, unless told otherwise. Both
        // requests must go out without them.
        EXPECT_FALSE(r.HasHeader("Accept")) << r.method;
        EXPECT_FALSE(r.HasHeader("Content-Type")) << r.method;
        EXPECT_FALSE(r.HasHeader("Expect")) << r.method;
    }
    EXPECT_EQ(recorded[1].body.size(), big.size());
    // The recorded body is made of char, which may be signed. Without the cast a byte of 255 would
    // read back as -1 and compare unequal.
    EXPECT_TRUE(std::equal(big.begin(), big.end(), recorded[1].body.begin(),
                           [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
}

// Waits (bounded) for the server to have seen `count` requests, without pumping the transport.
bool ServerSaw(const TlsTestServer& server, std::size_t count) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.RequestCount() < count && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Counts once more after the loop, so a request that arrives right at the deadline still
    // passes.
    return server.RequestCount() >= count;
}

TEST_F(WebRequestTest, TransfersRunOffTheFrameThreadAndThePumpHandsOverEveryResult) {
    // Fifty pinned requests, each a fresh connection: handshakes and pin checks run while the
    // frame thread does nothing; only the pump makes them done.
    NetConfig::hooks().fingerPrints = [&] { return std::vector<std::string>{server.thumbprint()}; };
    // Held by pointer because the vector grows while earlier requests are already running; a
    // reallocation then moves the pointers, not the requests.
    std::vector<std::unique_ptr<WebRequest>> requests;
    for (int i = 0; i < 50; ++i) {
        requests.push_back(std::make_unique<WebRequest>(server.Url("/ok"), "GET"));
        requests.back()->SetDownloadBuffer(true);
        requests.back()->SetCertificateHandler(std::make_shared<FingerPrintCheckHandler>());
        requests.back()->Send();
    }
    // This wait must not pump. Once the server has seen all fifty requests, the handshakes and pin
    // checks are over, and isDone can still only be false because nobody has pumped.
    ASSERT_TRUE(ServerSaw(server, requests.size()));
    for (const auto& request : requests) EXPECT_FALSE(request->isDone()) << "done only through the pump";
    ASSERT_TRUE(QuorTest::PumpUntil(
        [&] { return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->isDone(); }); }));
    for (const auto& request : requests) {
        EXPECT_FALSE(request->transferFailed()) << request->error();
        EXPECT_EQ(request->responseCode(), 200);
        EXPECT_EQ(std::string(request->downloadedBytes().begin(), request->downloadedBytes().end()), "hello");
    }
}

TEST_F(WebRequestTest, DisposingARunningTransferStopsItAndTheOthersGoOn) {
    TlsTestServer slow;
    slow.Hang("/hang");
    slow.server().Get("/ok",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    slow.Start();
    NetConfig::settings().caInfoPath = slow.caFile().string();
    // The CA file applies only to the origin named here, so both settings have to move to the
    // second server together.
    NetConfig::settings().caInfoOrigin = slow.baseUrl();
    WebRequest hung(slow.Url("/hang"), "GET");
    WebRequest other(slow.Url("/ok"), "GET");
    other.SetDownloadBuffer(true);
    hung.Send();
    // Makes sure the transfer is really under way. Without the wait, Dispose might only cancel a
    // request that had not yet reached the server.
    ASSERT_TRUE(ServerSaw(slow, 1));
    other.Send();
    hung.Dispose();
    // Disposing does not count as completion, so code that polls isDone must not wait for a
    // request it has disposed of.
    EXPECT_FALSE(hung.isDone());
    ASSERT_TRUE(QuorTest::PumpUntil([&] { return other.isDone(); }));
    EXPECT_EQ(other.responseCode(), 200);
    EXPECT_EQ(std::string(other.downloadedBytes().begin(), other.downloadedBytes().end()), "ok");
}

// A POST without content must say Content-Length 0 explicitly, so the server knows that no body
// follows. It must also not carry the form content type that libcurl puts on a POST by default.
TEST_F(WebRequestTest, RequestWithoutBodyStillStatesItsLength) {
    WebRequest post(server.Url("/echo"), "POST");
    post.SetDownloadBuffer(true);
    Run(post);
    EXPECT_EQ(post.responseCode(), 200);
    auto recorded = server.Requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].Header("Content-Length"), "0");
    EXPECT_FALSE(recorded[0].HasHeader("Content-Type"));
}

} // namespace

TEST_F(WebRequestTest, AnExtraCaServesOnlyItsOwnServersOrigin) {
    NetConfig::settings().caInfoOrigin = server.baseUrl();
    WebRequest own(server.Url("/ok"), "GET");
    Run(own);
    EXPECT_FALSE(own.transferFailed()) << own.error();
    EXPECT_EQ(own.responseCode(), 200);

    // The same CA vouching for another server: refused, that one is checked against the system.
    TlsTestServer other;
    other.server().Get("/ok",
                       [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    other.Start();
    // This is the right CA for the other server, so the chain would verify if the file were used.
    // The failure can only come from the origin, which still names the first server.
    NetConfig::settings().caInfoPath = other.caFile().string();
    NetConfig::settings().caInfoOrigin = server.baseUrl();
    WebRequest elsewhere(other.Url("/ok"), "GET");
    Run(elsewhere);
    EXPECT_TRUE(elsewhere.transferFailed());
    EXPECT_EQ(other.RequestCount(), 0u);

    const std::string origin = "https://127.0.0.1:8443";
    NetConfig::settings().caInfoPath = "/ca.pem";
    NetConfig::settings().caInfoOrigin = origin;
    // The origin has to match as a whole, not as a mere text prefix: ports 84430 and
    // 8443.evil.example both begin with it and are refused. After it may come the end, a slash or
    // a question mark. Upper case in the scheme does not matter, while another scheme or host name
    // does.
    const struct {
        std::string url;
        bool trusted;
    } urls[] = {
        {origin, true},
        {origin + "/api/v1/system/data", true},
        {"HTTPS://127.0.0.1:8443/x", true},
        {origin + "?q", true},
        {"https://127.0.0.1:84430/x", false},
        {"https://127.0.0.1:844/x", false},
        {"https://127.0.0.1:8443.evil.example/x", false},
        {"https://localhost:8443/x", false},
        {"http://127.0.0.1:8443/x", false},
    };
    for (const auto& u : urls) EXPECT_EQ(NetConfig::CaInfoFor(u.url), u.trusted ? "/ca.pem" : "") << u.url;
    // An empty origin lifts the restriction, so the CA file is then given out for any URL.
    NetConfig::settings().caInfoOrigin.clear();
    EXPECT_EQ(NetConfig::CaInfoFor("https://any.example/"), "/ca.pem") << "no origin: every URL, as before";
}
