// The received-card grid as an album shows it: 2,000 received cards with their thumbnail ".card"
// files on disk, the grid set up cold (empty card cache), then flung to the end and back at
// 5,000 px/s twice, in headless frames of 1/60 s; against a plain pooled grid of 2,000 records
// (the list benchmark's) flung the same way in the same run.
//
// Also a floor for the ratio (see BM_FlingCardTreeFloor) and the opening of the received album
// over the same 2,000 records (see OpenAlbum).
//
// Counters of the grid: views_max (views bound at once), view_budget, views_created_after_first_screen,
// main_thread_png_decodes, main_thread_card_parses, p99_frame_us, mean_frame_us,
// instructions_per_frame (main thread, where the machine counts them), first_screen_ms (until
// every view of the first screen shows its image), rss_growth_second_pass_mb, cache_entries_max.
// Goals: views within the budget and none created after the first screen, no decode or parse on
// the main thread, the mean frame and the instructions per frame at most 1.3 x the floor's (the
// same shape, nothing bound), p99 at most 0.5 ms, the first screen within
// 800 ms, the second pass growing RSS by at most 5 MB, at most 100 cache entries beyond the views.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "TempDir.h"
#include "api/services/ExchangeCardService.h"
#include "bench/support/BenchGoals.h"
#include "bench/support/GridFling.h"
#include "bench/support/PatternPng.h"
#include "card/model/NameCardCache.h"
#include "card/model/NameCardManager.h"
#include "card/records/NameCardBinaryData.h"
#include "collection/ExchangeNameCardScene.h"
#include "collection/PoolableNameCardListSetting.h"
#include "collection/PoolableNameCardThumbnailElementView.h"
#include "core/DataHandler.h"
#include "core/ProcessState.h"
#include "engine/render/PngCodec.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/testing/Harness.h"
#include "support/PooledGrid.h"

