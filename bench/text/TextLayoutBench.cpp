// Text layout costs.
// - Box fitting: 200 rebuilds of an auto-sized card text whose box widens 0.1 at a time (what
//   fitting a text object's box to its font size does), through the label's rebuild, against
//   one pango layout of the same text. Each round starts from a new text with the shared cache
//   emptied, so it pays its one real layout. Goal: at most 20x.
// - Uncached layout: the card's twenty texts laid out by new TextLayouts with the cache off,
//   against pango laying out the same texts with the same attributes directly. Goal: 1.5x.

#include "bench/render/CardScene.h"
#include "bench/support/BenchGoals.h"

#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/text/FontSystem.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

using namespace Engine;
using namespace QuorBench;

namespace {

// Both fit benchmarks step through these four texts in the same order, starting again at the first
// one each time a benchmark function is entered.
const char* const kFitTexts[] = {"新米プロデューサー 名刺太郎", "よろしくお願いします！", "ユニット: Quor 担当",
                                 "カード交換 OK です"};
constexpr int kRebuilds = 200;

// The scene, node and label are built once outside the timed loop, so an iteration pays only for
// emptying the cache, setting a text and 200 resize-and-rebuild steps.
void BoxFittingRebuilds(benchmark::State& state) {
    Render::InstallSceneRendering();
    Scene scene;
    Node& node = Node::Create("Text");
    UiBuilder(node).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(0, 0).Size(300, 200);
    auto& label = node.AddComponent<RichText>();
    label.enableAutoSizing(true);
    label.fontSizeMin(1);
    label.fontSizeMax(500);
    // With wrapping off, a wider box cannot move line breaks.
    label.wordWrapping(false);
    label.characterSpacing(5);
    std::size_t round = 0;
    float size = 0;
    for (auto _ : state) {
        // The four texts come round again every fourth iteration. Without this, later rounds could
        // find their layouts already cached and would not pay for a real one.
        TextLayoutCache::Clear();
        label.text(kFitTexts[round++ % std::size(kFitTexts)]);
        for (int i = 0; i < kRebuilds; ++i) {
            // The width runs from 300 to 319.9 within a round, then drops back to 300 for the next
            // text. The height stays at 200.
            node.rectTransform().sizeDelta({300 + 0.1f * float(i), 200});
            label.ForceMeshUpdate();
            size += label.fontSize();
        }
    }
    benchmark::DoNotOptimize(size);
    // Items are single rebuilds, while the reported time covers all 200. A ratio of 20 therefore
    // allows each rebuild a tenth of a pango layout on average.
    state.SetItemsProcessed(state.iterations() * kRebuilds);
}
BENCHMARK(BoxFittingRebuilds)->Name("fit/200_rebuilds")->Unit(benchmark::kMicrosecond);

void OnePangoLayout(benchmark::State& state) {
    std::size_t round = 0;
    int width = 0;
    for (auto _ : state) {
        PangoLayout* layout = pango_layout_new(FontSystem::Context());
        PangoFontDescription* desc = pango_font_description_from_string(FontSystem::kDefaultFamily);
        // Sizes here are in pango units, PANGO_SCALE to the pixel. At 100 px, the label's
        // character spacing of 5 (hundredths of the font size) is the 5 px set below.
        pango_font_description_set_absolute_size(desc, 100 * PANGO_SCALE);
        pango_layout_set_font_description(layout, desc);
        // The layout keeps its own copy of the description and its own reference to the attribute
        // list, so both can be released before the text is measured.
        pango_font_description_free(desc);
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(5 * PANGO_SCALE));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        pango_layout_set_text(layout, kFitTexts[round++ % std::size(kFitTexts)], -1);
        PangoRectangle logical;
        // Pango lays text out lazily. Asking for the extents is what makes the work happen inside
        // the timed loop.
        pango_layout_get_extents(layout, nullptr, &logical);
        width += logical.width;
        g_object_unref(layout);
    }
    benchmark::DoNotOptimize(width);
}
BENCHMARK(OnePangoLayout)->Name("fit/one_pango_layout_baseline")->Unit(benchmark::kMicrosecond);

