/*
 * Opens the value windows over a test page, moves their sliders by assignment, drag, tap or typed
 * text, and compares what the callbacks receive with the slider value and the number field.
 * Sliders work in 0 to 1, and the fields show that fraction mapped onto min to max, so 0.5 on 0 to
 * 300 reads 150. Callbacks append to the fixture's lists, which tests clear after opening when
 * just the later reports matter. The last tests send the back key and check which window goes
 * away.
 */
#include "ToolWindowsFixture.h"

#include "editor/tools/CommonSingleSlider2DWindow.h"
#include "editor/tools/CommonSingleSliderWindow.h"
#include "editor/tools/DoubleSliderWindow.h"
#include "editor/tools/Slider2D.h"
#include "editor/tools/ValueNumberText.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Text.h"
#include "ui/SideMenuWindow.h"
#include "ui/UiHooks.h"

#include "core/QuorInput.h"

#include <clocale>
#include <locale>

using namespace ToolsTest;
using Quor::ValueNumberText;

namespace {

class ValueWindowsTest : public ToolWindowsFixture {
protected:
    std::vector<float> reported;
    std::vector<std::pair<float, float>> reported2D;
    // The returned callback holds this, so it must not be called after the fixture is gone.
    // Reports made while a window opens land in the list too.
    std::function<void(float)> Record() {
        return [this](float v) { reported.push_back(v); };
    }
    std::string Number(Engine::Handle<Engine::InputField>& field) { return field->text(); }
};

// 0.335 of 300 is 100.5, which tells the two conversions apart: the opening text drops the
// fraction and shows 100, while a later change rounds to 101.
TEST_F(ValueWindowsTest, SingleSliderShowsTruncatedAtOpenAndRoundedAfterChanges) {
    CommonSingleSliderWindow::Open("サイズ", Record(), 0.335f, 0, 300, "大", "小");
    auto* w = Shown<CommonSingleSliderWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->popupPanel()->labelText(), "サイズ");
    EXPECT_EQ(w->_infoText->text(), "0～300内で\n指定");
    EXPECT_EQ(w->_infoExpansion->text(), "大");
    EXPECT_EQ(w->_infoReduction->text(), "小");
    EXPECT_EQ(Number(w->_number), "100");
    EXPECT_EQ(reported, (std::vector<float>{0.335f}));
    // Going away to 0.2 and back ends on the opening value, so a different text can come just from
    // the way the number is made.
    w->_slider->value(0.2f);
    w->_slider->value(0.335f);
    EXPECT_EQ(Number(w->_number), "101");
    EXPECT_EQ(reported.back(), 0.335f);
}

// The default 0.49 lies within the snap distance of the middle, so the slider and the reports have
// 0.5, while the field keeps 0.49 * 300 = 147 and not 150.
TEST_F(ValueWindowsTest, SingleSliderOpenSnapsAndReportsAtOnce) {
    CommonSingleSliderWindow::Open("サイズ", Record(), 0.49f, 0, 300);
    auto* w = Shown<CommonSingleSliderWindow>();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(reported.empty());
    for (float v : reported) EXPECT_EQ(v, 0.5f);
    EXPECT_EQ(w->_slider->value(), 0.5f);
    // The field still shows the value computed from the default.
    EXPECT_EQ(Number(w->_number), "147");
}

// The snap distance is 0.02 and its bound is excluded: 0.019 goes to 0, but 0.02 stays. Likewise
// 0.49 goes to 0.5 while 0.48 and 0.52 stay. With snapOff the same near values pass through
// unchanged.
TEST_F(ValueWindowsTest, SingleSliderSnapsStrictlyNearEndsAndMiddle) {
    struct Case {
        float moved;
        float expected;
        bool snapOff = false;
    };
    const std::vector<Case> cases = {
        {0.49f, 0.5f},         {0.019f, 0},    {0.981f, 1},          {0.48f, 0.48f},
        {0.02f, 0.02f},        {0.52f, 0.52f}, {0.49f, 0.49f, true}, {0.019f, 0.019f, true},
        {0.981f, 0.981f, true}};
    for (const auto& c : cases) {
        CommonSingleSliderWindow::Open("x", Record(), 0.3f, 0, 1, "", "", c.snapOff);
        auto* w = Shown<CommonSingleSliderWindow>();
        ASSERT_NE(w, nullptr);
        // Drops the reports from opening, so that back() below can come from the move alone.
        reported.clear();
        w->_slider->value(c.moved);
        ASSERT_FALSE(reported.empty()) << c.moved;
        EXPECT_EQ(reported.back(), c.expected) << c.moved << (c.snapOff ? " snap off" : "");
        EXPECT_EQ(w->_slider->value(), c.expected) << c.moved;
    }
}

