// The app started as quor starts it, in the headless harness and in the desktop window on SDL's
// dummy driver: the same frames, the window's size as the app's screen, frames skipped while
// nothing changes, only what changed repainted, and the close button taking the app's quit path.
#include "apps/quor/AppFrames.h"
#include "apps/quor/AppStart.h"
#include "apps/quor/HeadlessFrames.h"
#include "apps/quor/WindowedFrames.h"
#include "core/ApplicationConfig.h"
#include "core/ProcessState.h"
#include "engine/device/ApplicationEvents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <thread>

using namespace Quor::Program;
using Engine::Testing::Harness;
using Engine::Testing::ScriptRunner;

namespace {

constexpr int kW = 1920, kH = 1080;

class AppRunTest : public ::testing::Test {
protected:
    AppRunTest() {
        Quor::Core::ProcessState::ResetForTests();
        Engine::Render::InstallSceneRendering();
    }
    ~AppRunTest() override {
        Engine::Device::ApplicationEvents::ResetForTests();
        Quor::Core::ProcessState::ResetForTests();
    }

    // Frames until the title page is open (after the launch and splash pages).
    static void UntilTitle(AppFrames& frames) {
        for (int i = 0; i < 1200 && AppFrames::OpenScreens() != std::vector<std::string>{"TitleScene"}; ++i)
            frames.RunFrame();
    }

    // The title page as the headless run shows it once it has settled.
    static std::vector<std::uint8_t> HeadlessTitle() {
        Harness h({.screen = {.width = kW, .height = kH}});
        HeadlessFrames frames(h);
        StartApp();
        UntilTitle(frames);
        for (int i = 0; i < 120; ++i) frames.RunFrame();
        EXPECT_EQ(AppFrames::OpenScreens(), (std::vector<std::string>{"TitleScene"}));
        const Engine::Color bg = h.mainCamera().backgroundColor();
        const auto image = Engine::Render::SharedSceneRenderer().RenderScreen(h.scene(), kW, kH, {bg.r, bg.g, bg.b, 1});
        return {image.bytes().begin(), image.bytes().end()};
    }

    // Frames until the page has stood still for a while (its show animations are over).
    static void Settle(WindowedFrames& frames) {
        std::int64_t skipped = frames.framesSkipped();
        for (int i = 0; i < 600 && frames.framesSkipped() - skipped < 30; ++i) {
            if (frames.framesSkipped() == skipped) skipped = frames.framesSkipped(); // restart on a drawn frame
            const auto drawn = frames.framesDrawn();
            frames.RunFrame();
            if (frames.framesDrawn() != drawn) skipped = frames.framesSkipped();
        }
    }

    // Pixels of the window that differ from a whole render of the scene as it stands.
    static std::size_t DifferingFromWholeRender(Engine::Device::DesktopWindow& window, Harness& h) {
        const Engine::Color bg = h.mainCamera().backgroundColor();
        const auto image = Engine::Render::SharedSceneRenderer().RenderScreen(
            h.scene(), window.pixelWidth(), window.pixelHeight(), {bg.r, bg.g, bg.b, 1});
        const std::vector<std::uint8_t> shown = window.ReadPixels();
        if (shown.size() != image.bytes().size()) return shown.size();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shown.size(); i += 4)
            differing += std::memcmp(&shown[i], &image.bytes()[i], 4) != 0;
        return differing;
    }

    // A plate over the settled page that appears, moves, hides and goes: each frame repaints
    // only around it (its old place too) and shows what a whole render shows.
    static void RepaintsFollowAPlate(WindowedFrames& frames, Harness& h) {
        Engine::Node& canvas = h.CreateCanvas("Plate", 100);
        Engine::Node& plate = Engine::Node::Create("Plate", &canvas);
        Engine::UiBuilder(plate).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(300, 300).Size(240, 120);
        plate.AddComponent<Engine::Image>().color({0.9f, 0.2f, 0.4f, 0.8f});
        const struct {
            const char* what;
            std::function<void()> change;
        } steps[] = {
            {"shown", [] {}},
            {"moved",
             [&] {
                 plate.rectTransform().anchoredPosition({700, 420});
             }},
            {"hidden", [&] { plate.SetActive(false); }},
            {"shown again", [&] { plate.SetActive(true); }},
            {"removed", [&] { Engine::Node::DestroyImmediate(canvas); }},
        };
        for (const auto& step : steps) {
            step.change();
            const auto drawn = frames.framesDrawn(), uploaded = frames.pixelsUploaded();
            frames.RunFrame();
            EXPECT_EQ(frames.framesDrawn(), drawn + 1) << step.what;
            EXPECT_GT(frames.pixelsUploaded(), uploaded) << step.what;
            EXPECT_LT(frames.pixelsUploaded() - uploaded, static_cast<std::int64_t>(kW) * kH / 4) << step.what;
            EXPECT_EQ(DifferingFromWholeRender(frames.window(), h), 0u) << step.what;
        }
    }
};

