/*
 * Checks toggles joined in a group and a slider, both by setting values in code and by tapping
 * them in the headless harness. Subscribers write each report to a list, so the tests can tell a
 * change that was announced from a silent one, and see the order of the reports.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::Harness;

namespace {

TEST(Toggles, GroupKeepsOneOnAndSetWithoutNotifyIsSilent) {
    Harness h;
    Node& canvas = h.CreateCanvas("Canvas");
    auto& group = canvas.AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    std::vector<Toggle*> toggles;
    std::vector<Subscription> subs;
    for (int i = 0; i < 3; ++i) {
        UiBuilder b = UiBuilder(canvas).Child("T" + std::to_string(i));
        // Centres at -300, 0 and 300 with a width of 200 leave gaps between the toggles, so a tap
        // on one cannot hit another.
        b.Pos(-300.0f + 300 * i, 0).Size(200, 200);
        b.Add<Image>();
        auto& t = b.Add<Toggle>();
        t.group(group);
        subs.push_back(
            t.onValueChanged.Subscribe([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); }));
        toggles.push_back(&t);
    }
    toggles[0]->isOn(true);
    h.Tap(toggles[1]->node());
    // The toggle that loses its place reports before the one that takes it.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));
    // The last one on cannot be switched off by a tap.
    h.Tap(toggles[1]->node());
    EXPECT_TRUE(toggles[1]->isOn());
    log.clear();
    // Silent means without reports, not without the group's rule: the toggle that was on still
    // goes off, and says nothing either.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
    // Without this the group would hold on to its last active toggle.
    group.allowSwitchOff(true);
    toggles[2]->isOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST(Sliders, ClampWholeNumbersAndDrag) {
    Harness h;
    Node& canvas = h.CreateCanvas("Canvas");
    UiBuilder b = UiBuilder(canvas).Child("Slider");
    b.Size(1000, 50);
    b.Add<Image>();
    auto& slider = b.Add<Slider>();
    Node& fill = b.Child("Fill").node();
    slider.fillRect(fill.rectTransform());
    slider.minValue(0);
    slider.maxValue(10);
    std::vector<float> values;
    auto sub = slider.onValueChanged.Subscribe([&](float v) { values.push_back(v); });

    slider.value(12);
    EXPECT_EQ(slider.value(), 10);
    slider.wholeNumbers(true);
    slider.value(3.4f);
    EXPECT_EQ(slider.value(), 3);
    // The fill is sized by its anchors: 3 of 10 ends at 0.3 of the width.
    EXPECT_FLOAT_EQ(fill.rectTransform().anchorMax().x, 0.3f);
    slider.SetValueWithoutNotify(7);
    // Subscribers get the value after clamping and rounding, 10 for 12 and 3 for 3.4, and the
    // silent 7 is not in the list.
    EXPECT_EQ(values, (std::vector<float>{10, 3}));
    // Pressing at three quarters of the bar sets 7.5 → 8.
    h.Tap({960 - 500 + 750, 540});
    EXPECT_EQ(slider.value(), 8);
}

} // namespace
