/*
 * Checks how messages and push tokens reach the app without a real device. The dispatcher routes a
 * text by object and method name; the fake platform sends its notifications through whichever
 * dispatcher is installed, once a receiver has been named. The headless push service runs on a
 * clock the test moves by hand, so its delay is checked without sleeping, and it keeps its token
 * in a file that a later instance reads.
 */
#include "engine/device/FakeNotificationPlatform.h"
#include "engine/device/HeadlessPushService.h"
#include "engine/device/IMessageDispatcher.h"

#include <gtest/gtest.h>

#include "TempDir.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine::Device;

TEST(MessageDispatcherTest, RoutesByObjectAndMethod) {
    MessageDispatcher dispatcher;
    std::vector<std::string> got;
    // The subscription must be kept: resetting it ends the handler, as the last Send shows.
    auto first = dispatcher.Register("Obj", "OnReceived", [&](const std::string& m) { got.push_back("1:" + m); });
    EXPECT_TRUE(dispatcher.Send("Obj", "OnReceived", "a"));
    EXPECT_FALSE(dispatcher.Send("Obj", "Other", "b"));
    EXPECT_FALSE(dispatcher.Send("Nobody", "OnReceived", "c"));
    // A newer handler replaces the first; ending the old subscription leaves the new one.
    auto second = dispatcher.Register("Obj", "OnReceived", [&](const std::string& m) { got.push_back("2:" + m); });
    // The first subscription no longer owns the route, so ending it must not remove the second
    // handler; "d" still arrives, as "2:d".
    first.Reset();
    EXPECT_TRUE(dispatcher.Send("Obj", "OnReceived", "d"));
    second.Reset();
    EXPECT_FALSE(dispatcher.Send("Obj", "OnReceived", "e"));
    EXPECT_EQ(got, (std::vector<std::string>{"1:a", "2:d"}));
}

TEST(FakeNotificationPlatformTest, SchedulesOpensAndDelivers) {
    auto dispatcher = std::make_shared<MessageDispatcher>();
    IMessageDispatcher::Install(dispatcher);
    FakeNotificationPlatform platform;
    // A negative delay is refused with -1; an accepted notification gets an id above 0.
    EXPECT_EQ(platform.ScheduleNotification({.delaySeconds = -1}), -1);
    const int id = platform.ScheduleNotification({.delaySeconds = 60, .title = "t", .notifyId = 7});
    EXPECT_GT(id, 0);
    platform.DiscardScheduledNotification(id);
    EXPECT_TRUE(platform.scheduled().empty());
    // The same 60 second delay that was accepted above is now refused, so availability alone
    // decides.
    platform.SetAvailable(false, true);
    EXPECT_EQ(platform.ScheduleNotification({.delaySeconds = 60}), -1);

    platform.SetOpenedBy(FakeNotificationPlatform::OpenedBy::RemoteNotification, R"({"message":"hi"})");
    EXPECT_TRUE(platform.ApplicationIsStartedFromRemoteNotification());
    EXPECT_EQ(platform.GetNotificationData(), R"({"message":"hi"})");
    platform.ClearOpenInfo();
    EXPECT_FALSE(platform.ApplicationIsStartedFromRemoteNotification());
    EXPECT_FALSE(platform.GetNotificationData());

    std::string received;
    EXPECT_FALSE(platform.DeliverNotification("{}")); // no receiver yet
    auto sub =
        dispatcher->Register("QuorNotificationServices", "OnReceived", [&](const std::string& m) { received = m; });
    // Delivery needs both halves: a handler in the dispatcher, and the platform told the same
    // object and method names.
    platform.RegisterCallbackForNotification("QuorNotificationServices", "OnReceived");
    EXPECT_TRUE(platform.DeliverNotification(R"({"message":"x"})"));
    EXPECT_EQ(received, R"({"message":"x"})");
    // The installed dispatcher is global, so it is removed before the next test.
    IMessageDispatcher::Install(nullptr);
}

TEST(HeadlessPushServiceTest, TokenAfterTheDelayAndTheSameOnTheNextLaunch) {
    QuorTest::TempDir dir;
    const auto file = dir.path() / "push_token";
    double now = 10.0;
    // Reads now by reference, so each assignment below moves time for all three services.
    auto clock = [&] { return now; };
    std::string token;
    {
        HeadlessPushService push(file, HeadlessPushService::Delivery::AfterDelay, 0.2, clock);
        EXPECT_EQ(push.deviceToken(), ""); // not initialised
        push.Initialize({"app", "cred", true});
        // Initialised at 10.0 with a delay of 0.2: at 10.19 the token is still held back, at 10.25
        // it is there.
        now = 10.19;
        EXPECT_EQ(push.deviceToken(), "");
        now = 10.25;
        token = push.deviceToken();
        EXPECT_EQ(token.size(), 64u);
        push.SetTag("user_id", "42");
        EXPECT_EQ(push.tags().at("user_id"), "42");
    }
    // Stands for the next launch: the first service is gone, and only the file carries the token
    // over.
    HeadlessPushService again(file, HeadlessPushService::Delivery::AfterDelay, 0.2, clock);
    again.Initialize({});
    now += 1;
    EXPECT_EQ(again.deviceToken(), token);

    HeadlessPushService never(file, HeadlessPushService::Delivery::Never, 0.2, clock);
    never.Initialize({});
    // No wait is long enough for Never, even with a token already in the file.
    now += 100;
    EXPECT_EQ(never.deviceToken(), "");
}
