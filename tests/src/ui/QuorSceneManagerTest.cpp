/*
 * Runs a scene manager through page changes, windows, popups and its loading and dimmer shields. A
 * test sets the static behaviour of a page or popup class before asking for it, makes the request,
 * then runs frames until the manager has finished. Results are read from the shared journal, the
 * scene history, the window list and the sorting orders. By holding a page's asynchronous set-up
 * open, tests can act in the middle of a change. The page tests start without a page of their own,
 * while the window tests begin on a loaded page A.
 */
#include "UiTestSupport.h"

#include "ui/ObjectAnimationGroupPlayer.h"

using namespace UiTest;
using Quor::RegisterScreen;
using Quor::ScreenTemplates;
using Quor::ScreenType;

namespace {

class SceneManagerPages : public UiFixture {};

TEST_F(SceneManagerPages, LifecycleRunsInOrderFromInstantiationToSceneStart) {
    manager->ChangeScene<A>(std::make_shared<TestParam>(7));
    // Checked before any frame has run: the request itself switches input off, not a later step of
    // loading.
    EXPECT_FALSE(inputOn()) << "input is off while the page loads";
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"TestPageA:OnCreate", "TestPageA:OnEnabled", "TestPageA:Init",
                                        "TestPageA:InitWithParameter", "TestPageA:InitAsync", "TestPageA:SceneStart"}));
    EXPECT_EQ(A::behaviour().lastParam, 7);
    EXPECT_EQ(CurrentName(), "TestPageA");
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"TestPageA"}));
    auto* page = dynamic_cast<A*>(manager->currentScene());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->firstLoaded());
    EXPECT_EQ(Music(), "bgm_001");
    EXPECT_EQ(&BaseScript::sceneManager(), manager) << "every component reaches the same manager";

    // Hiding and showing a loaded page runs Format and Init again, never SceneStart.
    Journal().clear();
    page->node().SetActive(false);
    page->node().SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"TestPageA:Format", "TestPageA:OnEnabled", "TestPageA:Init"}));
}

TEST_F(SceneManagerPages, EachPageStartsItsMusicOrStopsIt) {
    B::behaviour().music = Bgm::bgm_003;
    // An empty value asks for silence, as opposed to a page that names its own track.
    C::behaviour().music = std::nullopt;
    manager->ChangeScene<B>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    EXPECT_EQ(Music(), "bgm_003");
    manager->ChangeScene<C>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    Settle(30); // the 0.2 s fade-out
    EXPECT_EQ(Music(), "") << "a page without music stops it";
}

