/*
 * Drives the colour picker window with taps, long presses and direct calls in a headless scene,
 * and checks what it reports, shows and saves. Two pieces of state link the steps: the colours
 * handed to the window's callback, and a preset file in a temporary folder that the code reads
 * through a cache. New file contents count only if the cache is empty when the window opens, so
 * the tests reset it around each change. The last two tests install scene rendering first, because
 * they compare drawn pixels.
 */
#include "ToolWindowsFixture.h"

#include "editor/tools/ColorPresetList.h"
#include "editor/tools/CommonColorPickerWindow.h"
#include "editor/tools/DefaultColorPreset.h"
#include "editor/tools/ScreenColorPicker.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/HsvColorPicker.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Texture.h"
#include "engine/scene/UiBuilder.h"
#include "support/ScreenLayout.h"
#include "ui/CommonButton.h"

using namespace ToolsTest;
using Engine::Color;
using Quor::ColorPresetList;

namespace {

class ColorPickerWindowTest : public ToolWindowsFixture {
protected:
    void SetUp() override {
        ToolWindowsFixture::SetUp();
        // The base goes first because it points the data directory at the temporary folder; a
        // preset list loaded after this reset then comes from there.
        ColorPresetList::ResetForTests();
    }
    void TearDown() override {
        // The cache outlives the fixture object, while the next test gets a new folder, so presets
        // loaded here must not carry over.
        ColorPresetList::ResetForTests();
        ToolWindowsFixture::TearDown();
    }
    // Answers null when the window does not start in time, so callers assert on the result before
    // using it.
    CommonColorPickerWindow* OpenPicker(std::optional<Color> color = std::nullopt) {
        CommonColorPickerWindow::Open(
            "文字色", [this](Color c) { reported.push_back(c); }, color);
        return Shown<CommonColorPickerWindow>();
    }
    void WritePresetFile(const std::string& text) {
        std::filesystem::create_directories(dir.path() / "preset");
        std::ofstream(PresetPath("preset.json"), std::ios::binary) << text;
    }
    // Holds 0.1 s beyond the threshold so that the press counts as long before it is released. The
    // two frames afterwards let the window handle the release.
    void LongPress(const Engine::Node& node) {
        harness.Press(harness.ScreenCenterOf(node));
        harness.RunFor(CommonButton::LongPressTime + 0.1);
        harness.Release();
        harness.RunFrames(2);
    }
    // Reports from successive openings or armings pile up here, so a test that checks them round
    // by round clears the list first.
    std::vector<Color> reported;
};

// The first round passes no colour and expects the picker to start at white, the second passes
// one. Setting the picker to its starting colour must not reach the callback, or a caller would
// take merely opening the window for a choice.
TEST_F(ColorPickerWindowTest, OpeningReportsNothingUntilTheUserActs) {
    for (std::optional<Color> initial : {std::optional<Color>{}, std::optional<Color>{Color{0.2f, 0.4f, 0.6f, 1}}}) {
        reported.clear();
        auto* w = OpenPicker(initial);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->popupPanel()->labelText(), "文字色");
        EXPECT_TRUE(reported.empty());
        EXPECT_EQ(w->_colorPicker->currentColor(), initial.value_or(Color::white()));
    }
}

TEST_F(ColorPickerWindowTest, DefaultSwatchKeepsTheAlphaAndItsMarkClearsOnTheNextChange) {
    // The starting alpha of 0.5 differs from the swatch's own alpha of 1, so the result (1, 0, 0,
    // 0.5) shows that red, green and blue come from the swatch and alpha from the picker.
    auto* w = OpenPicker(Color{0, 0, 1, 0.5f});
    ASSERT_NE(w, nullptr);
    CommonButton& red = *w->_defoultColorPresetButton[2].get();
    ASSERT_EQ(red.node().GetComponent<DefaultColorPreset>()->Pallet()->color(), (Color{1, 0, 0, 1}));
    ASSERT_TRUE(harness.Tap(red.node()));
    Settle(30);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(w->_colorPicker->currentColor(), (Color{1, 0, 0, 0.5f}));
    ASSERT_EQ(w->defaultPresets().size(), 8u);
    EXPECT_TRUE(w->defaultPresets()[2]->selected());
    // Setting the slider directly takes the place of a drag. The mark and the report are checked
    // with no frames run in between, so both have to follow within this call.
    w->_colorPicker->_hueSlider->value(0.5f);
    EXPECT_FALSE(w->defaultPresets()[2]->selected());
    EXPECT_EQ(reported.back(), w->_colorPicker->currentColor());
}

