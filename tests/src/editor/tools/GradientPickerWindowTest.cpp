/*
 * Exercises the gradient picker window: its preset file, its reports, its delete dialog and the
 * fade between preview and colour buttons. Opening the window creates the file with two gradients
 * when there is none, and most counts below start from those two. Saving and deleting go through
 * the window's buttons, and the file is then read with jq or loaded again to compare it with what
 * is shown. One test also opens the colour picker on top, whose changes flow back into the
 * gradient and on to the callback.
 */
#include "ToolWindowsFixture.h"

#include "editor/tools/CommonColorPickerWindow.h"
#include "editor/tools/CommonGradientPickerWindow.h"
#include "engine/scene/HsvColorPicker.h"
#include "ui/CommonButton.h"

using namespace ToolsTest;
using Engine::Color;
using Quor::Model::Data::GradientPreset;

namespace {

class GradientPickerWindowTest : public ToolWindowsFixture {
protected:
    CommonGradientPickerWindow* OpenPicker(std::optional<GradientPreset> color = std::nullopt) {
        CommonGradientPickerWindow::Open(
            "グラデーション", [this](const GradientPreset& g) { reported.push_back(g); }, color);
        return Shown<CommonGradientPickerWindow>();
    }
    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(dir.path() / "preset");
        std::ofstream(PresetPath("gradientpreset.json"), std::ios::binary) << text;
    }
    // Counts the active preset buttons, not the entries in the file; the two differ once more
    // gradients are saved than there are buttons to show them.
    int ShownPresets(CommonGradientPickerWindow& w) {
        int n = 0;
        for (auto& b : w._gradientPresetButton) n += b->node().activeSelf();
        return n;
    }
    // Lists the colours in the order color1 to color4, so that the result compares directly with
    // ToArray.
    static std::array<Color, 4> PreviewOf(CommonGradientPickerWindow& w) {
        auto& g = *w._preview.get();
        return {g.color1(), g.color2(), g.color3(), g.color4()};
    }
    // The hold outlasts the long-press time by 0.1 s, so the delete request is raised before the
    // release.
    void LongPress(const Engine::Node& node) {
        harness.Press(harness.ScreenCenterOf(node));
        harness.RunFor(CommonButton::LongPressTime + 0.1);
        harness.Release();
        harness.RunFrames(2);
    }
    std::vector<GradientPreset> reported;
};

TEST_F(GradientPickerWindowTest, FirstOpeningSeedsTheFileInEveryLocale) {
    // The first gradient is white throughout, the second alternates black and white. The exact
    // text is compared, so key order and number format count too.
    const std::string seeded =
        R"({"gradientArr":[{"color1":{"r":1,"g":1,"b":1,"a":1},"color2":{"r":1,"g":1,"b":1,"a":1},)"
        R"("color3":{"r":1,"g":1,"b":1,"a":1},"color4":{"r":1,"g":1,"b":1,"a":1}},)"
        R"({"color1":{"r":0,"g":0,"b":0,"a":1},"color2":{"r":1,"g":1,"b":1,"a":1},)"
        R"("color3":{"r":0,"g":0,"b":0,"a":1},"color4":{"r":1,"g":1,"b":1,"a":1}}]})";
    const bool german = InEachLocale([&](const char* locale) {
        // Seeding happens only when the file is missing, so each locale starts without the folder.
        std::filesystem::remove_all(dir.path() / "preset");
        auto* w = OpenPicker();
        ASSERT_NE(w, nullptr) << locale;
        EXPECT_EQ(ReadFile(PresetPath("gradientpreset.json")), seeded) << locale;
        EXPECT_EQ(Jq(PresetPath("gradientpreset.json"), ".gradientArr[1].color3.r"), "0") << locale;
        EXPECT_EQ(ShownPresets(*w), 2) << locale;
        EXPECT_TRUE(w->_createGradientButton->node().activeSelf()) << locale;
        EXPECT_TRUE(reported.empty()) << locale;
        // A saved gradient with fractions is written with "." and read back.
        w->SyncColor({Color{0.25f, 0.5f, 0.75f, 0.5f}, Color::black(), Color::white(), Color::clear()});
        ASSERT_TRUE(harness.Tap(w->_createGradientButton->node()));
        Settle(30);
        EXPECT_EQ(Jq(PresetPath("gradientpreset.json"), ".gradientArr[2].color1"),
                  R"({"r":0.25,"g":0.5,"b":0.75,"a":0.5})")
            << locale;
        // Reads the file again under the same locale: a parser that expected a decimal comma would
        // not bring back 0.25.
        const auto loaded = GradientPreset::Load();
        ASSERT_EQ(loaded.size(), 3u) << locale;
        EXPECT_EQ(loaded[2].color1, (Color{0.25f, 0.5f, 0.75f, 0.5f})) << locale;
        EXPECT_EQ(ShownPresets(*w), 3) << locale;
        w->Close();
        Settle(30);
    });
    if (!german) std::printf("de_DE.UTF-8 is not installed: checked in the C locale only\n");
}

