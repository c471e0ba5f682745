/*
 * Checks that the splash logo reports its end when its animation clip is over, and that the clip's
 * event travels from the animator through the keeper to the assigned action. The node is built
 * inactive, wired by hand and then activated, which starts the clip and shows the image.
 */
#include "app/SplashBase.h"
#include "app/AnimatorEventFunctionKeeper.h"

#include "engine/scene/Animator.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using Engine::Testing::Harness;

TEST(SplashBaseTest, FinishesWhenTheLogoClipEndsAndRelaysItsEvent) {
    Harness h;
    Engine::Node& canvas = h.CreateCanvas("Canvas");
    Engine::Node& logo = Engine::Node::Create("Logo", &canvas);
    logo.SetActive(false);
    auto& image = logo.AddComponent<Engine::Image>();
    image.enabled(false);
    auto& splash = logo.AddComponent<Quor::CommonUI::SplashBase>();
    EXPECT_FALSE(splash.isAnimFinish()); // no animator yet

    auto& animator = logo.AddComponent<Engine::Animator>();
    animator.AddState({"Logo", 1.5, false, {}, {{1.5, AnimatorEventFunctionKeeper::EventName}}});
    auto& keeper = logo.AddComponent<AnimatorEventFunctionKeeper>();
    int fired = 0;
    keeper.animatorEventAction = [&] { ++fired; };
    animator.BindEvent(AnimatorEventFunctionKeeper::EventName, [&keeper] { keeper.FireAnimatorEvent(); });
    splash._viewImage.Reset(&image);
    splash._animator.Reset(&animator);

    logo.SetActive(true);
    h.RunFrames(1);
    EXPECT_TRUE(image.enabled());
    EXPECT_FALSE(splash.isAnimFinish());
    // One frame and 1.4 s stay short of the 1.5 s clip; another 0.2 s passes its end, where the
    // event sits too.
    h.RunFor(1.4);
    EXPECT_FALSE(splash.isAnimFinish());
    EXPECT_EQ(fired, 0);
    h.RunFor(0.2);
    EXPECT_TRUE(splash.isAnimFinish());
    EXPECT_EQ(fired, 1);
}

} // namespace
