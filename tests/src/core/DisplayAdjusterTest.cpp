#include "core/DisplayAdjuster.h"
#include "core/ProcessState.h"
#include "core/UIDisplayAdjuster.h"

#include "SceneTestSupport.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen.h"

#include <gtest/gtest.h>

using Quor::Core::DisplayAdjuster;
using Quor::Core::UIDisplayAdjuster;

namespace {

class DisplayAdjusterTest : public QuorTest::SceneFixture {
protected:
    DisplayAdjusterTest() { Quor::Core::ProcessState::ResetForTests(); }
    ~DisplayAdjusterTest() override { Engine::Screen::Configure({}); }

    Engine::Node& MakeCanvas(bool withContent = true) {
        Engine::Node& canvas = Engine::Node::Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        if (withContent) Engine::Node::Create("Content", &canvas);
        return canvas;
    }
};

struct FitCase {
    const char* name;
    Engine::ScreenInfo screen;
    DisplayAdjuster::ContentAreaType type;
    float scale;
    Engine::Vector2 anchorMin, anchorMax;
    DisplayAdjuster::Size canvas;
};

TEST_F(DisplayAdjusterTest, FitsCanvasAndContentToScreenAndSafeArea) {
    using T = DisplayAdjuster::ContentAreaType;
    const FitCase cases[] = {
        {"wide full safe area", {.width = 2400, .height = 1080}, T::SafeArea, 1, {0, 0}, {1, 1}, {2400, 1080}},
        {"portrait", {.width = 1080, .height = 2400}, T::SafeArea, 1, {0, 0}, {1, 1}, {1920, 4266.667f}},
        {"left cut-out",
         {.width = 2400, .height = 1080, .safeArea = {100, 0, 2300, 1080}},
         T::SafeArea,
         1,
         {100.0f / 2400, 0},
         {1, 1},
         {2400, 1080}},
        {"inset on both axes",
         {.width = 2400, .height = 1080, .safeArea = {240, 108, 1920, 864}},
         T::SafeArea,
         0.8f,
         {-0.02f, -0.02f},
         {1.02f, 1.02f},
         {2400, 1080}},
        {"full screen ignores the safe area",
         {.width = 2400, .height = 1080, .safeArea = {100, 0, 2300, 1080}},
         T::FullScreen,
         1,
         {0, 0},
         {1, 1},
         {2400, 1080}},
        {"reference screen", {.width = 1920, .height = 1080}, T::SafeArea, 1, {0, 0}, {1, 1}, {1920, 1080}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Screen::Configure(c.screen);
        Engine::Node& canvas = MakeCanvas();
        auto& adjuster = canvas.AddComponent<DisplayAdjuster>(c.type);
        EXPECT_TRUE(adjuster.isReady());
        const Engine::RectTransform& content = canvas.GetChild(0).rectTransform();
        EXPECT_NEAR(content.localScale().x, c.scale, 1e-4);
        EXPECT_NEAR(content.localScale().y, c.scale, 1e-4);
        EXPECT_NEAR(content.anchorMin().x, c.anchorMin.x, 1e-4);
        EXPECT_NEAR(content.anchorMin().y, c.anchorMin.y, 1e-4);
        EXPECT_NEAR(content.anchorMax().x, c.anchorMax.x, 1e-4);
        EXPECT_NEAR(content.anchorMax().y, c.anchorMax.y, 1e-4);
        EXPECT_NEAR(DisplayAdjuster::currentCanvasSize().w, c.canvas.w, 0.01);
        EXPECT_NEAR(DisplayAdjuster::currentCanvasSize().h, c.canvas.h, 0.01);
        EXPECT_NEAR(DisplayAdjuster::screenSizeFactor().w, c.canvas.w / c.screen.width, 1e-4);
        EXPECT_NEAR(DisplayAdjuster::screenSizeFactor().h, c.canvas.h / c.screen.height, 1e-4);
        EXPECT_FLOAT_EQ(DisplayAdjuster::minCanvasSize(), std::min(c.canvas.w, c.canvas.h));
        Engine::Node::DestroyImmediate(canvas);
    }
}

TEST_F(DisplayAdjusterTest, CanvasWithoutChildrenIsMeasuredOnly) {
    Engine::Screen::Configure({.width = 1080, .height = 2400});
    Engine::Node& canvas = MakeCanvas(false);
    auto& adjuster = canvas.AddComponent<DisplayAdjuster>();
    EXPECT_TRUE(adjuster.isReady());
    EXPECT_NEAR(DisplayAdjuster::screenSizeFactor().w, 1920.0f / 1080, 1e-4);
    EXPECT_NEAR(DisplayAdjuster::screenSizeFactor().h, 1920.0f / 1080, 1e-4);
    EXPECT_FLOAT_EQ(DisplayAdjuster::minCanvasSize(), 1920);
}

TEST_F(DisplayAdjusterTest, KeepsTheScreenSizeOfItsFirstAdjustment) {
    Engine::Screen::Configure({.width = 2400, .height = 1080});
    Engine::Node& canvas = MakeCanvas();
    auto& adjuster = canvas.AddComponent<DisplayAdjuster>(DisplayAdjuster::ContentAreaType::SafeArea, false);
    EXPECT_FALSE(adjuster.isReady()); // not played on creation
    adjuster.ExcecuteAdjust();
    // A later safe-area inset is measured against the cached 2400-wide screen.
    Engine::Screen::Configure({.width = 1200, .height = 1080, .safeArea = {120, 0, 1080, 1080}});
    adjuster.ExcecuteAdjust();
    EXPECT_NEAR(canvas.GetChild(0).rectTransform().anchorMin().x, 120.0f / 2400, 1e-5);
}

TEST_F(DisplayAdjusterTest, BaseWidthAndRatios) {
    struct Case {
        int w, h, baseWidth;
        float ratio;
    };
    const Case cases[] = {{2400, 1080, 2400, 1.0f},
                          {1920, 1080, 1920, 1.0f},
                          {1440, 1080, 1920, 1.0f},
                          {3200, 1440, 2400, 3200.0f / 2400},
                          {1080, 2400, 1920, 2400.0f / 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Engine::Screen::Configure({.width = c.w, .height = c.h});
        EXPECT_EQ(DisplayAdjuster::GetBaseWidth(), c.baseWidth);
        EXPECT_NEAR(DisplayAdjuster::BaseToTargetRatio(), c.ratio, 1e-5);
        EXPECT_FLOAT_EQ(DisplayAdjuster::GetScreenAspectRatio(), static_cast<float>(c.w) / c.h);
    }
}

TEST_F(DisplayAdjusterTest, UiAdjusterRendersThroughTheMainCamera) {
    Engine::Screen::Configure({.width = 1920, .height = 1080});
    Engine::Node& cameraNode = Engine::Node::Create("Main Camera");
    auto& camera = cameraNode.AddComponent<Engine::Camera>();
    camera.tag("MainCamera");
    Engine::Node& canvas = MakeCanvas();
    canvas.AddComponent<UIDisplayAdjuster>();
    auto* c = canvas.GetComponent<Engine::Canvas>();
    EXPECT_EQ(c->renderMode(), Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(c->worldCamera().get(), &camera);
    EXPECT_NEAR(DisplayAdjuster::currentCanvasSize().w, 1920, 0.01);
}

} // namespace
