// Capturing both sides of a live card of 30 objects (texts and photos, 15 a side) into their
// full-size PNGs with the 350 ppi chunk and their thumbnails, the way every card image is made,
// against cairo and pango drawing the same primitives (a white 1364 x 868 side, the texts, the
// photos decoded once) and libpng writing the same pixels (RGB, the 350 ppi pHYs chunk on the
// full size; the thumbnail cut and scaled by cairo), in the same run. Goal: the capture at most
// 1.3 times the plain work. The process's peak resident memory is reported.

#include "bench/support/BenchGoals.h"
#include "bench/support/PatternPng.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/SpriteTextureExtensions.h"
#include "card/records/NameCardData.h"
#include "card/records/NameCardSaveData.h"
#include "core/MonoUpdate.h"
#include "core/QuorDefines.h"
#include "engine/render/CairoSurface.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Camera.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"
#include "engine/text/FontSystem.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>
#include <png.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Quor::NameCardObject;
using Record = Quor::Model::Data::NameCardObjectSerializeData;
using Data = Record::Data;
using Bytes = std::vector<std::uint8_t>;

// Measures how long a live card takes to turn both its sides into PNG files, beside a direct
// cairo, pango and libpng rendering of the same layout. PlaceOf and TextOf feed both versions, so
// a change there moves the two together. Stage holds the scene and is set up in both benchmarks.
// PlainSide prepares its text layouts and decoded photos once; its Make then draws a side, writes
// the full PNG, cuts the thumbnail from the same surface and writes that too.
constexpr int ObjectsPerSide = 15;
// Make draws card units onto these pixels one to one, with the card's centre at (682, 434).
constexpr int SideWidth = 1364, SideHeight = 868;

// Where object i of a side sits (its centre, from the card's centre, y up) and its size.
struct Place {
    float x, y, width, height;
};
// Five columns 260 apart and three rows 280 apart: i % 5 picks the column and i / 5 the row.
// Object 7 is in column 2 of row 1, so x is 0 and y is 20, and being odd it gets the photo size of
// 160 x 120.
Place PlaceOf(int i) {
    const bool text = i % 2 == 0;
    return {-520.0f + 260.0f * static_cast<float>(i % 5), 300.0f - 280.0f * static_cast<float>(i / 5),
            text ? 240.0f : 160.0f, text ? 80.0f : 120.0f};
}
std::string TextOf(int i) { return "名刺の文字 " + std::to_string(i); }

// Eight texts and seven photos a side, spread over the card.
std::shared_ptr<Quor::Model::Data::NameCardData> Design() {
    auto design = std::make_shared<Quor::Model::Data::NameCardData>();
    std::vector<std::string> sides[2];
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < ObjectsPerSide; ++i) {
            Record r;
            const Place place = PlaceOf(i);
            r.localScale = {1, 1, 1};
            r.localPosition = {place.x, place.y, 0};
            r.sizeDelta = {place.width, place.height};
            // Even is text and odd is photo here, in PlaceOf and in PlainSide; all must agree, or
            // the two benchmarks draw different things.
            if (i % 2 == 0) {
                r.dataArray = {Data::Create("type", "TextObject"), Data::Create("text_string", TextOf(i).c_str())};
            } else {
                // The key links the record to its image bytes in uniqueData. It holds the side as
                // well as the index, as in photo_1_3, so the two sides never share an entry.
                const std::string key = "photo_" + std::to_string(side) + "_" + std::to_string(i);
                auto entry = std::make_shared<Quor::Model::Data::NameCard::NameCardSaveData::UniqueData>();
                entry->key = key;
                entry->data = Bench::PatternPng(160, 120, static_cast<std::uint8_t>(i));
                design->uniqueData.push_back(entry);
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
        // Gives work that the set-up leaves to later frames a chance to run before the first timed
        // capture.
        h.RunFrames(2);
    }
    // The two pointers below do not own what they point to; the card and camera are components of
    // scene nodes, so use them only while the Stage lives.
    Engine::Testing::Harness h;
    NameCardObject* card = nullptr;
    Engine::Camera* camera = nullptr;
};