// The drag ends at 0.491 of the bar, 0.009 from the middle, so the last report is exactly 0.5 and
// the field reads 150. A pointer drag must snap like an assigned value does.
TEST_F(ValueWindowsTest, DraggingTheSliderNearTheMiddleReportsTheMiddle) {
    CommonSingleSliderWindow::Open("x", Record(), 0.1f, 0, 300);
    auto* w = Shown<CommonSingleSliderWindow>();
    ASSERT_NE(w, nullptr);
    reported.clear();
    auto& bar = w->_slider->rectTransform();
    harness.Drag(PointIn(bar, 0.2f, 0.5f), PointIn(bar, 0.491f, 0.5f), 8);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 0.5f);
    EXPECT_EQ(Number(w->_number), "150");
}

TEST_F(ValueWindowsTest, TypedNumbersFoldFullWidthAndIgnoreTheLocale) {
    // setlocale returns null and changes nothing when the locale is not installed. The cases then
    // still run, under the locale already set, and the test is marked as skipped at its end.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    struct Case {
        std::string typed;
        std::optional<float> expected; // none: nothing reported
        float min = 0, max = 300;
    };
    // Numbers are mapped by (typed - min) / (max - min) and clamped: 75 of 300 gives 0.25, -30
    // gives 0 and 400 gives 1. The escaped bytes are a full-width space, trimmed like a plain one.
    // A decimal comma stays invalid even under the German locale, and so does an exponent. The
    // last case has min equal to max, where the division has no result and 0 is expected.
    const std::vector<Case> cases = {
        {"150", 0.5f},  {"  150\xE3\x80\x80", 0.5f}, {"１５０", 0.5f},      {"７５．０", 0.25f}, {"－３０", 0},
        {"400", 1},     {"abc", std::nullopt},       {"1,5", std::nullopt}, {"", std::nullopt},  {"1e2", std::nullopt},
        {"7", 0, 5, 5},
    };
    for (const auto& c : cases) {
        // Snapping is off here, so the reported fraction is the one computed from the text.
        CommonSingleSliderWindow::Open("x", Record(), 0.3f, c.min, c.max, "", "", true);
        auto* w = Shown<CommonSingleSliderWindow>();
        ASSERT_NE(w, nullptr);
        reported.clear();
        Type(*w->_number, c.typed);
        // Rejected text must leave no trace: no report, and the slider still at its opening 0.3.
        if (!c.expected) {
            EXPECT_TRUE(reported.empty()) << c.typed;
            EXPECT_EQ(w->_slider->value(), 0.3f) << c.typed;
            continue;
        }
        ASSERT_FALSE(reported.empty()) << c.typed;
        EXPECT_EQ(reported.front(), *c.expected) << c.typed;
        EXPECT_EQ(w->_slider->value(), *c.expected) << c.typed;
    }
    // The locale belongs to the whole process, so it is set back before later tests format or
    // parse numbers.
    std::setlocale(LC_ALL, "C");
    if (!german) GTEST_SKIP() << "de_DE.UTF-8 is not installed; only the C locale was checked";
}

TEST_F(ValueWindowsTest, RangeHintUsesTheShortestFloatText) {
    EXPECT_EQ(ValueNumberText::Shortest(0), "0");
    EXPECT_EQ(ValueNumberText::Shortest(300), "300");
    EXPECT_EQ(ValueNumberText::Shortest(0.5f), "0.5");
    // An empty range must give 0 and not divide by zero.
    EXPECT_EQ(ValueNumberText::InverseLerp(2, 2, 7), 0);
    // The second callback may be null. The minimum of 0.5 makes the hint show a fraction next to a
    // whole number.
    DoubleSliderWindow::Open("幅", Record(), 0.5f, nullptr, 0.5f, 0.5f, 300);
    auto* w = Shown<DoubleSliderWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->_infoText->text(), "0.5～300内で指定");
}

// The ends do not snap here, unlike in the single slider: 0.01 and 0.99 are reported as they are.
// The right default 0.49 is still reported as 0.5, while its field shows 147.
TEST_F(ValueWindowsTest, DoubleSliderSnapsOnlyTheMiddleAndTruncates) {
    std::vector<float> option;
    DoubleSliderWindow::Open(
        "幅と高さ", Record(), 0.335f, [&](float v) { option.push_back(v); }, 0.49f, 0, 300, "大", "小");
    auto* w = Shown<DoubleSliderWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->popupPanel()->labelText(), "幅と高さ");
    EXPECT_EQ(Number(w->_numberL), "100");
    EXPECT_EQ(Number(w->_numberR), "147");
    ASSERT_FALSE(option.empty());
    EXPECT_EQ(option.back(), 0.5f);
    EXPECT_EQ(w->_infoExpansionR->text(), "大");
    EXPECT_EQ(w->_infoReductionL->text(), "小");
    reported.clear();
    w->_sliderL->value(0.01f);
    EXPECT_EQ(reported.back(), 0.01f);
    w->_sliderL->value(0.99f);
    EXPECT_EQ(reported.back(), 0.99f);
    w->_sliderL->value(0.335f);
    EXPECT_EQ(Number(w->_numberL), "100"); // 100.5 truncated
    // Full-width 15 of 300 is 0.05. The invalid text typed next must leave that value in place.
    Type(*w->_numberR, "１５");
    EXPECT_EQ(option.back(), 0.05f);
    EXPECT_EQ(w->_sliderR->value(), 0.05f);
    Type(*w->_numberR, "x");
    EXPECT_EQ(w->_sliderR->value(), 0.05f);
}

