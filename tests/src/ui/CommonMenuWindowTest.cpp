/*
 * Checks the header window that a page opens: which elements each layout shows, how its back
 * button leaves the page, and how its home button asks for a second tap. A test first goes to page
 * A, then sets the static behaviour of page B and changes to it, and B opens the header with the
 * requested layout. Scene changes take several frames, so each one is followed by Until, and
 * usually Settle, before the window is read. A window pointer is good only while its page is open
 * and is fetched again after each change.
 */
#include "UiTestSupport.h"

#include "ui/FadeAnimationPlayer.h"
#include "ui/HomeButton.h"

using namespace UiTest;
using ShowType = CommonMenuWindow::ShowType;

namespace {

class CommonMenuWindowTest : public UiFixture {
protected:
    // Returns null when the scene change does not finish or no header window is found, so callers
    // assert on the result before using it.
    CommonMenuWindow* OpenPageWithHeader(ShowType type) {
        // The behaviour is static and shared by every instance of B, so it has to be set before
        // ChangeScene creates the page.
        B::behaviour().withHeader = true;
        B::behaviour().headerType = type;
        manager->ChangeScene<B>();
        if (!Until([&] { return !manager->isChangingScene(); })) return nullptr;
        Settle();
        return manager->FindWindow<CommonMenuWindow>();
    }
    // An empty handle counts as not shown, so a layout that never created an element and one that
    // hid it give the same answer. Activity is checked through the hierarchy, so an inactive
    // parent hides the element too.
    static bool Shown(const Engine::Handle<SceneHeader>& h) { return h && h->node().activeInHierarchy(); }
    static bool Shown(const Engine::Handle<CommonButton>& b) { return b && b->node().activeInHierarchy(); }
    static bool Shown(const Engine::Handle<HomeButton>& b) { return b && b->node().activeInHierarchy(); }
};

TEST_F(CommonMenuWindowTest, LayoutsShowTheirElements) {
    // The bar is drawn only under a title: a layout without one leaves no empty band.
    struct Case {
        ShowType type;
        bool title, back, home;
    };
    const std::vector<Case> cases = {
        {ShowType::None, false, false, false},
        {ShowType::BackAndTitle, true, true, false},
        {ShowType::OnlyBack, false, true, false},
        {ShowType::OnlyTitle, true, false, false},
        {ShowType::BackAndTitleAndHome, true, true, true},
        {ShowType::BackAndHome, false, true, true},
        {ShowType::TitleAndHome, true, false, true},
    };
    for (const auto& c : cases) {
        // Going back to A closes the previous header, so each layout is opened afresh by a real
        // change into B.
        manager->ChangeScene<A>();
        ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
        auto* header = OpenPageWithHeader(c.type);
        ASSERT_NE(header, nullptr) << int(c.type);
        EXPECT_EQ(Shown(header->_header), c.title) << int(c.type);
        EXPECT_EQ(Shown(header->_backBtn), c.back) << int(c.type);
        EXPECT_EQ(Shown(header->_homeButton), c.home) << int(c.type);
        EXPECT_EQ(manager->currentScene()->showingBackButton(), c.back) << int(c.type);
        auto* bar = header->node().Find("Content/Body/Bar");
        ASSERT_NE(bar, nullptr);
        // The bar's node stays in place for every layout; only its Image is switched, hence
        // enabled() and not the active state.
        EXPECT_EQ(bar->GetComponent<Engine::Image>()->enabled(), c.title) << int(c.type);
        if (c.back) {
            // Without the bar the back button carries the bar's colour, opaque.
            EXPECT_EQ(header->_backBtn->imageColor().a < 1, c.title) << int(c.type);
        }
    }
}

TEST_F(CommonMenuWindowTest, DefaultParameterHidesTheEmptyTitleAndShowsWithoutAnimation) {
    // Nothing is set on the parameter, so the checks below pin down its defaults: back and home
    // buttons shown and an empty title.
    auto param = std::make_shared<CommonMenuWindow::SceneParam>();
    EXPECT_TRUE(param->IsShowBackButton());
    manager->ChangeScene<A>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    CommonMenuWindow::Open(param);
    Settle();
    auto* header = manager->FindWindow<CommonMenuWindow>();
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(Shown(header->_header)) << "empty title text";
    EXPECT_TRUE(Shown(header->_backBtn));
    EXPECT_TRUE(Shown(header->_homeButton));
    EXPECT_EQ(header->_player->lastKey(), "initMenu");
    // Each setter asks for the opposite of the current state, hidden title on and visible back
    // button off, so a call that took effect would be noticed.
    header->SetActiveHeader(true);
    header->SetActiveBackButton(false);
    EXPECT_FALSE(Shown(header->_header)) << "only BackAndTitle and OnlyTitle react";
    EXPECT_TRUE(Shown(header->_backBtn));
}

TEST_F(CommonMenuWindowTest, BackButtonRunsThePageBackReactionAndOnlyTitleDoesNotGoBack) {
    // Page A comes first so that the back button has a page to return to, after which the history
    // holds A alone.
    manager->ChangeScene<A>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    auto* header = OpenPageWithHeader(ShowType::BackAndTitle);
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(harness.Tap(header->_backBtn->node()));
    ASSERT_TRUE(Until([&] { return CurrentName() == "TestPageA" && !manager->isChangingScene(); }));
    EXPECT_EQ(manager->sceneHistory().size(), 1u);
    Settle();
    EXPECT_EQ(manager->FindWindow<CommonMenuWindow>(), nullptr) << "the header closes with its page";

    header = OpenPageWithHeader(ShowType::OnlyTitle);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->_header->_label->text(), "TestPageB");
    // With OnlyTitle there is no back button, and the back key must follow the same rule and leave
    // page B open.
    manager->currentScene()->OnPressAndroidBackKey();
    Settle();
    EXPECT_EQ(CurrentName(), "TestPageB");
}