namespace {

using Quor::NameCardManager;
using Quor::PoolableNameCardListSetting;
using Quor::Core::tools::DataHandler;
using Quor::Model::Data::CollectionInfoData;
using Received = Quor::PoolableExchangeNameCardThumbnailElementController;
using Bench::Clock;

int Cards() { return Bench::Work(2000, 200); }

double RssMb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The cards and their files, written once for every repetition.
struct Cards2000 {
    QuorTest::TempDir files;
    std::vector<std::shared_ptr<CollectionInfoData>> records;
    Cards2000() {
        DataHandler::SetDataDir(files.path());
        const std::string folder = NameCardManager::GetFolderPath(NameCardManager::SavePathType::CollectionCard, true);
        for (int i = 0; i < Cards(); ++i) {
            auto card = std::make_shared<CollectionInfoData>();
            card->id = "01HZX3M8Q7B9C4D5E6F7G" + std::to_string(10000 + i);
            card->name = "card " + std::to_string(i);
            card->frontSide = Quor::Model::Data::FrontSide::A;
            // Runs of equal dates, so that the stable sort has ties to keep in order.
            card->exchangeAt = Quor::DateTime::FromUnixSeconds(1700000000 + 60 * (i / 4));
            card->isFavorite = i % 3 == 0;
            Quor::Model::Data::NameCardBinaryData record;
            record.binary = Bench::PatternPng(180, 109, i);
            record.size = static_cast<std::int64_t>(record.binary.size());
            if (!DataHandler::saveData(record, NameCardManager::GetFileName(*card->id, true), folder))
                throw std::runtime_error("could not write the card files");
            records.push_back(card);
        }
    }
};
Cards2000& TheCards() {
    static Cards2000 cards;
    return cards;
}

void BM_FlingReceivedCardGrid(benchmark::State& state) {
    Cards2000& cards = TheCards();
    for (auto _ : state) {
        Bench::FreshProcess(cards.files.path());
        Engine::Testing::Harness h;
        Bench::AddGridManagers();
        Engine::Node& canvas = h.CreateCanvas("Canvas");
        auto& grid = PoolableNameCardListSetting::BuildTemplate(
            Engine::Node::Create("Grid", &canvas), {1700, 760},
            [](Engine::Node& root) -> Quor::PoolableNameCardThumbnailElementView& {
                return Quor::PoolableExchangeNameCardThumbnailElementView::BuildTemplate(root, {300, 230}, {280, 170});
            });
        auto& view = *grid._scrollView;
        Engine::RectTransform& content = *view.scrollRect()->content();
        const auto decodes = Engine::Render::PngCodec::decodeCounts().mainThread;
        const auto parses = Quor::Model::Data::NameCardBinaryData::readCounts().mainThread;

        // The first screen, cold: until every bound view shows its image.
        const auto start = Clock::now();
        grid.SetUp<Received>(cards.records, nullptr);
        const double firstScreenMs = Bench::UntilShown(h, start, [&] {
            const auto views = grid.GetAllElementViews();
            return !views.empty() &&
                   std::all_of(views.begin(), views.end(), [](auto* v) { return v->_nameCardView->hasSprite(); });
        });
        const int created = view.createdViewCount();

        std::size_t viewsMax = 0, cacheMax = 0;
        auto sample = [&] {
            viewsMax = std::max(viewsMax, grid.GetAllElementViews().size());
            cacheMax = std::max(cacheMax, Quor::NameCardCache::cardKeys().size());
        };
        const float bottom = content.sizeDelta().y - view.ShownHeight();
        auto setY = [&content](float y) { content.anchoredPosition({0, y}); };
        std::vector<double> micros;
        Bench::InstructionTally tally;
        auto pass = [&] {
            Bench::Sweep(0, bottom, setY, h, micros, sample, &tally);
            Bench::Sweep(bottom, 0, setY, h, micros, sample, &tally);
            Engine::ThreadPool::Shared().WaitIdle();
            h.RunFrames(10);
        };
        pass();
        const double rssAfterFirst = RssMb();
        pass();
        const double rssAfterSecond = RssMb();

        state.counters["views_max"] = static_cast<double>(viewsMax);
        state.counters["view_budget"] = view.maxElementViewNum();
        state.counters["views_created_after_first_screen"] = view.createdViewCount() - created;
        state.counters["main_thread_png_decodes"] =
            static_cast<double>(Engine::Render::PngCodec::decodeCounts().mainThread - decodes);
        state.counters["main_thread_card_parses"] =
            static_cast<double>(Quor::Model::Data::NameCardBinaryData::readCounts().mainThread - parses);
        state.counters["p99_frame_us"] = Bench::Percentile(micros, 0.99);
        state.counters["mean_frame_us"] = Bench::Mean(micros);
        if (const auto perFrame = tally.perFrame()) state.counters["instructions_per_frame"] = *perFrame;
        state.counters["first_screen_ms"] = firstScreenMs;
        state.counters["rss_growth_second_pass_mb"] = std::max(0.0, rssAfterSecond - rssAfterFirst);
        state.counters["cache_entries_max"] = static_cast<double>(cacheMax);
        state.counters["cache_allowance"] = 100.0 + static_cast<double>(viewsMax);
        Engine::ThreadPool::Shared().WaitIdle();
        Quor::Core::ProcessState::ResetForTests();
    }
}
BENCHMARK(BM_FlingReceivedCardGrid)->Iterations(1)->Unit(benchmark::kMillisecond);

// Baseline: the plain pooled grid of the list benchmark, flung at the same speed.
void BM_FlingPlainPooledGrid(benchmark::State& state) {
    for (auto _ : state) {
        QuorTest::PooledGrid grid;
        Bench::InstructionTally tally;
        const auto micros = Bench::FlingTwice(grid, &tally);
        state.counters["p99_frame_us"] = Bench::Percentile(micros, 0.99);
        state.counters["mean_frame_us"] = Bench::Mean(micros);
        if (const auto perFrame = tally.perFrame()) state.counters["instructions_per_frame"] = *perFrame;
    }
}
BENCHMARK(BM_FlingPlainPooledGrid)->Iterations(1)->Unit(benchmark::kMillisecond);

// Floor: the plain grid in the card grid's shape, each cell carrying the received-card element
// view's tree, which the pool switches on and off as rows enter and leave; nothing is bound, read
// or subscribed. Its ratio to the plain grid is what the views' tree alone takes of the 2x.
void BM_FlingCardTreeFloor(benchmark::State& state) {
    Cards2000& cards = TheCards();
    for (auto _ : state) {
        Bench::FreshProcess(cards.files.path());
        QuorTest::PooledGrid::Shape shape;
        shape.area = {1700, 760};
        shape.cell = {300, 230};
        shape.decorate = [](Engine::Node& cell) {
            Bench::AddGridManagers();
            Quor::PoolableExchangeNameCardThumbnailElementView::BuildTemplate(Engine::Node::Create("Card", &cell),
                                                                              {300, 230}, {280, 170});
        };
        QuorTest::PooledGrid grid(shape);
        Bench::InstructionTally tally;
        const auto micros = Bench::FlingTwice(grid, &tally);
        state.counters["p99_frame_us"] = Bench::Percentile(micros, 0.99);
        state.counters["mean_frame_us"] = Bench::Mean(micros);
        if (const auto perFrame = tally.perFrame()) state.counters["instructions_per_frame"] = *perFrame;
        Quor::Core::ProcessState::ResetForTests();
    }
}
BENCHMARK(BM_FlingCardTreeFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opening the received album with its 2,000 records cached: the display list (the stored filter,
// then the stable sort, as the album page builds it) and the grid's SetUp on the main thread, on
// a grid built fresh for each opening; against the filter and sort alone.
void OpenAlbum(benchmark::State& state, bool withGrid) {
    Cards2000& cards = TheCards();
    Bench::FreshProcess(cards.files.path());
    auto& cache = Quor::Services::ExchangeCardService::collectionInfoDataDict();
    for (const auto& card : cards.records) cache.Set(*card->id, card);
    Engine::Testing::Harness h;
    Bench::AddGridManagers();
    Engine::Node& canvas = h.CreateCanvas("Canvas");
    const auto filter = ExchangeNameCardScene::StoredFilter();
    const auto sort = ExchangeNameCardScene::StoredSort();
    std::size_t shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Node* root = &Engine::Node::Create("Grid", &canvas);
        PoolableNameCardListSetting* grid = nullptr;
        if (withGrid)
            grid = &PoolableNameCardListSetting::BuildTemplate(
                *root, {1700, 760}, [](Engine::Node& node) -> Quor::PoolableNameCardThumbnailElementView& {
                    return Quor::PoolableExchangeNameCardThumbnailElementView::BuildTemplate(node, {300, 230},
                                                                                             {280, 170});
                });
        state.ResumeTiming();
        auto list = ExchangeNameCardScene::DisplayList(filter, sort);
        shown = list.size();
        if (grid) grid->SetUp<Received>(std::move(list), nullptr);
        state.PauseTiming();
        Engine::ThreadPool::Shared().WaitIdle();
        h.RunFrames(2);
        Engine::Node::Destroy(*root);
        h.RunFrames(1);
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(shown);
    Engine::ThreadPool::Shared().WaitIdle();
    Quor::Core::ProcessState::ResetForTests();
}

void BM_OpenReceivedAlbum2000Cached(benchmark::State& state) { OpenAlbum(state, true); }
BENCHMARK(BM_OpenReceivedAlbum2000Cached)->Unit(benchmark::kMillisecond);

void BM_BaselineFilterAndSort2000(benchmark::State& state) { OpenAlbum(state, false); }
BENCHMARK(BM_BaselineFilterAndSort2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const Bench::Figure grid{"BM_FlingReceivedCardGrid", ""};
    auto counter = [&](const char* name) { return Bench::Figure{grid.benchmark, name}; };
    const Bench::Figure floorMean{"BM_FlingCardTreeFloor", "mean_frame_us"};
    Bench::RatioGoal("mean frame of the card grid / the floor (cells carrying the views' tree, nothing bound)",
                     counter("mean_frame_us"), floorMean, 1.3);
    Bench::RatioGoal("main-thread instructions per frame of the card grid / the floor",
                     counter("instructions_per_frame"), {"BM_FlingCardTreeFloor", "instructions_per_frame"}, 1.3);
    Bench::LimitGoal("p99 frame of the card grid", counter("p99_frame_us"), 500, "us");
    Bench::ReportRatio("p99 frame of the card grid / the plain pooled grid", counter("p99_frame_us"),
                       {"BM_FlingPlainPooledGrid", "p99_frame_us"});
    Bench::ReportRatio("mean frame of the floor / the plain grid", floorMean,
                       {"BM_FlingPlainPooledGrid", "mean_frame_us"});
    Bench::LimitGoal("views created after the first screen", counter("views_created_after_first_screen"), 0, "");
    Bench::LimitGoal("PNG decodes on the main thread", counter("main_thread_png_decodes"), 0, "");
    Bench::LimitGoal("card parses on the main thread", counter("main_thread_card_parses"), 0, "");
    Bench::LimitGoal("first cold screen complete", counter("first_screen_ms"), 800, "ms");
    Bench::LimitGoal("RSS growth of the second pass", counter("rss_growth_second_pass_mb"), 5, "MB");
    Bench::LimitGoal("opening the received album with 2,000 cached records (filter, stable sort, grid SetUp)",
                     {"BM_OpenReceivedAlbum2000Cached", ""}, 0.010, "s");
    Bench::ReportRatio("opening the album / its filter and sort alone", {"BM_OpenReceivedAlbum2000Cached", ""},
                       {"BM_BaselineFilterAndSort2000", ""});
    Bench::Report("views bound at once", counter("views_max"), "");
    Bench::Report("card cache entries at most", counter("cache_entries_max"), "");
    return Bench::Main(argc, argv, [&] {
        const auto views = Bench::Median(counter("views_max"));
        const auto budget = Bench::Median(counter("view_budget"));
        if (views && budget)
            Bench::Check("views bound at once within the budget", *views, "<= " + std::to_string(*budget),
                         *views <= *budget);
        const auto entries = Bench::Median(counter("cache_entries_max"));
        const auto allowance = Bench::Median(counter("cache_allowance"));
        if (entries && allowance)
            Bench::Check("card cache entries", *entries, "<= 100 + views = " + std::to_string(*allowance),
                         *entries <= *allowance);
    });
}
