// The card cache as the lists use it: 200 thumbnails already cached, asked for again (what a
// scrolling grid does), against a plain read and libpng decode of the same 200 PNG images (kept
// as plain files beside the ".card" files) in the same run. Goal: warm requests at least 50
// times faster. The cold load of the files through the cache (paced reads on the thread pool,
// one read per frame of a stepped clock) is reported per file.

#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <fstream>
#include <iterator>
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
            std::ofstream(PlainPath(i), std::ios::binary)
                .write(reinterpret_cast<const char*>(record.binary.data()),
                       static_cast<std::streamsize>(record.binary.size()));
            views.push_back(&Engine::Node::Create("thumbnail " + std::to_string(i)));
        }
    }
    ~World() { Engine::ThreadPool::Shared().WaitIdle(); }

    std::filesystem::path PlainPath(int i) const { return files.path() / ("plain_" + std::to_string(i) + ".png"); }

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

// Baseline: the same images read from plain files and decoded by libpng alone.
void BM_PlainPngReadAndDecode(benchmark::State& state) {
    World& world = TheWorld();
    std::vector<std::uint8_t> pixels;
    for (auto _ : state) {
        for (int i = 0; i < FileCount(); ++i) {
            std::ifstream in(world.PlainPath(i), std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
                state.SkipWithError("a PNG could not be read");
            image.format = PNG_FORMAT_RGBA;
            pixels.resize(PNG_IMAGE_SIZE(image));
            if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
                state.SkipWithError("a PNG could not be decoded");
            benchmark::DoNotOptimize(pixels.data());
        }
    }
}
BENCHMARK(BM_PlainPngReadAndDecode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Bench::Report("cold load through the cache, per file", {"BM_ColdLoadThroughTheCache", "ms_per_file"}, "ms");
    return Bench::Main(argc, argv, [] {
        auto warm = Bench::Median({"BM_WarmThumbnailRequests", ""});
        auto baseline = Bench::Median({"BM_PlainPngReadAndDecode", ""});
        if (!warm || !baseline || *warm <= 0) return;
        const double speedup = *baseline / *warm;
        Bench::Check("plain read + libpng decode of the same images / warm cache requests", speedup, ">= 50",
                     speedup >= 50);
    });
}
