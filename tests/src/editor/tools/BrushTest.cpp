// The brush as a pixel engine: the stroke's weights and painting pass on plain arrays, the
// snapshot list, and the component on a stepped clock with scripted touches over a raw image.
#include "editor/tools/Brush.h"
#include "editor/tools/BrushSnapshots.h"
#include "editor/tools/BrushStroke.h"

#include "core/MonoUpdate.h"
#include "core/QuorInput.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Input.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using Engine::Color;
using Engine::Vector2;
using Quor::Brush;
using Quor::BrushMode;
using Quor::BrushSnapshots;
using Quor::BrushStroke;

namespace {

constexpr float Eps = 1e-5f;
constexpr float Byte = 1 / 255.0f; // what an 8-bit texture keeps

void ExpectColor(Color actual, Color expected, const std::string& what, float eps = Eps) {
    EXPECT_NEAR(actual.r, expected.r, eps) << what;
    EXPECT_NEAR(actual.g, expected.g, eps) << what;
    EXPECT_NEAR(actual.b, expected.b, eps) << what;
    EXPECT_NEAR(actual.a, expected.a, eps) << what;
}

// A w x h stroke over one colour, painted once with one dab at (x, y) of radius r.
struct OneDab {
    int w = 21, h = 21;
    std::vector<Color> painted;
    std::vector<Color> start;
    OneDab(Color ground, BrushStroke::PassSettings s, int x = 10, int y = 10, int r = 10,
           std::vector<Color> picture = {}) {
        start = picture.empty() ? std::vector<Color>(static_cast<std::size_t>(w) * h, ground) : picture;
        painted = start;
        BrushStroke stroke(w, h, start);
        stroke.Stamp(x, y, r);
        stroke.Paint(s, painted);
    }
    Color at(int x, int y) const { return painted[static_cast<std::size_t>(x + y * w)]; }
};

TEST(BrushStroke, WeightsAndModes) {
    const Color ground{0.2f, 0.4f, 0.6f, 0.5f};
    const Color red{1, 0, 0, 1};
    const Color key = ground;
    BrushStroke::PassSettings full{BrushMode::color, red, 1, 1, key};
    // Weight 1 paints every covered pixel fully; the rim (distance 10) stays.
    OneDab a(ground, full);
    ExpectColor(a.at(10, 10), red, "centre");
    ExpectColor(a.at(3, 10), red, "inside");
    ExpectColor(a.at(0, 10), ground, "on the rim");
    ExpectColor(a.at(0, 0), ground, "outside");
    // Weight 0 blends the centre by 0.3 from the stroke's start.
    BrushStroke::PassSettings light = full;
    light.brushWeight = 0;
    OneDab b(ground, light);
    ExpectColor(b.at(10, 10), Color::Lerp(ground, red, 0.3f), "centre at weight 0");
    ExpectColor(b.at(15, 10), Color::Lerp(ground, red, 0.3f * 0.75f), "half way out");

    struct Case {
        BrushMode mode;
        Color expected;
    };
    const Color c = Color::Lerp(ground, red, 0.3f);
    const Color add = Color::Lerp(Color::clear(), red, 0.3f);
    const Case cases[] = {
        {BrushMode::multiply, ground * c}, // alpha multiplied
        {BrushMode::subtract, {ground.r - c.r, ground.g - c.g, ground.b - c.b, ground.a}},
        {BrushMode::additive, {ground.r + add.r, ground.g + add.g, ground.b + add.b, ground.a}},
        {BrushMode::eraser, Color::clear()},
    };
    for (const Case& k : cases) {
        BrushStroke::PassSettings s = light;
        s.mode = k.mode;
        OneDab d(ground, s);
        ExpectColor(d.at(10, 10), k.expected, "mode " + std::to_string(static_cast<int>(k.mode)));
    }
    // Redo restores the unedited picture.
    std::vector<Color> original(21 * 21, Color::white());
    BrushStroke::PassSettings redo = full;
    redo.mode = BrushMode::redo;
    redo.original = &original;
    ExpectColor(OneDab(ground, redo).at(10, 10), Color::white(), "redo");
}

TEST(BrushStroke, OverlappingDabsKeepTheStrongerWeight) {
    const Color ground = Color::white(), black = Color::black();
    std::vector<Color> start(40 * 21, ground), painted = start;
    BrushStroke stroke(40, 21, start);
    stroke.Stamp(10, 10, 10);
    stroke.Stamp(16, 10, 10);
    BrushStroke::PassSettings s{BrushMode::color, black, 0, 1, {}};
    stroke.Paint(s, painted);
    // (13, 10) is 3 from both centres: weight (1 - 9/100) * 0.3, not the sum of the two.
    ExpectColor(painted[13 + 10 * 40], Color::Lerp(ground, black, 0.91f * 0.3f), "overlap");
    // A second pass at the same weights paints nothing again; a stronger dab repaints from the start.
    std::vector<Color> again = painted;
    again[13 + 10 * 40] = Color::clear();
    EXPECT_FALSE(stroke.Paint(s, again));
    stroke.Stamp(13, 10, 10);
    EXPECT_TRUE(stroke.Paint(s, again));
    ExpectColor(again[13 + 10 * 40], Color::Lerp(ground, black, 0.3f), "repainted from the stroke's start");
}

TEST(BrushStroke, SimilarityLimits) {
    // Left half white, right half blue; the key colour is white.
    const int w = 21, h = 21;
    std::vector<Color> picture(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture[x + y * w] = x < 10 ? Color::white() : Color{0, 0, 1, 1};
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* name;
        BrushMode mode;
        float tolerance;
        Color key;
        bool paintsWhite, paintsBlue;
    };
    const Color nan{NAN, NAN, NAN, NAN};
    const Case cases[] = {
        {"colour without a limit", BrushMode::color, 1, nan, true, true},
        {"colour limited to white", BrushMode::color, 0.1f, Color::white(), true, false},
        {"additive limited to white", BrushMode::additive, 0.1f, Color::white(), true, false},
        {"subtract is never limited", BrushMode::subtract, 0.1f, Color::white(), true, true},
        {"limited without a key colour", BrushMode::color, 0.1f, nan, false, false},
        {"trim keyed on white", BrushMode::trim, 0.1f, Color::white(), true, false},
        {"trim at weight 1 erases nothing", BrushMode::trim, 1, Color::white(), false, false},
        {"trim without a key colour", BrushMode::trim, 0.1f, nan, false, false},
    };
    for (const Case& c : cases) {
        OneDab d({}, {c.mode, red, 1, c.tolerance, c.key}, 10, 10, 10, picture);
        EXPECT_EQ(d.at(8, 10) != picture[8 + 10 * w], c.paintsWhite) << c.name;
        EXPECT_EQ(d.at(12, 10) != picture[12 + 10 * w], c.paintsBlue) << c.name;
    }
}

TEST(BrushAvgColor, MeanOfOpaquePixelsOrNaN) {
    Engine::Texture2D t(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) t.SetPixel(x, y, x < 5 ? Color::clear() : Color{1, 0.5f, 0, 1});
    t.SetPixel(6, 5, {0, 0.5f, 1, 1});
    // Radius 2 around (6, 5): the 3 x 3 block (its corners are 2 from the centre, closer than 2);
    // one of the nine is the other colour.
    ExpectColor(Brush::GetAvgColor(t, 6, 5, 2), {8 / 9.0f, 0.5f, 1 / 9.0f, 1}, "mixed", Byte);
    const Color none = Brush::GetAvgColor(t, 1, 5, 2);
    EXPECT_TRUE(std::isnan(none.r) && std::isnan(none.g) && std::isnan(none.b));
}

TEST(BrushSnapshots, EveryStepRestoresExactly) {
    // 70 x 45: tiles that do not divide the picture.
    const int w = 70, h = 45;
    std::mt19937 random(7);
    BrushSnapshots::Pixels picture(w * h, {255, 255, 255, 255});
    std::vector<BrushSnapshots::Pixels> states{picture};
    BrushSnapshots list;
    list.Push(picture, w, h);
    for (int step = 0; step < 30; ++step) {
        const int x = static_cast<int>(random() % w), y = static_cast<int>(random() % h);
        for (int j = y; j < std::min(h, y + 5); ++j)
            for (int i = x; i < std::min(w, x + 5); ++i)
                picture[i + j * w] = {static_cast<std::uint8_t>(step), 0, static_cast<std::uint8_t>(i), 255};
        list.Push(picture, w, h);
        states.push_back(picture);
    }
    ASSERT_EQ(list.count(), 31);
    for (int i = 30; i >= 0; --i) ASSERT_EQ(list.Restore(i), states[static_cast<std::size_t>(i)]) << i;
    for (int i = 0; i <= 30; i += 7) ASSERT_EQ(list.Restore(i), states[static_cast<std::size_t>(i)]) << i;
    // Small changes cost their tiles (at most four each, before and after), not pictures.
    EXPECT_LE(list.memoryBytes(), static_cast<std::size_t>(w) * h * 4 +
                                      30 * 4 * 2 * BrushSnapshots::TileSize * BrushSnapshots::TileSize * 4);
    // The same picture again is no step.
    list.Restore(30);
    list.Push(states[30], w, h);
    EXPECT_EQ(list.count(), 31);
    // A push after going back drops what came after.
    list.Restore(3);
    list.Push(states[20], w, h);
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(list.Restore(3), states[3]);
    EXPECT_EQ(list.Restore(4), states[20]);
}

// The component over a 100 x 80 picture in the middle of a 1920 x 1080 screen: texture pixel
// (x, y) is at screen (910 + x, 500 + y).
class BrushOnPicture : public ::testing::Test {
protected:
    static constexpr int W = 100, H = 80;
    BrushOnPicture() : canvas(h.CreateCanvas("Canvas")) {
        Engine::Input::Reset();
        QuorInput::ResetForTests();
        canvas.AddComponent<Quor::Core::MonoUpdate>();
        texture = std::make_shared<Engine::Texture2D>(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) texture->SetPixel(x, y, Color::white());
        texture->Apply();
        original = std::make_shared<Engine::Texture2D>(*texture);
        Engine::UiBuilder picture = Engine::UiBuilder(canvas).Child("Picture").Size(W, H);
        image = &picture.Add<Engine::RawImage>();
        image->texture(texture);
        Engine::UiBuilder b = Engine::UiBuilder(canvas).Child("Brush");
        brush = &b.Add<Brush>();
        brush->_drawArea = &b.Child("DrawArea").Add<Engine::Image>();
        brush->_drawAreaPreview = &b.Child("Preview").Add<Engine::Image>();
        brush->Setup(image, original, [this] { ++changes; });
        h.RunFrames(2);
    }
    static Vector2 At(int x, int y) { return {910.0f + x, 500.0f + y}; }
    Color Pixel(int x, int y) const { return texture->GetPixel(x, y); }
    bool Untouched() const { return texture->GetPixels32() == original->GetPixels32(); }
    // Press at a, 0.3 s still, move to b in `steps` frames, 0.3 s still, release.
    void Stroke(Vector2 a, Vector2 b, int steps = 20) {
        h.Press(a);
        h.RunFor(0.3);
        for (int i = 1; i <= steps; ++i) {
            h.MoveTo(a + (b - a) * (static_cast<float>(i) / steps));
            h.RunFrames(1);
        }
        h.RunFor(0.3);
        h.Release();
        h.RunFrames(2);
    }

