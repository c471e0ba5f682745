// The error-handling filter and the central error mapping against a real quor-server.
#include "api/net/HttpErrorHandlingFilter.h"

#include "ServerTestClient.h"
#include "api/net/ErrorHandler.h"
#include "api/net/HttpExceptions.h"
#include "api/services/DownloadUrlService.h"
#include "support/Faults.h"
#include "ui/MessagePopup.h"

namespace {

using Quor::Model::Data::MasterDataManager;
using Quor::Net::Http::ErrorHandler;

class HttpErrorHandlingFilterServerTest : public QuorTest::ServerContentFixture {
protected:
    // Runs after the base constructor, which has already linked the filter's login and fingerprint
    // hooks; the two notices set here are recorded instead of opened, so a test can count them.
    HttpErrorHandlingFilterServerTest() {
        auto& hooks = ErrorHandler::hooks();
        hooks.openMaintenance = [this](const std::string& message) { maintenance.push_back(message); };
        hooks.openBan = [this] { ++bans; };
    }

    // An endpoint with a bearer token and a pinned certificate; then the dialogs it showed.
    std::shared_ptr<MasterDataManager::UrlsOperation> Request() {
        auto op = Quor::Services::Services::Get<Quor::Services::DownloadUrlService>()->GetDownloadUrlsMasterData(0);
        EXPECT_TRUE(RunUntil([&] { return op->isDone(); }));
        // Closing one dialog can bring up the next, so each round waits 60 frames, records what is
        // on top and closes it. The loop ends at the first look without a MessagePopup, which is
        // why an empty list means that no such dialog appeared.
        for (;;) {
            Frames(60);
            auto* dialog = dynamic_cast<MessagePopup*>(Quor::Core::Scene::QuorSceneManager::Instance().currentPopup());
            if (!dialog) break;
            dialogs.push_back(dialog->titleText() + "|" + dialog->messageText());
            dialog->Close();
        }
        return op;
    }

    std::vector<std::string> dialogs;
    std::vector<std::string> maintenance;
    int bans = 0;
};

TEST_F(HttpErrorHandlingFilterServerTest, ExpiredTokenLogsInOnceAndTheRequestSucceeds) {
    std::string oldToken = Quor::ApplicationConfig::accessToken();
    // Moves the server's clock, not the real one, so the stored token expires without a wait.
    server.Advance(std::chrono::seconds(120));
    auto op = Request();
    ASSERT_TRUE(op->success());
    EXPECT_EQ(op->result()->count, 19);
    EXPECT_EQ(logins, 1);
    EXPECT_NE(Quor::ApplicationConfig::accessToken(), oldToken);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(HttpErrorHandlingFilterServerTest, PinningRejectionRefreshesTheFingerprintsOnceAndSucceeds) {
    // With no pins the server's certificate matches nothing, so the first attempt is rejected and
    // the refresh hook has to supply the list for the second.
    Quor::ApplicationConfig::SetFingerPrints({});
    auto op = Request();
    ASSERT_TRUE(op->success());
    EXPECT_EQ(fingerPrintRefreshes, 1);
    EXPECT_FALSE(Quor::ApplicationConfig::fingerPrints().empty());
    EXPECT_TRUE(dialogs.empty());

    // A list that never matches: one refresh, then the rejection reaches the caller.
    fingerPrintRefreshes = 0;
    // Replaces the fixture's hook and therefore does its own counting. It reports success but
    // hands back the same list that is set below, so the repeated request is rejected like the
    // first, and the filter must give up instead of refreshing again.
    Quor::Net::Http::Filters::HttpErrorHandlingFilter::hooks().postSystemData = [this](std::vector<std::uint8_t>) {
        ++fingerPrintRefreshes;
        auto answer = std::make_shared<Quor::Model::Data::SystemDataData>();
        answer->data = Quor::Model::Data::TextList{std::string("0000000000000000000000000000000000000000")};
        return Quor::Net::Http::Filters::HttpErrorHandlingFilter::SystemDataOperation::Success(answer);
    };
    Quor::ApplicationConfig::SetFingerPrints({"0000000000000000000000000000000000000000"});
    op = Request();
    ASSERT_TRUE(op->isFaulted());
    EXPECT_THROW(std::rethrow_exception(op->exception()), Quor::Net::Http::CertificateCheckFailedException);
    EXPECT_EQ(fingerPrintRefreshes, 1);
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(HttpErrorHandlingFilterServerTest, MaintenanceShowsOnlyTheNoticeWithTheServerMessage) {
    server.Admin("/admin/maintenance", {{"enabled", true}, {"message", "ただいまメンテナンス中です。"}});
    auto op = Request();
    ASSERT_TRUE(op->isFaulted());
    EXPECT_THROW(std::rethrow_exception(op->exception()), Quor::Net::Http::ServiceFailedException);
    // Fatal on purpose: the next line reads element 0, which does not exist if the notice was
    // never opened.
    ASSERT_EQ(maintenance.size(), 1u);
    EXPECT_EQ(maintenance[0], "ただいまメンテナンス中です。");
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(HttpErrorHandlingFilterServerTest, BannedAccountMeetsTheBanNoticeWhenLoggingInAgain) {
    ASSERT_EQ(server.Admin("/admin/ban", {{"user_id", player.userId}, {"banned", true}}).status, 200);
    // The expired token forces a new login, and that login is what meets the ban: one login, one
    // ban notice, and the login's 403 as the request's fault.
    server.Advance(std::chrono::seconds(120));
    auto op = Request();
    ASSERT_TRUE(op->isFaulted());
    EXPECT_EQ(QuorTest::ServiceFailureOf(*op).status, 403) << "the login's own fault";
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(bans, 1);
    EXPECT_TRUE(dialogs.empty()) << "the expired token is not reported a second time";
}

} // namespace