TEST_F(GradientPickerWindowTest, SavedGradientsAndClearReportAtOnce) {
    const GradientPreset initial({Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color{1, 1, 0, 1}});
    auto* w = OpenPicker(initial);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(PreviewOf(*w), initial.ToArray());
    // Button indexes start at 0, so button 2 shows color3, the blue one.
    EXPECT_EQ(w->colorButtonImage(2)->color(), (Color{0, 0, 1, 1}));
    // Index 1 is the second seeded gradient. One tap replaces all four colours but must produce
    // one report, not one for each colour.
    ASSERT_TRUE(harness.Tap(w->_gradientPresetButton[1]->node()));
    Settle(20);
    const GradientPreset bwbw({Color::black(), Color::white(), Color::black(), Color::white()});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.back(), bwbw);
    EXPECT_EQ(PreviewOf(*w), bwbw.ToArray());
    EXPECT_EQ(w->colorButtonImage(0)->color(), Color::black());
    // Clearing is reported like a choice, with four clear colours, and needs no confirmation.
    ASSERT_TRUE(harness.Tap(w->_clear->node()));
    Settle(20);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported.back(), GradientPreset({Color::clear(), Color::clear(), Color::clear(), Color::clear()}));
}

TEST_F(GradientPickerWindowTest, TheTenthSaveHidesAddUntilAConfirmedDelete) {
    auto* w = OpenPicker();
    ASSERT_NE(w, nullptr);
    // Two gradients are seeded, so eight saves, with i from 2 to 9, reach ten. The button has to
    // be visible before each save and is gone only after the last.
    for (int i = 2; i < 10; ++i) {
        ASSERT_TRUE(w->_createGradientButton->node().activeSelf()) << i;
        ASSERT_TRUE(harness.Tap(w->_createGradientButton->node()));
        Settle(20);
    }
    EXPECT_EQ(ShownPresets(*w), 10);
    EXPECT_FALSE(w->_createGradientButton->node().activeSelf());
    EXPECT_EQ(Jq(PresetPath("gradientpreset.json"), ".gradientArr | length"), "10");
    LongPress(w->_gradientPresetButton[4]->node());
    Settle(40);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->titleText(), "Confirm delete");
    EXPECT_EQ(Dialog()->messageText(), "delete preset?");
    // Only the confirming button deletes; with 9 left there is room again and the save button
    // returns.
    Dialog()->button2()->Invoke();
    Settle(40);
    EXPECT_EQ(ShownPresets(*w), 9);
    EXPECT_TRUE(w->_createGradientButton->node().activeSelf());
    EXPECT_EQ(Jq(PresetPath("gradientpreset.json"), ".gradientArr | length"), "9");
    // Deleting beyond the list leaves the file alone.
    GradientPreset::Delete(12);
    EXPECT_EQ(Jq(PresetPath("gradientpreset.json"), ".gradientArr | length"), "9");
}

