// The gyroscope service and its rotating component, and the store review with its limits, on the
// harness's stepped clock with the device stand-ins.
#include "app/GyroManager.h"
#include "app/ReviewManager.h"
#include "app/RotateByGyroAttitude.h"

#include "core/MonoUpdate.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesStore.h"
#include "core/QuorPreferencesTable.h"
#include "engine/device/IGyroscope.h"
#include "engine/device/IStoreReview.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Quor;
using Engine::Quaternion;
using Engine::Vector3;

// Gives each test a new gyroscope, review store and preference store. The harness is declared
// first, so it exists before the constructor body creates nodes and is destroyed after the other
// members.
class DeviceServicesTest : public ::testing::Test {
protected:
    DeviceServicesTest() {
        Core::ProcessState::ResetForTests();
        Core::Preferences::SetStore(std::make_shared<Core::MemoryPreferencesStore>());
        Engine::Node::Create("Root").AddComponent<Core::MonoUpdate>();
        Engine::Device::IGyroscope::Install(gyro);
        Engine::Device::IStoreReview::Install(store);
    }
    // The installed services are global, so they are removed before the process state is reset for
    // the next test.
    ~DeviceServicesTest() override {
        Engine::Device::IGyroscope::Install(nullptr);
        Engine::Device::IStoreReview::Install(nullptr);
        Core::ProcessState::ResetForTests();
    }

    // Compares each angle as a plain number within 0.05. It doesn't wrap: 359.99 and 0 would count
    // as different.
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 0.05f);
        EXPECT_NEAR(a.y, b.y, 0.05f);
        EXPECT_NEAR(a.z, b.z, 0.05f);
    }

    Engine::Testing::Harness harness;
    std::shared_ptr<Engine::Device::FakeGyroscope> gyro = std::make_shared<Engine::Device::FakeGyroscope>();
    std::shared_ptr<Engine::Device::StoreReviewRecorder> store =
        std::make_shared<Engine::Device::StoreReviewRecorder>();
};

TEST_F(DeviceServicesTest, TheGyroscopeRunsWhileItIsReadAndStopsAfterThreeIdleSeconds) {
    gyro->scriptedAttitude = Quaternion::Euler(0, 30, 0);
    auto& manager = GyroManager::Instance();
    // The first reading is what switches the gyroscope on and starts the watch.
    ExpectNear(GyroManager::rotation().eulerAngles(), {0, 30, 0});
    EXPECT_TRUE(gyro->enabled());
    EXPECT_FLOAT_EQ(gyro->interval(), GyroManager::UpdateInterval);
    EXPECT_TRUE(manager.isWatching());

    // Read every two seconds: one watch, never switched off.
    for (int i = 0; i < 3; ++i) {
        harness.RunFor(2);
        GyroManager::rotation();
        EXPECT_TRUE(gyro->enabled());
    }
    EXPECT_EQ(gyro->switchedOn(), 1);
    // Brackets the limit: 2.9 s after the last reading it still runs, at 3.1 s it is off.
    harness.RunFor(2.9);
    EXPECT_TRUE(gyro->enabled());
    harness.RunFor(0.2);
    EXPECT_FALSE(gyro->enabled());
    EXPECT_FALSE(GyroManager::gyroInitialized);
    EXPECT_FALSE(manager.isWatching());

    // A reading after the silence switches it on again with a new watch.
    GyroManager::rotation();
    EXPECT_TRUE(gyro->enabled());
    EXPECT_TRUE(manager.isWatching());
    EXPECT_EQ(gyro->switchedOn(), 2);
    EXPECT_EQ(gyro->switchedOff(), 1);
}

TEST_F(DeviceServicesTest, WithoutAGyroscopeTheRotationIsTheEditorOneAndTheObjectStays) {
    Engine::Device::IGyroscope::Install(nullptr);
    EXPECT_FALSE(GyroManager::hasGyroscope());
    EXPECT_EQ(GyroManager::rotation(), Quaternion::identity());
    EXPECT_TRUE(GyroManager::gyroInitialized) << "marked initialised in any case";

    auto& node = Engine::Node::Create("Turning", &harness.CreateCanvas("Canvas"));
    node.rectTransform().localEulerAngles({0, 0, 20});
    node.AddComponent<RotateByGyroAttitude>();
    harness.RunFor(1);
    ExpectNear(node.rectTransform().localEulerAngles(), {0, 0, 20});
}

