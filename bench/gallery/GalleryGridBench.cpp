// The gallery's All grid as the page shows it: 300 designs with their canvases in "canvas/temp/"
// (thumbnails of both sides inside), the grid set up cold, then flung to the end and back at
// 5,000 px/s twice in headless frames of 1/60 s; against the same fling over a plain pooled grid
// of empty cells in the same run.
//
// Counters: p99_frame_us (main-thread frame time), first_screen_ms (until every view of the
// first screen shows its image). Goals: p99 at most 0.5 ms, and at most 2x the empty cells' p99.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"
#include "bench/support/BenchGoals.h"
#include "bench/support/GridFling.h"
#include "bench/support/PatternPng.h"
#include "card/model/CanvasManager.h"
#include "card/records/NameCardSaveData.h"
#include "core/DataHandler.h"
#include "engine/io/Ulid.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/testing/Harness.h"
#include "gallery/DesignGalleryList.h"
#include "support/PooledGrid.h"

namespace {

using Bench::Clock;
using Quor::CanvasManager;
using Quor::DesignGalleryList;
using Quor::Core::tools::DataHandler;
using Quor::Model::Data::DesignInfoData;

int Designs() { return Bench::Work(300, 40); }

// The designs and their canvases, written once for every repetition.
struct GalleryDesigns {
    QuorTest::TempDir files;
    std::vector<std::shared_ptr<DesignInfoData>> records;
    GalleryDesigns() {
        DataHandler::SetDataDir(files.path());
        const std::string folder = CanvasManager::GetFolderPath(CanvasManager::SavePathType::TempCanvas);
        for (int i = 0; i < Designs(); ++i) {
            auto design = std::make_shared<DesignInfoData>();
            design->id = Engine::Io::Ulid::NewUlid().ToString();
            design->name = "design " + std::to_string(i);
            design->hasBothSides = true;
            Quor::Model::Data::NameCard::NameCardSaveData canvas(*design->name, {}, {}, Bench::PatternPng(250, 151, i),
                                                                 Bench::PatternPng(250, 151, i + 1), nullptr);
            if (!DataHandler::SaveCacheData(canvas, CanvasManager::GetFileName(*design->id), folder))
                throw std::runtime_error("could not write the canvases");
            records.push_back(design);
        }
    }
};
GalleryDesigns& TheDesigns() {
    static GalleryDesigns designs;
    return designs;
}

void BM_FlingGalleryGrid(benchmark::State& state) {
    GalleryDesigns& designs = TheDesigns();
    for (auto _ : state) {
        Bench::FreshProcess(designs.files.path());
        Engine::Testing::Harness h;
        Bench::AddGridManagers();
        Engine::Node& canvas = h.CreateCanvas("Canvas");
        auto& grid = DesignGalleryList::BuildTemplate(Engine::Node::Create("Grid", &canvas), {1700, 760}, "");
        auto source = std::make_shared<Quor::DesignInfoManager>(false);
        source->designInfoDatas = designs.records;
        grid.Init(source, nullptr);

        const auto start = Clock::now();
        grid.SyncDataList();
        const double firstScreenMs = Bench::UntilShown(h, start, [&] {
            const auto views = grid.GetAllElementViews();
            return !views.empty() &&
                   std::all_of(views.begin(), views.end(), [](auto* v) { return v->_nameCardCanvasView->hasSprite(); });
        });
        auto& view = *grid._scrollView;
        Engine::RectTransform& content = *view.scrollRect()->content();
        const float bottom = content.sizeDelta().y - view.ShownHeight();
        auto setY = [&content](float y) { content.anchoredPosition({0, y}); };
        std::vector<double> micros;
        for (int round = 0; round < 2; ++round) {
            Bench::Sweep(0, bottom, setY, h, micros);
            Bench::Sweep(bottom, 0, setY, h, micros);
            Engine::ThreadPool::Shared().WaitIdle();
            h.RunFrames(10);
        }
        state.counters["p99_frame_us"] = Bench::Percentile(micros, 0.99);
        state.counters["first_screen_ms"] = firstScreenMs;
        Engine::ThreadPool::Shared().WaitIdle();
        Quor::Core::ProcessState::ResetForTests();
    }
}
BENCHMARK(BM_FlingGalleryGrid)->Iterations(1)->Unit(benchmark::kMillisecond);

// Baseline: the same fling over a pooled grid of empty cells.
void BM_FlingEmptyCells(benchmark::State& state) {
    for (auto _ : state) {
        QuorTest::PooledGrid grid;
        state.counters["p99_frame_us"] = Bench::FlingTwiceP99(grid);
    }
}
BENCHMARK(BM_FlingEmptyCells)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const Bench::Figure grid{"BM_FlingGalleryGrid", "p99_frame_us"};
    Bench::LimitGoal("p99 main-thread frame of the gallery grid", grid, 500, "us");
    Bench::RatioGoal("p99 frame of the gallery grid / empty cells", grid, {"BM_FlingEmptyCells", "p99_frame_us"}, 2.0);
    Bench::Report("first cold screen complete", {"BM_FlingGalleryGrid", "first_screen_ms"}, "ms");
    return Bench::Main(argc, argv);
}
