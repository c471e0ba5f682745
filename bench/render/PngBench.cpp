// PNG encoding: a full-size card image (1364 x 868, RGB, with pHYs) with the card settings
// against libpng at its default settings (goal: at most 1.1x), and a 1920 x 1080 screenshot with
// the screenshot settings against the same default (goal: at most 0.5x). With
// QUOR_PNG_EXPLORE=1 it also times filter and zlib settings on the screenshot (how the
// screenshot settings were chosen) and prints each one's size.

#include "bench/render/CardScene.h"
#include "bench/support/BenchGoals.h"

#include "engine/render/Painter.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontSystem.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace Engine;
using namespace QuorBench;

namespace {

// Both images own their pixels, so they outlast the scene and renderer that made them.
struct Pictures {
    Render::Image card;   // the capture of the card
    Render::Image screen; // a screen showing it, with some UI around
};

// Made once, on the first call. The four fixed benchmarks take their image before the timed loop,
// so building the card and rendering it stay out of their times.
const Pictures& Images() {
    static const Pictures pictures = [] {
        Pictures p;
        Scene scene;
        Node& card = BuildCard();
        Render::SceneRenderer renderer;
        p.card = renderer.RenderNode(card, kCardWidth, kCardHeight);
        Render::CairoSurface screen(1920, 1080);
        Render::Painter painter(screen);
        painter.Clear({0.93, 0.93, 0.95, 1});
        painter.FillRect({0, 0, 1920, 120}, {0.85, 0.2, 0.45, 1});
        // Six buttons, 300 px from one left edge to the next, run from x 40 to 1800, in cairo's
        // y-down coordinates.
        for (int i = 0; i < 6; ++i) painter.FillRoundedRect({40 + i * 300.0, 980, 260, 80}, 20, {1, 1, 1, 1});
        // The card is centred across, (1920 - 1364) / 2 = 278. It is drawn last and reaches y 140
        // + 868 = 1008, so it covers the top 28 px of the buttons behind it.
        painter.DrawImage(p.card, {278, 140, double(kCardWidth), double(kCardHeight)});
        p.screen = screen.ToImage();
        // The card is removed while its scene still exists; only the two images leave the lambda.
        Node::DestroyImmediate(card);
        return p;
    }();
    return pictures;
}

// Collects the encoded file in memory, so disk speed has no part in the timing.
struct Sink {
    std::vector<std::uint8_t> bytes;
};

// libpng hands over the file in pieces, in order, so each call appends. The io pointer is the Sink
// given to png_set_write_fn.
void Write(png_structp png, png_bytep data, png_size_t n) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    sink->bytes.insert(sink->bytes.end(), data, data + n);
}

// Memory needs no flushing, but passing null instead would select libpng's own flush, which treats
// the io pointer as a FILE*.
void Flush(png_structp) {}

// libpng used directly; without settings, its defaults.
struct Settings {
    int filters, level, strategy;
};

// Returns the whole PNG file, or an empty vector when libpng reports an error. With rgb set, the
// alpha channel is dropped; otherwise the four channels are written as they are.
std::vector<std::uint8_t> EncodeWithLibpng(const Render::Image& img, bool rgb, std::optional<Settings> settings) {
    Sink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports an error by jumping back here, so this must come
    // before the writing calls. Both structs are freed and the partial output is discarded.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &sink, Write, Flush);
    png_set_IHDR(png, info, png_uint_32(img.width()), png_uint_32(img.height()), 8,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // These must be set before the first row is compressed. An empty optional leaves libpng's
    // defaults in place, which is what the baselines measure.
    if (settings) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, settings->filters);
        png_set_compression_level(png, settings->level);
        png_set_compression_strategy(png, settings->strategy);
    }
    png_write_info(png, info);
    std::vector<std::uint8_t> row(std::size_t(img.width()) * 3);
    for (int y = 0; y < img.height(); ++y) {
        // Rows are found by stride, not by width * 4, so padding at a row's end would not shift
        // the next row.
        const std::uint8_t* src = img.data() + y * img.stride();
        if (!rgb) {
            // libpng copies the row before filtering it, so the image is not changed through the
            // cast.
            png_write_row(png, const_cast<png_bytep>(src));
            continue;
        }
        // Takes the first three of every four bytes: pixel 2 goes from source bytes 8 to 10 to row
        // bytes 6 to 8. This packing counts in the baseline's time.
        for (int x = 0; x < img.width(); ++x)
            for (int c = 0; c < 3; ++c) row[std::size_t(x) * 3 + c] = src[x * 4 + c];
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return sink.bytes;
}

