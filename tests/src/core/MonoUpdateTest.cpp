#include "core/MonoUpdate.h"
#include "core/BaseScriptUpdate.h"

#include "SceneTestSupport.h"

#include "engine/scene/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using Quor::Core::IUpdatable;
using Quor::Core::MonoUpdate;
using QuorTest::SceneFixture;

class Named : public IUpdatable {
public:
    Named(std::string label, std::vector<std::string>* log) : name(std::move(label)), _log(log) {}
    void GroupUpdate() override {
        _log->push_back(name);
        if (onUpdate) onUpdate();
    }
    std::string name;
    std::function<void()> onUpdate;

private:
    std::vector<std::string>* _log;
};

class MonoUpdateTest : public SceneFixture {
protected:
    MonoUpdateTest() : dispatcher(Node::Create("SystemManager").AddComponent<MonoUpdate>()) {}

    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (int i = 0; i < dispatcher.tail(); ++i)
            if (auto* u = dynamic_cast<Named*>(dispatcher.updatableAt(static_cast<std::size_t>(i))))
                names.push_back(u->name);
            else
                names.push_back("-");
        return names;
    }
    std::vector<std::string> Frame() {
        log.clear();
        runtime.RunFrame();
        return log;
    }

    MonoUpdate& dispatcher;
    std::vector<std::string> log;
    Named a{"A", &log}, b{"B", &log}, c{"C", &log}, d{"D", &log};
};

TEST_F(MonoUpdateTest, RemovalMovesTheLastObjectIntoTheHole) {
    for (auto* u : {&a, &b, &c, &d}) MonoUpdate::AddUpdatable(u);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "B", "C", "D"}));

    struct Step {
        IUpdatable* removed;
        std::vector<std::string> order;
    };
    const Step steps[] = {{&b, {"A", "D", "C"}},
                          {&d, {"A", "C"}},
                          {&d, {"A", "C"}} /* not registered: no change */,
                          {nullptr, {"A", "C"}},
                          {&a, {"C"}}};
    for (const auto& step : steps) {
        MonoUpdate::RemoveUpdatable(step.removed);
        EXPECT_EQ(Order(), step.order);
        EXPECT_EQ(dispatcher.tail(), static_cast<int>(step.order.size()));
    }
    EXPECT_EQ(Frame(), (std::vector<std::string>{"C"}));
}

TEST_F(MonoUpdateTest, ChangesDuringTheDispatchTakeEffectAtOnce) {
    for (auto* u : {&a, &b, &c, &d}) MonoUpdate::AddUpdatable(u);
    Named late{"late", &log};
    b.onUpdate = [&] {
        MonoUpdate::RemoveUpdatable(&b); // D moves into B's slot and is skipped this frame
        MonoUpdate::AddUpdatable(&late); // registered now: called this frame
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "B", "C", "late"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "D", "C", "late"}));
}

TEST_F(MonoUpdateTest, DuplicateRegistrationGivesTwoSlotsAndRemovalEmptiesTheFirst) {
    MonoUpdate::AddUpdatable(&a);
    MonoUpdate::AddUpdatable(&b);
    MonoUpdate::AddUpdatable(&a);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "B", "A"}));
    MonoUpdate::RemoveUpdatable(&a);
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(MonoUpdateTest, ArrayDoublesAndHalvesWhenAllowed) {
    std::vector<std::unique_ptr<Named>> many;
    for (int i = 0; i < 129; ++i) {
        many.push_back(std::make_unique<Named>(std::to_string(i), &log));
        MonoUpdate::AddUpdatable(many.back().get());
        EXPECT_EQ(dispatcher.arrayLength(), i < 128 ? 128u : 256u);
    }
    MonoUpdate::ReduceArraySizeWhenNeed(true);
    EXPECT_TRUE(MonoUpdate::ReduceArraySizeWhenNeed());
    for (int i = 128; i >= 127; --i) MonoUpdate::RemoveUpdatable(many[static_cast<std::size_t>(i)].get());
    EXPECT_EQ(dispatcher.tail(), 127);
    EXPECT_EQ(dispatcher.arrayLength(), 128u);
    EXPECT_EQ(Frame().size(), 127u);
}

TEST_F(MonoUpdateTest, DeletedObjectLeavesNoSlotBehind) {
    auto doomed = std::make_unique<Named>("doomed", &log);
    MonoUpdate::AddUpdatable(&a);
    MonoUpdate::AddUpdatable(doomed.get());
    MonoUpdate::AddUpdatable(&b);
    MonoUpdate::AddUpdatable(doomed.get());
    doomed.reset();
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "B"}));
}