TEST_F(SceneManagerPages, HistoryFollowsChangesJumpsBackAndHome) {
    // Kept by the test so that the pointer stored in the history can be compared with it later.
    auto pB = std::make_shared<TestParam>(2);
    struct Step {
        std::function<void()> action;
        std::vector<std::string> history;
    };
    // Each step pairs an action with the history it must leave. Going back drops the last entry.
    // Step 7 jumps to a type that occurs twice and cuts back to its later entry, keeping the first
    // A and B. Step 9 jumps to a type not yet listed, with the flag set, and D takes the place of
    // the last two entries. Changing to the home page drops everything else.
    const std::vector<Step> steps = {
        {[&] { manager->JumpToScene<Home>(); }, {"HomeScene"}},
        {[&] { manager->ChangeScene<A>(); }, {"HomeScene", "TestPageA"}},
        {[&] { manager->ChangeScene<B>(pB); }, {"HomeScene", "TestPageA", "TestPageB"}},
        {[&] { manager->ChangeScene<C>(); }, {"HomeScene", "TestPageA", "TestPageB", "TestPageC"}},
        {[&] { EXPECT_TRUE(manager->Back()); }, {"HomeScene", "TestPageA", "TestPageB"}},
        {[&] { manager->ChangeScene<A>(std::make_shared<TestParam>(10)); },
         {"HomeScene", "TestPageA", "TestPageB", "TestPageA"}},
        {[&] { manager->ChangeScene<C>(); }, {"HomeScene", "TestPageA", "TestPageB", "TestPageA", "TestPageC"}},
        {[&] { manager->JumpToScene<A>(std::make_shared<TestParam>(11)); },
         {"HomeScene", "TestPageA", "TestPageB", "TestPageA"}},
        {[&] { manager->ChangeScene<C>(); }, {"HomeScene", "TestPageA", "TestPageB", "TestPageA", "TestPageC"}},
        {[&] { manager->JumpToScene<D>(nullptr, true); }, {"HomeScene", "TestPageA", "TestPageB", "TestPageD"}},
        {[&] { manager->ChangeScene<Home>(); }, {"HomeScene"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].action();
        ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); })) << "step " << i;
        // Gives the old page a few frames to disappear before live pages are counted.
        Settle(5);
        EXPECT_EQ(HistoryNames(), steps[i].history) << "step " << i;
        EXPECT_EQ(CurrentName(), steps[i].history.back()) << "step " << i;
        EXPECT_EQ(LivePages(), 1) << "the old page is gone, step " << i;
        // Step 4 goes back to B, which was opened with value 2 in step 2 and must receive that
        // parameter again.
        if (i == 4) {
            EXPECT_EQ(B::behaviour().lastParam, 2);
            EXPECT_EQ(manager->sceneHistory().back().sceneParam, pB) << "going back passes the same object";
        }
        // The jump delivers its own value 11, not the 10 stored with the entry it returns to.
        if (i == 7) {
            EXPECT_EQ(A::behaviour().lastParam, 11);
        }
    }
    EXPECT_FALSE(manager->Back()) << "one node: nothing to go back to";
    EXPECT_FALSE(manager->isChangingScene());
}

TEST_F(SceneManagerPages, ChangingToTheCurrentTypeDoesNothing) {
    manager->ChangeScene<A>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    // The counter is compared with its earlier value because loading the first page may already
    // have raised it.
    const int stops = pageChangeStops;
    manager->ChangeScene<A>();
    EXPECT_FALSE(manager->isChangingScene());
    EXPECT_EQ(pageChangeStops, stops) << "not even the card-file loads are stopped";
}

TEST_F(SceneManagerPages, CancelledLoadLeavesOldPageAndHistory) {
    manager->ChangeScene<A>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    manager->OpenWindow<WA>();
    Settle();
    // Makes B keep its completion callback instead of calling it, so that the test decides when
    // loading ends.
    B::behaviour().holdInitAsync = true;
    manager->ChangeScene<B>();
    // Until the callback has been stored there is nothing to call; only then is the change known
    // to be stuck inside the hook.
    ASSERT_TRUE(Until([&] { return static_cast<bool>(B::behaviour().pendingInitAsync); }));
    std::vector<int> ran;
    manager->CancelLoading([&] { ran.push_back(1); });
    manager->CancelLoading([&] { ran.push_back(2); });
    // Cancelling does not cut the running hook short: the callbacks wait until it has reported
    // back.
    EXPECT_TRUE(ran.empty());
    // Completes the hook. The manager then discards B, keeps A, and runs the waiting callbacks in
    // the order they were given.
    B::behaviour().pendingInitAsync();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    Settle(5);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(CurrentName(), "TestPageA");
    EXPECT_EQ(LivePages(), 1);
    EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"TestPageA"}));
    EXPECT_NE(manager->FindWindow<WA>(), nullptr) << "the old page's windows stay";
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(manager->isCanceledLoading());

    // Nothing to cancel: the callback runs at once.
    manager->CancelLoading([&] { ran.push_back(3); });
    EXPECT_EQ(ran.back(), 3);
}

TEST_F(SceneManagerPages, ChangeRequestedDuringAChangeWaitsForIt) {
    manager->ChangeScene<A>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    B::behaviour().holdInitAsync = true;
    manager->ChangeScene<B>();
    ASSERT_TRUE(Until([&] { return static_cast<bool>(B::behaviour().pendingInitAsync); }));
    // Asked for while B is still loading, so the request has to be kept and carried out
    // afterwards.
    manager->ChangeScene<C>();
    Settle(20);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "TestPageC:OnCreate"), 0) << "never loaded alongside";
    B::behaviour().pendingInitAsync();
    // Waiting for the end of a change alone could stop at B, so the name of the page is part of
    // the condition.
    ASSERT_TRUE(Until([&] { return CurrentName() == "TestPageC" && !manager->isChangingScene(); }));
    Settle(5);
    // B appears in the history because its own change ran to the end before C's began.
    EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"TestPageA", "TestPageB", "TestPageC"}));
    EXPECT_EQ(LivePages(), 1);
    EXPECT_TRUE(inputOn());
}