TEST_F(ColorPickerWindowTest, PresetFileIsWrittenOnTheFirstAddInEveryLocale) {
    const bool german = InEachLocale([&](const char* locale) {
        // The second locale starts from no file again; otherwise it would find the three presets
        // saved in the first round and the counts would be off.
        std::filesystem::remove_all(dir.path() / "preset");
        ColorPresetList::ResetForTests();
        auto* w = OpenPicker(Color{0.25f, 0.5f, 0.75f, 0.5f});
        // An assertion that fails here leaves only the lambda, so the message names the locale it
        // happened in.
        ASSERT_NE(w, nullptr) << locale;
        // A fresh installation shows the template's presets and writes nothing.
        EXPECT_EQ(w->_presets->colors(), (std::vector<Color>{Color::white(), Color::black()})) << locale;
        EXPECT_FALSE(std::filesystem::exists(PresetPath("preset.json"))) << locale;
        ASSERT_TRUE(harness.Tap(w->_addPresetButton->node()));
        Settle(30);
        // The text is compared exactly, because a number written by the locale's rules would read
        // 0,25 under de_DE and break the JSON. The two template colours come first and the added
        // one last. Its components are sums of powers of two, so they print without rounding
        // digits.
        const std::string expected = R"({"listId":"default","color":[{"r":1,"g":1,"b":1,"a":1},)"
                                     R"({"r":0,"g":0,"b":0,"a":1},{"r":0.25,"g":0.5,"b":0.75,"a":0.5}]})";
        EXPECT_EQ(ReadFile(PresetPath("preset.json")), expected) << locale;
        EXPECT_EQ(Jq(PresetPath("preset.json"), ".color[2].b"), "0.75") << locale;
        // With the cache emptied, the list has to come back from the file, which checks reading
        // under this locale as well as writing.
        ColorPresetList::ResetForTests();
        EXPECT_EQ(ColorPresetList::Cached().color.size(), 3u) << locale;
        EXPECT_EQ(ColorPresetList::Cached().color[2], (Color{0.25f, 0.5f, 0.75f, 0.5f})) << locale;
        w->Close();
        Settle(30);
    });
    if (!german) std::printf("de_DE.UTF-8 is not installed: checked in the C locale only\n");
}

TEST_F(ColorPickerWindowTest, FullStripHidesAddUntilAConfirmedDelete) {
    // Eight saved colours fill the strip, so the window opens with its add button already hidden.
    std::string colors;
    for (int i = 0; i < 8; ++i) colors += std::string(i ? "," : "") + R"({"r":0.5,"g":0,"b":0,"a":1})";
    WritePresetFile(R"({"listId":"default","color":[)" + colors + "]}");
    auto* w = OpenPicker();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->_addPresetButton->node().activeSelf());
    // Tapping a saved swatch sets the picker and reports.
    ASSERT_TRUE(harness.Tap(w->_colorPresetButton[3]->node()));
    Settle(30);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), (Color{0.5f, 0, 0, 1}));

    // A long press on a saved swatch asks before deleting, where the short tap above applied the
    // colour.
    LongPress(w->_colorPresetButton[1]->node());
    Settle(40);
    MessagePopup* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText(), "Confirm delete");
    EXPECT_EQ(dialog->messageText(), "delete preset?");
    EXPECT_TRUE(dialog->closeable());
    // Cancel changes nothing.
    dialog->button1()->Invoke();
    Settle(40);
    EXPECT_EQ(w->_presets->colors().size(), 8u);
    // The cancelled dialog has ended the first request, so the second attempt needs a new long
    // press.
    LongPress(w->_colorPresetButton[1]->node());
    Settle(40);
    ASSERT_NE(Dialog(), nullptr);
    // The second button confirms. The list drops from 8 to 7, which brings the add button back,
    // and the file is rewritten with the same 7 entries.
    Dialog()->button2()->Invoke();
    Settle(40);
    EXPECT_EQ(w->_presets->colors().size(), 7u);
    EXPECT_TRUE(w->_addPresetButton->node().activeSelf());
    EXPECT_EQ(Jq(PresetPath("preset.json"), ".color | length"), "7");
}

