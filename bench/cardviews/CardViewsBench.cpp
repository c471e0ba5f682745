// A grid of 100 card thumbnail views as a list shows them: each set up with its card from warm
// card-cache entries (the images already read and decoded) and flipped once, the frames of the
// flips run to their end; against setting the same 100 side-A and side-B sprites on 100 plain
// images, running the same number of frames, in the same run (reported). Goals: the views at most
// 4 times the floor (BM_FloorSpritesAndRotations: the same sprites set on the views' own images
// and the views turned by hand over the same frames), and the heaviest frame of a set-up and flip
// at most 0.5 ms (the set-up and the flips' start count as one frame, as a list does them within
// one).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"
#include "bench/support/BenchGoals.h"
#include "bench/support/PatternPng.h"
#include "card/canvas/NameCardView.h"
#include "card/model/NameCardManager.h"
#include "card/records/NameCardBinaryData.h"
#include "core/DataHandler.h"
#include "core/MonoUpdate.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesStore.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

namespace {

using Quor::NameCardManager;
using Quor::NameCardView;
using Quor::Core::tools::DataHandler;
using Kind = NameCardManager::SavePathType;

int ViewCount() { return Bench::Work(100, 10); }
std::string CardId(int i) {
    std::string number = std::to_string(1000 + i);
    return "01HZX3M8Q7B9C4D5E6F7G8" + number;
}

struct World {
    QuorTest::TempDir files;
    Engine::Testing::Harness h;
    std::vector<NameCardView*> views;
    std::vector<Engine::Image*> plain;
    std::vector<std::shared_ptr<Engine::Sprite>> spritesA, spritesB;
    int flipFrames = 0;         // frames a warm flip takes, counted once
    double heaviestFrameUs = 0; // of the frames since it was last cleared

    World() {
        Quor::Core::ProcessState::ResetForTests();
        DataHandler::SetDataDir(files.path());
        Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
        Engine::Node& canvas = h.CreateCanvas("Canvas");
        canvas.AddComponent<Quor::Core::MonoUpdate>();
        Engine::UiBuilder grid = Engine::UiBuilder(canvas).Child("Grid").Size(1800, 1000);
        for (int i = 0; i < ViewCount(); ++i) {
            for (bool sideA : {true, false}) {
                Quor::Model::Data::NameCardBinaryData record;
                record.binary = Bench::PatternPng(100, 61, 2 * i + (sideA ? 0 : 1));
                record.size = static_cast<std::int64_t>(record.binary.size());
                if (!DataHandler::saveData(record, NameCardManager::GetFileName(CardId(i), sideA),
                                           NameCardManager::GetFolderPath(Kind::MyCard, true)))
                    throw std::runtime_error("cannot write a card");
            }
            const float x = -800.0f + 180.0f * static_cast<float>(i % 10);
            const float y = 420.0f - 100.0f * static_cast<float>(i / 10);
            views.push_back(
                &NameCardView::BuildTemplate(grid.Child("View" + std::to_string(i)).Pos(x, y).node(), {160, 97}));
            Engine::UiBuilder image = grid.Child("Image" + std::to_string(i)).Pos(x, y).Size(160, 97);
            plain.push_back(&image.Add<Engine::Image>());
        }
        // Warm: every entry read and decoded once; then a warm flip counts its frames, and the
        // sprites of both sides are taken as the views show them.
        SetUpAndFlip();
        flipFrames = 0;
        SetUpAndFlip();
        for (NameCardView* view : views) spritesB.push_back(view->image()->sprite());
        for (int i = 0; i < ViewCount(); ++i) {
            views[i]->Setup(CardId(i), Kind::MyCard, true, true, true, {});
            spritesA.push_back(views[i]->image()->sprite());
        }
        for (int i = 0; i < ViewCount(); ++i)
            if (!spritesA[i] || !spritesB[i] || spritesA[i] == spritesB[i])
                throw std::runtime_error("a warm entry did not answer at once");
    }
    ~World() { Engine::ThreadPool::Shared().WaitIdle(); }