    Engine::Testing::Harness h;
    Engine::Node& canvas;
    std::shared_ptr<Engine::Texture2D> texture, original;
    Engine::RawImage* image = nullptr;
    Brush* brush = nullptr;
    int changes = 0;
};

TEST_F(BrushOnPicture, AStrokePaintsAlongItsPathAndNothingElse) {
    brush->brushSize(4);
    Stroke(At(20, 40), At(70, 40));
    for (int x = 20; x <= 70; x += 5)
        ExpectColor(Pixel(x, 40), Color::black(), "on the stroke at " + std::to_string(x));
    for (int x : {10, 80}) ExpectColor(Pixel(x, 40), Color::white(), "past an end");
    ExpectColor(Pixel(40, 50), Color::white(), "beside the stroke");
    EXPECT_FALSE(brush->hasStroke());
    h.RunFor(0.5);
    EXPECT_EQ(changes, 1); // one change event, 0.3 s after the last touch
}

TEST_F(BrushOnPicture, AQuickTapLeavesOneDab) {
    brush->brushSize(3);
    h.Tap(At(50, 40));
    EXPECT_TRUE(Untouched());
    h.RunFor(0.5);
    ExpectColor(Pixel(50, 40), Color::black(), "the dab 0.2 s later");
    ExpectColor(Pixel(50, 44), Color::white(), "outside the dab");
    EXPECT_TRUE(brush->hasStroke()); // kept until the next release
}

TEST_F(BrushOnPicture, TouchesThatDoNotStartOnThePictureNeverPaint) {
    // A second finger within 0.2 s: a pinch.
    h.Press(At(50, 40), 0);
    h.RunFrames(2);
    h.Press(At(60, 40), 1);
    h.RunFor(0.5);
    h.MoveTo(At(80, 40), 1);
    h.RunFor(0.3);
    h.Release(1);
    h.Release(0);
    h.RunFor(0.5);
    EXPECT_TRUE(Untouched());
    // Beginning beside the picture and moving onto it.
    Stroke(At(-50, 40), At(50, 40));
    EXPECT_TRUE(Untouched());
}

TEST_F(BrushOnPicture, UndoAndRedo) {
    brush->brushSize(4);
    Stroke(At(20, 40), At(60, 40));
    h.RunFor(1.0); // the snapshot 0.8 s after the last held frame
    const auto painted = texture->GetPixels32();
    ASSERT_NE(painted, original->GetPixels32());
    ASSERT_EQ(brush->currentIndex(), 1);
    int callbacks = 0;
    brush->SetUndoRedoCallback([&] { ++callbacks; });
    brush->Undo();
    EXPECT_TRUE(Untouched());
    brush->Redo();
    EXPECT_EQ(texture->GetPixels32(), painted);
    brush->Redo(); // at the newest snapshot
    EXPECT_EQ(texture->GetPixels32(), painted);
    EXPECT_EQ(callbacks, 2);
    // A quick tap's stroke stays until the next release; an undo must not bring it back.
    h.Tap(At(80, 20));
    h.RunFor(1.2);
    ASSERT_NE(texture->GetPixels32(), painted);
    brush->Undo();
    h.RunFor(0.5);
    EXPECT_EQ(texture->GetPixels32(), painted);
}

TEST_F(BrushOnPicture, TheSizePreviewShowsAtTheScreenCentreThenFades) {
    brush->brushSize(7);
    Engine::Image* preview = brush->_drawAreaPreview.get();
    h.RunFor(0.5);
    ASSERT_TRUE(preview->node().activeSelf());
    EXPECT_NEAR(preview->color().a, 1, Eps);
    EXPECT_EQ(preview->node().rectTransform().sizeDelta(), (Vector2{14, 14}));
    const auto p = preview->node().rectTransform().localPosition();
    EXPECT_EQ(Vector2(p.x, p.y), (Vector2{0, 0}));
    const Engine::Texture2D& disc = *preview->sprite()->texture;
    ExpectColor(disc.GetPixel(7, 7), {1, 0, 0, 0.5f}, "inside the disc", Byte);
    ExpectColor(disc.GetPixel(0, 0), Color::clear(), "a corner");
    h.RunFor(2.2);
    EXPECT_FALSE(preview->node().activeSelf());
}

} // namespace