void CardWithCardSettings(benchmark::State& state) {
    const Render::Image& card = Images().card;
    std::size_t size = 0;
    // The size of the last encoding is kept for the counter, so a faster time can be weighed
    // against a larger file.
    for (auto _ : state)
        size =
            Render::PngCodec::Encode(card, {.pixelsPerMeter = Render::PngCodec::kPrintPixelsPerMeter, .opaque = true})
                .size();
    state.counters["bytes"] = double(size);
}
BENCHMARK(CardWithCardSettings)->Name("png/card_1364x868")->Unit(benchmark::kMillisecond);

void CardWithLibpngDefaults(benchmark::State& state) {
    const Render::Image& card = Images().card;
    std::size_t size = 0;
    for (auto _ : state) size = EncodeWithLibpng(card, true, std::nullopt).size();
    state.counters["bytes"] = double(size);
}
BENCHMARK(CardWithLibpngDefaults)->Name("png/card_1364x868_libpng_default")->Unit(benchmark::kMillisecond);

void ScreenshotWithScreenshotSettings(benchmark::State& state) {
    const Render::Image& screen = Images().screen;
    std::size_t size = 0;
    for (auto _ : state)
        size = Render::PngCodec::Encode(screen, {.compression = Render::PngCompression::Screenshot}).size();
    state.counters["bytes"] = double(size);
}
BENCHMARK(ScreenshotWithScreenshotSettings)->Name("png/screenshot_1920x1080")->Unit(benchmark::kMillisecond);

void ScreenshotWithLibpngDefaults(benchmark::State& state) {
    const Render::Image& screen = Images().screen;
    std::size_t size = 0;
    // Passing false for rgb keeps alpha, so the baseline compresses four channels per pixel.
    for (auto _ : state) size = EncodeWithLibpng(screen, false, std::nullopt).size();
    state.counters["bytes"] = double(size);
}
BENCHMARK(ScreenshotWithLibpngDefaults)->Name("png/screenshot_1920x1080_libpng_default")->Unit(benchmark::kMillisecond);

// Adds 5 filter choices x 4 levels x 3 strategies = 60 benchmarks, named like
// "explore/sub_level1_rle". They are registered at run time, so it must be called before the
// benchmarks start.
void RegisterExploration() {
    const struct {
        const char* name;
        int filters;
    } filters[] = {{"none", PNG_FILTER_NONE},
                   {"sub", PNG_FILTER_SUB},
                   {"up", PNG_FILTER_UP},
                   {"paeth", PNG_FILTER_PAETH},
                   {"all", PNG_ALL_FILTERS}};
    const struct {
        const char* name;
        int strategy;
    } strategies[] = {{"filtered", Z_FILTERED}, {"rle", Z_RLE}, {"default", Z_DEFAULT_STRATEGY}};
    for (const auto& f : filters)
        for (int level : {1, 2, 3, 6})
            for (const auto& s : strategies) {
                const std::string name =
                    std::string("explore/") + f.name + "_level" + std::to_string(level) + "_" + s.name;
                const Settings settings{f.filters, level, s.strategy};
                // Settings are captured by value because the benchmark runs after these loops have
                // ended.
                benchmark::RegisterBenchmark(name.c_str(), [settings](benchmark::State& state) {
                    std::size_t size = 0;
                    for (auto _ : state) size = EncodeWithLibpng(Images().screen, false, settings).size();
                    state.counters["bytes"] = double(size);
                })->Unit(benchmark::kMillisecond);
            }
}

} // namespace

int main(int argc, char** argv) {
    // Only the first character counts: "1" and "10" both turn the exploration on, while an unset
    // or empty variable leaves it off.
    if (const char* explore = std::getenv("QUOR_PNG_EXPLORE"); explore && *explore == '1') RegisterExploration();
    // The names must match those given to the benchmarks above. If the libpng default takes 100
    // ms, the goal allows the card 110 ms and the screenshot 50 ms.
    Bench::RatioGoal("card PNG (card settings, RGB + pHYs) / libpng defaults", {"png/card_1364x868", ""},
                     {"png/card_1364x868_libpng_default", ""}, 1.1);
    Bench::RatioGoal("screenshot PNG (screenshot settings) / libpng defaults", {"png/screenshot_1920x1080", ""},
                     {"png/screenshot_1920x1080_libpng_default", ""}, 0.5);
    // The status is kept so that the font system can be shut down after the last benchmark, since
    // making the images uses fonts.
    const int status = Bench::Main(argc, argv);
    FontSystem::Shutdown();
    return status;
}
