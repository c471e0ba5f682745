// The card's texture helpers on a full-size card image (1364 x 868), each against the library
// doing the same work in the same run: the thumbnail fit against cairo scaling the same pixels
// (prepared as a cairo surface once), and the 350 ppi print cut against PngCodec::Encode of the
// same cut image. The goals compare the medians of the repetitions (1.5 and 1.2 at most).

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <memory>
#include <random>

#include "bench/support/BenchGoals.h"
#include "card/canvas/SpriteTextureExtensions.h"
#include "engine/render/CairoSurface.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureConversion.h"

using Quor::SpriteTextureExtensions;

namespace {

constexpr int CardWidth = 1364, CardHeight = 868;

// A card-like image: soft gradients, a few solid plates and some grain, top row first.
const Engine::Render::Image& CardImage() {
    static const Engine::Render::Image image = [] {
        Engine::Render::Image out(CardWidth, CardHeight);
        std::mt19937 random(11);
        for (int y = 0; y < CardHeight; ++y)
            for (int x = 0; x < CardWidth; ++x) {
                const bool plate = (x / 200 + y / 150) % 3 == 0;
                const auto grain = static_cast<std::uint8_t>(random() % 8);
                out.SetPixel(x, y,
                             plate ? Engine::Render::Rgba8{240, 240, 250, 255}
                                   : Engine::Render::Rgba8{static_cast<std::uint8_t>(x * 255 / CardWidth + grain),
                                                           static_cast<std::uint8_t>(y * 255 / CardHeight),
                                                           static_cast<std::uint8_t>(128 + grain), 255});
            }
        return out;
    }();
    return image;
}

void Thumbnail(benchmark::State& state) {
    const auto texture = Engine::Render::ToTexture(CardImage());
    for (auto _ : state) {
        auto thumbnail = SpriteTextureExtensions::GetThumbnailSize(texture);
        if (!thumbnail || thumbnail->width() != 500) state.SkipWithError("no thumbnail");
        benchmark::DoNotOptimize(thumbnail);
    }
}
BENCHMARK(Thumbnail)->Unit(benchmark::kMillisecond);

void CairoScale(benchmark::State& state) {
    const Engine::Render::CairoSurface source(CardImage());
    const int width = 500, height = 318;
    for (auto _ : state) {
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(target);
        cairo_scale(cr, static_cast<double>(width) / CardWidth, static_cast<double>(height) / CardHeight);
        cairo_set_source_surface(cr, source.native(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
        cairo_surface_destroy(target);
    }
}
BENCHMARK(CairoScale)->Unit(benchmark::kMillisecond);

void PrintCut(benchmark::State& state) {
    const auto texture = Engine::Render::ToTexture(CardImage());
    for (auto _ : state) {
        auto png = SpriteTextureExtensions::GetTextureBinFromFullTexture(texture, 0.0f);
        if (png.empty()) state.SkipWithError("no print cut");
        benchmark::DoNotOptimize(png);
    }
}
BENCHMARK(PrintCut)->Unit(benchmark::kMillisecond);

void EncodeCut(benchmark::State& state) {
    const Engine::Render::Image cut = CardImage().Crop(55, 55, 1254, 758);
    for (auto _ : state) {
        auto png = Engine::Render::PngCodec::Encode(cut);
        benchmark::DoNotOptimize(png);
    }
}
BENCHMARK(EncodeCut)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("thumbnail of 1364 x 868: GetThumbnailSize / cairo scaling the same pixels", {"Thumbnail", ""},
                     {"CairoScale", ""}, 1.5);
    Bench::RatioGoal("print cut: GetTextureBinFromFullTexture / PngCodec::Encode of the same cut", {"PrintCut", ""},
                     {"EncodeCut", ""}, 1.2);
    return Bench::Main(argc, argv);
}
