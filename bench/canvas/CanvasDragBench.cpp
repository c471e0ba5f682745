// A frame of a card side with 60 canvas objects, each with its knobs, its drag component and its
// collider, while one finger drags one of them (a raycast, the drag step, the knobs' replay and
// the contact step every frame), against the same frame with nothing touched. Goal: the dragged
// frame at most 1.5 times the still one.

#include "bench/support/BenchGoals.h"
#include "bench/support/CardGrid.h"
#include "card/canvas/CanvasObjectTemplate.h"
#include "card/canvas/DragAbleUI.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/RoundCornerBgObjectBase.h"
#include "core/MonoUpdate.h"
#include "core/QuorInput.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Engine::Vector2;
using Engine::Testing::Harness;

constexpr int ObjectCount = 60;

// 60 plates of 120 x 80 in a 10 x 6 grid; the first one focused, its knobs shown.
Quor::ObjectBase& BuildSide(Harness& h) {
    QuorInput::ResetForTests();
    Engine::Node& canvas = h.CreateCanvas("Canvas");
    canvas.AddComponent<Quor::Core::MonoUpdate>();
    canvas.AddComponent<Bench::GesturePoll>();
    Engine::UiBuilder side = Engine::UiBuilder(canvas).Child("Side").Size(1800, 1000);
    Quor::ObjectBase* first = nullptr;
    for (int i = 0; i < ObjectCount; ++i) {
        const float x = -810.0f + 180.0f * static_cast<float>(i % 10);
        const float y = 375.0f - 150.0f * static_cast<float>(i / 10);
        Engine::Node& node = side.Child("Object" + std::to_string(i)).Pos(x, y).node();
        auto& object = Quor::CanvasObjectTemplate::Build<Quor::RoundCornerBgObjectBase>(node, {{120, 80}});
        object.bgColor({0.9f, 0.9f, 1, 1});
        object.freeTransform()->SetDefaultMaterialSize(400, 400);
        if (!first) first = &object;
    }
    first->freeTransform()->Show(false).NormalMode();
    h.RunFrames(2);
    return *first;
}

void BM_FrameStill60Objects(benchmark::State& state) {
    Harness h;
    BuildSide(h);
    for (auto _ : state) h.RunFrames(1);
}
BENCHMARK(BM_FrameStill60Objects);

void BM_FrameDragging1Of60Objects(benchmark::State& state) {
    Harness h;
    Quor::ObjectBase& dragged = BuildSide(h);
    const Vector2 start = h.ScreenCenterOf(dragged.node());
    h.Press(start);
    h.RunFrames(1);
    h.MoveTo(start + Vector2{30, 0});
    h.RunFrames(1);
    int i = 0;
    for (auto _ : state) {
        // Back and forth over 40 px, so the object stays among the others.
        const float dx = static_cast<float>(i++ % 40);
        h.MoveTo(start + Vector2{30 + dx, dx / 2});
        h.RunFrames(1);
    }
    if (!dragged.dragableUI() || !dragged.dragableUI()->isDragging())
        state.SkipWithError("the object was not being dragged");
}
BENCHMARK(BM_FrameDragging1Of60Objects);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("a frame dragging one of 60 objects / the same frame untouched",
                     {"BM_FrameDragging1Of60Objects", ""}, {"BM_FrameStill60Objects", ""}, 1.5);
    return Bench::Main(argc, argv);
}