TEST_F(CommonMenuWindowTest, HomeButtonNeedsTwoTapsAndTheDimmerUndoesTheFirst) {
    manager->JumpToScene<Home>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    manager->ChangeScene<A>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    auto* header = OpenPageWithHeader(ShowType::BackAndTitleAndHome);
    ASSERT_NE(header, nullptr);
    HomeButton* home = header->_homeButton.get();
    ASSERT_TRUE(harness.Tap(home->_button->node()));
    EXPECT_TRUE(home->isRaised());
    // The raised button sorts at 2020 through an overriding canvas; after the dimmer tap both the
    // override and this order must be gone.
    EXPECT_EQ(home->GetComponent<Engine::Canvas>()->effectiveSortingOrder(), 2020);
    EXPECT_TRUE(home->_textBase->activeSelf());
    Settle(20);
    EXPECT_NEAR(home->node().rectTransform().localScale().x, 1.15f, 0.01f) << "goActive";
    auto* canvas = home->GetComponent<Engine::Canvas>();
    // Read while the button is raised, so it must report the order from creation and not the
    // temporary 2020.
    const int ownOrder = home->defaultOrder();
    TapDimmer();
    EXPECT_FALSE(home->isRaised());
    EXPECT_EQ(CurrentName(), "TestPageB");
    Settle(20); // the dimmer is a button: its tap locks input for 0.2 s
    EXPECT_NEAR(home->node().rectTransform().localScale().x, 1.0f, 0.01f) << "leaveActive";
    EXPECT_FALSE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), ownOrder) << "the order it was created with";
    EXPECT_FALSE(home->_textBase->activeSelf());

    ASSERT_TRUE(harness.Tap(home->_button->node()));
    // The wait lets the input lock of the first tap expire; without it the confirming tap would be
    // swallowed.
    Settle(20);
    ASSERT_TRUE(harness.Tap(home->_button->node()));
    ASSERT_TRUE(Until([&] { return CurrentName() == "HomeScene" && !manager->isChangingScene(); }));
    // Home, A and B were all opened, yet one entry remains: going home drops the pages in between
    // instead of adding to them.
    EXPECT_EQ(manager->sceneHistory().size(), 1u);
}

} // namespace