TEST_F(SceneManagerPages, FailingOrSilentInitAsyncCountsAsCancelledLoad) {
    manager->ChangeScene<A>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    // The first case throws from the hook; the empty handler receives the exception so that the
    // run goes on.
    harness.runtime().SetUnhandledExceptionHandler([](std::exception_ptr) {});

    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"throws", [] { B::behaviour().throwInInitAsync = true; }},
        {"never calls back", [] { B::behaviour().holdInitAsync = true; }},
    };
    // Shortens the wait for a hook that never reports back. Each case then runs for 3 seconds,
    // long enough for the 2-second limit to pass.
    QuorSceneManager::hookTimeLimit = 2.0;
    for (const auto& c : cases) {
        // The behaviour is static, so the flag from the previous case would otherwise still be
        // set.
        B::behaviour() = {};
        c.arrange();
        bool finished = false;
        manager->ChangeScene<B>();
        // Lets the load get under way first, so that the cancel request meets a running change and
        // its callback has to wait for the end.
        harness.RunFrames(2);
        manager->CancelLoading([&] { finished = true; });
        harness.RunFor(3.0);
        EXPECT_FALSE(manager->isChangingScene()) << c.name;
        EXPECT_TRUE(inputOn()) << c.name;
        EXPECT_TRUE(finished) << c.name;
        EXPECT_EQ(CurrentName(), "TestPageA") << c.name;
        EXPECT_EQ(LivePages(), 1) << c.name;
        EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"TestPageA"})) << c.name;
    }
    // The app goes on: the next change works.
    B::behaviour() = {};
    manager->ChangeScene<B>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    EXPECT_EQ(CurrentName(), "TestPageB");
}

TEST_F(SceneManagerPages, UnknownTemplateEndsTheChangeWithInputOn) {
    manager->ChangeScene<A>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    ScreenType missing = ScreenType::Of<B>();
    // Keeps a valid type but gives it a name no template is registered under, so the change fails
    // when the template is looked up.
    missing.name = "NoSuchScene";
    manager->ChangeScene(missing);
    Settle(5);
    EXPECT_FALSE(manager->isChangingScene());
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(CurrentName(), "TestPageA");
}

// Serves as a template argument below, which must be an object with static storage; a string
// literal is not allowed there.
inline constexpr char GroupPage[] = "TestGroupPage";

TEST_F(SceneManagerPages, PageWithTheToolkitGroupPlayerAnimatesInAndOut) {
    using G = TestPage<GroupPage>;
    RegisterScreen<G>([](Engine::Node& root) {
        Engine::Node& body = ScreenTemplates::Frame(root, false);
        body.AddComponent<Quor::ObjectAnimationGroupPlayer>();
        root.AddComponent<G>();
    });
    manager->ChangeScene<G>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    EXPECT_EQ(CurrentName(), "TestGroupPage");
    // Leaving the page runs its out-animation, and the change can end only if the player reports
    // completion. Without that call the wait below would fail.
    manager->ChangeScene<A>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); })) << "the out-animation called back";
    EXPECT_EQ(CurrentName(), "TestPageA");
}

class SceneManagerWindows : public UiFixture {
protected:
    void SetUp() override {
        manager->ChangeScene<A>();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // rely on page A being there.
        ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    }
};

