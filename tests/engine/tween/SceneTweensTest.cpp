/*
 * Runs tweens on real scene components and checks their properties part-way and at the end. Each
 * test starts tweens through SceneTweens, steps the clock with Run and reads the component back,
 * so nothing changes until frames have run. Besides the end values, the tests pin down how angles
 * are travelled, when a shake picks its centre, and how a tween is tied to its component, both for
 * lookup and for ending when the component is destroyed.
 */
#include "TweenFixture.h"

#include "engine/scene/Scene.h"
#include "engine/tween/SceneTweens.h"

#include <cmath>

using namespace Engine;

namespace {

float ZAngle(const RectTransform& rt) { return rt.localEulerAngles().z; }

class SceneTweenTest : public TweenTest {
protected:
    Scene scene;
    // Declaration order matters: the base class has already made the runtime current when the node
    // is created, and rt below refers into this node.
    Node& node = Node::Create("Animated");
    RectTransform& rt = node.rectTransform();
};

} // namespace

TEST_F(SceneTweenTest, TransformPropertiesReachTheirEndValues) {
    rt.sizeDelta({100, 100});
    SceneTweens::LocalScale(rt, 2, 1)->SetEase(Ease::Linear);
    SceneTweens::AnchorPos(rt, {40, -20}, 1)->SetEase(Ease::Linear);
    SceneTweens::SizeDelta(rt, {300, 50}, 1)->SetEase(Ease::Linear);
    auto& layout = node.AddComponent<LayoutElement>();
    layout.preferredWidth = 100;
    layout.preferredHeight = 0;
    SceneTweens::PreferredSize(layout, {200, 40}, 1)->SetEase(Ease::Linear);
    // Four frames, half of each linear tween: width 100 to 200 reads 150, height 0 to 40 reads 20,
    // and size y from 100 to 50 reads 75. The single scale number applies to z as well.
    Run(0.5);
    EXPECT_FLOAT_EQ(layout.preferredWidth, 150);
    EXPECT_FLOAT_EQ(layout.preferredHeight, 20);
    EXPECT_FLOAT_EQ(rt.localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(rt.localScale().z, 1.5f);
    EXPECT_FLOAT_EQ(rt.anchoredPosition().x, 20);
    EXPECT_FLOAT_EQ(rt.sizeDelta().y, 75);
    Run(0.5);
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{40, -20}));
    EXPECT_EQ(rt.sizeDelta(), (Vector2{300, 50}));

    Node& parent = Node::Create("Parent");
    parent.rectTransform().localPosition({100, 0, 0});
    node.SetParent(&parent);
    SceneTweens::Move(rt, {500, 300, 0}, 0.5);
    // Under a parent at x = 100, the world move to 500 leaves the node at local x = 400. The
    // parent starts only after that move has ended and goes to 0, so the node's world x follows to
    // 400: the move set a position once and does not hold it.
    SceneTweens::LocalMove(parent.rectTransform(), {0, 0, 0}, 0.5)->SetDelay(1);
    Run(0.5);
    EXPECT_NEAR(rt.position().x, 500, 1e-3);
    EXPECT_NEAR(rt.position().y, 300, 1e-3);
    Run(1);
    EXPECT_NEAR(rt.position().x, 400, 1e-3) << "the parent moved after the world move";
}

TEST_F(SceneTweenTest, RelativeRotationTurnsFullyAndAbsoluteTakesTheShortWay) {
    SceneTweens::LocalRotateBy(rt, {0, 0, 360}, 1)->SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(ZAngle(rt), 180, 1e-2) << "half of a full turn";
    Run(0.5);
    // 0 and 360 are the same angle, so either reading is folded to 0.
    EXPECT_NEAR(std::fmod(ZAngle(rt) + 360, 360), 0, 1e-2);

    Node& other = Node::Create("Other");
    RectTransform& o = other.rectTransform();
    o.localEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees forward, with 0 half-way. Blending the plain
    // numbers would pass through 180.
    SceneTweens::LocalRotateTo(o, {0, 0, 10}, 1)->SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(std::fmod(ZAngle(o) + 360, 360), 0, 1e-2) << "through 0, not through 180";
    Run(0.5);
    EXPECT_NEAR(ZAngle(o), 10, 1e-2);
}

