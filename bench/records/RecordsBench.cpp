// Reading and writing a received-card page of 2,000 records, against nlohmann-json doing the same
// with a plain JSON value. The summary prints the ratios records / plain value.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "api/records/CollectionRecords.h"

using namespace Quor::Model::Data;

namespace {

std::string ReceivedCardPage(int count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({
            {"id", "01ARZ3NDEKTSV4RRFF" + std::to_string(10000000 + i)},
            {"name", "名刺 " + std::to_string(i)},
            {"is_favorite", i % 3 == 0},
            {"profile",
             {{"producer_name", "プロデューサー" + std::to_string(i)},
              {"office_name", "765 Production"},
              {"idol_ids", {i % 50, (i + 7) % 50, (i + 13) % 50}},
              {"sns",
               {{{"type_id", 1}, {"account", "@user" + std::to_string(i)}},
                {{"type_id", 2}, {"account", "P-" + std::to_string(i)}}}},
              {"comment", "よろしくお願いします！"}}},
            {"exchange_at", "2024-06-01T12:34:56.789Z"},
            {"exchange_user_id", 4200000000LL + i},
            {"memo", i % 2 ? nlohmann::json(nullptr) : nlohmann::json("met at the live")},
            {"front_side", i % 2 ? "side_a" : "side_b"},
            {"has_both_sides", true},
            {"is_portrait", false},
            {"hash", "d41d8cd98f00b204e9800998ecf8427e"},
            {"is_system_user", false},
            {"sent_at", "2024-06-01T12:30:00Z"},
        });
    }
    return nlohmann::json{{"count", count}, {"list", list}, {"next", "cursor"}}.dump();
}

const std::string& Page() {
    static const std::string page = ReceivedCardPage(2000);
    return page;
}

void ParsePlainValue(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Page()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Page().size()));
}
BENCHMARK(ParsePlainValue)->Unit(benchmark::kMillisecond);

void ParseRecords(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CollectionListData::FromJson(Page()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Page().size()));
}
BENCHMARK(ParseRecords)->Unit(benchmark::kMillisecond);

void WritePlainValue(benchmark::State& state) {
    auto value = nlohmann::json::parse(Page());
    for (auto _ : state) benchmark::DoNotOptimize(value.dump());
}
BENCHMARK(WritePlainValue)->Unit(benchmark::kMillisecond);

void WriteRecords(benchmark::State& state) {
    auto page = CollectionListData::FromJson(Page());
    for (auto _ : state) benchmark::DoNotOptimize(page->ToJson());
}
BENCHMARK(WriteRecords)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so the summary can print ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* ours, const char* plain) {
        auto a = reporter.times.find(ours), b = reporter.times.find(plain);
        if (a != reporter.times.end() && b != reporter.times.end() && b->second > 0)
            std::printf("%s / %s = %.2f\n", ours, plain, a->second / b->second);
    };
    ratio("ParseRecords", "ParsePlainValue");
    ratio("WriteRecords", "WritePlainValue");
    benchmark::Shutdown();
    return 0;
}
