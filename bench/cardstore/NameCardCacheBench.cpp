// The card cache as the lists use it: 200 thumbnails already cached, asked for again (what a
// scrolling grid does), against reading and decoding the same 200 ".card" files through
// DataHandler in the same run. Warm requests should be at least 50 times faster. The cold load
// of the files through the cache (paced reads on the thread pool, one read per frame of a
// stepped clock) is reported per file.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"
#include "bench/support/BenchGoals.h"
#include "bench/support/PatternPng.h"
#include "card/model/NameCardCache.h"
#include "card/records/NameCardBinaryData.h"
#include "core/DataHandler.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"

namespace {

using Quor::NameCardCache;
using Quor::Core::tools::DataHandler;
using Quor::Model::Data::NameCardBinaryData;

constexpr const char* Folder = "card/exchanged/thumb/";

int FileCount() { return Bench::Work(200, 20); }
std::string FileName(int i) { return "01HZX3M8Q7B9C4D5E6F7G8H" + std::to_string(100 + i) + "_sideA.card"; }

// A thumbnail-sized PNG: the trim area fitted into 500 x 500.
std::vector<std::uint8_t> ThumbnailPng(int seed) { return Bench::PatternPng(500, 303, seed); }

struct World {
    QuorTest::TempDir files;
    std::shared_ptr<Engine::SteppedTimeSource> time =
        std::make_shared<Engine::SteppedTimeSource>(NameCardCache::READ_FILE_TIME);
    Engine::Runtime runtime{time};
    Engine::Scene scene;
    Engine::SceneLoop loop{runtime, scene};
    std::vector<Engine::Node*> views;

    World() {
        runtime.MakeCurrent();
        DataHandler::SetDataDir(files.path());
        for (int i = 0; i < FileCount(); ++i) {
            NameCardBinaryData record;
            record.binary = ThumbnailPng(i);
            record.size = static_cast<std::int64_t>(record.binary.size());
            if (!DataHandler::saveData(record, FileName(i), Folder)) throw std::runtime_error("cannot write a card");
            views.push_back(&Engine::Node::Create("thumbnail " + std::to_string(i)));
        }
    }
    ~World() { Engine::ThreadPool::Shared().WaitIdle(); }

    // Every file read through the cache, as a grid coming into view asks for them.
    void LoadAll() {
        int answers = 0;
        for (int i = 0; i < FileCount(); ++i)
            NameCardCache::LoadNameCardAsync(FileName(i), Folder, views[i], [&answers](auto record) {
                if (record && record->texture()) ++answers;
            });
        while (answers < FileCount()) runtime.RunFrame();
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_ColdLoadThroughTheCache(benchmark::State& state) {
    World& world = TheWorld();
    double seconds = 0;
    for (auto _ : state) {
        for (auto* view : world.views) NameCardCache::RemoveNameCardRefObject(view);
        NameCardCache::RemoveUnuseAssets();
        const auto start = std::chrono::steady_clock::now();
        world.LoadAll();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_file"] = seconds * 1e3 / (static_cast<double>(state.iterations()) * FileCount());
}
BENCHMARK(BM_ColdLoadThroughTheCache)->Unit(benchmark::kMillisecond);

void BM_WarmThumbnailRequests(benchmark::State& state) {
    World& world = TheWorld();
    world.LoadAll();
    for (auto _ : state) {
        int answered = 0;
        for (int i = 0; i < FileCount(); ++i)
            NameCardCache::LoadNameCardAsync(FileName(i), Folder, world.views[i], [&answered](auto record) {
                if (record) ++answered;
                benchmark::DoNotOptimize(record->texture());
            });
        if (answered != FileCount()) state.SkipWithError("a warm request was not answered at once");
    }
}
BENCHMARK(BM_WarmThumbnailRequests)->Unit(benchmark::kMicrosecond);

// Baseline: the same files read and decoded straight through the storage layer.
void BM_DataHandlerReadAndDecode(benchmark::State& state) {
    TheWorld();
    for (auto _ : state) {
        for (int i = 0; i < FileCount(); ++i) {
            auto record = DataHandler::loadData<NameCardBinaryData>(FileName(i), Folder);
            if (!record || !record->texture()) state.SkipWithError("a card could not be read");
            benchmark::DoNotOptimize(record);
        }
    }
}
BENCHMARK(BM_DataHandlerReadAndDecode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Bench::Report("cold load through the cache, per file", {"BM_ColdLoadThroughTheCache", "ms_per_file"}, "ms");
    return Bench::Main(argc, argv, [] {
        auto warm = Bench::Median({"BM_WarmThumbnailRequests", ""});
        auto baseline = Bench::Median({"BM_DataHandlerReadAndDecode", ""});
        if (!warm || !baseline || *warm <= 0) return;
        const double speedup = *baseline / *warm;
        Bench::Check("DataHandler read + decode / warm cache requests of the same thumbnails", speedup, ">= 50",
                     speedup >= 50);
    });
}
