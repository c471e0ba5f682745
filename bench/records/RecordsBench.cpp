// Reading and writing a received-card page of 2,000 records, against nlohmann-json doing the same
// with a plain JSON value. Goals: records read within 1.5x the plain value and are written within
// 2x (they write every member, nulls included, in their own key order).

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "api/records/CollectionRecords.h"
#include "bench/support/ApiFixtures.h"
#include "bench/support/BenchGoals.h"

using namespace Quor::Model::Data;

namespace {

const std::string& Page() {
    static const std::string page = Bench::ReceivedCardPage(2000);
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

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("reading records / reading a plain JSON value", {"ParseRecords", ""}, {"ParsePlainValue", ""},
                     1.5);
    Bench::RatioGoal("writing records / writing a plain JSON value", {"WriteRecords", ""}, {"WritePlainValue", ""},
                     2.0);
    return Bench::Main(argc, argv);
}