// This is the high-water mark of the whole process and never falls, so a benchmark's figure also
// covers whatever ran before it.
double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_CaptureBothSides(benchmark::State& state) {
    Stage s;
    for (auto _ : state) {
        // The capture finishes over several frames, so the loop below steps them by hand until it
        // is done. The measured time therefore includes those whole frames, not just the drawing
        // and encoding.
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

// ---- the plain side: cairo, pango and libpng alone

void AppendPng(png_structp png, png_bytep data, png_size_t length) {
    // The pointer is the Bytes given to png_set_write_fn. The output arrives in pieces, so each
    // call adds to the end.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The surface's pixels as an RGB PNG at the card files' compression, with pHYs when asked.
Bytes WritePng(cairo_surface_t* surface, std::optional<std::uint32_t> pixelsPerMeter) {
    // Cairo may still hold back drawing; the pixels may be read directly only after a flush.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed");
    }
    png_set_write_fn(png, &out, &AppendPng, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    // Has to come before png_write_info, which writes the chunks that precede the pixels. The
    // thumbnail passes no value and gets no such chunk.
    if (pixelsPerMeter) png_set_pHYs(png, info, *pixelsPerMeter, *pixelsPerMeter, PNG_RESOLUTION_METER);
    // With all filters allowed, libpng tries them on each row and keeps the one its heuristic
    // prefers, which costs encoding time. This, the level and the strategy all weigh on the
    // baseline, so changing one shifts the ratio that main checks.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_compression_level(png, 6);
    png_set_compression_strategy(png, Z_FILTERED);
    png_write_info(png, info);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride, since cairo may pad a row beyond width * 4 bytes.
        const auto* in = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // An RGB24 pixel is one 32-bit value with an unused top byte, then red, green and
            // blue. 0x00112233 gives the bytes 0x11, 0x22, 0x33, whatever the machine's byte
            // order.
            row[static_cast<std::size_t>(x) * 3] = static_cast<std::uint8_t>(in[x] >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<std::uint8_t>(in[x] >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<std::uint8_t>(in[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct PlainSide {
    // Both lists are filled in order of i: photos[0] is object 1, texts[0] is object 0 and
    // texts[1] is object 2. Make walks them with one counter each, so it must visit the objects in
    // the same order.
    std::vector<Engine::Render::CairoSurface> photos;
    // Each layout holds one reference owned here, given back in the destructor.
    std::vector<PangoLayout*> texts;
    PlainSide() {
        for (int i = 0; i < ObjectsPerSide; ++i) {
            if (i % 2) {
                photos.emplace_back(
                    Engine::Render::PngCodec::Decode(Bench::PatternPng(160, 120, static_cast<std::uint8_t>(i))));
                continue;
            }
            PangoLayout* layout = pango_layout_new(Engine::FontSystem::Context());
            PangoFontDescription* desc = pango_font_description_from_string(Engine::FontSystem::kDefaultFamily);
            // An absolute size counts in device units, so the text is 40 pixels high whatever
            // resolution the context has.
            pango_font_description_set_absolute_size(desc, 40 * PANGO_SCALE);
            pango_layout_set_font_description(layout, desc);
            // The layout keeps its own copy of the description, so this one can go at once.
            pango_font_description_free(desc);
            // Pango wants its own units: 240 pixels become 240 * 1024 = 245760.
            pango_layout_set_width(layout, static_cast<int>(PlaceOf(i).width * PANGO_SCALE));
            pango_layout_set_text(layout, TextOf(i).c_str(), -1);
            texts.push_back(layout);
        }
    }
    ~PlainSide() {
        for (PangoLayout* layout : texts) g_object_unref(layout);
    }

    // Both files of one side.
    std::pair<Bytes, Bytes> Make() const {
        cairo_surface_t* side = cairo_image_surface_create(CAIRO_FORMAT_RGB24, SideWidth, SideHeight);
        cairo_t* cr = cairo_create(side);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        std::size_t photo = 0, text = 0;
        for (int i = 0; i < ObjectsPerSide; ++i) {
            const Place p = PlaceOf(i);
            // Turns a centre measured from the middle with y up into a top left corner with y
            // down. Object 0 at (-520, 300), sized 240 x 80, gets left 682 - 520 - 120 = 42 and
            // top 434 - 300 - 40 = 94.
            const double left = SideWidth / 2.0 + p.x - p.width / 2, top = SideHeight / 2.0 - p.y - p.height / 2;
            if (i % 2) {
                // The decoded photo is 160 x 120 pixels, the size PlaceOf gives, so it is painted
                // without scaling.
                cairo_set_source_surface(cr, photos[photo++].native(), left, top);
                cairo_paint(cr);
            } else {
                // Black must be set again for each text, because a photo drawn before it has
                // replaced the source.
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_move_to(cr, left, top);
                pango_cairo_show_layout(cr, texts[text++]);
            }
        }
        cairo_destroy(cr);
        Bytes full = WritePng(side, Engine::Render::PngCodec::kPrintPixelsPerMeter);
        // The trim area, centred, fitted into the thumbnail box.
        const int trimW =
            static_cast<int>(std::nearbyint(QuorDefines::hNameCard.x / QuorDefines::hMaxSizeNameCard.x * SideWidth));
        const int trimH =
            static_cast<int>(std::nearbyint(QuorDefines::hNameCard.y / QuorDefines::hMaxSizeNameCard.y * SideHeight));
        // The smaller ratio fits the whole trim area into the box and keeps its shape; the longer
        // edge comes out at 500.
        const double scale = std::min(500.0 / trimW, 500.0 / trimH);
        const int thumbW = static_cast<int>(std::nearbyint(trimW * scale)),
                  thumbH = static_cast<int>(std::nearbyint(trimH * scale));
        cairo_surface_t* thumb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, thumbW, thumbH);
        cr = cairo_create(thumb);
        // Uses the rounded sizes for each axis rather than scale itself, so the trim area ends
        // exactly on the thumbnail's edges. It must precede the source below, whose offset is then
        // in pixels of the full side.
        cairo_scale(cr, static_cast<double>(thumbW) / trimW, static_cast<double>(thumbH) / trimH);
        // The negative offset brings the trim area's top left corner to the origin; floor keeps it
        // on a whole pixel when the margin is odd.
        cairo_set_source_surface(cr, side, -std::floor((SideWidth - trimW) / 2.0),
                                 -std::floor((SideHeight - trimH) / 2.0));
        // The filter belongs to the source pattern just set, so setting another source would lose
        // it.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        Bytes thumbnail = WritePng(thumb, std::nullopt);
        cairo_surface_destroy(thumb);
        cairo_surface_destroy(side);
        return {std::move(full), std::move(thumbnail)};
    }
};

void BM_PlainDrawAndWrite(benchmark::State& state) {
    Stage s; // the same process state as the capture's
    // Built before the loop, so decoding the photos and creating the layouts is not timed.
    const PlainSide plain;
    for (auto _ : state)
        for (int side = 0; side < 2; ++side) {
            auto files = plain.Make();
            benchmark::DoNotOptimize(files.first.data());
            benchmark::DoNotOptimize(files.second.data());
        }
    state.counters["peak_rss_mb"] = PeakResidentMb();
}
BENCHMARK(BM_PlainDrawAndWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal(
        "capturing both sides of a 30-object card / cairo drawing the same and libpng writing the same pixels",
        {"BM_CaptureBothSides", ""}, {"BM_PlainDrawAndWrite", ""}, 1.3);
    // The second name is the counter that BM_CaptureBothSides sets; the two must stay the same.
    Bench::Report("peak resident memory of the process after the captures", {"BM_CaptureBothSides", "peak_rss_mb"},
                  "MB");
    return Bench::Main(argc, argv);
}
