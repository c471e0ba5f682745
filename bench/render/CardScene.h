/*
 * Tables of boxes feed both sides of the comparison: BuildCard turns them into a node tree for the
 * scene renderer, while the plain cairo drawing reads the same boxes and pixels directly. Moving a
 * box therefore changes both sides together, but a change to an effect or a text style changes the
 * load of the renderer alone. A picture's index is both the seed of its pixels and the choice of
 * its effect. Nothing is random, so runs can be compared. Callers create a Scene before BuildCard,
 * which adds a new tree on each call.
 */
#pragma once
// A full-size card (1364 x 868 px, 350 ppi) as the card canvas makes them: a white plate, ten
// pictures each with an effect, and twenty texts with outline, underlay and glow. The benches
// render it through the scene renderer and compare with cairo drawing the same glyphs and
// pictures plainly.

#include "engine/render/Image.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace QuorBench {

// The plain drawing also needs the height to turn y-up boxes into cairo's y-down ones: a picture
// at y 500, 220 high, starts 868 - 500 - 220 = 148 px from the top.
constexpr int kCardWidth = 1364, kCardHeight = 868;

struct CardText {
    const char* text;
    float x, y, w, h, size; // bottom-left corner, y up
};

// Built once on the first call. The plain drawing pairs its layouts with these entries by index,
// so the order must stay fixed while layouts exist.
inline const std::vector<CardText>& CardTexts() {
    static const std::vector<CardText> texts = [] {
        const char* const words[] = {"名刺 太郎",
                                     "新米プロデューサー",
                                     "よろしくお願いします",
                                     "担当",
                                     "ユニット: Quor",
                                     "交換しましょう",
                                     "@quor_producer",
                                     "2024.04.01",
                                     "好きな曲",
                                     "ライブ参加歴 12 回",
                                     "No.0042",
                                     "推し",
                                     "プロデューサー歴 3 年",
                                     "ひとこと",
                                     "カード交換 OK",
                                     "東京",
                                     "Copyright",
                                     "ありがとう",
                                     "また会いましょう",
                                     "名刺"};
        std::vector<CardText> out;
        for (int i = 0; i < 20; ++i) {
            // Stepping by 13 modulo 50 gives twenty different sizes from 28 to 75: text 3 gets 28
            // + 39 = 67, and text 4 wraps to 28 + 2 = 30.
            const float size = 28 + float((i * 13) % 50);
            // Four columns and five rows. Text 19 lands at x 1000, y 680 with height 75 * 1.6 =
            // 120, so its box ends at 1300 x 800, inside the card.
            out.push_back({words[i], float(40 + (i % 4) * 320), float(40 + (i / 4) * 160), 300, size * 1.6f, size});
        }
        return out;
    }();
    return texts;
}

struct CardPicture {
    float x, y, w, h;
};

// Two rows of five, 40 px apart across; the last box ends at x 1320, y 720. Some text boxes
// overlap these, so pictures must be drawn before texts.
inline std::vector<CardPicture> CardPictures() {
    std::vector<CardPicture> out;
    for (int i = 0; i < 10; ++i) out.push_back({float(60 + (i % 5) * 260), float(120 + (i / 5) * 380), 220, 220});
    return out;
}

// A photo-like 256 x 256 picture: smooth colours with some detail.
inline Engine::Render::Image PicturePixels(int seed) {
    Engine::Render::Image img(256, 256);
    // Masking with 255 wraps each channel instead of clamping it: at y 200 with seed 0, green is
    // 300 & 255 = 44. Alpha is fully opaque.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            img.SetPixel(x, y,
                         {std::uint8_t((x + seed * 37) & 255), std::uint8_t((y * 3 / 2 + seed * 11) & 255),
                          std::uint8_t(((x ^ y) + seed * 53) & 255), 255});
    return img;
}

