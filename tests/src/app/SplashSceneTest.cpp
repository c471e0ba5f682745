#include "app/SplashScene.h"
#include "app/SplashBase.h"

#include "engine/runtime/MainThreadQueue.h"
#include "ui/ScreenTemplates.h"

#include <gtest/gtest.h>

#include "ScreensTestSupport.h"

#include <memory>

using Quor::RegisterScreen;
using Quor::ScreenTemplates;

namespace {

// Stands for the title page, which the splash finds by name.
class TitleStandIn : public PageScene {
public:
    // The registered name must be the one the splash asks for; the C++ name of the class is free.
    static constexpr std::string_view ClassName = "TitleScene";
    static void BuildTemplate(Engine::Node& root) {
        ScreenTemplates::PageLayout(root);
        root.AddComponent<TitleStandIn>();
    }
};

TEST(SplashSceneTest, LastsAsLongAsTheLogoAnimationThenOpensTheTitle) {
    auto time = std::make_shared<Engine::SteppedTimeSource>(1.0 / 30.0);
    Engine::Runtime runtime{time};
    runtime.MakeCurrent();
    QuorTest::Screens screens{runtime};
    RegisterScreen<Quor::SplashScene>();
    RegisterScreen<TitleStandIn>();
    runtime.RunFrame();

    screens.manager().ChangeScene<Quor::SplashScene>();
    runtime.RunFrames(30); // 1 s
    auto* splash = dynamic_cast<Quor::SplashScene*>(screens.manager().currentScene());
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(splash->_logoAnim);
    EXPECT_TRUE(splash->_logoAnim->node().activeSelf());
    EXPECT_FALSE(splash->_logoAnim->isAnimFinish());
    // With the 30 frames before, 120 frames make 4 s.
    runtime.RunFrames(90); // 4 s
    EXPECT_NE(dynamic_cast<TitleStandIn*>(screens.manager().currentScene()), nullptr);
    Engine::MainThread::Clear();
}

} // namespace