TEST_F(SceneManagerWindows, WindowsStackAboveEachOther) {
    manager->OpenWindow<WA>();
    manager->OpenWindow<WB>();
    manager->OpenWindow<WC>();
    Settle();
    // The first window gets 1020 and each further one 10 more.
    EXPECT_EQ(OrderOf(manager->FindWindow<WA>()), 1020);
    EXPECT_EQ(OrderOf(manager->FindWindow<WB>()), 1030);
    EXPECT_EQ(OrderOf(manager->FindWindow<WC>()), 1040);
    EXPECT_EQ(manager->currentWindow(), manager->FindWindow<WC>());
    EXPECT_TRUE(inputOn()) << "opening windows leaves input on";

    // Reopening A closes the old A first; the new one stacks on top.
    WA* oldA = manager->FindWindow<WA>();
    manager->OpenWindow<WA>();
    Settle();
    ASSERT_NE(manager->FindWindow<WA>(), nullptr);
    EXPECT_NE(manager->FindWindow<WA>(), oldA);
    // The new order is the highest one in use plus 10. The 1020 left free by the old A is not
    // handed out again.
    EXPECT_EQ(OrderOf(manager->FindWindow<WA>()), 1050);
    EXPECT_EQ(manager->windowList().size(), 3u);
}

TEST_F(SceneManagerWindows, HeaderTakesTheFirstLayerAndCurrentWindowIsTheFirstEntryAfterClose) {
    // Page A is already loaded, so the flag matters only when the page is built again; that is why
    // the test goes to B and back.
    A::behaviour().withHeader = true;
    manager->ChangeScene<B>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    B::behaviour().withHeader = true;
    manager->ChangeScene<A>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    Settle();
    auto* header = manager->FindWindow<CommonMenuWindow>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(OrderOf(header), 1020);
    manager->OpenWindow<WA>();
    manager->OpenWindow<WB>();
    manager->OpenWindow<WC>();
    Settle();
    EXPECT_EQ(OrderOf(manager->FindWindow<WA>()), 1030);
    EXPECT_EQ(OrderOf(manager->FindWindow<WC>()), 1050);
    // B is now the topmost window left, yet it does not become the current one.
    manager->CloseWindow<WC>();
    Settle(3);
    EXPECT_EQ(manager->currentWindow(), header) << "the first entry of the list, the header window";
    EXPECT_FALSE(manager->IsWindowActive<WC>());
}

TEST_F(SceneManagerWindows, PopupHidesTheShownOneAndBringsItBack) {
    manager->OpenPopup<PX>();
    Settle();
    auto* x = manager->FindWindow<PX>();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(manager->currentPopup(), x);
    // Popups start in a band above the windows, and the dimmer sits one below the popup it belongs
    // to.
    EXPECT_EQ(OrderOf(x), 2010);
    EXPECT_TRUE(DimmerShown());
    EXPECT_EQ(DimmerOrder(), 2009);

    // The second argument puts the popup in a much higher band, and the dimmer moves up with it to
    // 30009.
    manager->OpenPopup<PY>(nullptr, true);
    EXPECT_FALSE(inputOn()) << "input is off while a popup opens";
    Settle();
    auto* y = manager->FindWindow<PY>();
    ASSERT_NE(y, nullptr);
    EXPECT_FALSE(x->node().activeSelf()) << "hidden, still listed";
    EXPECT_EQ(OrderOf(y), 30010);
    EXPECT_EQ(DimmerOrder(), 30009);
    EXPECT_TRUE(inputOn());

    // Cleared so that the close entry found below comes from this request.
    Journal().clear();
    manager->ClosePopup<PY>();
    Settle();
    EXPECT_EQ(manager->FindWindow<PY>(), nullptr);
    EXPECT_TRUE(x->node().activeSelf());
    EXPECT_EQ(manager->currentPopup(), x);
    EXPECT_EQ(DimmerOrder(), 2009);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "TestPopupY:OnDidClose"), Journal().end());

    // The dimmer's tap now closes X, the only popup; the dimmer then goes.
    TapDimmer();
    Settle();
    EXPECT_EQ(manager->FindWindow<PX>(), nullptr);
    EXPECT_EQ(manager->currentPopup(), nullptr);
    EXPECT_FALSE(DimmerShown());
}

