/*
 * Checks how the client reacts to error answers: a 401 is met with one new login and a resend,
 * other errors become faults with a dialog, and a conflict during the login leads to the forced
 * quit. The fixture's server decides its answers from loginStatus and expireAlways, which a test
 * sets before calling Get. Get sends a request with a stale token, waits for the outcome and
 * gathers the dialogs it caused, so the test can compare the fault, the number of logins and the
 * messages shown.
 */
#include "api/net/HttpErrorHandlingFilter.h"

#include <gtest/gtest.h>

#include <atomic>

#include "api/net/ErrorHandler.h"
#include "api/net/HttpClient.h"
#include "api/net/HttpExceptions.h"
#include "api/services/ConnectionService.h"
#include "api/services/Services.h"
#include "core/ApplicationConfig.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesStore.h"
#include "support/Faults.h"
#include "support/NetTestFixture.h"
#include "support/ScreensTestSupport.h"

namespace {

using namespace Quor::Net::Http;
using Filters::HttpErrorHandlingFilter;

// The filter inside a real client against a loopback HTTPS server whose answers the test sets.
class HttpErrorHandlingFilterTest : public QuorTest::NetTestFixture {
protected:
    void SetUp() override {
        // Clears hooks left by earlier tests, so it has to run before the hooks below are linked.
        Quor::Core::ProcessState::ResetForTests();
        NetTestFixture::SetUp();
        time->step(1.0 / 60.0);
        Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
        Quor::ApplicationConfig::SetDeviceId("dev");
        screens = std::make_unique<QuorTest::Screens>(runtime);
        // The link the composition root makes: logging in again through the service registry.
        HttpErrorHandlingFilter::hooks().getConnection = [] {
            return Quor::Services::Services::Get<Quor::Services::ConnectionService>()->GetConnection();
        };
        // Keeps returning "stale" even after the login, so a resend that carries "Bearer fresh"
        // cannot have its token from this hook.
        NetConfig::hooks().accessToken = [this] { return std::optional(token); };

        server.server().Get("/api/v1/connection", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the status is chosen, so refused logins count as well.
            ++logins;
            if (loginStatus == 401) {
                res.status = 401;
                res.set_content(R"({"code":4010001,"message":"expired","data":null,"type":"Unauthorized"})",
                                "application/json");
                return;
            }
            if (loginStatus != 200) {
                res.status = loginStatus;
                res.set_content(R"({"code":4090001,"message":"in use","data":null,"type":"Conflict"})",
                                "application/json");
                return;
            }
            res.set_content(R"({"access_token":"fresh"})", "application/json");
        });
        server.server().Get("/api/v1/guarded", [this](const httplib::Request& req, httplib::Response& res) {
            // Only the token handed out by a successful login opens this path, and expireAlways
            // shuts it even then.
            if (expireAlways || req.get_header_value("Authorization") != "Bearer fresh") {
                res.status = 401;
                res.set_content(R"({"code":4010001,"message":"expired","data":null,"type":"Unauthorized"})",
                                "application/json");
                return;
            }
            res.set_content(R"({"ok":true})", "application/json");
        });
        server.server().Get("/api/v1/xml", [](const httplib::Request&, httplib::Response& res) {
            res.status = 403;
            res.set_content("<Error><Code>AccessDenied</Code></Error>", "application/xml");
        });
        StartServer();
        PinServer(); // the login is a pinned request
    }
    void TearDown() override {
        // Goes before the base is torn down, because the screens were built on its runtime.
        screens.reset();
        Quor::Core::ProcessState::ResetForTests();
        NetTestFixture::TearDown();
    }