TEST_F(GradientPickerWindowTest, AColourButtonOpensThePickerAndTheFadeFollowsTheLastTap) {
    auto* w = OpenPicker(GradientPreset({Color::white(), Color::white(), Color::white(), Color::white()}));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(harness.Tap(w->_colorSelectButton[0]->node()));
    auto* picker = Shown<CommonColorPickerWindow>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->popupPanel()->labelText(), "Gradient Color Select");
    // A tap on a colour button hides the preview at once and shows the buttons in full, so the
    // colour being edited can be seen.
    EXPECT_EQ(w->previewGroup()->alpha(), 0);
    EXPECT_EQ(w->colorButtonGroup(3)->alpha(), 1);
    // Changing the open picker takes the place of a drag. Button 0 opened it, so the colour goes
    // to color1, and it has to reach the report, the save button and the colour button together.
    picker->_colorPicker->currentColor({1, 0, 0, 1});
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back().color1, (Color{1, 0, 0, 1}));
    EXPECT_EQ(w->createGradient()->color1(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(w->colorButtonImage(0)->color(), (Color{1, 0, 0, 1}));
    // A second tap a second later (the picker covers the buttons: the button's own click).
    harness.RunFor(1.0);
    w->_colorSelectButton[1]->Invoke();
    // Times count from the second tap: at 1.9 s the preview is still hidden, at 2.5 s it is part
    // way, and at 3.2 s the fade is complete. Had the first tap's delay kept running, at least 2.9
    // s would have passed by now and the preview would already be showing.
    harness.RunFor(1.9);
    EXPECT_EQ(w->previewGroup()->alpha(), 0) << "the delay restarted with the last tap";
    EXPECT_EQ(w->colorButtonGroup(0)->alpha(), 1);
    harness.RunFor(0.6);
    EXPECT_GT(w->previewGroup()->alpha(), 0);
    EXPECT_LT(w->previewGroup()->alpha(), 1);
    harness.RunFor(0.7);
    EXPECT_EQ(w->previewGroup()->alpha(), 1);
    EXPECT_EQ(w->colorButtonGroup(0)->alpha(), 0);
    EXPECT_NE(manager->FindWindow<CommonGradientPickerWindow>(), nullptr);
}

TEST_F(GradientPickerWindowTest, PresetFilesAreOutsideInput) {
    // Unreadable: put aside, then the seeded file.
    WriteFile("{\"gradientArr\": [");
    auto* w = OpenPicker();
    ASSERT_NE(w, nullptr);
    // The damaged file is kept byte for byte under another name, so seeding does not destroy what
    // the user had.
    EXPECT_EQ(ReadFile(PresetPath("gradientpreset.json.unreadable")), "{\"gradientArr\": [");
    EXPECT_EQ(Jq(PresetPath("gradientpreset.json"), ".gradientArr | length"), "2");
    EXPECT_EQ(ShownPresets(*w), 2);
    w->Close();
    Settle(30);
    // Null and incomplete entries skipped, components clamped; more than ten saved show ten.
    const std::string c = R"({"r":2,"g":-1,"b":0.5,"a":1})";
    const std::string full =
        R"({"color1":)" + c + R"(,"color2":)" + c + R"(,"color3":)" + c + R"(,"color4":)" + c + "}";
    // Neither of these first two entries is usable: one is null, the other has color1 alone. Only
    // the 11 complete ones after them count.
    std::string entries = "null," + std::string(R"({"color1":)") + c + "}";
    for (int i = 0; i < 11; ++i) entries += "," + full;
    WriteFile(R"({"gradientArr":[)" + entries + "]}");
    const auto loaded = GradientPreset::Load();
    // Loading keeps all 11 gradients, as the limit of ten applies to the window and not to the
    // file. In each colour 2 becomes 1 and -1 becomes 0.
    ASSERT_EQ(loaded.size(), 11u);
    EXPECT_EQ(loaded[0].color4, (Color{1, 0, 0.5f, 1}));
    w = OpenPicker();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ShownPresets(*w), 10);
    EXPECT_FALSE(w->_createGradientButton->node().activeSelf());
}

} // namespace