TEST_F(DeviceServicesTest, TheObjectTurnsAgainstTheDeviceTheShortWayRound) {
    gyro->scriptedAttitude = Quaternion::Euler(0, 0, 350);
    auto& node = Engine::Node::Create("Turning", &harness.CreateCanvas("Canvas"));
    node.rectTransform().localEulerAngles({0, 0, 20});
    auto& turning = node.AddComponent<RotateByGyroAttitude>();
    // These frames let the component take 350° as its starting attitude before the device turns.
    harness.RunFrames(2);
    // Across 0°: 350° to 10° is 20° on, so the object goes 20° back.
    gyro->scriptedAttitude = Quaternion::Euler(0, 0, 10);
    harness.RunFrames(1);
    ExpectNear(node.rectTransform().localEulerAngles(), {0, 0, 0});
    // The device hasn't moved, yet the object goes from 0° to 10°. The angle is worked out from
    // the starting pose, 20 - 0.5 * 20 = 10, and not added to the last frame's result.
    turning.rotateFactor = 0.5f;
    harness.RunFrames(1);
    ExpectNear(node.rectTransform().localEulerAngles(), {0, 0, 10});

    // The difference a - b is brought into the range above -180 up to and including 180. 10 - 350
    // = -340 becomes 20, and 0 - 180 = -180 becomes 180, so a half turn is positive either way.
    for (auto [a, b, d] : {std::tuple{10.f, 350.f, 20.f},
                           {350.f, 10.f, -20.f},
                           {180.f, 0.f, 180.f},
                           {0.f, 180.f, 180.f},
                           {90.f, 90.f, 0.f}})
        EXPECT_FLOAT_EQ(RotateByGyroAttitude::AngleDifference(a, b), d) << a << " - " << b;
}

TEST_F(DeviceServicesTest, ARequestLaunchesTheGrantedFlowAndAFailedRequestEndsIt) {
    // Two frames after each request let its flow finish before the next one starts or the scripted
    // errors change.
    ReviewManager::Instance().RequestReview();
    harness.RunFrames(2);
    store->requestError = "no store";
    ReviewManager::Instance().RequestReview();
    harness.RunFrames(2);
    // Must be cleared, or the third request would fail before it reached the launch error.
    store->requestError.clear();
    store->launchError = "dialog failed";
    ReviewManager::Instance().RequestReview();
    harness.RunFrames(2);
    // The failed second request has no launch after it. The third is granted and launched, and its
    // dialog error comes after the launch was recorded.
    EXPECT_EQ(store->calls(), (std::vector<std::string>{"request", "launch 1", "request", "request", "launch 2"}));
}

TEST_F(DeviceServicesTest, GuardedMomentsAskOnceEachAndAtMostThreeTimesInAll) {
    using Timing = ReviewManager::Timing;
    // The first request for a moment uses it up, so the repeat is refused. Refusals don't add to
    // the count: two accepted moments and the tutorial's end make 3.
    EXPECT_TRUE(ReviewManager::RequestReviewOnce(Timing::Exchange));
    EXPECT_FALSE(ReviewManager::RequestReviewOnce(Timing::Exchange)) << "once per moment";
    EXPECT_TRUE(ReviewManager::RequestReviewOnce(Timing::OnlineExchange));
    // The tutorial's end is counted without a limit of its own.
    ReviewManager::RequestReviewAtTutorialEnd();
    EXPECT_EQ(QuorPreferences::reviewPopupOpenCount().GetValue(), 3);
    EXPECT_FALSE(ReviewManager::RequestReviewOnce(Timing::SendTwitter)) << "the fourth is not made";
    // A request refused by the overall limit leaves its moment's flag unset.
    EXPECT_FALSE(QuorPreferences::reviewTimingSendTwitter().GetValue());
    harness.RunFrames(2);
    EXPECT_EQ(store->launched(), 3);
}

TEST_F(DeviceServicesTest, TheSecondRegisteredCardAsksOnceAndTheThirdSetsNothingNew) {
    // One card is too early and sets no flag. Reaching exactly two asks for the review and sets
    // it.
    EXPECT_FALSE(ReviewManager::RequestReviewForSecondCard(1));
    EXPECT_FALSE(QuorPreferences::reviewTimingSecondCard().GetValue());
    EXPECT_TRUE(ReviewManager::RequestReviewForSecondCard(2));
    EXPECT_TRUE(QuorPreferences::reviewTimingSecondCard().GetValue());
    EXPECT_FALSE(ReviewManager::RequestReviewForSecondCard(3));
    EXPECT_EQ(QuorPreferences::reviewPopupOpenCount().GetValue(), 1);

    // A user already past two cards when the flag was first looked at: the flag, no request.
    QuorPreferences::reviewTimingSecondCard().SetValue(false).Save();
    EXPECT_FALSE(ReviewManager::RequestReviewForSecondCard(5));
    EXPECT_TRUE(QuorPreferences::reviewTimingSecondCard().GetValue());
    harness.RunFrames(2);
    // Still one launch: the call with five cards set the flag without asking.
    EXPECT_EQ(store->launched(), 1);
}

} // namespace
