// Building a card side of 30 text objects from records with stored boxes (each box refitted to
// its font size, a text rebuild per step) against building 30 photo objects from records in the
// same run. Goal: the text side at most 10 times the photo side.

#include "bench/support/BenchGoals.h"
#include "card/canvas/NameCardObjectHelper.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Testing::Harness;
using Record = Quor::Model::Data::NameCardObjectSerializeData;
using Data = Record::Data;

// Times the building of one whole card side from object records, with either text or photo
// records, so that main can set a goal on the ratio of the two. Records makes the input before the
// timed loop starts. BuildSide then hands each record to the object helper under a new side node
// and removes that node with the clock stopped. The harness, canvas and prototypes are shared by
// all iterations of a run.
constexpr int ObjectCount = 30;

std::vector<std::shared_ptr<Record>> Records(bool texts) {
    std::vector<std::shared_ptr<Record>> out;
    for (int i = 0; i < ObjectCount; ++i) {
        auto r = std::make_shared<Record>();
        r->localScale = {1, 1, 1};
        // Each object sits 40 to the right of the one before, from -600 for the first to 560 for
        // the thirtieth.
        r->localPosition = {-600.0f + 40.0f * static_cast<float>(i), 0, 0};
        r->sizeDelta = {300, 120};
        if (texts)
            r->dataArray = {Data::Create("type", "TextObject"),
                            Data::Create("text_string", "Producer " + std::to_string(i)),
                            Data::Create("text_max_size", 0.1f), Data::Create("text_rect_width", 300.0f),
                            Data::Create("text_rect_height", 120.0f)};
        else
            r->dataArray = {Data::Create("type", "RawImageObject"), Data::Create("raw_texture", "photo")};
        out.push_back(r);
    }
    return out;
}

void BuildSide(benchmark::State& state, bool texts) {
    Harness h;
    Engine::Node& canvas = h.CreateCanvas("Canvas");
    const auto records = Records(texts);
    const auto& prototypes = Quor::NameCardObjectHelper::DefaultPrototypes();
    for (auto _ : state) {
        Engine::Node& side = Engine::UiBuilder(canvas).Child("Side").Size(1800, 1000).node();
        for (const auto& r : records)
            if (!Quor::NameCardObjectHelper::GenerateObject(r, side, prototypes, nullptr, std::nullopt, nullptr))
                state.SkipWithError("a record built nothing");
        // The side has to go before the next iteration, or the canvas would gather 30 more objects
        // each time; the pause keeps that removal out of the measured time.
        state.PauseTiming();
        Engine::Node::DestroyImmediate(side);
        state.ResumeTiming();
    }
}

void BM_BuildSide30Texts(benchmark::State& state) { BuildSide(state, true); }
BENCHMARK(BM_BuildSide30Texts);
void BM_BuildSide30Photos(benchmark::State& state) { BuildSide(state, false); }
BENCHMARK(BM_BuildSide30Photos);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("a side of 30 text objects with stored boxes / a side of 30 photo objects",
                     {"BM_BuildSide30Texts", ""}, {"BM_BuildSide30Photos", ""}, 10);
    return Bench::Main(argc, argv);
}