TEST_F(SceneTweenTest, GroupAlphaColourAndFill) {
    auto& group = node.AddComponent<CanvasGroup>();
    auto& image = node.AddComponent<Image>();
    image.fillAmount(0);
    SceneTweens::Fade(group, 0, 1)->SetEase(Ease::Linear);
    SceneTweens::ColorTo(image, {1, 0, 0, 0.5f}, 1)->SetEase(Ease::Linear);
    SceneTweens::FillAmount(image, 1, 0.5)->SetEase(Ease::Linear);
    // The fill takes half as long as the others and is already finished here, while the colour is
    // half-way from white: green 0.5, alpha 0.75.
    Run(0.5);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image.color().g, 0.5f);
    EXPECT_FLOAT_EQ(image.color().a, 0.75f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1);
    Run(0.5);
    EXPECT_FLOAT_EQ(group.alpha(), 0);
    EXPECT_EQ(image.color(), (Color{1, 0, 0, 0.5f}));
    // With no duration the fade is applied in the next frame. It changes alpha and leaves the red
    // from the finished colour tween.
    SceneTweens::FadeGraphic(image, 0, 0);
    runtime.RunFrame();
    EXPECT_EQ(image.color(), (Color{1, 0, 0, 0}));
}

TEST_F(SceneTweenTest, TweensDieWithTheirComponentAndAreFoundByIt) {
    auto& image = node.AddComponent<Image>();
    int completes = 0;
    SceneTweens::ColorTo(image, Color::black(), 1)->OnComplete([&] { ++completes; });
    SceneTweens::LocalScale(rt, 3, 1);
    EXPECT_TRUE(TweenManager::Instance().IsTweening(&image));
    EXPECT_TRUE(TweenManager::Instance().IsTweening(&rt));
    EXPECT_FALSE(TweenManager::Instance().IsTweening(&node)) << "the node itself is not a target";
    Run(0.25);
    // image and rt refer to destroyed objects from here on, so the checks below look at the
    // counter and the manager alone.
    Node::DestroyImmediate(node);
    Run(1); // would write to a destroyed component if the tween lived on
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(TweenManager::Instance().activeCount(), 0u);
}

TEST_F(SceneTweenTest, ShakeReturnsToWhereItStarted) {
    rt.localPosition({10, 20, 0});
    auto shake = SceneTweens::ShakePosition(rt, {.duration = 0.5, .strength = {30, 30, 0}, .seed = 3});
    shake->SetDelay(0.5);
    Run(0.25);
    rt.localPosition({50, 60, 0}); // moved during the delay: the shake centres here
    // A quarter second finishes the delay and the other quarter is the first half of the shake, so
    // the position has to be off its centre.
    Run(0.5);
    EXPECT_NE(rt.localPosition(), (Vector3{50, 60, 0}));
    Run(0.25);
    EXPECT_EQ(rt.localPosition(), (Vector3{50, 60, 0}));

    SceneTweens::ShakeRotation(rt, {.duration = 0.5, .strength = {0, 0, 20}, .seed = 3});
    Run(0.25);
    // The remainder folds the angle into -180 to 180, so a small turn backwards that reads as 359
    // counts as -1.
    EXPECT_GT(std::fabs(std::remainder(ZAngle(rt), 360.0f)), 0.5f);
    Run(0.5);
    EXPECT_NEAR(std::remainder(ZAngle(rt), 360.0f), 0, 1e-3);
}

namespace {

// The virtual destructor and the field give this base a size, so when it comes first in a class
// the next base starts at a later address.
struct Marker {
    virtual ~Marker() = default;
    int mark = 0;
};

// A component whose Component part does not start the object.
class MarkedComponent final : public Marker, public Component {
public:
    float value = 0;
};

} // namespace

TEST_F(SceneTweenTest, ATargetIsTheSameWhicheverBaseItIsNamedBy) {
    auto& marked = node.AddComponent<MarkedComponent>();
    // Checks the premise: if both addresses were equal, the lookups below would pass even with raw
    // pointers compared.
    ASSERT_NE(static_cast<const void*>(&marked), static_cast<const void*>(static_cast<Component*>(&marked)));
    MarkedComponent* m = &marked;
    Tweens::To<float>([m] { return m->value; }, [m](const float& v) { m->value = v; }, 1, 1)
        ->SetTarget(SceneTweens::TargetOf(marked));
    EXPECT_TRUE(TweenManager::Instance().IsTweening(&marked));
    EXPECT_TRUE(TweenManager::Instance().IsTweening(static_cast<Component*>(&marked)));
    EXPECT_TRUE(TweenManager::Instance().IsTweening(static_cast<Marker*>(&marked)));
    // The count of 1 shows that the tween was found through yet another base and finished at once,
    // without a frame.
    EXPECT_EQ(TweenManager::Instance().Complete(static_cast<Object*>(&marked)), 1);
    EXPECT_FLOAT_EQ(marked.value, 1);
}
