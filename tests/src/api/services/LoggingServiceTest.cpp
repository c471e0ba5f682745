#include "api/services/LoggingService.h"

#include <gtest/gtest.h>

#include "support/NetTestFixture.h"
#include "support/ScreensTestSupport.h"

using namespace Quor;
using namespace Quor::Services;
using Point = LoggingService::TutorialPoint;

namespace {

class LoggingServiceTest : public QuorTest::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        server.server().Post(R"(/api/v1/logging/tutorial/(\d+))", [this](const httplib::Request&,
                                                                         httplib::Response& res) {
            res.status = status;
            res.set_content(status == 200 ? "{}" : R"({"code":5000001,"message":"down","data":null,"type":"Error"})",
                            "application/json");
        });
        StartServer();
        PinServer();
        time->step(1.0 / 60.0);
        screens = std::make_unique<QuorTest::Screens>(runtime);
        runtime.RunFrame(); // the shields start hidden from their first frame on
        LoggingService::hooks().isTutorial = [this] { return tutorial; };
    }
    void TearDown() override {
        screens.reset();
        NetTestFixture::TearDown();
    }

    void Log(Point point) {
        LoggingService::LoggingTutorialPointIfNeed(
            point, [this] { events.push_back(Shielded() + "success"); },
            [this] { events.push_back(Shielded() + "failed"); });
        events.push_back(Shielded() + "sent");
    }
    // Whether the loading shield is up (or still fading out), as a prefix.
    std::string Shielded() const { return Quor::ShieldManager::isLoading() ? "shielded " : ""; }

    std::unique_ptr<QuorTest::Screens> screens;
    bool tutorial = true;
    std::atomic<int> status = 200;
    std::vector<std::string> events;
};

TEST_F(LoggingServiceTest, OutsideTheTutorialNothingIsSentAndOnlySuccessRuns) {
    tutorial = false;
    Log(Point::TapCreateCard);
    EXPECT_EQ(events, (std::vector<std::string>{"success", "sent"}));
    runtime.RunFrame();
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(LoggingServiceTest, DuringTheTutorialTheShieldCoversTheLogWhateverItsOutcome) {
    struct Case {
        int status;
        std::string outcome;
    };
    for (const Case& c : {Case{200, "success"}, Case{500, "failed"}}) {
        SCOPED_TRACE(c.status);
        status = c.status;
        events.clear();
        server.ClearRequests();
        Log(Point::TapSelectIdol);
        ASSERT_TRUE(AwaitUntil([&] { return events.size() == 2; }));
        // The outcome arrives as the shield starts to fade; then it goes.
        EXPECT_EQ(events, (std::vector<std::string>{"shielded sent", "shielded " + c.outcome}));
        ASSERT_TRUE(AwaitUntil([&] { return !Quor::ShieldManager::isLoading(); }));
        ASSERT_EQ(server.RequestCount(), 1u);
        EXPECT_EQ(server.Requests()[0].target, "/api/v1/logging/tutorial/5");
    }
}

} // namespace
