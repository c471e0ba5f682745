// The received-card cache against an in-process quor-server holding 2,000 received cards: a full
// sync (100 pages of 20), a sync that finds nothing changed, and as the baseline one plain
// recent-operation-ids request through the same HTTP stack. Goal: the no-change sync within
// 1.5x one baseline request. Reported: the full sync in baseline requests (it sends 101, a
// hundred of them pages of 20 cards).

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "api/services/CollectionService.h"
#include "api/services/ExchangeCardService.h"
#include "bench/support/BenchGoals.h"
#include "core/ProcessState.h"
#include "engine/runtime/Runtime.h"
#include "server/ServerTestSupport.h"
#include "support/ServerLinks.h"

namespace {

using Quor::Services::ExchangeCardService;

struct World {
    QuorTest::TestServer server;
    QuorTest::TempDir files;
    QuorTest::Player receiver{server};
    QuorTest::Player sender{server};
    std::shared_ptr<Engine::SteppedTimeSource> time = std::make_shared<Engine::SteppedTimeSource>(0.0);
    Engine::Runtime runtime{time};

    World() {
        runtime.MakeCurrent();
        NewProcess();
        auto& db = server.server().database();
        Quor::Server::Database::Transaction transaction(db);
        for (int i = 0; i < 2000; ++i) {
            const std::string id = QuorTest::NewOperationId();
            db.Prepare("INSERT INTO mycards (id, user_id, name, created_at) VALUES (?1, ?2, ?3, 0)")
                .Bind(1, id)
                .Bind(2, sender.userId)
                .Bind(3, "card " + std::to_string(i))
                .Run();
            db.Prepare(
                  "INSERT INTO collections (user_id, card_id, exchange_user_id, exchange_at) VALUES (?1, ?2, ?3, 0)")
                .Bind(1, receiver.userId)
                .Bind(2, id)
                .Bind(3, sender.userId)
                .Run();
        }
        transaction.Commit();
    }

    // What a fresh app process has: every cache empty, the app's links to this server and files.
    void NewProcess() {
        Quor::Core::ProcessState::ResetForTests();
        QuorTest::LinkAppTo(QuorTest::AddressOf(server),
                            {.accessToken = [this] { return receiver.token; }, .time = time, .dataDir = files.path()});
    }

    template <class Operation>
    void Await(const std::shared_ptr<Operation>& operation) {
        while (!operation->isDone()) runtime.RunFrame();
        if (!operation->success()) throw std::runtime_error("request failed");
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_FullSyncOf2000ReceivedCards(benchmark::State& state) {
    auto& world = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        world.NewProcess(); // the sync reloads everything
        state.ResumeTiming();
        world.Await(ExchangeCardService::GetMyCollection({}));
        if (ExchangeCardService::collectionInfoDataDict().size() != 2000) state.SkipWithError("not every card arrived");
    }
    state.counters["cards"] = static_cast<double>(ExchangeCardService::collectionInfoDataDict().size());
}
BENCHMARK(BM_FullSyncOf2000ReceivedCards)->Unit(benchmark::kMillisecond);

void BM_NoChangeSync(benchmark::State& state) {
    auto& world = TheWorld();
    world.NewProcess();
    world.Await(ExchangeCardService::GetMyCollection({}));
    for (auto _ : state) world.Await(ExchangeCardService::GetMyCollection({}));
    state.counters["cards"] = static_cast<double>(ExchangeCardService::collectionInfoDataDict().size());
}
BENCHMARK(BM_NoChangeSync)->Unit(benchmark::kMicrosecond);

// Baseline: the one request a no-change sync needs, sent straight through the service.
void BM_BaselineOneRecentOperationIdsRequest(benchmark::State& state) {
    auto& world = TheWorld();
    for (auto _ : state)
        world.Await(
            Quor::Services::Services::Get<Quor::Services::CollectionService>()->GetCollectionsRecentOperationIds());
}
BENCHMARK(BM_BaselineOneRecentOperationIdsRequest)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const Bench::Figure baseline{"BM_BaselineOneRecentOperationIdsRequest", ""};
    Bench::RatioGoal("no-change sync / one request", {"BM_NoChangeSync", ""}, baseline, 1.5);
    Bench::ReportRatio("full sync of 2,000 cards / one request", {"BM_FullSyncOf2000ReceivedCards", ""}, baseline);
    return Bench::Main(argc, argv);
}
