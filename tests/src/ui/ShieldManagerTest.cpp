/*
 * Drives the shields through ShieldManager's static calls and checks their alpha, sorting order,
 * callbacks and input blocking as time passes. The calls act on the manager the fixture creates,
 * and the tests read its shields directly to see the result. Fades need frames to advance, so
 * checks are placed before, during and after a fade of about 0.2 s.
 */
#include "ui/ShieldManager.h"

#include "ToolkitTestSupport.h"

using Engine::Vector2;
using Quor::ShieldManager;
using QuorTest::UiFixture;

namespace {

class ShieldManagerTest : public UiFixture {
protected:
    ShieldManagerTest() {
        manager = &ShieldManager::CreateDefault();
        h.RunFrames(1); // every shield starts hidden
    }
    Quor::Shield& loading() { return *manager->_loadingShiled; }
    ShieldManager* manager = nullptr;
};

TEST_F(ShieldManagerTest, ShieldsStartHidden) {
    for (auto* s : {manager->_loadingShiled.get(), manager->_blackAlphaShiled.get(), manager->_tutorialShield.get(),
                    manager->_screenShotShiled.get()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->node().activeSelf());
        EXPECT_EQ(s->alpha(), 0);
    }
    EXPECT_FALSE(manager->_screenShotCamera->activeSelf());
    EXPECT_TRUE(ShieldManager::isAvalible());
}

TEST_F(ShieldManagerTest, LoadingFadesInOverTwoTenthsWhateverTheFadeTime) {
    bool shown = false;
    // The fade time of 0 is ignored: at 0.1 s the alpha is still between the ends, and at 0.22 s
    // it is 1 and the callback has run. isLoading is true from the call on.
    ShieldManager::ShowLoading([&] { shown = true; }, 0);
    EXPECT_TRUE(ShieldManager::isLoading());
    EXPECT_EQ(loading().sortingOrder(), 30000);
    h.RunFor(0.1);
    EXPECT_GT(loading().alpha(), 0.1f);
    EXPECT_LT(loading().alpha(), 1.0f);
    EXPECT_FALSE(shown);
    h.RunFor(0.12);
    EXPECT_FLOAT_EQ(loading().alpha(), 1);
    EXPECT_TRUE(shown);

    // Delayed hide: fully visible for a second, then a 0.2 s fade; loading until it ends.
    ShieldManager::HideLoading(0.2f, 1);
    // The checks fall at 0.95 s, before the delay ends, at 1.1 s, halfway through the fade, and at
    // 1.25 s, after its end at 1.2 s.
    h.RunFor(0.95);
    EXPECT_FLOAT_EQ(loading().alpha(), 1);
    EXPECT_TRUE(ShieldManager::isLoading());
    h.RunFor(0.15);
    EXPECT_TRUE(ShieldManager::isLoading());
    EXPECT_LT(loading().alpha(), 1);
    h.RunFor(0.15);
    EXPECT_FALSE(ShieldManager::isLoading());
    EXPECT_EQ(loading().alpha(), 0);

    ShieldManager::ShowLoading();
    h.RunFor(0.3);
    ShieldManager::HideLoading(0);
    h.RunFrames(1);
    EXPECT_FALSE(ShieldManager::isLoading());
}

TEST_F(ShieldManagerTest, LastCallWinsWithoutCounting) {
    bool hidden = false;
    ShieldManager::ShowLoading();
    h.RunFor(0.3);
    // Called on the manager itself to pass a callback for the end of the hide.
    manager->HideShield(&loading(), 0.2f, 0, [&] { hidden = true; });
    h.RunFor(0.1);
    // Comes 0.1 s into a 0.2 s hide. The hide's callback must still run, and before this call
    // returns, or code waiting for it would hang.
    ShieldManager::ShowLoading(); // completes the hide at once, then fades in from 0
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(ShieldManager::isLoading());
    EXPECT_EQ(loading().alpha(), 0);
    h.RunFor(0.3);
    EXPECT_FLOAT_EQ(loading().alpha(), 1);
}

TEST_F(ShieldManagerTest, ShieldsSwallowTapsAndTheDimmerForwardsThem) {
    CommonButton& below = MakeButton("Below", 960, 540);
    int clicks = 0, dimmerTaps = 0;
    // The button lies under each shield in turn at the tapped point, so any tap a shield lets
    // through raises clicks.
    below.SetOnClick([&] { ++clicks; });
    ShieldManager::ShowLoading();
    h.RunFor(0.3);
    h.Tap(Vector2{960, 540});
    h.RunFor(0.3);
    EXPECT_EQ(clicks, 0);
    ShieldManager::HideLoading(0);
    h.RunFor(0.1);

    ShieldManager::ShowTutorial();
    h.RunFor(0.3);
    EXPECT_EQ(manager->_tutorialShield->sortingOrder(), 2100);
    h.Tap(Vector2{960, 540});
    h.RunFor(0.3);
    EXPECT_EQ(clicks, 0);
    ShieldManager::HideTutorial(0);
    h.RunFor(0.1);

    Quor::Shield* dimmer = ShieldManager::ShowPopupShield([&] { ++dimmerTaps; });
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->sortingOrder(), 2009);
    h.RunFor(0.3);
    h.Tap(Vector2{960, 540});
    h.RunFor(0.3);
    EXPECT_EQ(dimmerTaps, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(dimmer->rectTransform().localScale().x, 1); // no press animation
    // An empty handler only stops the forwarding; the dimmer stays up and keeps taking taps.
    ShieldManager::SetPopupShieldEvent({});
    h.Tap(Vector2{960, 540});
    h.RunFor(0.3);
    EXPECT_EQ(dimmerTaps, 1);
    ShieldManager::SetPopupShieldOrder(true);
    // Normally the dimmer lies below the tutorial shield, 2009 against 2100. Raised to 30009, it
    // lies above the loading shield at 30000.
    EXPECT_EQ(dimmer->sortingOrder(), 30009);
    ShieldManager::SetPopupShieldAlpha(0.3f);
    EXPECT_FLOAT_EQ(dimmer->alpha(), 0.3f);
    ShieldManager::HidePopupShield(0);
    h.RunFor(0.1);

    h.Tap(Vector2{960, 540});
    // Counts the whole test: a total of 1 also shows that the tap made with the empty handler did
    // not reach the button.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ShieldManagerTest, ScreenshotCameraGoesOffOnlyAfterTheFade) {
    ShieldManager::ShowScreenshotShield();
    EXPECT_TRUE(manager->_screenShotCamera->activeSelf());
    h.RunFrames(2);
    EXPECT_FLOAT_EQ(manager->_screenShotShiled->alpha(), 1); // no fade-in
    ShieldManager::HideScreenshotShield();
    // Partway through the fade the camera must still be on; at 0.25 s both it and the shield are
    // off.
    h.RunFor(0.1);
    EXPECT_TRUE(manager->_screenShotCamera->activeSelf());
    h.RunFor(0.15);
    EXPECT_FALSE(manager->_screenShotCamera->activeSelf());
    EXPECT_FALSE(manager->_screenShotShiled->node().activeSelf());
}

TEST_F(ShieldManagerTest, CooperativeShowEndsAfterTheFadeIn) {
    bool called = false;
    // The routine lasts as long as the fade, so a caller can wait on it: running at 0.1 s, ended
    // at 0.25 s with the callback called.
    auto task = h.runtime().StartRoutine(ShieldManager::CoShowLoading([&] { called = true; }));
    h.RunFor(0.1);
    EXPECT_TRUE(task.isRunning());
    h.RunFor(0.15);
    EXPECT_TRUE(called);
    EXPECT_FALSE(task.isRunning());
    // Without a target shield nothing happens and nothing is returned.
    EXPECT_EQ(manager->ShowShield(nullptr), nullptr);
}

} // namespace
