// The tutorial's tips and highlights on the screen toolkit: the tip popup's pages and buttons, the
// lookup of the running step's tips, and lifting a target above the tutorial shield.
#include "app/TutorialManager.h"
#include "app/AppScreens.h"
#include "app/TutorialImagePopup.h"

#include "WebScreensFixture.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesStore.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/ShieldManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Quor::TutorialManager;
using Progress = TutorialManager::Progress;

// Runs with the app's own screens registered, since the tips open as a real popup and the
// highlight uses the real shield.
class TutorialManagerTest : public QuorTest::WebScreensFixture {
protected:
    // The memory store keeps tutorial progress away from stored preferences and gives each test an
    // empty start.
    TutorialManagerTest() {
        Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
        Quor::App::RegisterScreens();
        runtime.RunFrame();
    }
    ~TutorialManagerTest() override { Quor::Core::ProcessState::ResetForTests(); }

    // The default of 30 frames is one second on the fixture's clock, enough for a popup to open or
    // close and for a page to turn.
    void Frames(int n = 30) {
        for (int i = 0; i < n; ++i) runtime.RunFrame();
    }
    // Gives the popup only once its scene has loaded, because its buttons and page view are used
    // straight away. Null means that no popup is open or that it is still loading.
    TutorialImagePopup* Tips() {
        Frames();
        auto* popup = screens.Popup<TutorialImagePopup>();
        return popup && popup->isSceneLoaded() ? popup : nullptr;
    }
    // A missing button counts as not shown. The check covers the parents too, so a button under a
    // hidden parent is not shown either.
    static bool Shown(CommonButton* button) { return button && button->node().activeInHierarchy(); }
    static std::string Title(TutorialImagePopup& popup) { return popup.popupPanel()->labelText(); }
};

TEST_F(TutorialManagerTest, TipPagesShowTheCloseButtonOnTheLastPageAndTheBackKeyPagesBack) {
    bool closed = false;
    TutorialImagePopup::Open({{"", "tutorial_C001_05"}, {"二枚目", "tutorial_2.0.0_10"}, {"", "tutorial_C001_06"}},
                             false, [&] { closed = true; });
    auto* popup = Tips();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->pageCount(), 3);
    // The first page has no title of its own, so the panel takes the first one that is not empty,
    // here from the second page.
    EXPECT_EQ(Title(*popup), "二枚目") << "the first title met";
    EXPECT_FALSE(popup->closeButtonShown());
    EXPECT_FALSE(Shown(popup->_backBtn.get()));
    EXPECT_TRUE(Shown(popup->_nextBtn.get()));

    // The back key on the first page of a popup that is not closeable does nothing.
    popup->OnPressAndroidBackKey();
    Frames();
    ASSERT_EQ(screens.Popup<TutorialImagePopup>(), popup);

    // Two steps forward lead from page 0 to page 2, the last of three, where the close button
    // appears.
    popup->_nextBtn->Invoke();
    Frames();
    popup->_nextBtn->Invoke();
    Frames();
    EXPECT_TRUE(popup->closeButtonShown());
    EXPECT_EQ(Title(*popup), "") << "the last page's own title";
    // Away from the first page the back key turns one page back, from 2 to 1, and the close button
    // goes away again.
    popup->OnPressAndroidBackKey();
    Frames();
    EXPECT_EQ(popup->_pageView->pageIndex(), 1) << "back to the previous page";
    EXPECT_FALSE(popup->closeButtonShown());
    EXPECT_FALSE(closed);
    // The popup was opened with closeable false, so neither the shield nor the back key may end
    // it.
    popup->OnClickShield();
    Frames();
    EXPECT_NE(screens.Popup<TutorialImagePopup>(), nullptr) << "the dimmer does not close it";

    // The close button belongs to the last page only, so the test has to return there before it
    // can press it.
    popup->_nextBtn->Invoke();
    Frames();
    popup->popupPanel()->cancel()->Invoke();
    Frames();
    EXPECT_TRUE(closed);
    EXPECT_EQ(screens.Popup<TutorialImagePopup>(), nullptr);
}

TEST_F(TutorialManagerTest, OnePageShowsItsCloseButtonAtOnceAndItsImage) {
    Engine::Render::InstallSceneRendering(); // the PNG decoder of the built-in images
    TutorialImagePopup::Open("", {"tutorial_online_12"}, true, nullptr);
    auto* popup = Tips();
    ASSERT_NE(popup, nullptr);
    // A single page is first and last at once, so no paging is needed before closing.
    EXPECT_TRUE(popup->closeButtonShown());
    EXPECT_EQ(Title(*popup), "") << "no title met";
    auto* page = popup->_pageView->node().GetComponentsInChildren<TutorialImageElement>(false).front();
    ASSERT_NE(page->_image->sprite(), nullptr) << "the built-in image was found";
    popup->OnClickShield();
    Frames();
    EXPECT_EQ(screens.Popup<TutorialImagePopup>(), nullptr) << "closeable: the dimmer closes it";
}