    // Every view set up with side A of its card; frames until every one has answered (at once
    // when warm).
    void SetUpAll() {
        int loaded = 0;
        for (int i = 0; i < ViewCount(); ++i)
            views[i]->Setup(CardId(i), Kind::MyCard, true, true, true, [&loaded](bool ok) { loaded += ok ? 1 : 0; });
        for (int guard = 0; loaded < ViewCount(); ++guard) {
            if (guard > 10000) throw std::runtime_error("the cards were not read");
            Engine::ThreadPool::Shared().WaitIdle();
            h.RunFrames(1);
        }
    }
    // Every view flipped; frames until every flip has loaded and ended.
    void FlipAll(std::chrono::steady_clock::time_point frameStart = std::chrono::steady_clock::now()) {
        int flipped = 0;
        for (NameCardView* view : views) view->Swap(0, std::nullopt, [&flipped] { ++flipped; });
        Lap(frameStart);
        int frames = 0;
        while (flipped < ViewCount() || views.back()->isAnimating()) {
            // A cold flip waits for reads on the worker threads, which a loaded machine may not
            // finish within the frames of a warm one.
            if (++frames > 600) {
                if (frames > 60000) throw std::runtime_error("the flips did not end");
                Engine::ThreadPool::Shared().WaitIdle();
            }
            const auto start = std::chrono::steady_clock::now();
            h.RunFrames(1);
            Lap(start);
        }
        if (flipFrames == 0) flipFrames = frames;
    }
    void SetUpAndFlip() {
        const auto start = std::chrono::steady_clock::now();
        SetUpAll();
        FlipAll(start);
    }
    void Lap(std::chrono::steady_clock::time_point start) {
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        heaviestFrameUs = std::max(heaviestFrameUs, us);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_SetUpAndFlip100ThumbnailViews(benchmark::State& state) {
    World& world = TheWorld();
    // The heaviest frame of each set-up and flip; their median, so that one preemption of a
    // loaded machine does not stand for the views.
    std::vector<double> heaviest;
    for (auto _ : state) {
        world.heaviestFrameUs = 0;
        world.SetUpAndFlip();
        heaviest.push_back(world.heaviestFrameUs);
    }
    std::sort(heaviest.begin(), heaviest.end());
    state.counters["heaviest_frame_us"] = heaviest.empty() ? 0 : heaviest[heaviest.size() / 2];
}
BENCHMARK(BM_SetUpAndFlip100ThumbnailViews)->Unit(benchmark::kMicrosecond);

// The two halves alone, to show where the time goes.
void BM_SetUp100ThumbnailViews(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) world.SetUpAll();
}
BENCHMARK(BM_SetUp100ThumbnailViews)->Unit(benchmark::kMicrosecond);

void BM_Flip100ThumbnailViews(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        world.SetUpAll();
        state.ResumeTiming();
        world.FlipAll();
    }
}
BENCHMARK(BM_Flip100ThumbnailViews)->Unit(benchmark::kMicrosecond);

// Baseline: the same sprites on plain images and the same frames.
void BM_BaselineSet100SpritesTwice(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        for (int i = 0; i < ViewCount(); ++i) world.plain[i]->sprite(world.spritesA[i]);
        for (int i = 0; i < ViewCount(); ++i) world.plain[i]->sprite(world.spritesB[i]);
        world.h.RunFrames(world.flipFrames);
    }
}
BENCHMARK(BM_BaselineSet100SpritesTwice)->Unit(benchmark::kMicrosecond);

// Floor for the ratio: the same sprites set on the views' own images and each view turned by
// hand, one rotation per view per frame through both halves, over the same frames; no cache,
// no tween, no callback.
void BM_FloorSpritesAndRotations(benchmark::State& state) {
    World& world = TheWorld();
    std::vector<Engine::RectTransform*> turned; // what a flip turns: the view itself
    for (NameCardView* view : world.views) turned.push_back(&view->rectTransform());
    for (auto _ : state) {
        for (int i = 0; i < ViewCount(); ++i) world.views[i]->image()->sprite(world.spritesA[i]);
        for (int f = 0; f < world.flipFrames; ++f) {
            if (f == world.flipFrames / 2)
                for (int i = 0; i < ViewCount(); ++i) world.views[i]->image()->sprite(world.spritesB[i]);
            const float t = static_cast<float>(f + 1) / static_cast<float>(world.flipFrames);
            const float angle = 180.0f * (t < 0.5f ? t : 1 - t);
            for (Engine::RectTransform* rt : turned) rt->localRotation(Engine::Quaternion::Euler({0, angle, 0}));
            world.h.RunFrames(1);
        }
    }
}
BENCHMARK(BM_FloorSpritesAndRotations)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal(
        "100 thumbnail views set up and flipped / the floor (the sprites set and the views turned by hand)",
        {"BM_SetUpAndFlip100ThumbnailViews", ""}, {"BM_FloorSpritesAndRotations", ""}, 4);
    Bench::LimitGoal("heaviest frame of setting up and flipping 100 views",
                     {"BM_SetUpAndFlip100ThumbnailViews", "heaviest_frame_us"}, 500, "us");
    Bench::ReportRatio("100 thumbnail views set up and flipped / 100 plain images given the same sprites",
                       {"BM_SetUpAndFlip100ThumbnailViews", ""}, {"BM_BaselineSet100SpritesTwice", ""});
    Bench::ReportRatio("floor (the sprites set and the views turned by hand over the same frames) / the plain images",
                       {"BM_FloorSpritesAndRotations", ""}, {"BM_BaselineSet100SpritesTwice", ""});
    Bench::Report("setting up 100 warm thumbnail views", {"BM_SetUp100ThumbnailViews", ""}, "s");
    Bench::Report("flipping 100 thumbnail views to their end", {"BM_Flip100ThumbnailViews", ""}, "s");
    return Bench::Main(argc, argv);
}