TEST_F(ColorPickerWindowTest, PresetFilesAreOutsideInput) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Color> shown;
    };
    const std::vector<Color> defaults{Color::white(), Color::black()};
    // The first four files are refused as a whole and the window falls back to the two default
    // colours. In the last one each entry is judged alone: the first lacks alpha and the third has
    // a string for red, so both are dropped, while (2, -1, 0.5, 1) is kept as (1, 0, 0.5, 1). The
    // oversized file is valid JSON, since trailing spaces are allowed, so its length is the only
    // reason to refuse it.
    const std::vector<Case> cases = {
        {"not json", "{\"listId\":", defaults},
        {"empty list id", R"({"listId":"","color":[{"r":1,"g":0,"b":0,"a":1}]})", defaults},
        {"too large", R"({"listId":"default","color":[{"r":1,"g":0,"b":0,"a":1}]})" + std::string(70000, ' '),
         defaults},
        // The JSON reader refuses a number beyond the double range: the whole file is unreadable.
        {"overflowing number", R"({"listId":"default","color":[{"r":1e999,"g":0,"b":0,"a":1}]})", defaults},
        {"missing and non-number skipped, out of range clamped",
         R"({"listId":"default","color":[{"r":1,"g":0,"b":0},)"
         R"({"r":2,"g":-1,"b":0.5,"a":1},{"r":"1","g":0,"b":0,"a":1}]})",
         {{1, 0, 0.5f, 1}}},
    };
    for (const auto& c : cases) {
        WritePresetFile(c.text);
        // Without this reset the window would show the list loaded for the previous case.
        ColorPresetList::ResetForTests();
        auto* w = OpenPicker();
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->_presets->colors(), c.shown) << c.name;
        w->Close();
        Settle(30);
    }
}

TEST_F(ColorPickerWindowTest, EyedropperReportsThePixelUnderThePointerOfTheDrawnScreen) {
    Engine::Render::InstallSceneRendering();
    // A painted frame: the bottom-left 256×128 pixels, each with its own x and y in red and green.
    Engine::Node& paint = harness.CreateCanvas("Paint", 30000);
    Engine::UiBuilder b = Engine::UiBuilder(paint).Child("Pixels");
    b.Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(0, 0).Size(256, 128);
    auto texture = std::make_shared<Engine::Texture2D>(256, 128);
    // Point filtering keeps neighbouring pixels from blending, so a drawn pixel still carries its
    // exact coordinates.
    texture->filterMode(Engine::FilterMode::Point);
    // Both coordinates fit a byte, with x up to 255 and y up to 127, so red and green name each
    // pixel uniquely. The constant blue of 200 tells the painting from the rest of the screen.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) texture->SetPixel(x, y, Color::From32({uint8_t(x), uint8_t(y), 200, 255}));
    texture->Apply();
    auto& image = b.Add<Engine::RawImage>();
    image.texture(texture);
    // The image must not catch the pointer, or it would take taps meant for the picker window.
    image.raycastTarget(false);

    auto* w = OpenPicker(Color{0, 0, 1, 1});
    ASSERT_NE(w, nullptr);
    struct Case {
        Engine::Vector2 pointer;
        Engine::Color32 expected;
    };
    // The reported pixel lies 6 right of and 6 above the corner of the sampled block. For (100,
    // 50) the block starts at (94, 44), which gives (100, 50) again. For (0, 0) it cannot start
    // below zero, so the result is (6, 6).
    for (const Case& c : {Case{{0, 0}, {6, 6, 200, 255}}, Case{{100, 50}, {100, 50, 200, 255}}}) {
        reported.clear();
        ASSERT_TRUE(harness.Tap(w->_screenColorPicker->_activateBtn->node()));
        Settle(40); // past the tap lock of the button
        Engine::Node* overlay = w->_screenColorPicker->_canvas.get();
        ASSERT_TRUE(overlay->activeSelf());
        // The preview shows only while the pointer is down, and the release makes the choice.
        harness.Press(c.pointer);
        harness.RunFrames(2);
        EXPECT_TRUE(w->_screenColorPicker->_preview->node().activeSelf());
        harness.Release();
        harness.RunFrames(2);
        ASSERT_FALSE(reported.empty()) << c.pointer.x;
        EXPECT_EQ(reported.back().ToColor32(), c.expected) << c.pointer.x;
        auto block = w->_screenColorPicker->_preview->texture();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->width(), 11);
        EXPECT_EQ(block->filterMode(), Engine::FilterMode::Point);
        // The block at max(0, p − 6): its corner pixel is the screen's there.
        const int x0 = std::max(0, int(c.pointer.x) - 6), y0 = std::max(0, int(c.pointer.y) - 6);
        EXPECT_EQ(block->GetPixel(0, 0).ToColor32(), (Engine::Color32{uint8_t(x0), uint8_t(y0), 200, 255}));
        // One use per arming.
        EXPECT_FALSE(overlay->activeSelf());
        EXPECT_FALSE(w->_screenColorPicker->_preview->node().activeSelf());
    }
}

