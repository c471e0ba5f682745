/*
 * Checks that the scene manager drives the real ShieldManager and input gate once ScreenServices
 * is switched to the toolkit. SetUp makes the shields, installs the services and then loads scene
 * A. The test opens and closes a popup and then shows and hides the loading shield, and TearDown
 * puts the static services back.
 */
#include "UiTestSupport.h"

#include "app/SystemManager.h"
#include "ui/ButtonManager.h"
#include "ui/CommonButton.h"
#include "ui/EventSystemManager.h"
#include "ui/ShieldManager.h"

using namespace UiTest;

namespace {

// The scene manager on the toolkit's own input gate and shields (the fixture made the system
// manager with its button registry and the input gate).
class ScreenServicesToolkit : public UiFixture {
protected:
    void SetUp() override {
        shields = &Quor::ShieldManager::CreateDefault();
        harness.RunFrames(1);
        ScreenServices::InstallToolkit();
        // The sound hooks become no-ops, set after InstallToolkit so that nothing it installs can
        // replace them.
        ScreenServices::playBgm = [](const std::string&) {};
        ScreenServices::stopBgm = [](float) {};
        ScreenServices::playSe = [](const std::string&) {};
        manager->ChangeScene<A>();
        ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    }
    void TearDown() override { ScreenServices::InstallDefaults(); }
    Quor::ShieldManager* shields = nullptr;
};

TEST_F(ScreenServicesToolkit, PopupDimmerAndLoadingShieldAreTheShieldManagers) {
    manager->OpenPopup<PX>();
    EXPECT_FALSE(EventSystemManager::isEnable()) << "the gate is shut while the popup opens";
    Settle();
    EXPECT_TRUE(EventSystemManager::isEnable());
    Quor::Shield* dimmer = shields->_blackAlphaShiled.get();
    ASSERT_NE(dimmer, nullptr);
    EXPECT_TRUE(dimmer->node().activeSelf());
    EXPECT_EQ(dimmer->sortingOrder(), 2009);
    TapDimmer();
    Settle();
    EXPECT_EQ(manager->FindWindow<PX>(), nullptr) << "its tap closed the popup";
    EXPECT_FALSE(dimmer->node().activeSelf());

    Quor::ShieldManager::ShowLoading();
    // The block must hold from the call itself, before a frame runs, while its end is checked
    // after Settle.
    EXPECT_FALSE(manager->isAvalible());
    Quor::ShieldManager::HideLoading();
    Settle();
    EXPECT_TRUE(manager->isAvalible());
}

} // namespace