TEST_F(SceneManagerWindows, NotCloseablePopupIgnoresDimmerAndBackKey) {
    // Set before opening, and then tried against both ways a user can dismiss a popup.
    PX::behaviour().closeable = false;
    manager->OpenPopup<PX>();
    Settle();
    TapDimmer();
    manager->currentPopup()->OnPressAndroidBackKey();
    Settle();
    EXPECT_NE(manager->FindWindow<PX>(), nullptr);
}

TEST_F(SceneManagerWindows, RequestsQueueBehindAMessagePopupInOrder) {
    MessagePopup::OpenOK("M1", "first");
    // A message popup is up or on its way, so this and the later requests wait in line instead of
    // hiding it.
    manager->OpenPopup<PX>();
    MessagePopup::OpenOK("M2", "second");
    manager->OpenPopup<PY>();
    EXPECT_TRUE(manager->hasWaitingMsgPopup());
    Settle();

    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        // A popup becoming current is not enough: input must be on again, which means that opening
        // has finished and Close can act.
        ASSERT_TRUE(Until([&] { return manager->currentPopup() != nullptr && inputOn(); })) << i;
        Settle(20);
        auto* popup = manager->currentPopup();
        // A message popup is identified by its title; with no dialog showing, the name of the
        // popup's type is used.
        shown.push_back(Dialog() ? Dialog()->titleText() : ScreenType::OfObject(*popup)->name);
        EXPECT_EQ(manager->windowList().size(), 1u) << "one at a time";
        popup->Close();
        Settle();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"M1", "TestPopupX", "M2", "TestPopupY"}));
    EXPECT_FALSE(manager->hasWaitingMsgPopup());
}

TEST_F(SceneManagerWindows, PopupWithoutPriorityIsDroppedWhileOneIsShown) {
    manager->OpenPopup<PX>();
    Settle();
    // The last argument gives up priority: the request is neither queued nor allowed to hide the
    // popup on show.
    manager->OpenPopup<PY>(nullptr, false, false);
    Settle();
    EXPECT_EQ(manager->FindWindow<PY>(), nullptr);
    EXPECT_FALSE(manager->hasWaitingMsgPopup());
    EXPECT_EQ(manager->currentPopup(), manager->FindWindow<PX>());
}

TEST_F(SceneManagerWindows, PageChangeClosesAllButAMessagePopupWhichKeepsItsDimmer) {
    manager->OpenWindow<WA>();
    Settle();
    // Opened over a window, so the page change has one thing to close and one to keep.
    MessagePopup::OpenOK("残す", "survives");
    Settle();
    manager->ChangeScene<B>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    Settle();
    EXPECT_EQ(manager->FindWindow<WA>(), nullptr);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(DimmerShown()) << "the dialog still has its dimmer";

    // Without a message popup the dimmer goes with the page.
    Dialog()->Close();
    Settle();
    manager->OpenPopup<PX>();
    Settle();
    manager->ChangeScene<C>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    Settle();
    EXPECT_EQ(manager->FindWindow<PX>(), nullptr);
    EXPECT_FALSE(DimmerShown());
}

// Windows belong to the page they were asked for on: one still in its in-animation when the page
// changes does not open on the next page, and a closed one is found by no lookup while its object
// waits for the end of the frame (the next page's set-up would otherwise close it again).
TEST_F(SceneManagerWindows, PageChangeTakesWindowsStillOpeningAndClosedOnesAreNotFound) {
    manager->OpenWindow<WC>();
    // One frame is enough to start the window but not to finish its in-animation, so the page
    // changes while it is half open.
    harness.RunFrames(1);
    ASSERT_EQ(manager->FindWindow<WC>(), nullptr) << "still in its in-animation";
    manager->ChangeScene<B>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    Settle();
    EXPECT_EQ(manager->FindWindow<WC>(), nullptr);
    EXPECT_TRUE(manager->windowList().empty());

    // Asked for on the new page, it opens there.
    manager->OpenWindow<WC>();
    Settle();
    ASSERT_NE(manager->FindWindow<WC>(), nullptr);

    manager->OpenWindow<WA>();
    Settle();
    // A handle turns empty when its object is destroyed, so the test can ask whether the object
    // still exists after the close.
    Engine::Handle<WA> closed(manager->FindWindow<WA>());
    ASSERT_TRUE(closed);
    manager->CloseWindow<WA>();
    ASSERT_TRUE(closed) << "its object lasts to the end of the frame";
    EXPECT_EQ(manager->FindWindow<WA>(), nullptr);
    EXPECT_FALSE(manager->IsWindowActive<WA>());
    EXPECT_EQ(manager->windowList().size(), 1u);
    manager->OpenWindow<WB>();
    Settle();
    // C holds 1020. The closed A had 1030, and since it no longer counts, B receives that order.
    EXPECT_EQ(OrderOf(manager->FindWindow<WB>()), 1030) << "stacked over the open window only";
}