class Ticker : public Component, public IUpdatable {
public:
    void GroupUpdate() override {
        ++calls;
        if (onUpdate) onUpdate();
    }
    int calls = 0;
    std::function<void()> onUpdate;
};

TEST_F(MonoUpdateTest, DestroyedComponentIsNeverCalledAgain) {
    Node& holder = Node::Create("Holder");
    Ticker& ticker = holder.AddComponent<Ticker>();
    auto keepMemory = ticker.shared_from_this(); // destroyed, but its memory stays for the check
    Ticker& other = Node::Create("Other").AddComponent<Ticker>();
    MonoUpdate::AddUpdatable(&ticker);
    MonoUpdate::AddUpdatable(&ticker); // twice: both slots must go
    MonoUpdate::AddUpdatable(&other);
    other.onUpdate = [&] {
        if (other.calls == 2) Node::DestroyImmediate(holder);
    };
    runtime.RunFrames(3);
    EXPECT_EQ(ticker.calls, 4); // two slots for two frames, then never again
    EXPECT_EQ(dispatcher.tail(), 1);
    EXPECT_EQ(other.calls, 3);
}

TEST(MonoUpdateWithoutDispatcher, RegistrationDoesNothing) {
    Runtime runtime(std::make_shared<SteppedTimeSource>());
    runtime.MakeCurrent();
    Scene scene;
    std::vector<std::string> log;
    Named lonely{"lonely", &log};
    MonoUpdate::AddUpdatable(&lonely);
    MonoUpdate::RemoveUpdatable(&lonely);
    MonoUpdate::RefreshUpdatableArray();
    EXPECT_EQ(MonoUpdate::manager(), nullptr);
    EXPECT_FALSE(MonoUpdate::StartTask(Routine()).isRunning());
}

TEST_F(MonoUpdateTest, SecondDispatcherDestroysItsOwnNode) {
    Node& extra = Node::Create("Extra");
    extra.AddComponent<MonoUpdate>();
    Handle<Node> extraHandle = extra.handle();
    runtime.RunFrame();
    EXPECT_FALSE(extraHandle.alive());
    EXPECT_EQ(MonoUpdate::manager(), &dispatcher);
}

Routine CountFrames(int* count) {
    for (;;) {
        ++*count;
        co_yield nullptr;
    }
}

TEST_F(MonoUpdateTest, StartTaskRunsOnTheDispatchersNode) {
    int count = 0;
    auto handle = MonoUpdate::StartTask(CountFrames(&count));
    runtime.RunFrames(2);
    EXPECT_EQ(count, 3);
    Node::DestroyImmediate(dispatcher.node());
    EXPECT_FALSE(handle.isRunning());
}

// ---- BaseScriptUpdate and BaseScript ----

class Counter : public BaseScriptUpdate {
public:
    void GroupUpdate() override { ++calls; }
    int calls = 0;
};

TEST_F(MonoUpdateTest, ScriptIsUpdatedExactlyWhileEnabledAndActive) {
    Node& holder = Node::Create("Holder");
    Counter& counter = holder.AddComponent<Counter>();
    auto keepMemory = counter.shared_from_this(); // read after its destruction below
    struct Step {
        std::function<void()> change;
        int calls;
    };
    const Step steps[] = {{[] {}, 1},
                          {[&] { counter.enabled(false); }, 1},
                          {[&] { counter.enabled(true); }, 2},
                          {[&] { holder.SetActive(false); }, 2},
                          {[&] { holder.SetActive(true); }, 3},
                          {[&] { Node::Destroy(holder); }, 4} /* destroyed at the end of this frame */,
                          {[] {}, 4}};
    for (const auto& step : steps) {
        step.change();
        runtime.RunFrame();
        EXPECT_EQ(counter.calls, step.calls);
    }
    EXPECT_EQ(dispatcher.tail(), 0);
}

TEST_F(MonoUpdateTest, CanvasRectIsTheNearestCanvasAbove) {
    Node& canvasNode = Node::Create("Canvas");
    canvasNode.AddComponent<Canvas>();
    Node& child = Node::Create("Child", &canvasNode);
    Counter& under = Node::Create("Leaf", &child).AddComponent<Counter>();
    Counter& outside = Node::Create("Outside").AddComponent<Counter>();
    EXPECT_EQ(under.canvasRect(), &canvasNode.rectTransform());
    EXPECT_EQ(under.canvasRect(), &canvasNode.rectTransform()); // cached
    EXPECT_EQ(outside.canvasRect(), nullptr);
}

} // namespace
