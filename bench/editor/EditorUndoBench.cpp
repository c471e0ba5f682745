// The editor's undo history on a live card of 60 objects: 1,000 recorded moves of the focused
// object, then 1,000 undos and 1,000 redos, each step checked against the record it applies; the
// resident memory the history adds is reported (goal: at most 16 MiB, records only). And a frame
// of a finger dragging an object with the undo component's per-frame check, against the same
// frame without the component (goal: at most 1.1 times).

#include "bench/support/BenchGoals.h"
#include "bench/support/CardGrid.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/NameCardObject.h"
#include "core/MonoUpdate.h"
#include "core/QuorInput.h"
#include "editor/CreateNameCardUndoRedoCompo.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::Testing::Harness;
using Record = Quor::Model::Data::NameCardObjectSerializeData;

constexpr int ObjectCount = 60;

struct Scene {
    Quor::NameCardObject* card = nullptr;
    CreateNameCardUndoRedoCompo* undo = nullptr;
    std::vector<Quor::ObjectBase*> objects;
};

// 60 photos of 100 x 70 in a 10 x 6 grid on side A, the undo component bound and its baseline taken.
Scene Build(Harness& h, bool withUndo) {
    QuorInput::ResetForTests();
    Quor::LiveCardHooks::hooks().closeMaterialPicker = [] {};
    Engine::Node& canvas = h.CreateCanvas("Canvas");
    canvas.AddComponent<Quor::Core::MonoUpdate>();
    canvas.AddComponent<Bench::GesturePoll>();
    Scene s;
    s.card = &Quor::NameCardObject::BuildTemplate(Engine::UiBuilder(canvas).Child("NameCard").node());
    s.card->SetUp(Bench::PhotoGridCard(ObjectCount), true);
    for (Quor::ObjectBase* o : s.card->GetSideObjects<Quor::ObjectBase>(true, false)) s.objects.push_back(o);
    if (withUndo) {
        s.undo = &Engine::UiBuilder(canvas).Child("Undo").Add<CreateNameCardUndoRedoCompo>();
        s.undo->Init(s.card);
    }
    for (Quor::ObjectBase* o : s.card->GetAllObjects()) o->UpdateSerizlizeData();
    h.RunFrames(2);
    return s;
}

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Bytes the allocator has handed out and not got back: unlike the resident size, it does not
// hide growth behind memory an earlier repetition freed.
double HeapInUseMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

bool Matches(Quor::ObjectBase& object, const Record& record) { return !object.IsChanged(record); }

void BM_HistoryOfThousandMoves(benchmark::State& state) {
    const int moves = Bench::Work(1000, 50);
    for (auto _ : state) {
        state.PauseTiming();
        Harness h;
        Scene s = Build(h, true);
        const double before = ResidentMiB();
        const double heapBefore = HeapInUseMiB();
        state.ResumeTiming();
        auto& history = s.undo->sideAUndoRedoStack();
        // Each move: another object takes the focus and is moved, then the release is checked.
        for (int i = 0; i < moves; ++i) {
            Quor::ObjectBase* object = s.objects[static_cast<std::size_t>(i % ObjectCount)];
            s.card->OnObjectFocus(object, true);
            const auto p = object->rectTransform().localPosition();
            object->rectTransform().localPosition({p.x + 3, p.y - 2, 0});
            s.undo->forceCheck = true;
            h.RunFrames(1);
        }
        if (history.undoCount() != moves) state.SkipWithError("a move was not recorded");
        const double grown = ResidentMiB() - before;
        const double heapGrown = HeapInUseMiB() - heapBefore;
        int wrong = 0;
        for (int i = 0; i < moves; ++i) {
            const auto& entry = history.undoEntries().back();
            Quor::ObjectBase* object = s.card->GetObjectByRefKey(Quor::Editor::RefKeyOf(*entry.old.front()));
            const auto old = entry.old.front();
            history.Undo();
            wrong += object && Matches(*object, *old) ? 0 : 1;
        }
        for (int i = 0; i < moves; ++i) {
            const auto& entry = history.redoEntries().back();
            const auto current = entry.current.front();
            Quor::ObjectBase* object = s.card->GetObjectByRefKey(Quor::Editor::RefKeyOf(*current));
            history.Redo();
            wrong += object && Matches(*object, *current) ? 0 : 1;
        }
        if (wrong) state.SkipWithError("an undo or redo step did not restore its record");
        state.counters["rss_growth_mib"] = grown;
        state.counters["heap_growth_mib"] = heapGrown;
    }
}
BENCHMARK(BM_HistoryOfThousandMoves)->Iterations(1)->Unit(benchmark::kMillisecond);

void DraggedFrame(benchmark::State& state, bool withUndo) {
    Harness h;
    Scene s = Build(h, withUndo);
    Quor::ObjectBase* dragged = s.objects.front();
    const Vector2 start = h.ScreenCenterOf(dragged->node());
    h.Press(start);
    h.RunFrames(1);
    h.MoveTo(start + Vector2{30, 0});
    h.RunFrames(1);
    int i = 0;
    for (auto _ : state) {
        const float dx = static_cast<float>(i++ % 60);
        h.MoveTo(start + Vector2{30 + dx, -dx / 2});
        h.RunFrames(1);
    }
}

void BM_DraggedFrameWithoutUndo(benchmark::State& state) { DraggedFrame(state, false); }
BENCHMARK(BM_DraggedFrameWithoutUndo);
void BM_DraggedFrameWithUndo(benchmark::State& state) { DraggedFrame(state, true); }
BENCHMARK(BM_DraggedFrameWithUndo);

} // namespace

int main(int argc, char** argv) {
    Bench::LimitGoal("memory in use added by a history of 1,000 moves on 60 objects",
                     {"BM_HistoryOfThousandMoves", "heap_growth_mib"}, 16, "MiB");
    Bench::Report("resident memory added (median: repetitions after the first reuse what it freed)",
                  {"BM_HistoryOfThousandMoves", "rss_growth_mib"}, "MiB");
    Bench::Report("1,000 moves recorded, undone and redone", {"BM_HistoryOfThousandMoves", ""}, "s");
    Bench::RatioGoal("a dragged frame with the undo component's check / the same frame without it",
                     {"BM_DraggedFrameWithUndo", ""}, {"BM_DraggedFrameWithoutUndo", ""}, 1.1);
    return Bench::Main(argc, argv);
}
