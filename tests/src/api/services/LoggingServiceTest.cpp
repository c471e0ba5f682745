#include "api/services/LoggingService.h"

#include <gtest/gtest.h>

#include "support/NetTestFixture.h"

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
        auto& hooks = LoggingService::tutorialHooks();
        hooks.isTutorial = [this] { return tutorial; };
        hooks.showLoading = [this] { events.push_back("show"); };
        hooks.hideLoading = [this] { events.push_back("hide"); };
    }
    void TearDown() override {
        LoggingService::ResetTutorialHooks();
        NetTestFixture::TearDown();
    }

    void Log(Point point) {
        LoggingService::LoggingTutorialPointIfNeed(
            point, [this] { events.push_back("success"); }, [this] { events.push_back("failed"); });
    }

    bool tutorial = true;
    std::atomic<int> status = 200;
    std::vector<std::string> events;
};

TEST_F(LoggingServiceTest, OutsideTheTutorialNothingIsSentAndOnlySuccessRuns) {
    tutorial = false;
    Log(Point::TapCreateCard);
    EXPECT_EQ(events, (std::vector<std::string>{"success"}));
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
        EXPECT_EQ(events, (std::vector<std::string>{"show"}));
        ASSERT_TRUE(AwaitUntil([&] { return events.size() == 3; }));
        EXPECT_EQ(events, (std::vector<std::string>{"show", "hide", c.outcome}));
        ASSERT_EQ(server.RequestCount(), 1u);
        EXPECT_EQ(server.Requests()[0].target, "/api/v1/logging/tutorial/5");
    }
}

} // namespace
