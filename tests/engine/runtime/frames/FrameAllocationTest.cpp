// Frames that allocate nothing: an idle screen (buttons, labels, a running tween, a waiting task,
// the per-frame dispatcher, the HTTP pump) and a pooled list scrolling, each counted over 600
// frames on the main thread by the replaced global operator new below.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "api/net/CurlMulti.h"
#include "core/IUpdatable.h"
#include "core/MonoUpdate.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenManager.h"
#include "support/PooledGrid.h"

namespace {
// Both variables are per thread, so allocations made by other threads during a frame are not
// counted and operator new needs no atomic.
thread_local bool t_counting = false;
thread_local long long t_allocations = 0;
} // namespace

// GCC pairs the inlined malloc of the counting operator new with delete's free and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (t_counting) ++t_allocations;
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwarding to the single-object form counts an array allocation once.
void* operator new[](std::size_t size) { return operator new(size); }
// This form must report failure by returning null, so it calls malloc itself instead of going
// through the throwing form.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (t_counting) ++t_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Every replaced form of new gets its memory from malloc, so each delete has to hand it to free.
// The sized forms can ignore the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Engine::UiBuilder;
using Engine::Vector2;

constexpr int Frames = 600;

// Allocations made on this thread while `frame` runs `count` times.
template <class Frame>
long long CountAllocations(int count, Frame&& frame) {
    t_allocations = 0;
    for (int i = 0; i < count; ++i) {
        // Counting is on only inside the call, so the loop and the checks that follow add nothing
        // to the total.
        t_counting = true;
        frame(i);
        t_counting = false;
    }
    return t_allocations;
}

class Ticker final : public Quor::Core::IUpdatable {
public:
    void GroupUpdate() override { ++ticks; }
    long ticks = 0;
};

Engine::Routine WaitForever(long* wakes) {
    for (;;) {
        // An hour is far longer than the 630 frames the test runs at any ordinary frame length, so
        // the routine stays suspended and stands for a waiting task.
        co_yield Engine::WaitForSeconds{3600};
        ++*wakes;
    }
}

class FrameAllocationTest : public ::testing::Test {
protected:
    // The tween's lambdas refer to an image in the scene and the updater holds the address of
    // `ticker`. Both are let go in the destructor body, which runs before the members they point
    // to are destroyed.
    ~FrameAllocationTest() override {
        Engine::TweenManager::Instance().Reset();
        Quor::Core::MonoUpdate::RemoveUpdatable(&ticker);
    }

    Engine::Testing::Harness h;
    Ticker ticker;
};

TEST_F(FrameAllocationTest, AnIdleScreenAllocatesNothingPerFrame) {
    Engine::Node& canvas = h.CreateCanvas("Canvas");
    canvas.AddComponent<Quor::Core::MonoUpdate>();
    Quor::Core::MonoUpdate::AddUpdatable(&ticker);
    for (int i = 0; i < 40; ++i) {
        UiBuilder button = UiBuilder(canvas).Child("Button" + std::to_string(i));
        // The buttons form 4 rows of 10: `i % 10` is the column and `i / 10` the row, so button 13
        // sits at x = -900 + 3 * 180 = -360 and y = -400 + 200 = -200.
        button.Pos(-900.0f + static_cast<float>(i % 10) * 180, -400.0f + static_cast<float>(i / 10) * 200)
            .Size(160, 80);
        button.Add<Engine::Image>();
        button.Add<Engine::Button>();
        UiBuilder label = button.Child("Label");
        label.Add<Engine::Text>().text("ボタン " + std::to_string(i));
    }
    // "TOUCH TO START" pulsing for ever.
    auto& pulse = UiBuilder(canvas).Child("Pulse").Add<Engine::Image>();
    auto tween = Engine::Tweens::To<float>([&] { return pulse.color().a; },
                                           [&](float a) {
                                               auto c = pulse.color();
                                               c.a = a;
                                               pulse.color(c);
                                           },
                                           0.2f, 1.0);
    tween->SetLoops(-1, Engine::LoopType::Yoyo);
    long wakes = 0;
    h.runtime().StartRoutine(WaitForever(&wakes));
    Quor::Net::Http::CurlMulti::Instance().AttachToRuntime();
    Engine::MainThread::Post([] {}); // the queue has been used once
    h.RunFrames(30);                 // first frames, layouts and pools settle

    const long ticksBefore = ticker.ticks;
    EXPECT_EQ(CountAllocations(Frames, [&](int) { h.RunFrames(1); }), 0);
    // Zero allocations would also be the result of frames that did nothing, so the ticker must
    // have advanced once per frame and the tween must have moved the alpha away from 1.
    EXPECT_EQ(ticker.ticks - ticksBefore, Frames) << "the frames ran their updates";
    EXPECT_TRUE(tween->IsActive());
    EXPECT_NE(pulse.color().a, 1.0f);
}

TEST(PooledListFrameTest, AFrameOfThePooledListScrollingAllocatesNothing) {
    QuorTest::PooledGrid grid;
    // Maps a frame number to a scroll position: frame 300 of 600 is halfway down, and the last
    // one, 599, stops just short of the bottom.
    auto frameAt = [&](int f) {
        grid.SetY(grid.Bottom() * static_cast<float>(f) / Frames);
        grid.h.RunFrames(1);
    };
    for (int f = 0; f < Frames; ++f) frameAt(f); // one sweep fills the pool
    // Going back to the top happens outside the count, so the measured sweep starts at frame 0
    // without a jump and repeats the positions of the first sweep.
    grid.SetY(0);
    grid.h.RunFrames(1);

    EXPECT_EQ(CountAllocations(Frames, frameAt), 0);
    // The sweep ends at 599/600 of the way, so a cell showing any of the last ten records counts
    // as the end.
    bool lastRowShown = false;
    for (auto* cell : grid.content->node().GetComponentsInChildren<QuorTest::PooledGrid::Cell>())
        lastRowShown = lastRowShown || cell->id >= QuorTest::PooledGrid::Records - 10;
    EXPECT_TRUE(lastRowShown) << "the sweep reached the end of the list";
}

} // namespace
