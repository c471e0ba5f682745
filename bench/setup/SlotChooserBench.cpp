// The canvas slot chooser (the create-mode page's "白紙からデザインする" opens it) in the app
// against an in-process quor-server: from the tap that opens it until every slot has answered
// and its opening animation has ended, with nine designed slots (a 30-object layout and the two
// 500 x 302 thumbnails each, read cold: the card cache holds none of them) against nine blank
// slots as start-up writes them, in the same run. The longest frame of each is reported; goals:
// the designed slots' longest frame at most 1.5 x the blank ones' and at most 16 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/AppUser.h"
#include "bench/support/BenchGoals.h"
#include "bench/support/PatternPng.h"
#include "card/canvas/NameCardObjectSlots.h"
#include "card/model/NameCardCache.h"
#include "card/records/NameCardObjectSerializeData.h"
#include "card/records/NameCardSaveData.h"
#include "core/DataHandler.h"
#include "core/DateTime.h"
#include "core/QuorDefines.h"
#include "editor/CreateModeCanvasBasePopup.h"
#include "editor/OpenCanvasPopup.h"

namespace {

using Quor::NameCardObjectSlots;
using Quor::Core::tools::DataHandler;
using SaveData = Quor::Model::Data::NameCard::NameCardSaveData;
using Record = Quor::Model::Data::NameCardObjectSerializeData;

constexpr int ObjectsPerSlot = 30;

struct World : Bench::AppUser {
    World() {
        Run("tap \"作成する\"\nuntil scene CreateModeSelectScene timeout 30\nuntil text \"新しくデザイン\"\n"
            "tap \"新しくデザイン\"\nuntil text \"白紙からデザインする\" timeout 10\nwait 1\n");
    }

    // Every slot written anew, designed or blank, and none of them in the card cache.
    void WriteSlots(bool designed) {
        int index = 0;
        for (const auto& [name, title] : QuorDefines::canvasDefaultTitle()) {
            Quor::NameCardCache::Remove(name, NameCardObjectSlots::LocalFolder);
            if (!designed) {
                NameCardObjectSlots::DeleteCanvas(name, NameCardObjectSlots::LocalFolder);
                continue;
            }
            SaveData record(title, {}, {}, Bench::PatternPng(500, 302, 2 * index),
                            Bench::PatternPng(500, 302, 2 * index + 1), nullptr);
            record.updatedDate = Quor::DateTime::Now().ticks() - index;
            std::vector<std::string> objects;
            for (int i = 0; i < ObjectsPerSlot; ++i) {
                Record object;
                object.localScale = {1, 1, 1};
                object.localPosition = {-500.0f + 35.0f * static_cast<float>(i), 0, 0};
                object.sizeDelta = {300, 100};
                object.dataArray = {Record::Data::Create("type", "TextObject"),
                                    Record::Data::Create("text_string", "テキスト" + std::to_string(i))};
                objects.push_back(object.ToJson());
            }
            record.nameCardCanvasData->ApplySideADataArr(objects);
            if (!DataHandler::saveData(record, name + ".canvas", NameCardObjectSlots::LocalFolder))
                throw std::runtime_error("cannot write a slot");
            ++index;
        }
        if (!designed) NameCardObjectSlots::AddEmptyLocalSaveData();
    }

    static CreateModeCanvasBasePopup* Chooser() {
        auto* popup = dynamic_cast<OpenCanvasPopup*>(screens().currentPopup());
        return popup && popup->isSceneLoaded() ? popup : nullptr;
    }

    // Opens the chooser and runs frames until it has settled; the longest frame, in ms.
    double OpenChooser() {
        // What the button's tap calls, inside the frame that takes it.
        const auto tap = Clock::now();
        OpenCanvasPopup::OpenNewCanvas();
        app.harness().RunFrames(1);
        double longest = std::chrono::duration<double, std::milli>(Clock::now() - tap).count();
        auto settled = [] {
            auto* popup = Chooser();
            return popup && popup->loadingCardCount() <= 0 && screens().isAvalible() &&
                   popup->elements().size() == QuorDefines::canvasDefaultTitle().size();
        };
        // Bounded in real time: the slots are read and decoded on worker threads, which a count
        // of unthrottled frames would not wait for.
        while (!settled()) {
            if (Clock::now() - tap > std::chrono::seconds(60))
                throw std::runtime_error("the slot chooser did not settle");
            longest = std::max(longest, TimedFrame());
        }
        // The frames that show what came.
        for (int frame = 0; frame < 10; ++frame) longest = std::max(longest, TimedFrame());
        return longest;
    }
    void CloseChooser() {
        if (auto* popup = Chooser()) popup->OnClickCancel();
        if (!Until([] { return !Chooser() && screens().isAvalible(); })) throw std::runtime_error("it did not close");
        Frames(5);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void Measure(benchmark::State& state, bool designed) {
    World& world = TheWorld();
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.WriteSlots(designed);
        state.ResumeTiming();
        longest = std::max(longest, world.OpenChooser());
        state.PauseTiming();
        world.CloseChooser();
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
}

void BM_SlotChooserNineDesignedSlots(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_SlotChooserNineDesignedSlots)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_SlotChooserNineBlankSlots(benchmark::State& state) { Measure(state, false); }
BENCHMARK(BM_SlotChooserNineBlankSlots)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    const Bench::Figure designed{"BM_SlotChooserNineDesignedSlots", "longest_frame_ms"};
    Bench::RatioGoal("longest frame of the slot chooser, nine designed / nine blank slots", designed,
                     {"BM_SlotChooserNineBlankSlots", "longest_frame_ms"}, 1.5);
    Bench::LimitGoal("longest frame of the slot chooser over nine designed slots", designed, 16, "ms");
    return Bench::Main(argc, argv);
}
