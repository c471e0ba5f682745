// A 1920x1080 screen of 200 mixed nodes through the scene renderer, against cairo and pango
// drawing the same primitives directly (surfaces and layouts prepared once, as the renderer's
// caches hold them). The ratio of the two is the renderer's overhead. Goal: at most 1.5x.

#include "bench/support/BenchGoals.h"
#include "engine/render/Painter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/text/FontSystem.h"
#include "engine/text/TextLayout.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {

// Times one fixed list of 200 items drawn two ways. SceneFixture turns the list from Layout() into
// a node tree for BM_SceneRenderer, and BM_DirectCairo turns it into ready surfaces and pango
// layouts. Both prepare their inputs before the timed loop, then clear, draw and flush a surface
// of the same size in each iteration. The goal in main compares the two times, so a change to what
// one side draws has to be made on the other as well.
constexpr int kWidth = 1920, kHeight = 1080, kNodes = 200;
const char* const kLabels[] = {"名刺", "新米プロデューサー", "交換しましょう", "カード 12"};

enum class Kind { Rect, Rounded, Picture, Label };

struct Item {
    Kind kind;
    float x, y, w, h;
    Color color;
    int texture;
    const char* text;
};

// Items depend on the index alone, so both benchmarks get the same list. Each run of five holds
// two rects, a rounded rect, a picture and a label, which makes 80, 40, 40 and 40. Item 13 is a
// picture (13 % 5 = 3) at x = 1261, y = 689 with texture 1.
std::vector<Item> Layout() {
    std::vector<Item> items;
    for (int i = 0; i < kNodes; ++i) {
        const Kind kind = i % 5 < 2    ? Kind::Rect
                          : i % 5 == 2 ? Kind::Rounded
                          : i % 5 == 3 ? Kind::Picture
                                       : Kind::Label;
        // x stays below 1700 and y below 950, so a 200 x 120 item ends at 1899 and 1069 at most
        // and is never cut off by the screen edge.
        const float x = float((i * 97) % 1700), y = float((i * 53) % 950);
        const Color c{float(i % 7) / 7, float(i % 3) / 3, float(i % 5) / 5, 1};
        // Pictures fall on i = 3, 8, 13 and so on; the odd ones are white and need no tint, the
        // even ones keep c, 20 of each.
        items.push_back(
            {kind, x, y, 200, 120, kind == Kind::Picture && i % 2 ? Color::white() : c, i % 4, kLabels[i % 4]});
    }
    return items;
}

// The casts wrap: with seed 1, red reaches 216 + 40 = 256 at x = 108 and starts again from 0.
Render::Image PictureImage(int seed) {
    Render::Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            img.SetPixel(x, y, {std::uint8_t(x * 2 + seed * 40), std::uint8_t(y * 2), std::uint8_t(seed * 60), 255});
    return img;
}

struct SceneFixture {
    Scene scene;
    Node* root = nullptr;
    SceneFixture() {
        root = &Node::Create("Screen");
        root->AddComponent<Canvas>();
        std::shared_ptr<Sprite> sprites[4];
        for (int t = 0; t < 4; ++t) sprites[t] = std::make_shared<Sprite>(Render::ToTexture(PictureImage(t)));
        auto rounded = std::make_shared<Material>("Rounded", "UI/RoundedCorners");
        rounded->SetFloat("_Radius", 24);
        for (const Item& it : Layout()) {
            UiBuilder n = UiBuilder(*root).Child("Item");
            // With anchors and pivot at {0, 0}, Pos places the item's lower left corner and y
            // grows upwards.
            n.Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(it.x, it.y).Size(it.w, it.h);
            switch (it.kind) {
            case Kind::Rect: n.Add<Image>().color(it.color); break;
            case Kind::Rounded: {
                auto& i = n.Add<Image>();
                i.color(it.color);
                i.material(rounded);
                break;
            }
            case Kind::Picture: {
                auto& i = n.Add<Image>();
                i.sprite(sprites[it.texture]);
                i.color(it.color);
                break;
            }
            case Kind::Label: {
                auto& t = n.Add<RichText>();
                t.text(it.text);
                t.fontSize(32);
                t.color(it.color);
                break;
            }
            }
        }
    }
};

