/*
 * Checks remote push registration, the delivery of push payloads and the scheduling of local
 * notifications, all against fake platform and push services on a clock that steps 0.1 s a frame.
 * The fixture installs the fakes as process-wide services, and the tests then create a facade or
 * an AndroidNotification that works through them. A push service or an opening payload has to be
 * set before the facade is created. Ids of local notifications are followed in two places: the
 * fake platform and the stored preference.
 */
#include "app/QuorNotificationServices.h"
#include "app/AndroidNotification.h"

#include "core/ProcessState.h"
#include "core/QuorPreferencesStore.h"
#include "core/QuorPreferencesTable.h"
#include "engine/device/ApplicationEvents.h"
#include "engine/device/FakeNotificationPlatform.h"
#include "engine/device/HeadlessPushService.h"
#include "engine/device/IMessageDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"
#include "ui/SettingParam.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using namespace Quor::Notification;
using Engine::Device::FakeNotificationPlatform;
using Engine::Device::HeadlessPushService;

// The services installed here are process-wide, so the destructor takes them out again. Otherwise
// the next test would start with this one's fakes.
class NotificationTest : public ::testing::Test {
protected:
    // The member initializers have already run when this body starts, so the runtime and the
    // platform exist. Preferences go to a fresh memory store, which keeps ids and settings of one
    // test out of the next.
    NotificationTest() {
        runtime.MakeCurrent();
        Quor::Core::ProcessState::ResetForTests();
        Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
        Device::INotificationPlatform::Install(platform);
        Device::IMessageDispatcher::Install(nullptr);
    }
    ~NotificationTest() override {
        Device::INotificationPlatform::Install(nullptr);
        Device::IPushService::Install(nullptr);
        Device::ApplicationEvents::ResetForTests();
        Quor::Core::ProcessState::ResetForTests();
    }
    // Call it before MakeFacade. The registration test finds the credentials on the service before
    // Register is called, so the service must be in place when the facade is created.
    void UsePush(HeadlessPushService::Delivery delivery, double delay) {
        push = std::make_shared<HeadlessPushService>(std::filesystem::path{}, delivery, delay);
        Device::IPushService::Install(push);
    }
    QuorNotificationServices& MakeFacade() {
        return Node::Create(QuorNotificationServices::ObjectName).AddComponent<QuorNotificationServices>();
    }
    // The delivery time is relative to the system clock, not the stepped one. A negative number of
    // seconds gives a time already past, which the scheduler refuses.
    static LocalNotificationParam In(int seconds, int id) {
        return {"title",     "message", std::chrono::system_clock::now() + std::chrono::seconds(seconds), id, 0,
                "chime.ogg", ""};
    }

    // Declared before the runtime, which takes it in its initializer. Members are built in the
    // order of declaration.
    std::shared_ptr<SteppedTimeSource> time = std::make_shared<SteppedTimeSource>(0.1);
    Runtime runtime{time};
    Scene scene;
    SceneLoop loop{runtime, scene};
    std::shared_ptr<FakeNotificationPlatform> platform = std::make_shared<FakeNotificationPlatform>();
    std::shared_ptr<HeadlessPushService> push;
};

TEST_F(NotificationTest, RegistrationWaitsThreeSecondsOfRealTimeForAToken) {
    struct Case {
        HeadlessPushService::Delivery delivery;
        double delay;
        bool succeeds;
    };
    // Around the limit of 3 s: a token after 2.9 s is in time, one after 3.5 s is late, and with
    // Never the delay plays no part.
    for (const Case c : {Case{HeadlessPushService::Delivery::AfterDelay, 2.9, true},
                         Case{HeadlessPushService::Delivery::AfterDelay, 3.5, false},
                         Case{HeadlessPushService::Delivery::Never, 0, false}}) {
        UsePush(c.delivery, c.delay);
        auto& facade = MakeFacade();
        EXPECT_EQ(push->credentials().applicationId, "Rb5Wi1Iq0En0Yr9U");
        runtime.clock().timeScale(0.0); // a paused game does not stretch the deadline
        auto registration = facade.Register();
        // 40 frames of 0.1 s make 4 s, past the deadline in each case, so the operation must be
        // done whichever way it ended.
        runtime.RunFrames(40);
        ASSERT_TRUE(registration->isDone()) << c.delay;
        EXPECT_EQ(registration->success(), c.succeeds) << c.delay;
        EXPECT_EQ(facade.isRegistered(), c.succeeds);
        if (c.succeeds) {
            EXPECT_EQ(registration->result().size(), 64u);
            EXPECT_EQ(facade.deviceToken(), registration->result());
        } else {
            try {
                // A failure of another type would also leave success() false, so the stored
                // exception is rethrown to check its type and text.
                std::rethrow_exception(registration->exception());
            } catch (const TimeoutException& e) {
                EXPECT_STREQ(e.what(), "Remote Notification Registration timeout.");
            } catch (...) {
                ADD_FAILURE() << "not a timeout";
            }
        }
        runtime.clock().timeScale(1.0);
        // The next round installs another push service and needs a facade created after that.
        Node::DestroyImmediate(facade.node());
    }
}

TEST_F(NotificationTest, SwitchedOffRegistersNothing) {
    UsePush(HeadlessPushService::Delivery::AfterDelay, 0);
    Quor::QuorPreferences::mySetting<Quor::SettingParam>().SetValue(Quor::SettingParam(false, 1, false, 1, false));
    auto& facade = MakeFacade();
    auto registration = facade.Register();
    // No frame runs between Register and this check, so the operation completes within the call.
    // It succeeds with an empty token, and the facade still does not count as registered.
    EXPECT_TRUE(registration->success());
    EXPECT_EQ(registration->result(), "");
    EXPECT_FALSE(facade.isRegistered());
}

