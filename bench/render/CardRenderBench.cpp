// A full-size card (1364 x 868) of 20 texts with outline, dilation, underlay and glow and 10
// pictures with effects through the scene renderer, against cairo and pango drawing the same
// glyphs and pictures plainly. Two cases, goal at most 4x each:
// - frame after frame: the renderer reused (its layouts, surfaces and finished effect pictures
//   kept), against layouts and picture surfaces prepared once;
// - first render (a capture): a new renderer each time, so every layout, distance field and
//   effect picture is made, against cairo making its layouts and surfaces each time too.

#include "bench/render/CardScene.h"
#include "bench/support/BenchGoals.h"

#include "engine/render/Painter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontSystem.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <memory>
#include <vector>

using namespace Engine;
using namespace QuorBench;

namespace {

void DrawCard(Render::SceneRenderer& renderer, Node& card, Render::CairoSurface& surface) {
    Render::Painter(surface).Clear({0, 0, 0, 0});
    renderer.Draw(card, surface, Render::SceneRenderer::ScreenMatrix(kCardHeight), Render::RenderOptions::Capture());
    cairo_surface_flush(surface.native());
}

void CardFrameAfterFrame(benchmark::State& state) {
    Scene scene;
    Node& card = BuildCard();
    Render::SceneRenderer renderer;
    Render::CairoSurface surface(kCardWidth, kCardHeight);
    DrawCard(renderer, card, surface); // the first render makes what later frames keep
    for (auto _ : state) DrawCard(renderer, card, surface);
}
BENCHMARK(CardFrameAfterFrame)->Name("card/scene_renderer")->Unit(benchmark::kMillisecond);

void CardFirstRender(benchmark::State& state) {
    Scene scene;
    Node& card = BuildCard();
    Render::CairoSurface surface(kCardWidth, kCardHeight);
    for (auto _ : state) {
        Render::SceneRenderer renderer;
        DrawCard(renderer, card, surface);
    }
}
BENCHMARK(CardFirstRender)->Name("card/scene_renderer_first_render")->Unit(benchmark::kMillisecond);

struct PlainCard {
    std::vector<Render::CairoSurface> pictures;
    std::vector<PangoLayout*> layouts;
    PlainCard() {
        for (int i = 0; i < 10; ++i) pictures.emplace_back(PicturePixels(i));
        for (const CardText& t : CardTexts()) {
            PangoLayout* layout = pango_layout_new(FontSystem::Context());
            PangoFontDescription* desc = pango_font_description_from_string(FontSystem::kDefaultFamily);
            pango_font_description_set_absolute_size(desc, t.size * PANGO_SCALE);
            pango_layout_set_font_description(layout, desc);
            pango_font_description_free(desc);
            pango_layout_set_text(layout, t.text, -1);
            layouts.push_back(layout);
        }
    }
    ~PlainCard() {
        for (PangoLayout* l : layouts) g_object_unref(l);
    }
    PlainCard(const PlainCard&) = delete;
    PlainCard& operator=(const PlainCard&) = delete;

    void Draw(Render::CairoSurface& surface) const {
        const auto pictureRects = CardPictures();
        Render::Painter p(surface);
        p.Clear({0, 0, 0, 0});
        p.FillRect({0, 0, double(kCardWidth), double(kCardHeight)}, {1, 1, 1, 1});
        for (int i = 0; i < 10; ++i) {
            const CardPicture& r = pictureRects[static_cast<std::size_t>(i)];
            p.DrawImage(pictures[static_cast<std::size_t>(i)], {r.x, kCardHeight - r.y - r.h, r.w, r.h});
        }
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const CardText& t = CardTexts()[i];
            cairo_set_source_rgba(p.context(), 0.1, 0.1, 0.2, 1);
            cairo_move_to(p.context(), t.x, kCardHeight - t.y - t.h);
            pango_cairo_show_layout(p.context(), layouts[i]);
        }
        cairo_surface_flush(surface.native());
    }
};

void CardPlainCairo(benchmark::State& state) {
    const PlainCard card;
    Render::CairoSurface surface(kCardWidth, kCardHeight);
    for (auto _ : state) card.Draw(surface);
}
BENCHMARK(CardPlainCairo)->Name("card/plain_cairo_baseline")->Unit(benchmark::kMillisecond);

void CardPlainCairoFromScratch(benchmark::State& state) {
    Render::CairoSurface surface(kCardWidth, kCardHeight);
    for (auto _ : state) PlainCard().Draw(surface);
}
BENCHMARK(CardPlainCairoFromScratch)->Name("card/plain_cairo_baseline_from_scratch")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    {
        // Fonts load on their first use; neither side should pay for it in its first iteration.
        Scene scene;
        Node& card = BuildCard();
        Render::SceneRenderer renderer;
        Render::CairoSurface surface(kCardWidth, kCardHeight);
        DrawCard(renderer, card, surface);
        PlainCard().Draw(surface);
    }
    Bench::RatioGoal("card of 20 effect texts and 10 effect pictures, frame after frame / plain cairo",
                     {"card/scene_renderer", ""}, {"card/plain_cairo_baseline", ""}, 4);
    Bench::RatioGoal("the same card's first render (a capture) / plain cairo from scratch",
                     {"card/scene_renderer_first_render", ""}, {"card/plain_cairo_baseline_from_scratch", ""}, 4);
    const int status = Bench::Main(argc, argv);
    FontSystem::Shutdown();
    return status;
}