TEST_F(TutorialManagerTest, TipsOfTheRunningStepOrTheCallbackAtOnce) {
    // Before the start-up ran, the tutorial stands at Start: no tips anywhere.
    int done = 0;
    TutorialManager::OpenTutorialImageIfHas("HomeScene", [&] { ++done; });
    // The callback has run before any frame passes: without tips the call does not wait, and a
    // caller can continue from the callback in both cases.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tips(), nullptr);
    // Every step's pages name built-in images that exist.
    for (const auto& [step, screensOfStep] : TutorialManager::TutorialImages())
        for (const auto& [screen, pages] : screensOfStep)
            for (const auto& [title, image] : pages) {
                // These tables need a title on every page, because the image name alone tells the
                // player nothing.
                EXPECT_FALSE(title.empty()) << image;
                EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QUOR_SOURCE_DIR) / "assets" /
                                                    TutorialImagePopup::ImageFolder / (image + ".png")))
                    << image;
            }
    // Here only the image files are checked, so a page without a title passes, unlike in the
    // tables above.
    for (const auto& [step, screensOfStep] : Quor::OnlineExchangeTutorial::TutorialImages())
        for (const auto& [screen, pages] : screensOfStep)
            for (const auto& [title, image] : pages)
                EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QUOR_SOURCE_DIR) / "assets/Images" /
                                                    (image + ".png")))
                    << image;
}

TEST_F(TutorialManagerTest, ATargetIsWrappedOnceAboveTheShieldAndPutBackWhereItWas) {
    auto& canvas = Engine::Node::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    // The siblings on both sides make the target's place visible: it stands at index 1 of three
    // and must return there, not to the end.
    Engine::Node::Create("Before", &canvas);
    Engine::UiBuilder target = Engine::UiBuilder(canvas).Child("Target");
    target.Pos(120, -40).Size(300, 100);
    target.Add<Engine::Image>();
    Engine::Node::Create("After", &canvas);
    Frames(2);

    TutorialManager::SelectTarget(&target.node());
    // Selecting the same target again must not put a second wrapper around the first.
    TutorialManager::SelectTarget(&target.node());
    Engine::Node* wrapper = target.node().parent();
    ASSERT_NE(wrapper, &canvas);
    EXPECT_EQ(wrapper->name(), TutorialManager::HighlightCanvasName);
    EXPECT_EQ(wrapper->parent(), &canvas) << "wrapped once";
    // The wrapper takes over the target's index, so the order among the siblings stays as it was.
    EXPECT_EQ(wrapper->siblingIndex(), 1);
    auto* order = wrapper->GetComponent<Engine::Canvas>();
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->overrideSorting());
    // The wrapper sorts at 2110 and the shield at 2100, which puts the target above the shield
    // while the rest of the canvas stays below.
    EXPECT_EQ(order->sortingOrder(), 2110);
    EXPECT_EQ(wrapper->rectTransform().sizeDelta(), (Engine::Vector2{300, 100}));
    Frames();
    auto* shield = Quor::ShieldManager::Instance()._tutorialShield.get();
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->node().activeInHierarchy());
    EXPECT_EQ(shield->sortingOrder(), 2100);
    // Two selections of one target leave a single entry.
    EXPECT_EQ(TutorialManager::Instance().highlightObjects(), std::vector<Engine::Node*>{&target.node()});

    // None: only the highlight and the shield go.
    TutorialManager::SelectTarget(nullptr);
    // From here on the wrapper pointer must not be used, since clearing the selection removes that
    // node.
    Frames();
    EXPECT_EQ(target.node().parent(), &canvas);
    EXPECT_EQ(target.node().siblingIndex(), 1);
    // The position has to match the one set before wrapping, so the detour through the wrapper
    // leaves no offset.
    EXPECT_EQ(target.rect().anchoredPosition(), (Engine::Vector2{120, -40}));
    EXPECT_FALSE(shield->node().activeInHierarchy());
    EXPECT_TRUE(TutorialManager::Instance().highlightObjects().empty());
    EXPECT_EQ(canvas.childCount(), 3u) << "the wrapper is gone";
}

} // namespace