TEST_F(AppRunTest, TheWindowShowsTheHeadlessFrameAndSkipsFramesWhileNothingChanges) {
    const std::vector<std::uint8_t> headless = HeadlessTitle();

    Engine::Device::DesktopWindow window({.width = kW, .height = kH, .vsync = false});
    ASSERT_EQ(window.pixelWidth(), kW);
    Harness h({.screen = WindowedFrames::ScreenOf(window), .realTime = true});
    WindowedFrames frames(window, h);
    StartApp();
    UntilTitle(frames);
    Settle(frames);
    EXPECT_EQ(AppFrames::OpenScreens(), (std::vector<std::string>{"TitleScene"}));

    const std::vector<std::uint8_t> shown = window.ReadPixels();
    ASSERT_EQ(shown.size(), headless.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != headless[i];
    EXPECT_EQ(differing, 0u) << "the window's pixels are the headless frame's";

    // Idle: nothing is drawn or uploaded.
    const auto drawn = frames.framesDrawn(), skipped = frames.framesSkipped(), uploaded = frames.pixelsUploaded();
    for (int i = 0; i < 30; ++i) frames.RunFrame();
    EXPECT_EQ(frames.framesDrawn(), drawn);
    EXPECT_EQ(frames.framesSkipped(), skipped + 30);
    EXPECT_EQ(frames.pixelsUploaded(), uploaded);

    // A new text changes that text alone: drawn once more, uploaded in part.
    const auto titles = ScriptRunner::FindVisibleText("TOUCH TO START", true);
    ASSERT_EQ(titles.size(), 1u);
    titles.front()->GetComponent<Engine::TextLabel>()->text("TOUCH");
    frames.RunFrame();
    frames.RunFrame();
    EXPECT_EQ(frames.framesDrawn(), drawn + 1);
    EXPECT_GT(frames.pixelsUploaded(), uploaded);
    EXPECT_LT(frames.pixelsUploaded() - uploaded, static_cast<std::int64_t>(kW) * kH / 4) << "only the changed area";
    EXPECT_EQ(DifferingFromWholeRender(window, h), 0u) << "the new title and the page around it";

    EXPECT_TRUE(frames.drawsInPlace()) << "the dummy driver's surface is drawn into";
    RepaintsFollowAPlate(frames, h);
}

// Once the page stands still the loop sleeps between frames instead of drawing them; a running
// tween draws every frame without a sleep; a timed wait and work posted from another thread
// end a sleep.
TEST_F(AppRunTest, AnIdleWindowSleepsUntilATweenATimerOrAPostNeedsAFrame) {
    Engine::Device::DesktopWindow window({.width = kW, .height = kH, .vsync = false});
    Harness h({.screen = WindowedFrames::ScreenOf(window), .realTime = true});
    {
        WindowedFrames frames(window, h);
        StartApp();
        UntilTitle(frames);
        Settle(frames);
    }
    WindowedFrames frames(window, h, {.idleTick = 1});
    frames.RunFrame(); // its first frame is drawn whole
    // The settled title page still runs a tween that draws nothing, which keeps the loop awake:
    // with it gone nothing needs a frame.
    Engine::TweenManager::Instance().KillAll();

    // Posted before the frame: run by it, and the sleep after it ends on the post's wake.
    const auto drawn = frames.framesDrawn(), waits = frames.idleWaits();
    bool ran = false;
    Engine::MainThread::Post([&] { ran = true; });
    frames.RunFrame();
    EXPECT_TRUE(ran);
    EXPECT_EQ(frames.framesDrawn(), drawn);
    EXPECT_EQ(frames.idleWaits(), waits + 1) << "slept after a frame that showed nothing new";
    std::thread([&] { Engine::MainThread::Post([&] { ran = false; }); }).join();
    frames.RunFrame();
    EXPECT_FALSE(ran);

    // A timed wait ends the sleep when it is due.
    auto done = std::make_shared<bool>(false);
    h.runtime().StartRoutine([](std::shared_ptr<bool> flag) -> Engine::Routine {
        co_yield Engine::WaitForSecondsRealtime{0.2};
        *flag = true;
    }(done));
    while (!*done) frames.RunFrame();

    // A running tween: drawn every frame, never a sleep.
    Engine::Node& canvas = h.CreateCanvas("Plate", 100);
    Engine::Node& plate = Engine::Node::Create("Plate", &canvas);
    Engine::UiBuilder(plate).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(300, 300).Size(240, 120);
    auto& image = plate.AddComponent<Engine::Image>();
    image.color({0.9f, 0.2f, 0.4f, 1});
    frames.RunFrame();
    const auto tween = Engine::SceneTweens::ColorTo(image, {0.1f, 0.8f, 0.3f, 1}, 0.3);
    for (int i = 0; i < 600 && tween->IsActive(); ++i) {
        const auto before = frames.framesDrawn(), slept = frames.idleWaits();
        frames.RunFrame();
        if (!tween->IsActive()) break;
        EXPECT_EQ(frames.framesDrawn(), before + 1);
        EXPECT_EQ(frames.idleWaits(), slept);
    }
    EXPECT_FALSE(tween->IsActive());
    Engine::Node::DestroyImmediate(canvas);
}

// Drivers without a surface of their own: frames drawn apart and the changed part uploaded.
TEST_F(AppRunTest, TheStreamingTextureShowsTheSameRepaints) {
    Engine::Device::DesktopWindow window({.width = kW, .height = kH, .vsync = false, .windowSurface = false});
    Harness h({.screen = WindowedFrames::ScreenOf(window), .realTime = true});
    WindowedFrames frames(window, h);
    StartApp();
    UntilTitle(frames);
    Settle(frames);
    EXPECT_FALSE(frames.drawsInPlace());
    EXPECT_EQ(DifferingFromWholeRender(window, h), 0u);
    RepaintsFollowAPlate(frames, h);
}

TEST_F(AppRunTest, TheWindowsPixelSizeIsTheScreenAndTheCanvasExpandsAlongTheLongerSide) {
    Engine::Device::DesktopWindow window({.width = kW, .height = kH, .vsync = false});
    Harness h({.screen = WindowedFrames::ScreenOf(window), .realTime = true});
    WindowedFrames frames(window, h);
    StartApp();
    UntilTitle(frames);

    auto pageCanvas = [] {
        Engine::Node* page = nullptr;
        for (auto* canvas : Engine::Scene::TryCurrent()->FindObjectsOfType<Engine::Canvas>())
            if (canvas->node().name() == "TitleScene") page = &canvas->node();
        return page ? page->rectTransform().rect().size() : Engine::Vector2{};
    };
    const struct {
        int w, h;
        Engine::Vector2 canvas;
    } sizes[] = {
        {2400, 1080, {2400, 1080}},     // wider than 16:9: the canvas grows in width
        {1080, 1920, {1920, 3413.33f}}, // portrait: the 1920 reference width fits, the height grows
        {1280, 720, {1920, 1080}},      // the reference aspect: scaled, nothing added
    };
    for (const auto& s : sizes) {
        SDL_SetWindowSize(window.native(), s.w, s.h);
        frames.RunFrame();
        frames.RunFrame();
        EXPECT_EQ(Engine::Screen::width(), s.w);
        EXPECT_EQ(Engine::Screen::height(), s.h);
        EXPECT_EQ(window.ReadPixels().size(), static_cast<std::size_t>(s.w) * s.h * 4);
        EXPECT_NEAR(pageCanvas().x, s.canvas.x, 0.5) << s.w << "x" << s.h;
        EXPECT_NEAR(pageCanvas().y, s.canvas.y, 0.5) << s.w << "x" << s.h;
    }
}

TEST_F(AppRunTest, ClosingTheWindowTakesTheAppsQuitPathAndASecondCloseEndsAtOnce) {
    int shown = 0, hidden = 0, quits = 0;
    Engine::Device::DesktopWindow window({.width = 640, .height = 360, .vsync = false});
    Harness h({.screen = WindowedFrames::ScreenOf(window), .realTime = true});
    WindowedFrames frames(window, h);
    StartApp();
    // The root linked the app's quit; counted here, with a logout that ends at once.
    auto& quitHooks = Quor::ApplicationConfig::hooks();
    quitHooks.showLoading = [&] { ++shown; };
    quitHooks.hideLoading = [&] { ++hidden; };
    quitHooks.deleteConnection = [](std::function<void()> onFinished) { onFinished(); };
    quitHooks.quit = [&] { ++quits; };
    frames.RunFrame();
    EXPECT_FALSE(frames.quitRequested());

    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    frames.RunFrame();
    EXPECT_TRUE(frames.quitRequested());
    EXPECT_TRUE(frames.quitFinished());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(quits, 1);
    frames.Quit();
    EXPECT_EQ(quits, 1) << "once";

    // A logout that never answers: the second close ends the run anyway.
    Quor::ApplicationConfig::ResetForTests();
    quitHooks.deleteConnection = [](std::function<void()>) {};
    Harness h2({.screen = WindowedFrames::ScreenOf(window), .realTime = true});
    WindowedFrames again(window, h2);
    SDL_PushEvent(&close);
    again.RunFrame();
    EXPECT_TRUE(again.quitRequested());
    EXPECT_FALSE(again.quitFinished());
    SDL_PushEvent(&close);
    again.RunFrame();
    EXPECT_TRUE(again.quitFinished());
}

} // namespace
