/*
 * Checks how the service base class turns a call into an HTTP request and its answer into a typed,
 * untyped or faulted operation. A probe service exposes the base class's building steps, and the
 * connection service shows them in real use. The fixture's token hook reads a member that each
 * test sets before its call, and the server's record of requests shows what was really sent. The
 * server is pinned in SetUp, and one test replaces that pin to see the call rejected.
 */
#include "api/services/ServiceBase.h"

#include <gtest/gtest.h>

#include "api/records/AccountRecords.h"
#include "api/services/ConnectionService.h"
#include "core/ApplicationConfig.h"
#include "core/QuorPreferencesStore.h"
#include "engine/io/Base64.h"
#include "engine/io/Ulid.h"
#include "support/Faults.h"
#include "support/NetTestFixture.h"

using namespace Quor;
using namespace Quor::Services;
using Quor::Model::Data::AccessTokenData;
using Quor::Net::Http::HttpRequestMessage;
using Quor::Net::Http::NetConfig;

namespace {

// An endpoint family shaped like the system's services, for driving the base class.
class ProbeService : public ServiceBase<ProbeService> {
public:
    std::shared_ptr<HttpRequestMessage> lastRequest;

    // Builds the request step by step and turns anything thrown on the way into a faulted
    // operation, so the caller has a single place to look for errors.
    std::shared_ptr<AsyncOperation<std::shared_ptr<AccessTokenData>>> PostItem(const std::string& itemId,
                                                                               std::shared_ptr<AccessTokenData> body,
                                                                               const std::string& xOperationId,
                                                                               std::optional<std::int64_t> newerThan) {
        try {
            auto request = CreateRequest(FormatPath("/api/v1/items/{item_id}", {{"item_id", itemId}}), "POST");
            SetAccept(*request);
            // An empty string leaves the parameter out altogether: no cursor appears in the
            // recorded targets.
            AddQuery(*request, "cursor", std::string());
            // Unlike the empty string above, a missing number keeps its name and is sent as
            // "newer-than=".
            AddQuery(*request, "newer-than", newerThan);
            AddQuery(*request, "limit", std::int64_t{20});
            SetJsonContent(*request, body);
            SetBearer(*request);
            SetPinned(*request);
            SetOperationId(*request, xOperationId);
            // Kept so that a test can look at the request after the call has disposed it.
            lastRequest = request;
            return GetResponseAsync<AccessTokenData>(request);
        } catch (...) {
            return AsyncOperation<std::shared_ptr<AccessTokenData>>::Fault(std::current_exception());
        }
    }
    // Has no catch, so an exception while building the request reaches the caller directly. The
    // untyped call doesn't need a JSON body.
    std::shared_ptr<AsyncOperation<>> Plain(const std::string& path, const std::string& method) {
        auto request = CreateRequest(path, method);
        lastRequest = request;
        return GetResponseAsync(request);
    }
};

class ServiceBaseTest : public QuorTest::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        auto& s = server.server();
        s.Post(R"(/api/v1/items/(.*))", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"access_token":"from-server"})", "application/json");
        });
        s.Get("/api/v1/connection", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"access_token":"fresh"})", "application/json");
        });
        s.Delete("/api/v1/connection", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        s.Get("/text",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("not json", "text/plain"); });
        StartServer();
        PinServer();
        // Looks the token up at the time of the call, so a test may set it after SetUp. An empty
        // optional means no Authorization header.
        NetConfig::hooks().accessToken = [this] { return token; };
        // A fresh in-memory store keeps preferences from one test out of the next.
        Core::Preferences::SetStore(std::make_shared<Core::MemoryPreferencesStore>());
    }

    std::optional<std::string> token;
    // Holds the service for the whole test, because the registry doesn't keep an instance alive by
    // itself.
    std::shared_ptr<ProbeService> service = Quor::Services::Services::Get<ProbeService>();
};

TEST_F(ServiceBaseTest, EndpointPatternBuildsPathQueryHeadersAndBody) {
    token = "tok-1";
    auto body = std::make_shared<AccessTokenData>();
    body->accessToken = "sent";
    std::string operationId = Engine::Io::Ulid::NewUlid().ToString();
    auto op = service->PostItem("card 1/é", body, operationId, std::nullopt);
    ASSERT_TRUE(Await(op));
    ASSERT_TRUE(op->success());
    ASSERT_NE(op->result(), nullptr);
    EXPECT_EQ(op->result()->accessToken, "from-server");

    auto recorded = server.Requests();
    ASSERT_EQ(recorded.size(), 1u);
    const auto& r = recorded[0];
    // The id is escaped twice: as a path segment "card 1/é" becomes card%201%2F%C3%A9, then the
    // URL step turns each % into %25. The slash therefore can't split the path.
    EXPECT_EQ(r.target, "/api/v1/items/card%25201%252F%25C3%25A9?newer-than=&limit=20");
    EXPECT_EQ(r.Header("Accept"), "application/json");
    EXPECT_EQ(r.Header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(r.Header("X-Operation-Id"), operationId);
    EXPECT_EQ(r.Header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(r.body, R"({"access_token":"sent"})");
    // The call disposed its request.
    EXPECT_FALSE(service->lastRequest->hasHeaders());
    EXPECT_FALSE(service->lastRequest->hasProperties());
}

// A null record, an empty operation id and an unset token each drop their header or body instead
// of sending an empty one.
TEST_F(ServiceBaseTest, NullRecordSendsNoBodyAndNoTokenSendsNoAuthorization) {
    auto op = service->PostItem("x", nullptr, "", 7);
    ASSERT_TRUE(Await(op));
    ASSERT_TRUE(op->success());
    auto recorded = server.Requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].target, "/api/v1/items/x?newer-than=7&limit=20");
    EXPECT_TRUE(recorded[0].body.empty());
    EXPECT_FALSE(recorded[0].HasHeader("Content-Type"));
    EXPECT_FALSE(recorded[0].HasHeader("Authorization"));
    EXPECT_FALSE(recorded[0].HasHeader("X-Operation-Id"));
}

