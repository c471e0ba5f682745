// Capturing both sides of a live card of 30 objects (texts and photos, 15 a side) into their
// full-size PNGs with the 350 ppi chunk and their thumbnails, the way every card image is made,
// against the scene renderer drawing the same two node trees onto 1364 x 868 images and the same
// PNGs made of them, in the same run. Goal: the capture at most 1.3 times the plain renders. The
// process's peak resident memory is reported.

#include "bench/support/BenchGoals.h"
#include "bench/support/PatternPng.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/SpriteTextureExtensions.h"
#include "card/records/NameCardData.h"
#include "card/records/NameCardSaveData.h"
#include "core/MonoUpdate.h"
#include "core/QuorDefines.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Camera.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Quor::NameCardObject;
using Quor::SpriteTextureExtensions;
using Record = Quor::Model::Data::NameCardObjectSerializeData;
using Data = Record::Data;
using Bytes = std::vector<std::uint8_t>;

constexpr int ObjectsPerSide = 15;

// Eight texts and seven photos a side, spread over the card.
std::shared_ptr<Quor::Model::Data::NameCardData> Design() {
    auto design = std::make_shared<Quor::Model::Data::NameCardData>();
    std::vector<std::string> sides[2];
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < ObjectsPerSide; ++i) {
            Record r;
            r.localScale = {1, 1, 1};
            r.localPosition = {-520.0f + 260.0f * static_cast<float>(i % 5),
                               300.0f - 280.0f * static_cast<float>(i / 5), 0};
            if (i % 2 == 0) {
                r.sizeDelta = {240, 80};
                r.dataArray = {Data::Create("type", "TextObject"),
                               Data::Create("text_string", ("名刺の文字 " + std::to_string(i)).c_str())};
            } else {
                const std::string key = "photo_" + std::to_string(side) + "_" + std::to_string(i);
                auto entry = std::make_shared<Quor::Model::Data::NameCard::NameCardSaveData::UniqueData>();
                entry->key = key;
                entry->data = Bench::PatternPng(160, 120, static_cast<std::uint8_t>(i));
                design->uniqueData.push_back(entry);
                r.sizeDelta = {160, 120};
                r.dataArray = {Data::Create("type", "RawImageObject"), Data::Create("raw_texture", key.c_str())};
            }
            sides[side].push_back(r.ToJson());
        }
    design->nameCardSerializeData->hasBothSides = true;
    design->nameCardSerializeData->ApplySideADataArr(sides[0]);
    design->nameCardSerializeData->ApplySideBDataArr(sides[1]);
    return design;
}

struct Stage {
    Stage() {
        Engine::Render::InstallSceneRendering();
        Engine::Node& canvas = h.CreateCanvas("Canvas");
        canvas.AddComponent<Quor::Core::MonoUpdate>();
        card = &NameCardObject::BuildTemplate(Engine::UiBuilder(canvas).Child("NameCard").node());
        card->SetUp(Design(), true);
        camera = &Engine::Node::Create("CaptureCamera").AddComponent<Engine::Camera>();
        h.RunFrames(2);
    }
    Engine::Testing::Harness h;
    NameCardObject* card = nullptr;
    Engine::Camera* camera = nullptr;
};

double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_CaptureBothSides(benchmark::State& state) {
    Stage s;
    for (auto _ : state) {
        auto op = s.card->CaptureCard(*s.camera, true, NameCardObject::CaptureRequire::Both);
        while (!op->isDone()) s.h.RunFrames(1);
        if (!op->success()) {
            state.SkipWithError("the capture failed");
            break;
        }
        benchmark::DoNotOptimize(op->result().second.thumbnail.data());
    }
    state.counters["peak_rss_mb"] = PeakResidentMb();
}
BENCHMARK(BM_CaptureBothSides)->Unit(benchmark::kMillisecond);

// The images the capture makes of one drawn side, made the same way.
Bytes Full(const std::shared_ptr<Engine::Texture2D>& side) {
    const auto full = SpriteTextureExtensions::GetFullSize(side);
    const auto png = Engine::Render::PngCodec::Encode(Engine::Render::ToImage(*full), {.opaque = true});
    return Engine::Render::PngCodec::WithResolution(png, Engine::Render::PngCodec::kPrintPixelsPerMeter);
}
Bytes Thumbnail(const std::shared_ptr<Engine::Texture2D>& side) {
    const QuorDefines::PixelSize trim{
        static_cast<int>(std::nearbyint(QuorDefines::hNameCard.x / QuorDefines::hMaxSizeNameCard.x * side->width())),
        static_cast<int>(std::nearbyint(QuorDefines::hNameCard.y / QuorDefines::hMaxSizeNameCard.y * side->height()))};
    const auto thumbnail = SpriteTextureExtensions::GetThumbnailSize(SpriteTextureExtensions::Crop(side, trim));
    return Engine::Render::PngCodec::Encode(Engine::Render::ToImage(*thumbnail), {.opaque = true});
}

void BM_RenderBothSides(benchmark::State& state) {
    Stage s;
    auto& renderer = Engine::Render::SharedSceneRenderer();
    for (auto _ : state) {
        for (bool sideA : {true, false}) {
            if (sideA)
                s.card->Front();
            else
                s.card->Back();
            const auto image = renderer.RenderNode(s.card->node(), 1364, 868, {1, 1, 1, 1});
            const auto texture = Engine::Render::ToTexture(image, Engine::TextureFormat::RGB24);
            benchmark::DoNotOptimize(Full(texture).data());
            benchmark::DoNotOptimize(Thumbnail(texture).data());
        }
    }
    state.counters["peak_rss_mb"] = PeakResidentMb();
}
BENCHMARK(BM_RenderBothSides)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("capturing both sides of a 30-object card / rendering the same trees and making the same PNGs",
                     {"BM_CaptureBothSides", ""}, {"BM_RenderBothSides", ""}, 1.3);
    Bench::Report("peak resident memory of the process after the captures", {"BM_CaptureBothSides", "peak_rss_mb"},
                  "MB");
    return Bench::Main(argc, argv);
}
