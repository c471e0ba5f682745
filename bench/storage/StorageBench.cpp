// Saving and loading a 5 MB payload through DataHandler against plain POSIX writes and reads of
// the same bytes. Both sides save the same safe way (a temp file written and synced, renamed into
// place, the folder synced), so the ratio shows DataHandler's own cost. Goals: within 1.3x the
// plain calls; the pool adds at most a fifth; a record's JSON through DataHandler within 1.3x
// nlohmann + POSIX.

#include "bench/support/BenchGoals.h"
#include "core/DataHandler.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

using Quor::Core::tools::Bytes;
using Quor::Core::tools::DataHandler;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t PayloadSize = 5 * 1024 * 1024;

struct BigRecord {
    std::string name;
    std::string body;
};
// Both keys must be present in a text for it to read back; a missing one throws. The macro stands
// in the struct's own namespace, where the library's lookup finds it.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BigRecord, name, body)

struct Fixture {
    // Runs at the first Shared() call, on the thread that then counts as the main one. The process
    // id in the folder name keeps two simultaneous runs apart, and card/ must exist because
    // PlainWrite creates files but no folders.
    Fixture() {
        root = fs::temp_directory_path() / ("quor-bench-" + std::to_string(::getpid()));
        fs::create_directories(root / "card");
        DataHandler::SetDataDir(root);
        Engine::MainThread::MarkCurrentThreadAsMain();
        // The fixed seed gives the same bytes and letters in each run, so figures from different
        // runs can be compared.
        std::mt19937 random(7);
        bytes.resize(PayloadSize);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        record.name = "card";
        record.body.resize(PayloadSize);
        // Capital letters need no escaping in JSON, so the record's text is only 25 characters
        // longer than the body: 5,242,905 in all.
        for (auto& c : record.body) c = static_cast<char>('A' + random() % 26);
    }
    ~Fixture() { fs::remove_all(root); }

    fs::path root;
    Bytes bytes;
    BigRecord record;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// The order matters: the data is synced before the rename, so after a crash the name leads to the
// old file or the whole new one, and the folder is synced last so that the rename itself survives.
// The temp file lies beside its target because rename cannot cross file systems.
void PlainWrite(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    const fs::path temp = path.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // write may take fewer bytes than asked for, so the loop goes on from where it stopped.
    std::size_t done = 0;
    while (done < size) done += static_cast<std::size_t>(::write(fd, data + done, size - done));
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
    int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(folder);
    ::close(folder);
}

Bytes PlainRead(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Seeking to the end returns the file's size; without the seek back, read would start at the
    // end and deliver nothing.
    Bytes out(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)));
    ::lseek(fd, 0, SEEK_SET);
    std::size_t done = 0;
    while (done < out.size()) done += static_cast<std::size_t>(::read(fd, out.data() + done, out.size() - done));
    ::close(fd);
    return out;
}

// Completes a background call: the pool finishes its work first, then the callbacks waiting for
// the main thread run here. The callbacks hold references to locals of the benchmark loop, so they
// have to run before the iteration ends.
void Pump() {
    Engine::ThreadPool::Shared().WaitIdle();
    Engine::MainThread::RunPending();
}

void BM_Bytes_Plain(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        PlainWrite(f.root / "card/plain.card", f.bytes.data(), f.bytes.size());
        benchmark::DoNotOptimize(PlainRead(f.root / "card/plain.card"));
    }
    // Each iteration writes the payload once and reads it once, hence the factor 2: 10,485,760
    // bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * PayloadSize * 2));
}

void BM_Bytes_DataHandler(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        DataHandler::saveBin(f.bytes, "dh.card", "card/");
        benchmark::DoNotOptimize(DataHandler::loadBin("dh.card", "card/"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * PayloadSize * 2));
}

void BM_Bytes_DataHandlerAsync(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        // Declared inside the loop, so a success in an earlier iteration cannot hide a later
        // failure.
        bool saved = false;
        std::optional<Bytes> loaded;
        DataHandler::SaveBinAsync(f.bytes, "async.card", "card/", [&](bool ok) { saved = ok; });
        // The save must be complete before the load is queued, or the load could meet no file or
        // the previous iteration's.
        Pump();
        DataHandler::LoadBinAsync("async.card", "card/", [&](std::optional<Bytes> b) { loaded = std::move(b); });
        Pump();
        if (!saved || !loaded) state.SkipWithError("background save or load failed");
        benchmark::DoNotOptimize(loaded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * PayloadSize * 2));
}

// The baseline serialises with the same JSON library, so only the file layer differs.
void BM_Record_Plain(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        const std::string text = nlohmann::json(f.record).dump();
        PlainWrite(f.root / "card/plain.json", reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        const Bytes back = PlainRead(f.root / "card/plain.json");
        benchmark::DoNotOptimize(nlohmann::json::parse(back.begin(), back.end()).get<BigRecord>());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * PayloadSize * 2));
}

void BM_Record_DataHandlerAsync(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        bool saved = false;
        std::optional<BigRecord> loaded;
        DataHandler::SaveDataAsync(f.record, "async.json", "card/", [&](bool ok) { saved = ok; });
        Pump();
        DataHandler::LoadDataAsync<BigRecord>("async.json", "card/", "",
                                              [&](std::optional<BigRecord> r) { loaded = std::move(r); });
        Pump();
        if (!saved || !loaded) state.SkipWithError("background save or load failed");
        benchmark::DoNotOptimize(loaded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * PayloadSize * 2));
}

} // namespace

// Wall time is measured because waiting for the disk or the pool costs this thread no CPU time.
BENCHMARK(BM_Bytes_Plain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bytes_DataHandler)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bytes_DataHandlerAsync)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Record_Plain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Record_DataHandlerAsync)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    const Bench::Figure plainBytes{"BM_Bytes_Plain", ""};
    Bench::RatioGoal("DataHandler save + load of 5 MB / plain POSIX", {"BM_Bytes_DataHandler", ""}, plainBytes, 1.3);
    // The baseline here is DataHandler itself: if the direct calls take 50 ms, the pooled ones may
    // take 60.
    Bench::RatioGoal("the same on the pool / on the calling thread", {"BM_Bytes_DataHandlerAsync", ""},
                     {"BM_Bytes_DataHandler", ""}, 1.2);
    Bench::RatioGoal("a 5 MB record saved and loaded on the pool / nlohmann + POSIX",
                     {"BM_Record_DataHandlerAsync", ""}, {"BM_Record_Plain", ""}, 1.3);
    return Bench::Main(argc, argv);
}