// One effect per picture, as the image panels set them.
inline void AddPictureEffect(Engine::Node& node, int i) {
    using namespace Engine;
    // Index 9 takes the default branch, as would an index past the ten pictures.
    switch (i) {
    case 0: node.AddComponent<GraphicEffect>().effectMode(EffectMode::Grayscale); break;
    case 1: node.AddComponent<GraphicEffect>().effectMode(EffectMode::Sepia); break;
    case 2: node.AddComponent<GraphicEffect>().effectMode(EffectMode::Negative); break;
    case 3: {
        auto& e = node.AddComponent<GraphicEffect>();
        e.effectMode(EffectMode::Pixel);
        e.effectFactor(0.8f);
        break;
    }
    case 4: {
        auto& e = node.AddComponent<GraphicEffect>();
        e.blurMode(BlurMode::Detail);
        e.blurFactor(0.6f);
        break;
    }
    case 5: node.AddComponent<GraphicDissolve>().effectFactor(0.4f); break;
    case 6: {
        auto& g = node.AddComponent<GraphicGradient>();
        g.color1({1, 0, 0, 1});
        g.color4({0, 0, 1, 1});
        g.rotation(30);
        break;
    }
    case 7: {
        auto& s = node.AddComponent<GraphicShadow>();
        s.style(ShadowStyle::Shadow);
        s.effectDistance({12, -12});
        break;
    }
    case 8: {
        auto& o = node.AddComponent<GraphicOutline>();
        o.style(OutlineStyle::Outline8);
        o.effectDistance({4, 4});
        o.effectColor({1, 1, 1, 1});
        break;
    }
    default: {
        auto& e = node.AddComponent<GraphicEffect>();
        e.colorMode(ColorMode::Fill);
        e.effectColor({1, 0.5f, 0, 1});
        e.colorFactor(0.4f);
        break;
    }
    }
}

inline void StyleCardText(Engine::RichText& label, const CardText& t) {
    using namespace Engine;
    label.text(t.text);
    label.fontSize(t.size);
    label.color({0.1f, 0.1f, 0.2f, 1});
    // A long text must stay on one line, as in the plain pango layouts, which set no width: nine
    // full-width characters at size 41 need about 369 px in a 300 px box.
    label.wordWrapping(false);
    auto m = label.fontMaterial();
    m->SetFloat(TextMaterialProperty::OutlineWidth, 0.3f);
    m->SetFloat(TextMaterialProperty::FaceDilate, 0.3f);
    m->SetColor(TextMaterialProperty::OutlineColor, Color::white());
    // Underlay and glow are each switched on by keyword besides getting values; outline and
    // dilation are set by value alone.
    m->EnableKeyword(TextMaterialFeature::Underlay);
    m->SetColor(TextMaterialProperty::UnderlayColor, {0, 0, 0, 0.5f});
    m->SetFloat(TextMaterialProperty::UnderlayOffsetX, 0.4f);
    m->SetFloat(TextMaterialProperty::UnderlayOffsetY, -0.4f);
    m->EnableKeyword(TextMaterialFeature::Glow);
    m->SetColor(TextMaterialProperty::GlowColor, {1, 0.9f, 0.2f, 0.8f});
    m->SetFloat(TextMaterialProperty::GlowOuter, 0.5f);
    m->SetFloat(TextMaterialProperty::GlowPower, 0.5f);
}

// The card under a new root node at the world origin (world units = card pixels).
inline Engine::Node& BuildCard() {
    using namespace Engine;
    Node& root = Node::Create("Card");
    // With anchors and pivot at zero, positions count from the bottom-left corner, as the tables
    // do.
    UiBuilder(root).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(0, 0).Size(kCardWidth, kCardHeight);
    // The plate comes first, then pictures, then texts, matching the order of the plain drawing.
    UiBuilder(root).Child("Plate").Stretch().Add<Image>().color(Color::white());
    const auto pictures = CardPictures();
    for (int i = 0; i < 10; ++i) {
        const CardPicture& p = pictures[static_cast<std::size_t>(i)];
        UiBuilder n = UiBuilder(root).Child("Picture");
        n.Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(p.x, p.y).Size(p.w, p.h);
        n.Add<Image>().sprite(std::make_shared<Sprite>(Engine::Render::ToTexture(PicturePixels(i))));
        AddPictureEffect(n.node(), i);
    }
    for (const CardText& t : CardTexts()) {
        UiBuilder n = UiBuilder(root).Child("Text");
        n.Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(t.x, t.y).Size(t.w, t.h);
        StyleCardText(n.Add<RichText>(), t);
    }
    return root;
}

} // namespace QuorBench