TEST_F(SceneManagerWindows, CloseRequestsClearTheDimmerTapAction) {
    // A close request clears the dimmer's tap action, whether the window is open or not; one for
    // a type that is not open also leaves no current window.
    manager->OpenWindow<WA>();
    manager->OpenPopup<PX>();
    Settle();
    EXPECT_TRUE(DimmerHasAction());
    // The window has nothing to do with the popup, yet closing it removes the tap action the popup
    // had set. The popup itself stays open.
    manager->CloseWindow<WA>();
    Settle();
    EXPECT_FALSE(DimmerHasAction());
    EXPECT_NE(manager->FindWindow<PX>(), nullptr);

    manager->OpenWindow<WB>();
    Settle();
    ASSERT_NE(manager->currentWindow(), nullptr);
    // C was never opened in this test, so nothing closes, but B is no longer reported as current
    // although it was not asked to close.
    manager->CloseWindow<WC>();
    EXPECT_EQ(manager->currentWindow(), nullptr) << "a close request for a type that is not open";
    EXPECT_FALSE(DimmerHasAction());
}

TEST_F(SceneManagerWindows, FramedWindowCompletesOpeningAfterItsInAnimation) {
    manager->OpenWindow<WC>();
    // Three frames are shorter than the in-animation, so the window exists but lookups do not
    // return it yet.
    harness.RunFrames(3);
    EXPECT_EQ(manager->FindWindow<WC>(), nullptr) << "listed once its in-animation has ended";
    Settle();
    auto* wc = manager->FindWindow<WC>();
    ASSERT_NE(wc, nullptr);
    // Full opacity shows that the window was listed at the end of the fade, not part of the way
    // through.
    EXPECT_FLOAT_EQ(wc->popupPanel()->GetComponent<Engine::CanvasGroup>()->alpha(), 1.0f);
    // A window without a panel is listed as soon as it has loaded.
    manager->OpenWindow<WA>();
    ASSERT_TRUE(Until([&] { return manager->FindWindow<WA>() != nullptr; }));
}

} // namespace

namespace {

TEST_F(SceneManagerWindows, PopupDimmerAndLoadingShieldAreTheShieldManagers) {
    manager->OpenPopup<PX>();
    EXPECT_FALSE(EventSystemManager::isEnable()) << "the gate is shut while the popup opens";
    Settle();
    EXPECT_TRUE(EventSystemManager::isEnable());
    // The pointer stays usable after the popup closes, because the dimmer is hidden and not
    // destroyed; the inactive check below depends on that.
    Quor::Shield* dimmer = Dimmer();
    ASSERT_NE(dimmer, nullptr);
    EXPECT_TRUE(dimmer->node().activeSelf());
    EXPECT_EQ(dimmer->sortingOrder(), 2009);
    TapDimmer();
    Settle();
    EXPECT_EQ(manager->FindWindow<PX>(), nullptr) << "its tap closed the popup";
    EXPECT_FALSE(dimmer->node().activeSelf());

    Quor::ShieldManager::ShowLoading();
    // The loading shield alone makes the manager report itself as unavailable, with no page change
    // running.
    EXPECT_FALSE(manager->isAvalible());
    Quor::ShieldManager::HideLoading();
    // Hiding the shield may take some frames, so availability is checked after settling.
    Settle();
    EXPECT_TRUE(manager->isAvalible());
}

} // namespace