// Unlike the single slider, the pad does not report its opening value. A tap moves the knob
// without a report; drags do report.
TEST_F(ValueWindowsTest, PadSnapsDragsAndReportsNothingOnTapOrOpen) {
    CommonSingleSlider2DWindow::Open(
        "位置", [&](float x, float y) { reported2D.emplace_back(x, y); }, Engine::Vector2{0.3f, 0.7f});
    auto* w = Shown<CommonSingleSlider2DWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(reported2D.empty());
    EXPECT_NEAR(w->_slider->value().x, 0.3f, 1e-4);
    EXPECT_NEAR(w->_slider->value().y, 0.7f, 1e-4);
    auto& area = *w->_slider->_dragAbleArea.get();
    struct Case {
        float x, y, ex, ey;
    };
    // Each axis snaps on its own: 0.03 goes to 0 while 0.52 goes to 0.5, and 0.2 is left alone.
    // The last drag leaves the area on both axes and is clamped to (1, 0).
    for (const Case& c : {Case{0.03f, 0.52f, 0, 0.5f}, Case{0.97f, 0.2f, 1, 0.2f}, Case{1.4f, -0.3f, 1, 0}}) {
        reported2D.clear();
        harness.Drag(PointIn(area, 0.3f, 0.3f), PointIn(area, c.x, c.y), 6);
        ASSERT_FALSE(reported2D.empty()) << c.x << "," << c.y;
        EXPECT_NEAR(reported2D.back().first, c.ex, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(reported2D.back().second, c.ey, 1e-3) << c.x << "," << c.y;
    }
    reported2D.clear();
    harness.Tap(PointIn(area, 0.25f, 0.75f));
    EXPECT_TRUE(reported2D.empty());
    EXPECT_NEAR(w->_slider->value().x, 0.25f, 0.01f);

    // A second finger stops the gesture's updates. The editor page polls the touch count every
    // frame (its pinch zoom); the poll here stands in for it.
    const bool multiTouch = Engine::Input::multiTouchEnabled();
    Engine::Input::multiTouchEnabled(true);
    auto frame = [&] {
        harness.RunFrames(1);
        QuorInput::currentTapMaxTouchCount();
    };
    frame();
    harness.Press(PointIn(area, 0.3f, 0.3f));
    frame();
    harness.MoveTo(PointIn(area, 0.35f, 0.3f));
    frame();
    harness.Press(PointIn(area, 0.8f, 0.8f), 1);
    frame();
    // Counted after the second finger is down, so reports from the first finger's earlier move are
    // not held against the gesture.
    const auto count = reported2D.size();
    harness.MoveTo(PointIn(area, 0.7f, 0.3f));
    frame();
    frame();
    EXPECT_EQ(reported2D.size(), count);
    harness.Release(1);
    harness.Release();
    // Lets both releases be handled before the global touch setting is put back.
    harness.RunFrames(2);
    Engine::Input::multiTouchEnabled(multiTouch);
}

// The page below must survive: one back press removes the window and leaves the same page current.
TEST_F(ValueWindowsTest, BackKeyClosesOnlyTheValueWindow) {
    CommonSingleSliderWindow::Open("x", nullptr, 0.3f);
    ASSERT_NE(Shown<CommonSingleSliderWindow>(), nullptr);
    harness.Back();
    Settle();
    EXPECT_EQ(manager->FindWindow<CommonSingleSliderWindow>(), nullptr);
    EXPECT_EQ(CurrentName(), "TestPageA");
}

// With both windows open, a single back press must run the hook once, which closes the value
// window, and leave the side menu itself open.
TEST_F(ValueWindowsTest, BackKeyWithTheSideMenuOpenHidesItsSubMenu) {
    // The editor's close-all of the value windows, which hiding the sub menu runs.
    int closeAll = 0;
    Quor::UiHooks::hooks().closeAllParameterPopups = [&] {
        ++closeAll;
        WindowScene::CloseWindow<CommonSingleSliderWindow>();
    };
    SideMenuWindow::Open({}, {});
    ASSERT_NE(Shown<SideMenuWindow>(), nullptr);
    CommonSingleSliderWindow::Open("x", nullptr, 0.3f);
    ASSERT_NE(Shown<CommonSingleSliderWindow>(), nullptr);
    harness.Back();
    Settle();
    EXPECT_EQ(closeAll, 1);
    EXPECT_EQ(manager->FindWindow<CommonSingleSliderWindow>(), nullptr);
    EXPECT_NE(manager->FindWindow<SideMenuWindow>(), nullptr);
}

} // namespace
