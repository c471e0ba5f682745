/*
 * Checks the effect shown at a touch: a single burst for a short tap, a loop that follows the
 * finger for a held one, and nothing while it is hidden. The fixture hands TapEffect a particle
 * control and a content root, the harness sends the touches, and the tests read position and play
 * flags back through effect(). The last test runs a single ParticleEmitter without any touch.
 */
#include "ui/TapEffect.h"

#include "ToolkitTestSupport.h"

using Quor::ParticleControl;
using Quor::ParticleEmitter;
using Quor::TapEffect;
using QuorTest::UiFixture;

namespace {

class TapEffectTest : public UiFixture {
protected:
    TapEffectTest() {
        Engine::Node& templ = Engine::Node::Create("TapTemplate", canvas);
        Engine::Node& burst = Engine::Node::Create("Burst", &templ);
        burst.AddComponent<Engine::Image>();
        burst.AddComponent<ParticleEmitter>();
        auto& control = templ.AddComponent<ParticleControl>();
        templ.SetActive(false);
        Engine::Node& root = Engine::Node::Create("Content", canvas);
        Engine::UiBuilder(root).Stretch();
        Engine::Node& host = Engine::Node::Create("System", canvas);
        effect = &host.AddComponent<TapEffect>();
        effect->_tapEffect.Reset(&control);
        effect->_landScapeContentRoot.Reset(&root.rectTransform());
        // The references have to be set before this first frame, after which the tests expect
        // effect() to exist.
        h.RunFrames(1);
    }
    ParticleControl& tap() { return *effect->effect(); }
    TapEffect* effect = nullptr;
};

TEST_F(TapEffectTest, ShortTapPlaysOneBurstAtThePoint) {
    ASSERT_NE(effect->effect(), nullptr);
    h.Press({300, 200});
    h.RunFrames(1);
    EXPECT_TRUE(tap().isPlaying);
    EXPECT_FALSE(tap().isPlayingLoop);
    const auto p = tap().rectTransform().position();
    EXPECT_NEAR(p.x, 300, 1);
    EXPECT_NEAR(p.y, 200, 1);
    h.Release();
    h.RunFor(0.5);
    EXPECT_FALSE(tap().isPlayingLoop);
}

TEST_F(TapEffectTest, HeldTouchSwitchesToAFollowingLoopUntilRelease) {
    h.Press({300, 200});
    // At 0.4 s the touch still shows a burst and at 0.55 s it loops, so the switch lies between
    // the two.
    h.RunFor(0.4);
    EXPECT_FALSE(tap().isPlayingLoop);
    h.RunFor(0.15);
    EXPECT_TRUE(tap().isPlayingLoop);
    h.MoveTo({800, 600});
    h.RunFrames(2);
    EXPECT_NEAR(tap().rectTransform().position().x, 800, 1);
    h.Release();
    h.RunFrames(2);
    EXPECT_FALSE(tap().isPlayingLoop);
    EXPECT_FALSE(tap().isPlaying);

    h.Press({300, 200});
    // Long enough to be in the loop again, so that hiding hits a running effect. The node goes
    // inactive at once; isPlaying is checked one frame later.
    h.RunFor(0.6);
    effect->ShowTapEffect(false);
    EXPECT_FALSE(tap().node().activeSelf());
    h.RunFrames(1);
    EXPECT_FALSE(tap().isPlaying);
    h.Release();
    h.RunFrames(1);
    h.Tap(Engine::Vector2{500, 500});
    EXPECT_FALSE(tap().isPlaying); // hidden: no effect on any touch
}

TEST(ParticleEmitterTest, ABurstGrowsThenFadesByItselfWhileALoopLastsUntilStopped) {
    Engine::Testing::Harness h;
    Engine::Node& canvas = h.CreateCanvas("Canvas");
    Engine::Node& node = Engine::Node::Create("Burst", &canvas);
    Engine::UiBuilder(node).Size(100, 100);
    auto& emitter = node.AddComponent<ParticleEmitter>();
    emitter.duration = 0.2f;
    emitter.startScale = 0.5f;
    emitter.endScale = 1.0f;
    emitter.Play();
    EXPECT_FLOAT_EQ(node.rectTransform().localScale().x, 0.5f);
    h.RunFor(0.1);
    EXPECT_TRUE(emitter.isEmitting());
    // Half of the 0.2 s has passed, so growth from 0.5 to 1.0 should be near 0.75; the limit of
    // 0.6 leaves room for frame steps.
    EXPECT_GT(node.rectTransform().localScale().x, 0.6f);
    // 0.25 s in total: past the duration, so nothing more is emitted, but still within the fade.
    h.RunFor(0.15);
    EXPECT_FALSE(emitter.isEmitting());
    EXPECT_TRUE(emitter.isAlive()) << "fading";
    h.RunFor(ParticleControl::FadeOutTime + 0.05);
    EXPECT_FALSE(emitter.isAlive());

    emitter.Play(true);
    // Five times the duration, which a single burst would not outlast. Stop(true) then ends the
    // loop without the fade.
    h.RunFor(1);
    EXPECT_TRUE(emitter.isEmitting());
    emitter.Stop(true);
    EXPECT_FALSE(emitter.isAlive());
}

} // namespace
