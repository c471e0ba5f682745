/*
 * Builds the background from its registered template and checks that each layer can be shown and
 * hidden separately, and that the gear animation returns to rest. The template must be registered
 * before it is instantiated.
 */
#include "app/BackgroundManager.h"

#include "engine/scene/Animator.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

TEST(BackgroundManagerTest, ShowsItsImageFromTheFirstFrameAndTogglesEachLayer) {
    Engine::Testing::Harness h;
    Engine::TemplateRegistry::Register(std::string(BackgroundManager::TemplateName), &BackgroundManager::BuildTemplate);
    Engine::Node* root = Engine::TemplateRegistry::Instantiate(std::string(BackgroundManager::TemplateName));
    ASSERT_NE(root, nullptr);
    auto& background = BackgroundManager::Instance();
    ASSERT_EQ(&background.node(), root);
    // Hiding before the first frame doesn't last: that frame shows the image again. The same call
    // further down, after the frame, does take effect.
    background.HideBgImage();
    h.RunFrames(1);
    EXPECT_TRUE(background._bgImage->node().activeSelf());
    EXPECT_TRUE(background.gearAnimator()->node().activeSelf());
    EXPECT_FALSE(background.bgRawImage()->node().activeSelf());
    EXPECT_FALSE(background._whiteBgObj->activeSelf());

    background.ShowWhiteBg();
    background.ShowRawImage();
    background.HideBgImage();
    EXPECT_TRUE(background._whiteBgObj->activeSelf());
    EXPECT_TRUE(background.bgRawImage()->node().activeSelf());
    EXPECT_FALSE(background._bgImage->node().activeSelf());
    background.ShowBgImage();
    background.HideWhiteBg();
    background.HideRawImage();
    EXPECT_FALSE(background._whiteBgObj->activeSelf());

    h.RunFrames(1);
    // The trigger is acted on in the next frame, so the state is read only after one has run. 0.7
    // s is enough for Pulse to fall back to Idle.
    background.gearAnimator()->SetTrigger("Pulse");
    h.RunFrames(1);
    EXPECT_EQ(background.gearAnimator()->GetCurrentAnimatorStateInfo(0).name, "Pulse");
    h.RunFor(0.7);
    EXPECT_EQ(background.gearAnimator()->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

} // namespace