// Derives the style from the text's index, so both sides must count alike. Index 5 is regular with
// spacing 3, and index 6 is bold with spacing 6.
TextStyle CardStyle(const CardText& t, int i) {
    TextStyle s;
    s.fontSize = t.size;
    s.bold = i % 3 == 0;
    s.characterSpacing = (i % 4) * 3;
    s.wrap = false;
    return s;
}

void CardTextsUncached(benchmark::State& state) {
    // The switch is shared by the whole process, so it is turned back on after the loop for
    // benchmarks that run later with the cache.
    TextLayoutCache::enabled(false);
    double width = 0;
    for (auto _ : state) {
        int i = 0;
        for (const CardText& t : CardTexts()) {
            // A new layout for each text keeps anything from being carried over from the previous
            // one.
            TextLayout layout;
            layout.SetStyle(CardStyle(t, i++));
            layout.SetBox(t.w, t.h);
            layout.SetText(t.text);
            width += layout.textWidth() + layout.lineCount();
        }
    }
    TextLayoutCache::enabled(true);
    benchmark::DoNotOptimize(width);
}
BENCHMARK(CardTextsUncached)->Name("layout/card_texts_uncached")->Unit(benchmark::kMicrosecond);

void CardTextsPango(benchmark::State& state) {
    double width = 0;
    for (auto _ : state) {
        int i = 0;
        for (const CardText& t : CardTexts()) {
            const TextStyle s = CardStyle(t, i++);
            PangoLayout* layout = pango_layout_new(FontSystem::Context());
            PangoFontDescription* desc = pango_font_description_from_string(FontSystem::kDefaultFamily);
            pango_font_description_set_absolute_size(desc, s.fontSize * PANGO_SCALE);
            pango_font_description_set_weight(desc, s.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
            pango_layout_set_font_description(layout, desc);
            pango_font_description_free(desc);
            PangoAttrList* attrs = pango_attr_list_new();
            // Spacing is in hundredths of the font size: 6 at size 40 gives 2.4 px, or 2457 pango
            // units after truncation.
            if (s.characterSpacing != 0)
                pango_attr_list_insert(
                    attrs, pango_attr_letter_spacing_new(int(s.characterSpacing * s.fontSize / 100 * PANGO_SCALE)));
            pango_layout_set_attributes(layout, attrs);
            pango_attr_list_unref(attrs);
            pango_layout_set_text(layout, t.text, -1);
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            // Reads width and line count, as the TextLayout side does, so both are asked for the
            // same results.
            width += logical.width / double(PANGO_SCALE) + pango_layout_get_line_count(layout);
            g_object_unref(layout);
        }
    }
    benchmark::DoNotOptimize(width);
}
BENCHMARK(CardTextsPango)->Name("layout/card_texts_pango_baseline")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    {
        // Fonts load on their first use; neither side should pay for it in its first iteration.
        int i = 0;
        // The index runs as in the benchmarks, so both regular and bold faces get loaded.
        for (const CardText& t : CardTexts()) {
            TextLayout layout;
            layout.SetStyle(CardStyle(t, i++));
            layout.SetText(t.text);
            benchmark::DoNotOptimize(layout.textWidth());
        }
    }
    // The names must match those given to the registered benchmarks exactly.
    Bench::RatioGoal("200 auto-size rebuilds / one pango layout", {"fit/200_rebuilds", ""},
                     {"fit/one_pango_layout_baseline", ""}, 20);
    Bench::RatioGoal("uncached layout of the card's 20 texts / pango directly", {"layout/card_texts_uncached", ""},
                     {"layout/card_texts_pango_baseline", ""}, 1.5);
    // The status is held so that the font system shuts down only after the last benchmark has used
    // its context.
    const int status = Bench::Main(argc, argv);
    FontSystem::Shutdown();
    return status;
}
