/*
 * Checks which screen receives a press of the back key and when a press is dropped. The key
 * manager sits on a node of its own beside the update dispatcher, and the test screens write each
 * press they receive into a shared journal, which the tests count by screen name. A press goes to
 * the front popup, then to the window, then to the page, and presses that follow too quickly or
 * fall into a page change are lost. Tests therefore let more than the interval pass before a press
 * that has to count.
 */
#include "UiTestSupport.h"

#include "core/MonoUpdate.h"
#include "ui/BackKeyManager.h"

using namespace UiTest;

namespace {

class BackKeyManagerTest : public UiFixture {
protected:
    void SetUp() override {
        auto& system = Engine::Node::Create("System");
        system.AddComponent<Quor::Core::MonoUpdate>();
        system.AddComponent<BackKeyManager>();
        manager->ChangeScene<A>();
        ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
        // The opening of page A writes to the journal too, so it is cleared once things are quiet
        // and every test counts from zero.
        Settle(60);
        Journal().clear();
    }
    // Counts whole entries such as TestPageA:BackKey, so other events of the same screen do not
    // matter.
    int Presses(const char* who) {
        return static_cast<int>(std::count(Journal().begin(), Journal().end(), std::string(who) + ":BackKey"));
    }
};

TEST_F(BackKeyManagerTest, PressesCloserThanTheIntervalAreIgnored) {
    harness.Back(); // accepted
    harness.RunFor(0.3);
    harness.Back(); // 0.3 s later: ignored
    EXPECT_EQ(Presses("TestPageA"), 1);
    // The third press comes 0.4 s after the ignored one but 0.7 s after the accepted one. That it
    // counts shows that an ignored press does not start the interval again.
    harness.RunFor(0.4);
    harness.Back(); // 0.7 s after the first
    EXPECT_EQ(Presses("TestPageA"), 2);
}

TEST_F(BackKeyManagerTest, PressDuringAPageChangeIsSwallowedAndStartsTheInterval) {
    // Holds page B in its asynchronous start, which keeps the page change open for as long as the
    // test wants.
    B::behaviour().holdInitAsync = true;
    manager->ChangeScene<B>();
    ASSERT_TRUE(Until([&] { return static_cast<bool>(B::behaviour().pendingInitAsync); }));
    harness.Back();
    // Lets B finish starting, so the change can end.
    B::behaviour().pendingInitAsync();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    harness.Back(); // within 0.6 s of the swallowed press
    // Neither page may have seen either press: the first fell into the change, the second into the
    // interval it had started.
    EXPECT_EQ(Presses("TestPageA") + Presses("TestPageB"), 0);
    harness.RunFor(0.7);
    harness.Back();
    EXPECT_EQ(Presses("TestPageB"), 1);
}

TEST_F(BackKeyManagerTest, DuringATutorialOnlyTheTitlePageGetsIt) {
    // The current page is not the title page, so the press must not reach it while a tutorial is
    // running.
    tutorial = true;
    harness.Back();
    EXPECT_EQ(Presses("TestPageA"), 0);
}

TEST_F(BackKeyManagerTest, FrontPopupGetsThePressOverWindowAndPage) {
    // Window first, popup second, so that page, window and popup are all open when the key is
    // pressed.
    manager->OpenWindow<WA>();
    Settle();
    manager->OpenPopup<PX>();
    Settle();
    harness.Back();
    Settle();
    EXPECT_EQ(Presses("TestPopupX"), 1);
    EXPECT_EQ(Presses("TestWindowA") + Presses("TestPageA"), 0);
    EXPECT_EQ(manager->FindWindow<PX>(), nullptr) << "a closeable popup closes";
    // Waits out the interval; otherwise the second press would be dropped for its timing and prove
    // nothing about the order.
    harness.RunFor(0.7);
    harness.Back();
    EXPECT_EQ(Presses("TestWindowA"), 1) << "then the window";
    EXPECT_EQ(Presses("TestPageA"), 0);
}

TEST_F(BackKeyManagerTest, OnAPageWithHeaderThePressTakesTheBackButtonsWayWhileItShows) {
    // Reached from A, B's header with a back button: the press goes through the header to B,
    // which goes back to A.
    B::behaviour().withHeader = true;
    manager->ChangeScene<B>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    Settle();
    // The header is itself the current window, so the press meets it before the page.
    ASSERT_EQ(manager->currentWindow(), manager->FindWindow<CommonMenuWindow>());
    harness.RunFor(0.7);
    harness.Back();
    EXPECT_EQ(Presses("TestPageB"), 1);
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene() && CurrentName() == "TestPageA"; }));

    // A header without a back button: the press has no effect, as a tap on a missing button.
    B::behaviour().headerType = CommonMenuWindow::ShowType::OnlyTitle;
    manager->ChangeScene<B>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    Settle();
    harness.RunFor(0.7);
    harness.Back();
    Settle();
    EXPECT_EQ(CurrentName(), "TestPageB");
    // Still the one press from the first half: B was not told about the second, and no change back
    // to A began.
    EXPECT_EQ(Presses("TestPageB"), 1);
}

TEST_F(BackKeyManagerTest, NothingAliveNothingHappens) {
    // Removes the page at once, so that the press finds no screen to go to. It must pass without a
    // journal entry and without starting a page change.
    Engine::Node::DestroyImmediate(manager->currentScene()->node());
    harness.RunFor(0.7);
    harness.Back();
    EXPECT_EQ(Presses("TestPageA"), 0);
    EXPECT_FALSE(manager->isChangingScene());
}

} // namespace
