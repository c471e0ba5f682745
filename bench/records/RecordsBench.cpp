// Reading and writing a received-card page of 2,000 records, against nlohmann-json doing the same
// with a plain JSON value. Goals: records read within 1.5x the plain value and are written within
// 2x (they write every member, nulls included, in their own key order). The records' own part,
// apart from parsing: building them from an already parsed value within 1.5x nlohmann-json
// converting the same value into plain structs of the same members.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/records/CollectionRecords.h"
#include "bench/support/ApiFixtures.h"
#include "bench/support/BenchGoals.h"

using namespace Quor::Model::Data;

namespace {

// The page's shape as plain structs, read by nlohmann-json's own conversions.
struct PlainSns {
    int type_id = 0;
    std::string account;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlainSns, type_id, account)
struct PlainProfile {
    std::string producer_name, office_name, comment;
    std::vector<int> idol_ids;
    std::vector<PlainSns> sns;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlainProfile, producer_name, office_name, comment, idol_ids, sns)
struct PlainCard {
    std::string id, name, exchange_at, front_side, hash, sent_at;
    bool is_favorite = false, has_both_sides = false, is_portrait = false, is_system_user = false;
    long long exchange_user_id = 0;
    nlohmann::json memo; // a string or null
    PlainProfile profile;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlainCard, id, name, exchange_at, front_side, hash, sent_at, is_favorite,
                                   has_both_sides, is_portrait, is_system_user, exchange_user_id, memo, profile)
struct PlainPage {
    int count = 0;
    std::vector<PlainCard> list;
    std::string next;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlainPage, count, list, next)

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

// Each iteration reads a fresh copy of the parsed page (the records take its strings over); the
// copies are made outside the timed part.
template <class Read>
void FromParsedValue(benchmark::State& state, Read read) {
    const nlohmann::json parsed = nlohmann::json::parse(Page());
    for (auto _ : state) {
        state.PauseTiming();
        nlohmann::json value = parsed;
        state.ResumeTiming();
        benchmark::DoNotOptimize(read(value));
        state.PauseTiming();
        value = nullptr; // freed outside the timed part
        state.ResumeTiming();
    }
}

void RecordsFromParsedValue(benchmark::State& state) {
    FromParsedValue(state, [](nlohmann::json& value) { return CollectionListData::FromJsonValue(value); });
}
BENCHMARK(RecordsFromParsedValue)->Unit(benchmark::kMillisecond);

void StructsFromParsedValue(benchmark::State& state) {
    FromParsedValue(state, [](nlohmann::json& value) { return value.get<PlainPage>(); });
}
BENCHMARK(StructsFromParsedValue)->Unit(benchmark::kMillisecond);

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
    Bench::RatioGoal("records from a parsed value / plain structs from the same value", {"RecordsFromParsedValue", ""},
                     {"StructsFromParsedValue", ""}, 1.5);
    Bench::RatioGoal("writing records / writing a plain JSON value", {"WriteRecords", ""}, {"WritePlainValue", ""},
                     2.0);
    return Bench::Main(argc, argv);
}
