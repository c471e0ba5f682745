// The received-card detail pager in the app against an in-process quor-server holding 2,000
// seeded received cards: the album opened as the home page opens it, its first card's detail
// page, then page changes of three pages at a time (a card no view of the pager held) to cards
// whose full images are on disk and not in the card cache. Per change: the milliseconds from
// the page settling (the pager's scroll finished) until the page's large view shows its image,
// 0 when it showed first, each frame counted as at least one 60 Hz interval (the app's pace; the
// card cache paces its reads in the app's time). Goal: at most 150 ms (the median of the changes; the longest is
// reported). Frames run unthrottled on the harness's stepped clock.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/services/ExchangeCardService.h"
#include "bench/support/AppUser.h"
#include "bench/support/BenchGoals.h"
#include "card/canvas/NameCardView.h"
#include "card/model/NameCardCache.h"
#include "card/model/NameCardManager.h"
#include "collection/ExchangeNameCardDetailScene.h"
#include "collection/ExchangeNameCardScene.h"
#include "collection/PoolableNameCardDetailElementView.h"
#include "engine/runtime/ThreadPool.h"
#include "ui/PagerScrollRect.h"
#include "ui/PagerView.h"
#include "ui/ShieldManager.h"

namespace {

using Quor::NameCardManager;
using Quor::ScreenType;

constexpr int Step = 3;
int Changes() { return Bench::Work(12, 3); }

struct World : Bench::AppUser {
    World() {
        std::int64_t userId = 0;
        {
            auto& db = server.server().database();
            auto lock = db.Lock();
            auto row = db.Prepare("SELECT user_id FROM devices");
            if (!row.Step()) throw std::runtime_error("no device");
            userId = row.Int(0);
        }
        const auto seeded = server.Admin("/admin/seed-cards", {{"user_id", userId}, {"received", 2000}});
        if (seeded.status != 200) throw std::runtime_error("seeding failed: " + seeded.body);
        screens().ChangeScene<ExchangeNameCardScene>();
        if (!Settled("ExchangeNameCardScene")) throw std::runtime_error("the album did not open");
        auto* album = dynamic_cast<ExchangeNameCardScene*>(screens().currentScene());
        cards = album->GetDisplayDataList();
        if (cards.size() != 2000) throw std::runtime_error("the album lacks cards");
        // The full images of every card the pager will reach, on disk.
        int pending = 0;
        for (int i = 0; i <= Step * Changes(); ++i) {
            ++pending;
            NameCardManager::Instance().DownloadCardData(
                *cards[i]->id, cards[i]->hasBothSides, NameCardManager::SavePathType::CollectionCard,
                NameCardManager::RequestType::FULL_SIZE, [&pending](const std::string&) { --pending; });
        }
        if (!Until([&] { return pending == 0; })) throw std::runtime_error("the full images did not come");
        auto param = std::make_shared<ExchangeNameCardDetailScene::SceneParam>();
        param->dataArray = cards;
        param->focusIndex = 0;
        screens().ChangeScene<ExchangeNameCardDetailScene>(param);
        if (!Settled("ExchangeNameCardDetailScene")) throw std::runtime_error("the detail page did not open");
        Frames(30);
    }

    bool Settled(const std::string& page) {
        return Until([&] {
            auto* shown = screens().currentScene();
            return shown && shown->isSceneLoaded() && ScreenType::OfObject(*shown)->name == page &&
                   !screens().isChangingScene() && !Quor::ShieldManager::isLoading();
        });
    }
    static ExchangeNameCardDetailScene* Detail() {
        return dynamic_cast<ExchangeNameCardDetailScene*>(screens().currentScene());
    }
    // The large view of the page showing card id, or null.
    static Quor::NameCardView* LargeViewOf(const std::string& id) {
        auto* detail = Detail();
        if (!detail || !detail->_pagerView) return nullptr;
        for (auto* view : detail->_pagerView->showingElementViews()) {
            auto* page = dynamic_cast<Quor::PoolableNameCardDetailElementView*>(view);
            if (page && page->controller() && page->controller()->id == id) return page->_largeThumb.get();
        }
        return nullptr;
    }

    // One page change; the milliseconds from the settled page to its large image.
    double ChangePage(int to) {
        Engine::ThreadPool::Shared().WaitIdle();
        Quor::NameCardCache::RemoveUnuseAssets();
        const std::string id = *cards[to]->id;
        Detail()->_pagerView->GoToPage(to);
        auto shown = [&] {
            auto* view = LargeViewOf(id);
            return view && view->hasSprite();
        };
        auto settled = [&] {
            auto* pager = Detail()->_pagerView->pager();
            return pager && pager->isFinishScroll() && Detail()->currentPageIndex() == to;
        };
        for (int frame = 0; !settled(); ++frame) {
            if (frame > 600) throw std::runtime_error("the page did not settle");
            Frames(1);
        }
        if (shown()) return 0;
        // Each frame counts as the app would take it: at least one 60 Hz interval.
        double waited = 0;
        for (int frame = 0; !shown(); ++frame) {
            if (frame > 6000) throw std::runtime_error("the large image never showed");
            waited += std::max(TimedFrame(), 1000.0 / 60);
        }
        return waited;
    }

    std::vector<std::shared_ptr<Quor::Services::ExchangeCardService::Card>> cards;
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_DetailPageChangeToOnDiskCard(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        world.Detail()->_pagerView->GoToPage(0, true);
        world.Frames(30);
        std::vector<double> waits;
        for (int change = 1; change <= Changes(); ++change) waits.push_back(world.ChangePage(Step * change));
        std::sort(waits.begin(), waits.end());
        state.counters["large_image_after_settle_ms"] = waits[waits.size() / 2];
        state.counters["large_image_after_settle_max_ms"] = waits.back();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DetailPageChangeToOnDiskCard)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    const std::string bench = "BM_DetailPageChangeToOnDiskCard";
    Bench::LimitGoal("large image after a page change to an on-disk card has settled",
                     {bench, "large_image_after_settle_ms"}, 150, "ms");
    Bench::Report("the longest of those waits", {bench, "large_image_after_settle_max_ms"}, "ms");
    return Bench::Main(argc, argv);
}