TEST_F(NotificationTest, OpenedFromAPushReportsOnceAndLaterPayloadsArrive) {
    UsePush(HeadlessPushService::Delivery::Never, 0);
    // Set before the facade exists, because its creation consumes the opening notification.
    platform->SetOpenedBy(FakeNotificationPlatform::OpenedBy::RemoteNotification, R"({"message":"hello"})");
    std::vector<std::string> json, text;
    auto& facade = MakeFacade();
    // Creation reported the opening notification and cleared it.
    EXPECT_EQ(platform->clearCount(), 1);
    EXPECT_FALSE(platform->GetNotificationData());
    auto a = facade.onReceivedNotificationJson.Subscribe([&](std::string j) { json.push_back(j); });
    auto b = facade.onReceivedNotification.Subscribe([&](std::string t) { text.push_back(t); });
    // Losing and regaining focus must not report the opening notification a second time to the new
    // subscribers.
    Device::ApplicationEvents::RaiseFocusChanged(false);
    Device::ApplicationEvents::RaiseFocusChanged(true);
    EXPECT_TRUE(json.empty()); // the open information was cleared

    EXPECT_TRUE(platform->DeliverNotification(R"({"message":"later"})"));
    // A payload that does not parse still reaches both events: the JSON event gets it unchanged,
    // the text event gets an empty string.
    EXPECT_TRUE(platform->DeliverNotification("not json"));
    EXPECT_EQ(json, (std::vector<std::string>{R"({"message":"later"})", "not json"}));
    EXPECT_EQ(text, (std::vector<std::string>{"later", ""}));
}

TEST_F(NotificationTest, LocalNotificationsKeepTheirIdsInThePreference) {
    AndroidNotification android("Listener");
    // A time in the past returns -1 and stores no id; the preference checked below holds just the
    // second notification.
    EXPECT_EQ(android.ScheduleLocalNotification(In(-5, 1)), -1);
    const int first = android.ScheduleLocalNotification(In(60, 2));
    ASSERT_NE(first, -1);
    // The extension is dropped from the sound: "chime.ogg" is scheduled as "chime".
    EXPECT_EQ(platform->scheduled().at(first).soundName, "chime");
    EXPECT_EQ(platform->scheduled().at(first).iconName, "notification_icon");
    EXPECT_EQ(Quor::QuorPreferences::androidLocalNotifiIds().GetValue(), std::vector<std::int32_t>{first});

    android.CancelLocalNotification(first);
    EXPECT_TRUE(Quor::QuorPreferences::androidLocalNotifiIds().GetValue().empty());
    // Cancelling has to reach the platform as well as the preference, or the notification would
    // still appear.
    EXPECT_EQ(platform->discarded(), std::vector<int>{first});

    android.ScheduleLocalNotification(In(60, 3));
    platform->SetAvailable(false, false);
    android.CancelAllLocalNotifications(); // without a controller the list still empties
    EXPECT_TRUE(Quor::QuorPreferences::androidLocalNotifiIds().GetValue().empty());
    EXPECT_EQ(android.ScheduleLocalNotification(In(60, 4)), -1);
}

TEST_F(NotificationTest, SchedulingAListSpreadsOverFrames) {
    double now = 0;
    // Every reading of the clock costs 0.03 s: two notifications fill a frame's budget.
    AndroidNotification android("Listener", [&] { return now += 0.03; });
    std::vector<LocalNotificationParam> params;
    for (int i = 0; i < 6; ++i) params.push_back(In(60 + i, i));
    // Seven entries go in, with the past one third. Six ids must come out, so a skipped entry
    // neither ends the run nor leaves a -1 in the result.
    params.insert(params.begin() + 2, In(-1, 99)); // in the past: skipped
    auto operation = android.ScheduleLocalNotifications(params);
    EXPECT_FALSE(operation->isDone());
    int frames = 0;
    // The cap of 20 frames keeps an operation that never finishes from hanging the test.
    while (!operation->isDone() && frames < 20) {
        runtime.RunFrame();
        ++frames;
    }
    EXPECT_GT(frames, 1);
    ASSERT_TRUE(operation->success());
    EXPECT_EQ(operation->result().size(), 6u);
    EXPECT_EQ(Quor::QuorPreferences::androidLocalNotifiIds().GetValue().size(), 6u);
}

TEST_F(NotificationTest, UserInfoJsonAndMessageOfAPayload) {
    EXPECT_EQ(LocalNotificationParam("t", "m", {}, 1, 0, "", "").GetUserInfoJson(), "{}");
    // The quote inside the text must come out escaped, or the JSON would end early.
    EXPECT_EQ(LocalNotificationParam("t", "m", {}, 1, 0, "", "x\"y").GetUserInfoJson(), R"({"UserInfo":"x\"y"})");
    AndroidNotification android("Listener");
    // Only a string under "message" counts. A number, an array, empty input and a cut-off object
    // all give an empty string instead of an exception.
    for (const auto& [json, message] : std::vector<std::pair<std::string, std::string>>{
             {R"({"message":"hi"})", "hi"}, {R"({"message":3})", ""}, {"[]", ""}, {"", ""}, {"{", ""}})
        EXPECT_EQ(android.GetMessageFromJson(json), message) << json;
}

} // namespace
