/*
 * Drives CommonButton through simulated presses, releases and drags, and checks which callbacks
 * run, when they run, and how the button looks meanwhile. A test builds its button with the
 * fixture's MakeButton, attaches callbacks that count into locals, then alternates pointer calls
 * on the harness with RunFrames or RunFor, because pointer input is seen by the button only once
 * frames run. Time is simulated at 0.02 s per frame, so the waits are chosen to land clearly on
 * one side of a threshold. The hooks, asset root and palette are shared by the whole process,
 * unlike the buttons.
 */
#include "ui/CommonButton.h"

#include "ToolkitTestSupport.h"
#include "engine/scene/TemplateRegistry.h"
#include "ui/ColorOverlayGroup.h"
#include "ui/ScreenTemplates.h"
#include "ui/UiHooks.h"

#include "TempDir.h"

#include <fstream>

using Engine::Vector2;
using Quor::ScreenTemplates;
using QuorTest::UiFixture;

namespace {

class CommonButtonTest : public UiFixture {
protected:
    // Scans the playback slots of the click sound; a slot without an audio source counts as
    // silent. Called inside a click callback it tells whether the sound started before the action,
    // and afterwards whether it started at all.
    bool ClickSoundPlaying() {
        for (const auto& slot : SoundManager::Instance().seSlots(Se::se_001))
            if (slot.audioSource && slot.audioSource->isPlaying()) return true;
        return false;
    }
};

TEST_F(CommonButtonTest, TapClicksAtReleaseLocksInputThenPlaysTheSound) {
    CommonButton& b = MakeButton("Ok", 400, 300);
    int clicks = 0;
    // Starts as true so that the later EXPECT_FALSE also fails if the callback never ran and never
    // overwrote it.
    bool soundDuringAction = true;
    b.SetOnClick([&] {
        ++clicks;
        soundDuringAction = ClickSoundPlaying();
    });
    h.Press({400, 300});
    h.RunFrames(1);
    // The press alone changes only the state; the action waits for the release, so the count is
    // still 0 here.
    EXPECT_TRUE(b.isPressing);
    EXPECT_EQ(clicks, 0);
    h.Release();
    h.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(soundDuringAction);
    EXPECT_TRUE(ClickSoundPlaying());
    EXPECT_FALSE(EventSystemManager::isEnable());
    // A second tap inside the lock reaches nothing.
    h.Tap(Vector2{400, 300});
    EXPECT_EQ(clicks, 1);
    // Outlasts the 0.2 s input lock that a tap starts, so the next tap is accepted again.
    h.RunFor(0.25);
    EXPECT_TRUE(EventSystemManager::isEnable());
    h.Tap(Vector2{400, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(CommonButtonTest, ALabelSetWhileTheTemplateIsBuiltShowsOnTheScreen) {
    // A screen's builder labels its buttons before any of them has been created.
    Engine::TemplateRegistry::Register("LabelledButtons", [](Engine::Node& root) {
        // The builder lambda runs during Instantiate, so text and colour are set on buttons that
        // are not yet live and have to survive their creation.
        Engine::UiBuilder(root).Stretch();
        CommonButton& fav = ScreenTemplates::Button(root, "Fav", "", ScreenTemplates::Negative, -300, 0);
        fav.SetText("お気に入り").SetTextColor(Engine::Color{1, 0.9f, 0.2f, 1});
        ScreenTemplates::Button(root, "Del", "", ScreenTemplates::Negative, 300, 0).SetText("削除");
    });
    Engine::Node* screen = Engine::TemplateRegistry::Instantiate("LabelledButtons", canvas);
    ASSERT_NE(screen, nullptr);
    h.RunFrames(1);
    const struct {
        const char* path;
        const char* text;
    } cases[] = {{"Fav/Label", "お気に入り"}, {"Del/Label", "削除"}};
    for (const auto& c : cases) {
        // The label is looked up by path from the screen root, which ties this test to the child
        // name Label under each button.
        auto* node = screen->Find(c.path);
        ASSERT_NE(node, nullptr) << c.path;
        auto* label = node->GetComponent<Engine::TextLabel>();
        ASSERT_NE(label, nullptr) << c.path;
        EXPECT_EQ(label->text(), c.text) << c.path;
        EXPECT_TRUE(label->node().activeInHierarchy()) << c.path;
    }
    // The green channel is enough to tell the custom colour from white, whose green is 1.
    EXPECT_FLOAT_EQ(screen->Find("Fav/Label")->GetComponent<Engine::TextLabel>()->color().g, 0.9f);
}

TEST_F(CommonButtonTest, DoubleClickWaitsForASecondTap) {
    CommonButton& b = MakeButton("Ok", 400, 300);
    int clicks = 0, doubles = 0;
    // Once a double-click callback exists, a single tap can no longer act at release; it has to
    // wait until a second tap is ruled out.
    b.SetOnClick([&] { ++clicks; }).SetOnDoubleClick([&] { ++doubles; });
    h.Tap(Vector2{400, 300});
    EXPECT_EQ(clicks, 0); // waits 0.2 s for a second tap
    h.RunFor(0.1);
    EXPECT_EQ(clicks, 0);
    // Brings the total to 0.25 s after the tap, past the 0.2 s wait, so the postponed single click
    // has run.
    h.RunFor(0.15);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 0);

    h.RunFor(0.3); // past the tap lock
    h.Tap(Vector2{400, 300});
    h.Tap(Vector2{400, 300}); // 0.04 s later
    // Leaves far more than the 0.2 s wait, so a single click still pending from either tap would
    // show up in the count.
    h.RunFor(0.5);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(clicks, 1); // only the double click ran
}

TEST_F(CommonButtonTest, LongPressFiresOnceAndSuppressesTheClick) {
    CommonButton& b = MakeButton("Ok", 400, 300);
    int clicks = 0, longPresses = 0;
    b.SetOnClick([&] { ++clicks; }).SetOnLongPress([&] { ++longPresses; });
    h.Press({400, 300});
    // 0.8 s is still short of the long press, while the 1.4 s reached after the next wait is
    // beyond it.
    h.RunFor(0.8);
    EXPECT_EQ(longPresses, 0);
    EXPECT_LT(b.rectTransform().localScale().x, 1.0f); // pressed look
    h.RunFor(0.6);
    EXPECT_EQ(longPresses, 1);
    EXPECT_FLOAT_EQ(b.rectTransform().localScale().x, 1.0f); // normal look restored
    // The release comes after the long press has fired, and must neither click nor fire it a
    // second time.
    h.Release();
    h.RunFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(longPresses, 1);
}

TEST_F(CommonButtonTest, RepeatRunsEveryFrameFromNineTenthsOfASecond) {
    CommonButton& b = MakeButton("Plus", 400, 300);
    int clicks = 0, repeats = 0;
    b.SetOnClick([&] { ++clicks; }).SetOnRepeat([&] { ++repeats; });
    h.Press({400, 300});
    // Stops just under the 0.9 s start of repeating.
    h.RunFor(0.86);
    EXPECT_EQ(repeats, 0);
    h.RunFor(0.2); // past 0.9 s: one call per frame (0.02 s)
    // The hold is now 1.06 s long, so 0.16 s of repeating at 0.02 s per frame gives about 8 calls;
    // the range up to 11 absorbs frame rounding at both ends.
    EXPECT_GE(repeats, 8);
    EXPECT_LE(repeats, 11);
    // From here the count is exact, since repeating has certainly begun: five frames must add five
    // calls.
    const int before = repeats;
    h.RunFrames(5);
    EXPECT_EQ(repeats, before + 5);
    h.Release();
    h.RunFrames(3);
    EXPECT_EQ(repeats, before + 5); // the release is seen before the frame's tasks run
    EXPECT_EQ(clicks, 0);
}

// The button lies inside the scrolled content, so one pointer movement concerns both the button
// and the ScrollRect above it. The content is 2000 high in a 600 high view, which leaves 1400
// units to scroll.
TEST_F(CommonButtonTest, DraggingHandsTheMoveToTheScrollAreaAndCancelsTheClick) {
    Engine::UiBuilder view = Engine::UiBuilder(*canvas).Child("List");
    view.Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(0, 0).Size(800, 600);
    view.Add<Engine::Image>();
    Engine::UiBuilder content = view.Child("Content");
    content.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Pos(0, 0).Size(800, 2000);
    auto& scroll = view.Add<Engine::ScrollRect>();
    scroll.content(&content.rect());
    scroll.horizontal(false);
    // Without inertia the content does not glide on after the drag, so its final position comes
    // from the pointer alone.
    scroll.inertia(false);
    CommonButton& b = MakeButton("Row", 400, -100, 600, 120, &content.node());
    // Re-anchors the button to the content's top left corner, so that its y of -100 means 100
    // units below the top edge and it starts inside the view.
    b.rectTransform().anchorMin({0, 1});
    b.rectTransform().anchorMax({0, 1});
    int clicks = 0, longPresses = 0;
    b.SetOnClick([&] { ++clicks; }).SetOnLongPress([&] { ++longPresses; });
    const Vector2 start = h.ScreenCenterOf(b.node());
    h.Drag(start, start + Vector2{0, 300}, 10);
    // Gives a delayed click or long press a full second to appear before both counts are expected
    // to be 0.
    h.RunFor(1.0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(longPresses, 0);
    EXPECT_GT(content.rect().anchoredPosition().y, 100);
}

TEST_F(CommonButtonTest, OnlyTheFirstButtonReleasedInAFrameClicks) {
    CommonButton& a = MakeButton("A", 300, 300);
    CommonButton& b = MakeButton("B", 900, 300);
    int clicksA = 0, clicksB = 0;
    a.SetOnClick([&] { ++clicksA; });
    b.SetOnClick([&] { ++clicksB; });
    h.Press({300, 300}, 0);
    h.Press({900, 300}, 1);
    h.RunFrames(1);
    // Both pointers are released before the next frame runs, so both releases fall into the same
    // frame. The sum is checked, so the test holds whichever of the two buttons wins.
    h.Release(0);
    h.Release(1);
    h.RunFrames(2);
    EXPECT_EQ(clicksA + clicksB, 1);
}

TEST_F(CommonButtonTest, HeldButtonKeepsOthersFromStartingLongPressWaits) {
    CommonButton& a = MakeButton("A", 300, 300);
    CommonButton& b = MakeButton("B", 900, 300);
    int longA = 0, longB = 0;
    a.SetOnLongPress([&] { ++longA; });
    b.SetOnLongPress([&] { ++longB; });
    h.Press({300, 300}, 0);
    // This frame lets A register as held before B is pressed; 1.2 s is then enough for A's long
    // press, and B must not have begun its own wait.
    h.RunFrames(1);
    h.Press({900, 300}, 1);
    h.RunFor(1.2);
    EXPECT_EQ(longA, 1);
    EXPECT_EQ(longB, 0);
}

// The expected scale is (side - 20) / side, where side is the larger of width and height, or
// fixMaxSize when that is not 0. For 200x80 this gives 180/200 = 0.9, and for 100x100 with a fix
// of 400 it gives 380/400 = 0.95. A side of 20 or less would give 0 or a negative scale, so
// MinPressScale takes over.
TEST_F(CommonButtonTest, PressScaleShrinksTheLargerSideByTwentyUnits) {
    struct Case {
        // The member h is a height; a bare h in the test body is still the harness.
        float w, h, fix, scale;
    };
    const Case cases[] = {
        {200, 80, 0, 0.9f},
        {100, 100, 0, 0.8f},
        {100, 100, 400, 0.95f},
        {40, 40, 0, 0.5f},
        {20, 20, 0, CommonButton::MinPressScale}, // would be 0
        {10, 8, 0, CommonButton::MinPressScale},  // would be negative
    };
    int i = 0;
    for (const Case& c : cases) {
        // Earlier buttons stay on the canvas, so each new one is placed 150 units further right to
        // keep the press from landing on a neighbour.
        CommonButton& b = MakeButton("B" + std::to_string(i), 200.0f + 150 * i, 500, c.w, c.h);
        ++i;
        b.fixMaxSize = c.fix;
        const Vector2 at = h.ScreenCenterOf(b.node());
        h.Press(at);
        h.RunFor(0.2);
        EXPECT_NEAR(b.rectTransform().localScale().x, c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(b.rectTransform().localScale().z, c.scale, 1e-4);
        h.Release();
        // The button must be back at scale 1 before the next one is pressed.
        h.RunFor(0.5);
        EXPECT_FLOAT_EQ(b.rectTransform().localScale().x, 1);
    }
}

TEST_F(CommonButtonTest, EnableGreyAndSelectTints) {
    CommonButton& b = MakeButton("Ok", 400, 300);
    Quor::ColorOverlayGroup* overlay = b.colorOverlay();
    ASSERT_NE(overlay, nullptr);
    const Engine::Color grey = Quor::QuorColor::common().uninteractive;
    b.SetButtonEnable(false);
    EXPECT_FALSE(b.enabled());
    EXPECT_EQ(b.image()->rendererColor(), grey);
    // Disabling takes the button out of the registry as well as tinting it.
    EXPECT_EQ(buttons->count(), 0u); // unregistered while disabled
    b.SetSelected(true);             // disabled: no change
    EXPECT_EQ(b.image()->rendererColor(), grey);
    b.SetButtonEnable(true);
    EXPECT_EQ(b.image()->rendererColor(), Engine::Color::white());
    b.SetSelected(true);
    EXPECT_EQ(b.image()->rendererColor(), Quor::QuorColor::common().pink);
    b.SetSelected(false);
    EXPECT_EQ(b.image()->rendererColor(), Engine::Color::white());
    // An explicit colour replaces the palette grey for this disable. The button stays disabled
    // from here on, which the tap below relies on.
    b.SetButtonEnable(false, true, Engine::Color{1, 0, 0, 1});
    EXPECT_EQ(b.image()->rendererColor(), (Engine::Color{1, 0, 0, 1}));

    // A disabled button does not click.
    int clicks = 0;
    b.SetOnClick([&] { ++clicks; });
    h.Tap(Vector2{400, 300});
    EXPECT_EQ(clicks, 0);
}

TEST_F(CommonButtonTest, TutorialLockKeepsTheButtonOff) {
    bool tutorial = true;
    // The hook reads the local by reference, so assigning false further down changes its answer
    // without installing it again.
    Quor::UiHooks::hooks().isTutorial = [&tutorial] { return tutorial; };
    Quor::UiHooks::hooks().isOnlineExchangeTutorial = [] { return false; };
    CommonButton& b = MakeButton("Ok", 400, 300);
    b.SetDisableInTutorial(true);
    EXPECT_FALSE(b.enabled());
    b.SetButtonEnable(true);
    EXPECT_FALSE(b.enabled());
    // Even with the last argument set, enabling does not get past the tutorial lock.
    b.SetButtonEnable(true, true, std::nullopt, true);
    EXPECT_FALSE(b.enabled());
    tutorial = false;
    // Clearing the lock does not enable the button by itself; a further SetButtonEnable(true)
    // follows.
    b.SetDisableInTutorial(true); // outside the tutorial: only clears the lock
    b.SetButtonEnable(true);
    EXPECT_TRUE(b.enabled());
}

TEST_F(CommonButtonTest, MissingPaletteFallsBackToVisibleBuiltInColours) {
    QuorTest::TempDir dir;
    // Declared with plain auto, this is a copy, so it keeps the old root after SetRoot and can be
    // used to restore it.
    const auto root = Engine::Assets::root();
    Engine::Assets::SetRoot(dir.path());
    // Both the asset cache and the loaded palette have to be dropped, or the colours read before
    // the root changed would still be returned.
    Engine::Assets::ClearCache();
    Quor::QuorColor::Unload();
    EXPECT_GT(Quor::QuorColor::common().uninteractive.a, 0.5f);
    EXPECT_GT(Quor::QuorColor::shiled().alphaBlack.a, 0.1f);
    // A partial palette keeps the built-in colour for what it leaves out.
    std::filesystem::create_directories(dir / "Define");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the palette is read again.
    std::ofstream(dir / "Define" / "QuorColor.json") << R"({"common": {"pink": [1, 0, 0, 1]}})";
    Engine::Assets::ClearCache();
    Quor::QuorColor::Unload();
    EXPECT_EQ(Quor::QuorColor::common().pink, (Engine::Color{1, 0, 0, 1}));
    EXPECT_GT(Quor::QuorColor::common().uninteractive.a, 0.5f);
    // Later tests in the process use the same root and palette. The checks above are EXPECTs, so a
    // failed one still reaches this restore.
    Engine::Assets::SetRoot(root);
    Engine::Assets::ClearCache();
    Quor::QuorColor::Unload();
}

} // namespace