    std::shared_ptr<ResponseOperation> Get(const std::string& path) {
        auto request = client.CreateRequest(Uri(path), "GET");
        request->headers().Set("Authorization", "Bearer stale");
        auto op = client.SendRequestAsync(request);
        EXPECT_TRUE(Await(op));
        CollectDialogs();
        return op;
    }
    // The messages of the dialogs the failure showed, each closed after it was noted.
    void CollectDialogs() {
        for (;;) {
            // Gives a dialog up to 60 frames, one second at the step set above, to appear; if none
            // has come by then, the collection ends.
            for (int i = 0; i < 60 && !screens->Dialog(); ++i) runtime.RunFrame();
            MessagePopup* dialog = screens->Dialog();
            if (!dialog) return;
            if (dialog->messageText() == ErrorHandler::ForcedQuitMessage())
                ++forcedQuits;
            else
                dialogs.push_back(dialog->messageText());
            dialog->Close();
            // Lets the closed dialog go away, so the next pass does not note the same one twice.
            for (int i = 0; i < 30; ++i) runtime.RunFrame();
        }
    }

    std::unique_ptr<QuorTest::Screens> screens;

    HttpClient client;
    std::string token = "stale";
    // Atomic because the server's handler threads increment it while the test thread reads it.
    std::atomic<int> logins{0};
    int loginStatus = 200;
    bool expireAlways = false;
    std::vector<std::string> dialogs;
    int forcedQuits = 0;
};

int StatusOf(const std::exception_ptr& error) { return QuorTest::ServiceFailureOf(error).status; }

TEST_F(HttpErrorHandlingFilterTest, ExpiredTokenLogsInOnceAndResendsWithTheNewToken) {
    auto op = Get("/api/v1/guarded");
    ASSERT_TRUE(op->success());
    EXPECT_EQ(op->result()->statusCode, 200);
    EXPECT_EQ(logins.load(), 1);
    // The login's token also ends up in the application configuration, not just in the resent
    // request.
    EXPECT_EQ(Quor::ApplicationConfig::accessToken(), "fresh");
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(HttpErrorHandlingFilterTest, SecondExpiryAfterLoggingInIsReportedNotRetried) {
    expireAlways = true;
    auto op = Get("/api/v1/guarded");
    ASSERT_TRUE(op->isFaulted());
    // Traced: 401, one login, resend with the new token, 401 again. The second 401 is the outcome,
    // which keeps the client from looping between login and resend.
    EXPECT_EQ(StatusOf(op->exception()), 401);
    EXPECT_EQ(logins.load(), 1);
    EXPECT_EQ(dialogs, std::vector<std::string>{"expired"});
}

TEST_F(HttpErrorHandlingFilterTest, ExpiryOnTheConnectionItselfIsNeverAnsweredByLoggingIn) {
    // Answering this 401 with a login would call the same endpoint again and get the same 401, so
    // the request's own failure is final.
    loginStatus = 401;
    auto op = Get("/api/v1/connection");
    ASSERT_TRUE(op->isFaulted());
    EXPECT_EQ(StatusOf(op->exception()), 401);
    EXPECT_EQ(logins.load(), 1) << "only the request itself reached the endpoint";
    EXPECT_EQ(dialogs, std::vector<std::string>{"expired"});
}

TEST_F(HttpErrorHandlingFilterTest, LoginConflictQuitsOnceAndFaultsWithTheLoginsFault) {
    loginStatus = 409;
    auto op = Get("/api/v1/guarded");
    ASSERT_TRUE(op->isFaulted());
    // The first failure was the 401 of the guarded path; the 409 from the login takes its place.
    EXPECT_EQ(StatusOf(op->exception()), 409);
    EXPECT_EQ(forcedQuits, 1);
    EXPECT_TRUE(dialogs.empty()) << "neither the 409 nor the expired token shows a general dialog";
}

TEST_F(HttpErrorHandlingFilterTest, NonJsonErrorBodyFaultsWithTheReadersError) {
    auto op = Get("/api/v1/xml");
    ASSERT_TRUE(op->isFaulted());
    EXPECT_EQ(StatusOf(op->exception()), -1) << "no ServiceFailedException for a body that is not JSON";
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(logins.load(), 0);
}

} // namespace
