#include "api/net/HttpErrorHandlingFilter.h"

#include <gtest/gtest.h>

#include <atomic>

#include "api/net/ErrorHandler.h"
#include "api/net/HttpClient.h"
#include "api/net/HttpExceptions.h"
#include "support/NetTestFixture.h"

namespace {

using namespace Quor::Net::Http;
using Filters::HttpErrorHandlingFilter;

// The filter inside a real client against a loopback HTTPS server whose answers the test sets.
class HttpErrorHandlingFilterTest : public QuorTest::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        ErrorHandler::ResetForTests();
        HttpErrorHandlingFilter::ResetHooks();
        ErrorHandler::hooks().openGeneralAlertErrorPopup = [this](const std::string&, const std::string& message, bool,
                                                                  bool, std::function<void()>,
                                                                  std::function<void()> onClose) {
            dialogs.push_back(message);
            onClose();
        };
        ErrorHandler::hooks().openApplicationQuit = [this](const std::string&, bool) { ++forcedQuits; };
        auto& hooks = HttpErrorHandlingFilter::hooks();
        hooks.deviceCredentials = [] {
            return std::optional(HttpErrorHandlingFilter::DeviceCredentials{"dev", "secret"});
        };
        hooks.setAccessToken = [this](const std::string& t) { token = t; };
        NetConfig::hooks().accessToken = [this] { return std::optional(token); };

        server.server().Get("/api/v1/connection", [this](const httplib::Request&, httplib::Response& res) {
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
        HttpErrorHandlingFilter::ResetHooks();
        ErrorHandler::ResetForTests();
        NetTestFixture::TearDown();
    }

    std::shared_ptr<ResponseOperation> Get(const std::string& path) {
        auto request = client.CreateRequest(Uri(path), "GET");
        request->headers().Set("Authorization", "Bearer stale");
        auto op = client.SendRequestAsync(request);
        EXPECT_TRUE(Await(op));
        return op;
    }

    HttpClient client;
    std::string token = "stale";
    std::atomic<int> logins{0};
    int loginStatus = 200;
    bool expireAlways = false;
    std::vector<std::string> dialogs;
    int forcedQuits = 0;
};

int StatusOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ServiceFailedException& failed) {
        return failed.statusCode();
    } catch (...) {
        return -1;
    }
}

TEST_F(HttpErrorHandlingFilterTest, ExpiredTokenLogsInOnceAndResendsWithTheNewToken) {
    auto op = Get("/api/v1/guarded");
    ASSERT_TRUE(op->success());
    EXPECT_EQ(op->result()->statusCode, 200);
    EXPECT_EQ(logins.load(), 1);
    EXPECT_EQ(token, "fresh");
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(HttpErrorHandlingFilterTest, SecondExpiryAfterLoggingInIsReportedNotRetried) {
    expireAlways = true;
    auto op = Get("/api/v1/guarded");
    ASSERT_TRUE(op->isFaulted());
    EXPECT_EQ(StatusOf(op->exception()), 401);
    EXPECT_EQ(logins.load(), 1);
    EXPECT_EQ(dialogs, std::vector<std::string>{"expired"});
}

TEST_F(HttpErrorHandlingFilterTest, ExpiryOnTheConnectionItselfIsNeverAnsweredByLoggingIn) {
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
