/*
 * Exercises a pool of plain C++ objects and a pool whose objects are copies of a scene node. The
 * plain tests read counters inside the objects and compare pointers. The scene test relies on a
 * journal shared at namespace level, so it empties the journal just before the call it measures.
 */
#include "ui/ObjectPool.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> journal;

struct Plain : Quor::IReusable {
    int resets = 0, cleanups = 0;
    void Reset() override { ++resets; }
    void Cleanup() override { ++cleanups; }
};

class Pooled : public Engine::Component, public Quor::IReusable {
public:
    void Reset() override {
        node().SetActive(true);
        journal.push_back("reset");
    }
    void Cleanup() override {
        // Records the active state at the moment of the call, which shows whether the pool hides
        // the node before or after Cleanup.
        journal.push_back(node().activeSelf() ? "cleanup while active" : "cleanup while inactive");
    }
};

TEST(ObjectPool, GrowsOnDemandAndHandsOutTheLastReturnedFirst) {
    Quor::ObjectPool<Plain> pool;
    auto first = pool.Obtain();
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(pool.idleCount(), 0u);
    auto a = pool.Obtain(), b = pool.Obtain();
    EXPECT_TRUE(pool.Return(a));
    EXPECT_TRUE(pool.Return(b));
    // b went back after a, so it comes out first: the idle objects form a stack.
    EXPECT_EQ(pool.Obtain(), b);
    EXPECT_EQ(pool.Obtain(), a);
    EXPECT_EQ(a->cleanups, 1);

    Quor::ObjectPool<Plain> preset(3);
    preset.Init();
    EXPECT_EQ(preset.idleCount(), 3u);
}

TEST(ObjectPool, ASecondReturnOfTheSameObjectIsRefused) {
    Quor::ObjectPool<Plain> pool;
    auto a = pool.Obtain();
    EXPECT_TRUE(pool.Return(a));
    EXPECT_FALSE(pool.Return(a));
    EXPECT_EQ(a->cleanups, 1);
    EXPECT_EQ(pool.idleCount(), 1u);
    // One object is idle, so the first call takes it and the second must create another. Had the
    // refused return been stored as well, both calls could yield a.
    EXPECT_NE(pool.Obtain(), pool.Obtain()) << "never handed out twice";
}

TEST(SceneObjectPool, CopiesTheTemplateAndHidesIdleCopies) {
    Engine::Testing::Harness h;
    Engine::Node& canvas = h.CreateCanvas("Canvas");
    Engine::UiBuilder parent = Engine::UiBuilder(canvas).Child("Parent");
    Engine::UiBuilder tmpl = Engine::UiBuilder(canvas).Child("Template");
    tmpl.Pos(300, 300).Scale(2, 2);
    tmpl.Add<Pooled>();
    Quor::SceneObjectPool<Pooled> pool(&parent.node(), &tmpl.node());
    pool.Init();
    EXPECT_EQ(parent.node().childCount(), 0u) << "nothing made before the first Obtain";

    Pooled* kept = pool.Obtain();
    Pooled* returned = pool.Obtain();
    EXPECT_EQ(pool.createdCount(), 2);
    EXPECT_EQ(kept->node().parent(), &parent.node());
    EXPECT_EQ(kept->rectTransform().localScale().x, 1) << "local placement reset";
    EXPECT_TRUE(kept->node().activeSelf());

    journal.clear();
    EXPECT_TRUE(pool.Return(returned));
    EXPECT_EQ(journal, std::vector<std::string>{"cleanup while active"});
    EXPECT_FALSE(returned->node().activeSelf());
    EXPECT_FALSE(pool.Return(returned));

    pool.Clear();
    // A frame has to pass before the count, so that destroyed copies have left the parent.
    h.RunFrames(1);
    EXPECT_EQ(parent.node().childCount(), 1u) << "only idle copies are destroyed";
    EXPECT_FALSE(kept->node().destroyed());
    EXPECT_TRUE(kept->node().activeSelf());
}

} // namespace
