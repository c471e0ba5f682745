/*
 * Runs the system manager on a stepped clock and checks what it does for the whole process: it
 * carries the update dispatcher, survives a scene change and empties the font cache when memory
 * runs low. The fixture ties one runtime, one scene and one loop together, and the tests create
 * nodes in that scene and advance frames or time by hand. The manager can be placed on a node or
 * come into being on the first Instance() call, and both ways must end with a dispatcher beside
 * it.
 */
#include "root/SystemManager.h"
#include "core/BaseScriptUpdate.h"
#include "core/MonoUpdate.h"
#include "engine/device/ApplicationEvents.h"
#include "ui/QuorFont.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Engine;

// Counts how often the dispatcher reaches it, once per frame: three frames give 3.
class Counter : public BaseScriptUpdate {
public:
    void GroupUpdate() override { ++calls; }
    int calls = 0;
};

class SystemManagerTest : public ::testing::Test {
protected:
    // Made current before a test creates nodes, because Node::Create is given neither a runtime
    // nor a scene.
    SystemManagerTest() { runtime.MakeCurrent(); }
    // Declared ahead of the runtime, which is built from it; the loop comes last because it needs
    // both the runtime and the scene.
    std::shared_ptr<SteppedTimeSource> time = std::make_shared<SteppedTimeSource>(1.0 / 60.0);
    Runtime runtime{time};
    Scene scene;
    SceneLoop loop{runtime, scene};
};

TEST_F(SystemManagerTest, FirstSceneObjectCarriesTheDispatcherForTheWholeProcess) {
    Node& first = Node::Create("SystemManager");
    auto& manager = first.AddComponent<Quor::SystemManager>();
    EXPECT_EQ(&Quor::SystemManager::Instance(), &manager);
    auto* dispatcher = first.GetComponent<Quor::Core::MonoUpdate>();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(Quor::Core::MonoUpdate::manager(), dispatcher);

    Counter& counter = Node::Create("Screen").AddComponent<Counter>();
    runtime.RunFrames(3);
    EXPECT_EQ(counter.calls, 3);

    scene.UnloadAll(); // a scene change: the system manager and its dispatcher stay
    EXPECT_TRUE(Quor::SystemManager::hasInstance());
    EXPECT_EQ(Quor::Core::MonoUpdate::manager(), dispatcher);
    // A component created after the unload must still be driven, which shows that the surviving
    // dispatcher keeps working and is not merely present.
    Counter& next = Node::Create("NextScreen").AddComponent<Counter>();
    runtime.RunFrame();
    EXPECT_EQ(next.calls, 1);
}

TEST_F(SystemManagerTest, CreatedOnDemandItStillAddsTheDispatcher) {
    auto& manager = Quor::SystemManager::Instance();
    EXPECT_EQ(manager.node().name(), "Singleton_Quor.SystemManager");
    EXPECT_NE(manager.node().GetComponent<Quor::Core::MonoUpdate>(), nullptr);
    EXPECT_EQ(manager.node().GetComponents<Quor::Core::MonoUpdate>().size(), 1u);
}

TEST_F(SystemManagerTest, LowMemoryDropsTheCachesAtMostOnceAMinuteAndNotInTheFirstMinute) {
    Node::Create("SystemManager").AddComponent<Quor::SystemManager>();
    auto& fonts = Quor::QuorFont::instance();
    ASSERT_FALSE(fonts.fontNameList().empty());
    const std::string font = fonts.fontNameList().front();
    auto lowMemoryAt = [&](double seconds) {
        // Turns the absolute second into a step from the present time: going from 30 to 61
        // advances by 31.
        time->Advance(seconds - runtime.time().realtimeSinceStartup());
        // Fills the cache before each signal. Without it the cache could be empty already and the
        // result would read as cleaned.
        fonts.GetFont(font);
        Engine::Device::ApplicationEvents::RaiseLowMemory();
        return fonts.cacheSize() == 0; // cleaned
    };
    EXPECT_FALSE(lowMemoryAt(30)) << "the first minute after the start";
    EXPECT_TRUE(lowMemoryAt(61));
    EXPECT_FALSE(lowMemoryAt(120)) << "59 s later";
    // The minute counts from the last cleaning at 61, not from the refused signal at 120, and
    // exactly 60 s is enough.
    EXPECT_TRUE(lowMemoryAt(121)) << "60 s later";
    Quor::QuorFont::Unload();
}

} // namespace
