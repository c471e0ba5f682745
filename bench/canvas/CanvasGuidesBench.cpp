// A frame of a live card with 60 objects on its shown side while one finger drags one of them,
// with the snapping guides running (corners against the card's edges and against every other
// object, guide lines, snapping and holding, the copyright notice kept on top), against the same
// dragged frame with the guides switched off. Goal: the guided frame at most 1.5 times the other.

#include "bench/support/BenchGoals.h"
#include "bench/support/CardGrid.h"
#include "card/canvas/DragAbleUI.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/ObjectsDisposition.h"
#include "core/MonoUpdate.h"
#include "core/QuorInput.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

namespace {

using Engine::Vector2;
using Engine::Testing::Harness;

constexpr int ObjectCount = 60;

struct Scene {
    Quor::NameCardObject* card = nullptr;
    Quor::ObjectsDisposition* guides = nullptr;
    Quor::ObjectBase* dragged = nullptr;
};

// 60 photos of 100 x 70 in a 10 x 6 grid on side A and the copyright notice; the guides bound.
Scene Build(Harness& h, bool guidesOn) {
    QuorInput::ResetForTests();
    Engine::Node& canvas = h.CreateCanvas("Canvas");
    canvas.AddComponent<Quor::Core::MonoUpdate>();
    canvas.AddComponent<Bench::GesturePoll>();
    Scene s;
    s.card = &Quor::NameCardObject::BuildTemplate(Engine::UiBuilder(canvas).Child("NameCard").node());
    s.card->SetUp(Bench::PhotoGridCard(ObjectCount), true);
    s.card->AddCopyRight(true, {600, -400});
    s.guides = &Quor::ObjectsDisposition::BuildTemplate(Engine::UiBuilder(canvas).Child("Guides").node(),
                                                        s.card->rectTransform());
    s.guides->Init(*s.card);
    s.guides->Run(guidesOn);
    s.dragged = *s.card->GetSideObjects<Quor::ObjectBase>(true, false).begin();
    h.RunFrames(2);
    return s;
}

void DraggedFrame(benchmark::State& state, bool guidesOn) {
    Harness h;
    Scene s = Build(h, guidesOn);
    const Vector2 start = h.ScreenCenterOf(s.dragged->node());
    h.Press(start);
    h.RunFrames(1);
    h.MoveTo(start + Vector2{30, 0});
    h.RunFrames(1);
    int i = 0;
    for (auto _ : state) {
        // Back and forth over 60 px, so the object passes near its neighbours' edges.
        const float dx = static_cast<float>(i++ % 60);
        h.MoveTo(start + Vector2{30 + dx, -dx / 2});
        h.RunFrames(1);
    }
    if (!s.dragged->dragableUI()->isDragging()) state.SkipWithError("the object was not being dragged");
}

void BM_DraggedFrameGuidesOff(benchmark::State& state) { DraggedFrame(state, false); }
BENCHMARK(BM_DraggedFrameGuidesOff);
void BM_DraggedFrameGuidesOn(benchmark::State& state) { DraggedFrame(state, true); }
BENCHMARK(BM_DraggedFrameGuidesOn);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("a dragged frame of 60 objects with the snapping guides / the same frame without them",
                     {"BM_DraggedFrameGuidesOn", ""}, {"BM_DraggedFrameGuidesOff", ""}, 1.5);
    return Bench::Main(argc, argv);
}
