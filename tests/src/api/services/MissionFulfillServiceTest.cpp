#include "api/services/MissionFulfillService.h"

#include <gtest/gtest.h>

#include "support/NetTestFixture.h"

using namespace Quor::Services;

namespace {

class MissionFulfillServiceTest : public QuorTest::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        server.server().Post("/api/v1/missions/fulfill", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        StartServer();
        PinServer();
    }
};

TEST_F(MissionFulfillServiceTest, ReportsAreSentWithoutAnyoneWaiting) {
    struct Case {
        std::function<void()> report;
        std::string body;
    };
    const std::vector<Case> cases = {
        {[] { MissionFulfillService::RequestMissionFulfill_TwitterPost("01H8XGJWBWBAQ4Z5B2Q6J1Y2KD"); },
         R"({"mission_type":"twitter_post","additional_info":{"card_id":"01H8XGJWBWBAQ4Z5B2Q6J1Y2KD"}})"},
        {[] { MissionFulfillService::RequestMissionFulfill_OtherTwitterAccess(); },
         R"({"mission_type":"others_twitter_access","additional_info":null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server.ClearRequests();
        c.report();
        // A request is recorded on arrival; its body follows.
        ASSERT_TRUE(AwaitUntil([&] {
            auto recorded = server.Requests();
            return recorded.size() == 1 && !recorded[0].body.empty();
        }));
        auto r = server.Requests()[0];
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.body, c.body);
    }
}

} // namespace