TEST_F(ServiceBaseTest, WrongPinStopsTheTokenLeaving) {
    token = "secret-token";
    // Replaces the pin from SetUp before the call, so the connection is refused while a token is
    // available to send.
    PinTo({"0000000000000000000000000000000000000000"});
    auto rejected = service->PostItem("x", nullptr, "", std::nullopt);
    ASSERT_TRUE(Await(rejected));
    ASSERT_TRUE(rejected->isFaulted());
    // Only the fingerprint refresh reaches this server (it has no such endpoint), and it carries
    // no token; the pinned request itself never left.
    for (const auto& seen : server.Requests()) {
        EXPECT_EQ(seen.path, "/api/v1/system/data");
        EXPECT_FALSE(seen.HasHeader("Authorization"));
    }
    // The refresh may not have arrived yet, so no request at all is also accepted.
    EXPECT_LE(server.RequestCount(), 1u);
}

TEST_F(ServiceBaseTest, TypedCallOutcomes) {
    // A 2xx body that is not JSON faults the typed call; a request can carry one result type only.
    auto request = service->CreateRequest("/text", "GET");
    auto bad = service->GetResponseAsync<AccessTokenData>(request);
    ASSERT_TRUE(Await(bad));
    EXPECT_TRUE(bad->isFaulted());
    // Setting the response type by hand first makes the typed call throw at once, instead of
    // returning a faulted operation.
    auto twice = service->CreateRequest("/text", "GET");
    twice->properties().Set(HttpRequestMessage::ResponseTypeKey, Net::Http::ResponseType::Of<AccessTokenData>());
    EXPECT_THROW(service->GetResponseAsync<AccessTokenData>(twice), Net::Http::ArgumentException);

    // The same body that faulted the typed call is fine here, as the untyped call doesn't parse
    // it.
    auto plain = service->Plain("/text", "GET");
    ASSERT_TRUE(Await(plain));
    EXPECT_TRUE(plain->success());
    // Nothing needs to answer at this address. The failed connection surfaces as a WebException
    // with the fixed message checked below.
    auto binary = service->GetBinaryResponseAsync(service->CreateRequest("https://127.0.0.1:1/closed", "POST"));
    ASSERT_TRUE(Await(binary));
    ASSERT_TRUE(binary->isFaulted());
    std::string message;
    EXPECT_TRUE(QuorTest::FaultedWith<Net::Http::WebException>(*binary, &message));
    EXPECT_EQ(message, "Response content is not binary content.");
}

TEST_F(ServiceBaseTest, ConnectionLogsInWithBasicCredentialsOnly) {
    // A bearer token is available during the logins too, so the Basic header proves that
    // GetConnection chooses its own credentials.
    token = "bearer-never-sent";
    ApplicationConfig::SetDeviceId("device-42");
    std::string secret = ApplicationConfig::GetSecretKey();
    ASSERT_EQ(secret.size(), 20u);
    auto connection = Quor::Services::Services::Get<ConnectionService>();
    struct Case {
        std::string connect;
        std::string target;
    };
    // An empty connect value adds no query at all, while "force" becomes connect=force.
    for (const Case& c : {Case{"", "/api/v1/connection"}, Case{"force", "/api/v1/connection?connect=force"}}) {
        server.ClearRequests();
        auto op = connection->GetConnection(c.connect);
        ASSERT_TRUE(Await(op));
        ASSERT_TRUE(op->success());
        EXPECT_EQ(op->result()->accessToken, "fresh");
        auto recorded = server.Requests();
        ASSERT_EQ(recorded.size(), 1u);
        EXPECT_EQ(recorded[0].target, c.target);
        EXPECT_EQ(recorded[0].Header("Authorization"), "Basic " + Engine::Io::Base64Encode("device-42:" + secret));
        EXPECT_EQ(recorded[0].Header("Accept"), "application/json");
    }

    // Without this the logins' requests would still be counted. Logging out uses the bearer token
    // from the hook, not the Basic credentials.
    server.ClearRequests();
    auto logout = connection->DeleteConnection();
    ASSERT_TRUE(Await(logout));
    EXPECT_TRUE(logout->success());
    auto recorded = server.Requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "DELETE");
    EXPECT_EQ(recorded[0].Header("Authorization"), "Bearer bearer-never-sent");
}

} // namespace