// The alpha strip shows the colour going from clear (the checkerboard under it) to opaque, and
// follows the colour: a strip white on the white panel would show only its handle.
TEST_F(ColorPickerWindowTest, TheAlphaStripShowsTheColourFromClearToOpaque) {
    Engine::Render::InstallSceneRendering();
    namespace L = QuorTest::Layout;
    auto* w = OpenPicker(Color{1, 0, 0, 0.5f});
    ASSERT_NE(w, nullptr);
    Settle(40);
    Engine::Slider* alpha = w->_colorPicker->_alphaSlider.get();
    ASSERT_NE(alpha, nullptr);
    const L::Rect strip = L::ScreenRectOf(alpha->node());
    // Layout heights count up from the bottom while image rows count down from the top, hence the
    // flip: in a frame 100 high, a height of 0 is row 99.
    auto pixel = [&](const Engine::Render::Image& frame, float yUp) {
        return frame.GetPixel(static_cast<int>(strip.left + strip.width() / 4),
                              frame.height() - 1 - static_cast<int>(yUp));
    };
    for (const Color colour : {Color{1, 0, 0, 0.5f}, Color{0, 0, 1, 0.5f}}) {
        // The second colour is set on the open picker, so a strip painted once at opening would
        // fail on blue.
        w->_colorPicker->currentColor(colour);
        harness.RunFrames(2);
        const auto frame = L::Frame(harness);
        const auto top = pixel(frame, strip.top - 4);
        // Both colours have alpha 0.5, yet the top must be nearly full strength: the strip shows
        // the range of alpha, not the current value. The tolerance of 24 allows for the sample
        // lying 4 pixels below the end.
        EXPECT_NEAR(top.r, colour.r * 255, 24) << "opaque at the top";
        EXPECT_NEAR(top.b, colour.b * 255, 24);
        // Near the bottom the checkerboard shows through: greys that stand out from the panel.
        const auto low = pixel(frame, strip.bottom + 2), higher = pixel(frame, strip.bottom + 2 + strip.height() / 16);
        const Engine::Render::Rgba8 white{255, 255, 255, 255};
        // One of the two squares may be close to white, so it is enough that the darker one stands
        // out.
        EXPECT_GT(std::max(L::Contrast(low, white), L::Contrast(higher, white)), 1.5);
        EXPECT_NE(low.r, higher.r) << "two squares of the checkerboard";
    }
}

} // namespace
