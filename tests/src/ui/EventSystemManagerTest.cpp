/*
 * Tests the tap lock, the DPI-scaled drag threshold and the single-instance rule of the event
 * system manager, and an empty button registry. The lock is reached through static calls and ends
 * on the harness clock, so those tests rest on adding up the waits. A manager added as primary
 * takes over as the shared instance.
 */
#include "ui/EventSystemManager.h"

#include "ToolkitTestSupport.h"
#include "engine/scene/Screen.h"

using QuorTest::UiFixture;

namespace {

class EventSystemManagerTest : public UiFixture {};

TEST_F(EventSystemManagerTest, TapLockEndsAfterTheLastCall) {
    EXPECT_TRUE(EventSystemManager::isEnable());
    EventSystemManager::TapInterval(0.2);
    EXPECT_FALSE(EventSystemManager::isEnable());
    h.RunFor(0.1);
    EventSystemManager::TapInterval(0.2); // restarts the wait
    // This is 0.25 s after the first call but 0.15 s after the second, so a wait still counted
    // from the first would have ended.
    h.RunFor(0.15);
    EXPECT_FALSE(EventSystemManager::isEnable());
    h.RunFor(0.1);
    EXPECT_TRUE(EventSystemManager::isEnable());
}

TEST_F(EventSystemManagerTest, DisableCancelsThePendingReEnable) {
    EventSystemManager::TapInterval(0.2);
    EventSystemManager::Disable();
    h.RunFor(0.5);
    EXPECT_FALSE(EventSystemManager::isEnable());
    EventSystemManager::Enable();
    EXPECT_TRUE(EventSystemManager::isEnable());
    // Enable during a lock ends it at once.
    EventSystemManager::TapInterval(0.2);
    EventSystemManager::Enable();
    EXPECT_TRUE(EventSystemManager::isEnable());
}

TEST_F(EventSystemManagerTest, DragThresholdScalesOnceByDpi) {
    struct Case {
        float dpi;
        int expected;
    };
    // 480 / 160 = 3, and 3 * 10 gives 30; the densities 160, 120 and 0 leave the 10 as it is.
    for (const Case c : {Case{480, 30}, Case{120, 10}, Case{0, 10}, Case{160, 10}}) {
        Engine::Node& n = Engine::Node::Create("Gate");
        auto& es = n.AddComponent<Engine::EventSystem>();
        es.pixelDragThreshold(10);
        auto& sys = Engine::Screen::info();
        Engine::ScreenInfo info = sys;
        info.dpi = c.dpi;
        // Set before the manager is added, which scales the threshold at once.
        h.SetScreen(info);
        auto& m = n.AddComponent<EventSystemManager>(true);
        EXPECT_EQ(es.pixelDragThreshold(), c.expected) << c.dpi;
        m.ApplyDragThreshold(); // reuses the stored value instead of scaling again
        EXPECT_EQ(es.pixelDragThreshold(), c.expected) << c.dpi;
        EXPECT_EQ(EventSystemManager::instance(), &m);
    }
}

TEST_F(EventSystemManagerTest, SecondManagerDestroysItselfUnlessPrimary) {
    EventSystemManager* first = EventSystemManager::instance();
    ASSERT_NE(first, nullptr);
    Engine::Node& n = Engine::Node::Create("Other");
    // The handle can be tested after the node is gone; n cannot.
    Engine::Handle<Engine::Node> other(n);
    n.AddComponent<EventSystemManager>(false);
    h.RunFrames(1);
    EXPECT_FALSE(other);
    EXPECT_EQ(EventSystemManager::instance(), first);
}

TEST_F(EventSystemManagerTest, EmptyRegistryHasNoClickedOrPressedButtons) {
    auto& empty = Engine::Node::Create("Registry").AddComponent<Quor::ButtonManager>();
    EXPECT_TRUE(empty.IsNoClickedButtons());
    EXPECT_TRUE(empty.IsNoPressingButtons());
}

} // namespace
