/*
 * Exercises the life of a scene-wide single instance: found, created on demand, replaced and
 * destroyed. Instance() returns an active instance already in the scene or else creates one on a
 * persistent node, while hasInstance() reports without creating. An older instance that has been
 * displaced lives on until the frame ends, so the replacement test has to run a frame before the
 * newer one is returned. The last test looks at a runner built on the same scheme, whose work is
 * tied to its node.
 */
#include "core/SceneSingleton.h"
#include "core/AsyncOperationRunner.h"

#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace Engine;
using Quor::Core::SceneSingleton;
using QuorTest::SceneFixture;

class Manager : public SceneSingleton<Manager> {
public:
    // The name of a node created on demand is "Singleton_" followed by this text.
    static constexpr std::string_view FullName = "Quor.Test.Manager";
};

class SceneSingletonTest : public SceneFixture {};

TEST_F(SceneSingletonTest, FindsTheActiveInstanceInTheSceneAndCreatesNothing) {
    // The inactive instance is created first, so a search that ignored the active state could
    // return it instead of the placed one.
    Node& inactive = Node::Create("Inactive");
    inactive.SetActive(false);
    inactive.AddComponent<Manager>();
    Node& holder = Node::Create("Holder");
    Manager& placed = holder.AddComponent<Manager>();
    EXPECT_TRUE(Manager::hasInstance()); // registered by its creation hook
    const auto roots = scene.roots().size();
    EXPECT_EQ(&Manager::Instance(), &placed);
    EXPECT_EQ(scene.roots().size(), roots);
}

TEST_F(SceneSingletonTest, CreatesAPersistentNamedNodeWhenNoneExists) {
    EXPECT_FALSE(Manager::hasInstance());
    EXPECT_EQ(scene.roots().size(), 0u); // hasInstance never creates
    Manager& created = Manager::Instance();
    EXPECT_EQ(created.node().name(), "Singleton_Quor.Test.Manager");
    EXPECT_TRUE(created.node().persistent());
    EXPECT_EQ(&Manager::Instance(), &created);
    EXPECT_EQ(scene.roots().size(), 1u);
    // Unloading spares persistent nodes, so the very same object is returned afterwards, not a
    // fresh one.
    scene.UnloadAll(); // a scene replacement
    EXPECT_TRUE(Manager::hasInstance());
    EXPECT_EQ(&Manager::Instance(), &created);
}

TEST_F(SceneSingletonTest, NewerInstanceDestroysTheOlderAtTheEndOfTheFrame) {
    Manager& first = Manager::Instance();
    // The handle is taken while the node is alive, because the reference to first must not be used
    // once the frame has destroyed it.
    Handle<Node> firstNode = first.node().handle();
    Manager& second = Node::Create("Second").AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(), &first); // until the end of the frame
    runtime.RunFrame();
    EXPECT_FALSE(firstNode.alive());
    EXPECT_EQ(&Manager::Instance(), &second);
    EXPECT_TRUE(Manager::hasInstance());
}

TEST_F(SceneSingletonTest, DestroyedInstanceCountsAsAbsent) {
    Node& holder = Node::Create("Holder");
    holder.AddComponent<Manager>();
    Node::DestroyImmediate(holder);
    EXPECT_FALSE(Manager::hasInstance());
    Manager& created = Manager::Instance();
    EXPECT_EQ(created.node().name(), "Singleton_Quor.Test.Manager");
}

// An endless routine that adds one each time it is resumed and then yields. It writes through the
// pointer, so the counter must outlive the routine.
Engine::Routine Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

TEST_F(SceneSingletonTest, RunnerHooksAreTasksOfTheRunnersNode) {
    int steps = 0;
    auto op = Quor::AsyncOperationRunner::Run(Forever(&steps));
    ASSERT_TRUE(Quor::AsyncOperationRunner::hasInstance());
    Node& runnerNode = Quor::AsyncOperationRunner::Instance().node();
    EXPECT_EQ(runnerNode.name(), "Singleton_Quor.AsyncOperationRunner");
    runtime.RunFrame();
    EXPECT_EQ(steps, 2);
    Node::DestroyImmediate(runnerNode);
    runtime.RunFrame();
    EXPECT_EQ(steps, 2); // the hook stopped with its node
    // Destroying the node stops the stepping but does not settle the operation: its status stays
    // Running, so that status alone is no proof of progress.
    EXPECT_EQ(op->status(), Quor::AsyncOperationStatus::Running);
}

} // namespace