void BM_SceneRenderer(benchmark::State& state) {
    SceneFixture fixture;
    // Lives across iterations, so what the renderer keeps from one draw can serve the next.
    Render::SceneRenderer renderer;
    Render::CairoSurface surface(kWidth, kHeight);
    for (auto _ : state) {
        Render::Painter(surface).Clear({0, 0, 0, 1});
        renderer.Draw(*fixture.root, surface, Render::SceneRenderer::ScreenMatrix(kHeight));
        cairo_surface_flush(surface.native());
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}

void BM_DirectCairo(benchmark::State& state) {
    const std::vector<Item> items = Layout();
    std::vector<Render::CairoSurface> pictures;
    for (int t = 0; t < 4; ++t) pictures.emplace_back(PictureImage(t));
    // Runs parallel to items; a null entry means the shared picture is drawn as it is.
    std::vector<std::unique_ptr<Render::CairoSurface>> tinted(items.size());
    std::vector<PangoLayout*> layouts(items.size(), nullptr);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.kind == Kind::Picture && !(it.color == Color::white()))
            tinted[i] = std::make_unique<Render::CairoSurface>(
                Render::Painter::Tinted(pictures[it.texture], {it.color.r, it.color.g, it.color.b, 1}));
        if (it.kind == Kind::Label) {
            layouts[i] = pango_layout_new(FontSystem::Context());
            PangoFontDescription* desc = pango_font_description_from_string("Noto Sans CJK JP");
            // An absolute size is in device units, not points, so it matches the scene's
            // fontSize(32).
            pango_font_description_set_absolute_size(desc, 32 * PANGO_SCALE);
            pango_layout_set_font_description(layouts[i], desc);
            pango_font_description_free(desc);
            pango_layout_set_width(layouts[i], int(it.w * PANGO_SCALE));
            pango_layout_set_wrap(layouts[i], PANGO_WRAP_WORD_CHAR);
            pango_layout_set_text(layouts[i], it.text, -1);
        }
    }
    Render::CairoSurface surface(kWidth, kHeight);
    for (auto _ : state) {
        Render::Painter p(surface);
        p.Clear({0, 0, 0, 1});
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            // Cairo's y grows downwards, so the box is turned over: y = 689 and height 120 give a
            // top of 1080 - 689 - 120 = 271.
            const Render::PaintRect box{it.x, kHeight - it.y - it.h, it.w, it.h};
            const Render::Rgba rgba{it.color.r, it.color.g, it.color.b, it.color.a};
            switch (it.kind) {
            case Kind::Rect: p.FillRect(box, rgba); break;
            case Kind::Rounded: p.FillRoundedRect(box, 24, rgba); break;
            case Kind::Picture: p.DrawImage(tinted[i] ? *tinted[i] : pictures[it.texture], box); break;
            case Kind::Label:
                cairo_set_source_rgba(p.context(), rgba.r, rgba.g, rgba.b, rgba.a);
                cairo_move_to(p.context(), box.x, box.y);
                pango_cairo_show_layout(p.context(), layouts[i]);
                break;
            }
        }
        cairo_surface_flush(surface.native());
    }
    // The layouts are raw references from pango_layout_new and have to be released by hand;
    // entries for other kinds are null.
    for (PangoLayout* l : layouts)
        if (l) g_object_unref(l);
    state.SetItemsProcessed(state.iterations() * kNodes);
}

BENCHMARK(BM_DirectCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneRenderer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("scene renderer / cairo and pango directly", {"BM_SceneRenderer", ""}, {"BM_DirectCairo", ""},
                     1.5);
    return Bench::Main(argc, argv);
}
