// The master-data update as the start-up runs it, against an in-process quor-server publishing
// the nineteen tables at a realistic size: the URL list, the downloads through the shared queue,
// unzipping and saving on the pool, then the load (read and parse on the pool, handed over on
// the main thread), while the main thread runs frames. The baseline does the part of that work
// that is not waiting for the network with the libraries alone, spread over as many threads as
// the product's pool has, a zip at a time: libzip extraction, nlohmann parsing and a plain
// durable write of the same zips.
//
// Goals: no frame above 16 ms while the update and the load run; the whole update within 3x the
// baseline (it also downloads what the baseline is handed).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

#include "api/net/CurlMulti.h"
#include "api/net/NetConfig.h"
#include "bench/support/BenchGoals.h"
#include "content/MasterDataManager.h"
#include "core/DataHandler.h"
#include "core/MonoUpdate.h"
#include "core/QuorPreferencesStore.h"
#include "core/QuorPreferencesTable.h"
#include "engine/io/Files.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"
#include "server/MasterDataRoutes.h"
#include "server/ServerTestSupport.h"
#include "support/ServerLinks.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Quor::Model::Data::MasterDataManager;
using Quor::Server::MasterDataRoutes;

// The fixture tables with their rows repeated (ids renumbered) to a realistic size.
std::vector<std::pair<std::string, std::string>> Tables(int repeat) {
    std::vector<std::pair<std::string, std::string>> tables;
    for (const auto& entry : fs::directory_iterator(MasterDataRoutes::FixturesDir())) {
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
        tables.push_back({entry.path().stem().string(), json.dump()});
    }
    return tables;
}

struct World {
    QuorTest::TestServer server;
    QuorTest::Player player{server};
    QuorTest::TempDir files;
    Quor::Server::StorageUrls storage{server.dataDir(), 3600, [] { return std::int64_t{0}; }};
    std::vector<std::vector<std::uint8_t>> zips; // as the server stores them
    std::size_t zipBytes = 0;
    Engine::Runtime runtime; // real time: frames take what they take
    Engine::Scene scene;
    Engine::SceneLoop loop{runtime, scene};

    World() {
        runtime.MakeCurrent();
        Engine::Node::Create("SystemManager").AddComponent<Quor::Core::MonoUpdate>();
        Quor::Core::tools::DataHandler::SetDataDir(files.path());
        Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
        QuorTest::LinkAppTo(QuorTest::AddressOf(server),
                            {.pins = QuorTest::Pins::Configured, .accessToken = [this] { return player.token; }});
        // The server's own enciphered pins, deciphered as the app does.
        Quor::Net::Http::NetConfig::hooks().fingerPrints = [this] { return server.server().EncryptedFingerprints(); };
        for (const auto& [table, json] : Tables(Bench::Work(200, 20)))
            MasterDataRoutes::PublishTable(storage, table, 2, json);
        for (const auto& [table, version] : MasterDataRoutes::Catalog(storage)) {
            zips.push_back(*storage.Read("resources/master-data/" + table + ".zip"));
            zipBytes += zips.back().size();
        }
    }
};

World& TheWorld() {
    static World world;
    return world;
}

// One frame of the app's loop; returns how long the frame itself took.
double Frame(World& world) {
    Quor::Net::Http::CurlMulti::Instance().Wait(2); // the time between frames: not counted
    const auto start = Clock::now();
    world.runtime.RunFrame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    return ms;
}

void BM_UpdateAndLoadFromServer(benchmark::State& state) {
    auto& world = TheWorld();
    double longestMs = 0;
    for (auto _ : state) {
        auto& stored = Quor::QuorPreferences::downloadedMasterDataVersion();
        stored.SetValue(0); // a first start: every table is fetched
        std::optional<bool> updated;
        MasterDataManager::Instance().InquireMasterDataToUpdate([&](bool ok) { updated = ok; });
        while (!updated) longestMs = std::max(longestMs, Frame(world));
        if (!*updated) throw std::runtime_error("update failed");
        auto loaded = MasterDataManager::Instance().InitMasterDataAsync();
        while (!loaded->isDone()) longestMs = std::max(longestMs, Frame(world));
        if (!loaded->success() || !loaded->result()) throw std::runtime_error("load failed");
    }
    state.counters["longest_frame_ms"] = longestMs;
    state.counters["zip_bytes"] = static_cast<double>(world.zipBytes);
}
BENCHMARK(BM_UpdateAndLoadFromServer)->Unit(benchmark::kMillisecond)->UseRealTime();

void WriteDurably(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("open failed");
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) throw std::runtime_error("write failed");
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
}

void UnzipParseWrite(const std::vector<std::uint8_t>& bytes, const fs::path& out) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) throw std::runtime_error("not a zip");
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
        std::vector<std::uint8_t> data(static_cast<std::size_t>(st.size));
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, data.data(), data.size());
        zip_fclose(file);
        benchmark::DoNotOptimize(nlohmann::json::parse(data.begin(), data.end()));
        WriteDurably(out / (fs::path(st.name).stem().string() + ".data"), data.data(), data.size());
    }
    zip_close(archive);
}

void BM_BaselineUnzipParseWrite(benchmark::State& state) {
    auto& world = TheWorld();
    const fs::path out = world.files.path() / "baseline";
    fs::create_directories(out);
    const std::size_t threads = std::max<std::size_t>(1, Engine::ThreadPool::Shared().threadCount());
    for (auto _ : state) {
        std::atomic<std::size_t> next = 0;
        std::vector<std::thread> workers;
        for (std::size_t t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                for (std::size_t i = next++; i < world.zips.size(); i = next++) UnzipParseWrite(world.zips[i], out);
            });
        for (auto& worker : workers) worker.join();
    }
    state.counters["threads"] = static_cast<double>(threads);
}
BENCHMARK(BM_BaselineUnzipParseWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    Bench::LimitGoal("longest frame during the update and the load", {"BM_UpdateAndLoadFromServer", "longest_frame_ms"},
                     16, "ms");
    Bench::RatioGoal("update and load from quor-server / unzip + parse + write of the same zips",
                     {"BM_UpdateAndLoadFromServer", ""}, {"BM_BaselineUnzipParseWrite", ""}, 3.0);
    Bench::Report("master-data zips", {"BM_UpdateAndLoadFromServer", "zip_bytes"}, "bytes");
    const int code = Bench::Main(argc, argv);
    Engine::ThreadPool::Shared().WaitIdle();
    return code;
}
