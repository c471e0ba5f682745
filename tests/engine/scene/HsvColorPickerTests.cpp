/*
 * Tests the conversion between RGB and HSV, a colour picker made of sliders and a pad, and a strip
 * of presets tied to that picker. The fixture builds the picker, wires the strip to it by hand and
 * records each colour the picker reports in `fired`. The tests set colours from code or by a tap
 * and check what fires, and the preset test supplies load and save callbacks to see when the list
 * is stored.
 */
#include "engine/scene/Graphic.h"
#include "engine/scene/HsvColorPicker.h"
#include "engine/scene/Slider.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::Harness;

namespace {

TEST(HsvColor, ConversionRoundTripsAndKeepsGreysHueless) {
    struct Case {
        Color rgb;
        Hsv hsv;
    };
    // Hue is a fraction of a full turn, so green is 1/3 and blue 2/3. Red with half blue lies at
    // 330 degrees, 330 / 360 = 11/12. A grey has no hue and expects 0.
    for (const Case& c :
         {Case{{1, 0, 0, 1}, {0, 1, 1}}, Case{{0, 1, 0, 1}, {1 / 3.0f, 1, 1}}, Case{{0, 0, 1, 1}, {2 / 3.0f, 1, 1}},
          Case{{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}}, Case{{1, 0, 0.5f, 1}, {11 / 12.0f, 1, 1}}}) {
        const Hsv hsv = RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5);
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5);
        // Hsv carries no alpha, so the caller passes it in and gets back 0.25 whatever the source
        // colour had.
        const Color back = HsvToRgb(hsv, 0.25f);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5);
        EXPECT_EQ(back.a, 0.25f);
    }
}

class HsvPickerTest : public ::testing::Test {
protected:
    HsvPickerTest() {
        Node& canvas = h.CreateCanvas("Canvas");
        UiBuilder at = UiBuilder(canvas).Child("Picker");
        at.Size(600, 400);
        picker = &HsvColorPicker::Build(at, 600, 400);
        UiBuilder strip = UiBuilder(canvas).Child("Presets");
        strip.Pos(0, -300).Size(600, 80);
        presets = &strip.Add<HsvColorPresets>();
        presets->_picker.Reset(picker);
        // The number of swatches is the strip's capacity: three colours at most, the default
        // included.
        for (int i = 0; i < 3; ++i) {
            UiBuilder s = strip.Child("Swatch" + std::to_string(i));
            s.Pos(-200.0f + 100 * i, 0).Size(80, 80);
            presets->_swatches.emplace_back(&s.Add<Image>());
        }
        UiBuilder add = strip.Child("Add");
        add.Pos(200, 0).Size(80, 80);
        presets->_addSwatch.Reset(&add.Add<Image>());
        presets->defaultPresetColors = {{1, 0, 0, 1}};
        wiring = picker->onValueChanged.Subscribe([this](Color c) { fired.push_back(c); });
        h.RunFrames(1);
    }
    Harness h;
    HsvColorPicker* picker = nullptr;
    HsvColorPresets* presets = nullptr;
    std::vector<Color> fired;
    // Members are destroyed in reverse order, so the subscription ends before `fired`, which its
    // lambda writes to, and before the harness.
    Subscription wiring;
};

TEST_F(HsvPickerTest, OnlyADifferentColourFires) {
    // AssignColor changes the colour without firing. The setter below then gets the same colour
    // and stays silent too, so the first report comes with green.
    picker->AssignColor({0, 0, 1, 0.5f});
    EXPECT_TRUE(fired.empty());
    picker->currentColor({0, 0, 1, 0.5f});
    EXPECT_TRUE(fired.empty());
    picker->currentColor({0, 1, 0, 0.5f});
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], (Color{0, 1, 0, 0.5f}));
    EXPECT_NEAR(picker->_hueSlider->value(), 1 / 3.0f, 1e-5);
    EXPECT_EQ(picker->_alphaSlider->value(), 0.5f);
    // The user's strips and pad fire too.
    picker->_alphaSlider->value(0.25f);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1].a, 0.25f);
    // One unit inside the pad's first corner the value is close to 0, so the colour is almost
    // black whatever the hue.
    h.Tap(Vector2{picker->_svArea->GetWorldCorners()[0].x + 1, picker->_svArea->GetWorldCorners()[0].y + 1});
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_LT(fired[2].g, 0.05f); // value near 0: black
}

TEST_F(HsvPickerTest, PresetStripShowsDefaultsThenSavesAddsAndDeletes) {
    std::vector<std::vector<Color>> saved;
    // The load callback returns an empty list, so the strip falls back to its default colour.
    // Showing defaults does not count as a change and saves nothing.
    presets->SetStorage(
        {[] { return std::vector<Color>{}; }, [&](const std::vector<Color>& c) { saved.push_back(c); }});
    h.RunFrames(1);
    EXPECT_EQ(presets->colors(), (std::vector<Color>{{1, 0, 0, 1}}));
    EXPECT_TRUE(saved.empty());
    EXPECT_FALSE(presets->_swatches[1]->node().activeSelf());
    picker->AssignColor({0, 0, 1, 1});
    // The default and two additions fill the three swatches, so only the first two calls save.
    presets->Add();
    presets->Add();
    presets->Add(); // every swatch in use: nothing added
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.back().size(), 3u);
    EXPECT_FALSE(presets->addShown());
    EXPECT_FALSE(presets->_addSwatch->node().activeSelf());
    presets->Select(0);
    EXPECT_EQ(picker->currentColor(), (Color{1, 0, 0, 1}));
    // Deleting frees a swatch, so the add button comes back, and the later colours move up one
    // place.
    presets->Delete(0);
    EXPECT_TRUE(presets->addShown());
    EXPECT_EQ(saved.back(), (std::vector<Color>{{0, 0, 1, 1}, {0, 0, 1, 1}}));
    presets->Delete(7); // outside the list: nothing saved
    // Two additions and one deletion make three saves.
    EXPECT_EQ(saved.size(), 3u);
}

} // namespace
