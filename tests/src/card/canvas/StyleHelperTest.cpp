/*
 * Checks how the canvas style helpers translate normalised values into settings on engine graphic
 * components, and how they read those values back. The fixture supplies an upright owner with an
 * image child, a quarter-turned object and one effect helper. The effect tests use that helper,
 * while the gradient, shadow and outline tests add a component first and wrap a helper around it.
 * Steps inside a test build on the state left by earlier ones, so their order matters.
 */
#include "card/canvas/EffectStyleHelper.h"
#include "card/canvas/GradientStyleHelper.h"
#include "card/canvas/OutlineStyleHelper.h"
#include "card/canvas/ShadowStyleHelper.h"

#include "CanvasTestSupport.h"
#include "card/canvas/ObjectBase.h"
#include "engine/scene/UiBuilder.h"

#include <memory>

using CanvasTest::ExpectNear;
using Engine::Color;
using Engine::Vector2;
using namespace Quor::Helper::NameCardObject;

namespace {

// The 90 degree turn about z makes a helper convert between card directions and the component's
// own axes; the upright owner gives the unconverted values to compare with.
class TurnedKind : public Quor::ObjectBase {
public:
    Engine::Quaternion baseRotation() const override { return Engine::Quaternion::Euler(0, 0, 90); }
};

// A 200 x 100 object with an image, and a quarter-turned one.
class Styles : public CanvasTest::CanvasFixture {
protected:
    Styles() {
        Engine::UiBuilder o = Engine::UiBuilder(canvas).Child("O").Size(200, 100);
        owner = &o.Add<Quor::ObjectBase>();
        image = &o.Child("Image").node();
        image->AddComponent<Engine::Image>();
        Engine::UiBuilder t = Engine::UiBuilder(canvas).Child("T").Size(200, 100);
        turned = &t.Add<TurnedKind>();
        // The helper takes the image node to work on and the owner beside it. As a member of the
        // derived fixture it is destroyed before the base fixture's members.
        effect = std::make_unique<EffectStyleHelper>(*image, *owner);
    }
    Quor::ObjectBase* owner = nullptr;
    TurnedKind* turned = nullptr;
    Engine::Node* image = nullptr;
    std::unique_ptr<EffectStyleHelper> effect;
};

TEST_F(Styles, OneColourEffectAtATime) {
    effect->sepia(1);
    // Grayscale displaces sepia, because both share the component's single effect mode: sepia
    // reads 0 again and the factor becomes 0.3.
    effect->grayScale(0.3f);
    EXPECT_EQ(effect->sepia(), 0);
    EXPECT_FLOAT_EQ(effect->grayScale(), 0.3f);
    EXPECT_EQ(effect->presentEffect()->effectMode(), Engine::EffectMode::Grayscale);
    EXPECT_FLOAT_EQ(effect->presentEffect()->effectFactor(), 0.3f);

    effect->sepia(0); // not the shown one: nothing changes
    EXPECT_EQ(effect->presentEffect()->effectMode(), Engine::EffectMode::Grayscale);
    effect->grayScale(0);
    EXPECT_EQ(effect->presentEffect()->effectMode(), Engine::EffectMode::None);
    // Enabling must not bring back an effect that was already set to 0.
    effect->OnEnabled();
    EXPECT_EQ(effect->presentEffect()->effectMode(), Engine::EffectMode::None);

    effect->sepia(1);
    // Blur 0 leaves a shown sepia alone. Blur 1 removes it even though blur has a mode of its own,
    // so the effect mode ends at None and the blur mode at Detail.
    effect->blur(0);
    EXPECT_EQ(effect->presentEffect()->effectMode(), Engine::EffectMode::Sepia);
    effect->blur(1);
    EXPECT_EQ(effect->sepia(), 0);
    EXPECT_EQ(effect->presentEffect()->effectMode(), Engine::EffectMode::None);
    EXPECT_EQ(effect->presentEffect()->blurMode(), Engine::BlurMode::Detail);
    effect->blur(0);
    EXPECT_EQ(effect->presentEffect()->blurMode(), Engine::BlurMode::None);
    EXPECT_EQ(effect->blur(), 0);
}

TEST_F(Styles, DissolveAndEffectSwapKeepingColourAndMode) {
    // The alpha is split off: 0.4 becomes the colour factor and the component's colour is stored
    // opaque.
    effect->effectColor({1, 0, 0, 0.4f});
    effect->effectColorMode(static_cast<int>(Engine::ColorMode::Fill));
    EXPECT_EQ(effect->presentEffect()->effectColor(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(effect->presentEffect()->colorFactor(), 0.4f);
    // Dissolve needs another component, so GraphicEffect leaves the node and GraphicDissolve takes
    // over the colour mode.
    effect->disslove(0.5f);
    EXPECT_EQ(effect->presentEffect(), nullptr);
    EXPECT_EQ(image->GetComponent<Engine::GraphicEffect>(), nullptr);
    EXPECT_FLOAT_EQ(effect->presentDissolve()->effectFactor(), 0.5f);
    EXPECT_EQ(effect->presentDissolve()->colorMode(), Engine::ColorMode::Fill);
    // Going back to grayscale swaps the components again; colour and mode must survive both swaps.
    effect->grayScale(0.5f);
    EXPECT_EQ(image->GetComponent<Engine::GraphicDissolve>(), nullptr);
    EXPECT_EQ(effect->disslove(), 0);
    EXPECT_EQ(effect->presentEffect()->colorMode(), Engine::ColorMode::Fill);
    EXPECT_EQ(effect->presentEffect()->effectColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(effect->effectColorMode(), 1);
}

TEST_F(Styles, GradientCornersOffsetsAndRotation) {
    auto& plain = image->AddComponent<Engine::GraphicGradient>();
    auto& turnedGradient = turned->node().AddComponent<Engine::GraphicGradient>();
    GradientStyleHelper g(plain, *owner), t(turnedGradient, *turned);
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
    // For the turned object the four inputs land as third, first, fourth, second on color1 to
    // color4. Reading back undoes this and returns the order given.
    t.gradient({red, green, blue, white});
    EXPECT_EQ(turnedGradient.color1(), blue);
    EXPECT_EQ(turnedGradient.color2(), red);
    EXPECT_EQ(turnedGradient.color3(), white);
    EXPECT_EQ(turnedGradient.color4(), green);
    EXPECT_EQ(t.gradient(), (GradientStyleHelper::Colors{red, green, blue, white}));

    g.gradient({red, green, blue, white});
    // Clear is judged by alpha: the first and third colours still have red and green parts, yet
    // the gradient goes off.
    g.gradient(
        {Color{1, 0, 0, 0}, Color{0, 0, 0, 0}, Color{0, 1, 0, 0}, Color{0, 0, 0, 0}}); // all clear: off, colours kept
    EXPECT_FALSE(plain.enabled());
    EXPECT_EQ(g.gradient(), (GradientStyleHelper::Colors{red, green, blue, white}));

    // An offset axis maps 0..1 with 0.5 as zero, so 0.75 gives 0.5. On the turned object the same
    // card offset lies on the component's y axis.
    g.offset({0.75f, 0.5f});
    t.offset({0.75f, 0.5f});
    ExpectNear(plain.offset(), {0.5f, 0});
    ExpectNear(turnedGradient.offset(), {0, 0.5f}, 1e-5f);
    ExpectNear(t.offset(), {0.75f, 0.5f}, 1e-5f);
    // The neutral pair is ignored and does not reset the offset, which stays at 0.5, 0.
    g.offset({0.5f, 0.5f});
    ExpectNear(plain.offset(), {0.5f, 0});

    // Rotation is centred in the same way: 0.75 is halfway from neutral to the top and gives 90
    // degrees.
    g.rotation(0.75f);
    EXPECT_FLOAT_EQ(plain.rotation(), 90);
    EXPECT_FLOAT_EQ(g.rotation(), 0.75f);
}

TEST_F(Styles, ShadowAndOutlineShareOneComponentAndFollowTheSize) {
    auto& component = image->AddComponent<Engine::GraphicShadow>();
    // The style is switched on before the helper exists, so the next check shows that constructing
    // the helper turns it off.
    component.style(Engine::ShadowStyle::Shadow);
    ShadowStyleHelper s(component, *owner);
    EXPECT_EQ(s.style(), Engine::ShadowStyle::None); // made off
    s.shadowPosition({1, 0.5f});
    ExpectNear(component.effectDistance(), {25, 0});
    // The distance scales with the owner: 25 at 200 x 100 becomes 50 at 400 x 200, once
    // OnRectSizeChanged has run. The normalised position reads the same.
    owner->rectTransform().sizeDelta({400, 200});
    s.OnRectSizeChanged();
    ExpectNear(component.effectDistance(), {50, 0});
    ExpectNear(s.shadowPosition(), {1, 0.5f});
    owner->rectTransform().sizeDelta({200, 100});

    // The outline takes over the distance that the shadow used, so the shadow position must read
    // as neutral instead of being worked out from 10, 10.
    s.outline(1);
    ExpectNear(component.effectDistance(), {10, 10});
    ExpectNear(s.shadowPosition(), {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(s.outline(), 1);
    s.shadowPosition({0.5f, 0.5f}); // neutral: the outline stays
    EXPECT_EQ(s.style(), Engine::ShadowStyle::Outline8);
    s.outline(0);
    EXPECT_EQ(s.style(), Engine::ShadowStyle::None);
}

TEST_F(Styles, ATurnedKindsShadowLooksTheSameOnTheCard) {
    auto& component = turned->node().AddComponent<Engine::GraphicShadow>();
    ShadowStyleHelper s(component, *turned);
    // A card shadow to the right becomes 25 along the component's y axis, and reading it back
    // turns it to the card's x axis again.
    s.shadowPosition({1, 0.5f});
    ExpectNear(component.effectDistance(), {0, 25}, 1e-4f);
    ExpectNear(s.shadowPosition(), {1, 0.5f}, 1e-5f);
}

TEST_F(Styles, AnImageOutlineOfAHalfIsOneAndAHalfUnits) {
    auto& component = image->AddComponent<Engine::GraphicOutline>();
    OutlineStyleHelper o(component, *owner);
    o.objectOutline(0.5f);
    EXPECT_EQ(component.style(), Engine::OutlineStyle::Outline8);
    ExpectNear(component.effectDistance(), {1.5f, 1.5f});
    EXPECT_FLOAT_EQ(o.objectOutline(), 0.5f);
    // Zero switches the style off, and the getter then reports 0.
    o.objectOutline(0);
    EXPECT_EQ(component.style(), Engine::OutlineStyle::None);
    EXPECT_EQ(o.objectOutline(), 0);
}

} // namespace
