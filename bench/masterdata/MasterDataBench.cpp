// Master data: unpacking and saving the full zip on the thread pool while the main thread keeps
// running frames (the longest frame is reported), and loading all tables at start-up, each
// against nlohmann parsing the same JSON files alone.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>

#include "content/MasterDataManager.h"
#include "content/Unzipper.h"
#include "core/DataHandler.h"
#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ThreadPool.h"
#include "server/MasterDataRoutes.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Quor::Core::tools::DataHandler;
using Quor::Model::Data::MasterDataManager;

// The fixture tables with their rows repeated (ids renumbered) to a realistic size.
std::vector<std::pair<std::string, std::string>> Tables(int repeat) {
    std::vector<std::pair<std::string, std::string>> tables;
    for (const auto& entry : fs::directory_iterator(Quor::Server::MasterDataRoutes::FixturesDir())) {
        if (entry.path().extension() != ".json") continue;
        auto json = nlohmann::ordered_json::parse(*Engine::Io::ReadFileText(entry.path()));
        auto rows = json["list"];
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        int id = 1;
        for (int r = 0; r < repeat; ++r)
            for (auto row : rows) {
                row["id"] = id++;
                list.push_back(row);
            }
        json["list"] = list;
        json["count"] = list.size();
        tables.push_back({entry.path().stem().string() + ".json", json.dump()});
    }
    return tables;
}

struct Setup {
    fs::path root = fs::temp_directory_path() / ("quor-bench-master-" + std::to_string(std::random_device{}()));
    std::vector<std::pair<std::string, std::string>> tables = Tables(200);
    std::vector<std::uint8_t> zip = Quor::Server::MasterDataRoutes::BuildZip(tables);
    Setup() {
        DataHandler::SetDataDir(root);
        DataHandler::CacheSecureDataPath();
    }
    ~Setup() { fs::remove_all(root); }
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void UnpackAndSave(const std::vector<std::uint8_t>& zip) {
    auto entries = Quor::Unzipper::Unzip(zip);
    for (const auto& [key, bytes] : entries) MasterDataManager::Instance().SaveExtractedData(1, {{key, bytes}});
}

void BM_UnpackAndSaveOffMainThread(benchmark::State& state) {
    auto& setup = Shared();
    double longestFrameMs = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        Engine::ThreadPool::Shared().Post([&] {
            UnpackAndSave(setup.zip);
            done = true;
        });
        // The main thread's frames while the work item runs: only the post queue is pumped.
        while (!done.load()) {
            auto start = Clock::now();
            Engine::MainThread::RunPending();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            longestFrameMs =
                std::max(longestFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    state.counters["zip_bytes"] = static_cast<double>(setup.zip.size());
    state.counters["longest_main_frame_ms"] = longestFrameMs;
}
BENCHMARK(BM_UnpackAndSaveOffMainThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineUnzipAndWriteWithNlohmannCheck(benchmark::State& state) {
    auto& setup = Shared();
    for (auto _ : state) {
        auto entries = Quor::Unzipper::Unzip(setup.zip);
        for (const auto& [key, bytes] : entries) {
            benchmark::DoNotOptimize(nlohmann::json::parse(bytes.begin(), bytes.end()));
            Engine::Io::AtomicWriteFile(setup.root / "baseline" / (key + ".data"), bytes);
        }
    }
}
BENCHMARK(BM_BaselineUnzipAndWriteWithNlohmannCheck)->Unit(benchmark::kMillisecond);

void BM_LoadAllTablesAtStart(benchmark::State& state) {
    auto& setup = Shared();
    UnpackAndSave(setup.zip);
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        benchmark::DoNotOptimize(MasterDataManager::Instance().InitMasterData());
        auto b = Clock::now();
        for (const auto& table : MasterDataManager::TableNames()) {
            auto text = Engine::Io::ReadFileText(DataHandler::secureDataPath() / "data" / (table + ".data"));
            benchmark::DoNotOptimize(nlohmann::json::parse(*text));
        }
        auto c = Clock::now();
        ours += std::chrono::duration<double>(b - a).count();
        baseline += std::chrono::duration<double>(c - b).count();
    }
    state.counters["ratio_vs_nlohmann"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_LoadAllTablesAtStart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
