/*
 * Checks which calls the attribution component passes on to the device service, using a recorder
 * that notes each call as text in order.
 */
#include "app/AttributionManager.h"

#include "engine/device/IAttributionService.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

TEST(AttributionManagerTest, CallsBeforeInitAreDropped) {
    auto time = std::make_shared<SteppedTimeSource>();
    Runtime runtime{time};
    runtime.MakeCurrent();
    Scene scene;
    SceneLoop loop{runtime, scene};
    auto recorder = std::make_shared<Device::AttributionRecorder>();
    Device::IAttributionService::Install(recorder);

    auto& attribution = Node::Create("Attribution").AddComponent<Quor::AttributionManager>();
    // These calls are lost, not queued: "early" and user 1 never appear in the list after Init.
    attribution.SetDeviceToken("early");
    attribution.SetUserId("1");
    attribution.TrackTutorialCompleted();
    EXPECT_TRUE(recorder->calls().empty());

    attribution.Init();
    attribution.Init(); // once
    attribution.SetUserId("123456");
    attribution.SetDeviceToken("");
    attribution.RequestTrackingAuthorization();
    attribution.TrackTutorialCompleted();
    // A single start entry shows that the second Init did nothing. The empty device token is still
    // passed on, hence the trailing space.
    const std::vector<std::string> expected{"start k2tn8qv5xa7w", "param app_user_id=123456", "device_token ",
                                            "tracking_authorization", "event pqzsta"};
    EXPECT_EQ(recorder->calls(), expected);
    // The installed service is shared state, so it is taken out before the next test.
    Device::IAttributionService::Install(nullptr);
}

} // namespace
