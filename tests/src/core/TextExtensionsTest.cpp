#include "core/TextExtensions.h"

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

using Engine::Color;
using Engine::Vector2;

namespace {

// A current runtime on a stepped clock (1/8 s per frame) and a label to animate.
class TextExtensionsTest : public ::testing::Test {
protected:
    TextExtensionsTest() : source(std::make_shared<Engine::SteppedTimeSource>(0.125)), runtime(source) {
        runtime.MakeCurrent();
        Engine::TweenManager::Instance().Reset();
        label.color(Color{0, 0, 1, 1});
    }
    ~TextExtensionsTest() override { Engine::TweenManager::Instance().Reset(); }
    void Run(double seconds) { runtime.RunFrames(static_cast<int>(seconds / 0.125 + 0.5)); }

    std::shared_ptr<Engine::SteppedTimeSource> source;
    Engine::Runtime runtime;
    Engine::Scene scene;
    Engine::Node& node = Engine::Node::Create("Count");
    Engine::Text& label = node.AddComponent<Engine::Text>();
};

} // namespace

TEST_F(TextExtensionsTest, CountsToTheEndValueAndTintsWhileCounting) {
    label.text("10");
    auto tween = TextExtensions::SetNumberWithCountUpAnimation(label, 20, std::nullopt, 1.0f, Color{1, 0, 0, 1});
    ASSERT_TRUE(tween);
    Run(0.5);
    EXPECT_EQ(label.text(), "15");
    EXPECT_EQ(label.color(), (Color{1, 0, 0, 1}));
    Run(1.0);
    EXPECT_EQ(label.text(), "20");

    // Same value and no end colour: nothing to do.
    EXPECT_FALSE(TextExtensions::SetNumberWithCountUpAnimation(label, 20));
}

TEST_F(TextExtensionsTest, ForcedEndShowsTheFinalNumberAndRestoresTheFirstColour) {
    label.text("0");
    TextExtensions::SetNumberWithCountUpAnimationAndRevertColor(label, 100);
    Run(0.25);
    EXPECT_NE(label.text(), "100");
    TextExtensions::ForceNumberWithCountUpAnimationEnd(label);
    EXPECT_EQ(label.text(), "100");
    EXPECT_EQ(label.color(), (Color{0, 0, 1, 1}));

    // A plain count runs from its own start to its end.
    TextExtensions::SetNumberWithAnimation(label, 5, 9, 1.0f);
    Run(2.0);
    EXPECT_EQ(label.text(), "9");
}

TEST(TextExtensionsPositionsTest, KeptCharactersAndSpans) {
    TextExtensions::LaidOutText text;
    // "ab", a zero-width line end, "c" on the next line, and a zero-width character in between.
    text.characters = {{10, {0, 0}}, {10, {20, 0}}, {0, {40, 0}}, {0, {0, 0}}, {10, {0, -40}}};
    text.lineStarts = {0, 3};
    text.pixelsPerUnit = 2;
    text.fontSize = 12;
    const auto positions = TextExtensions::CharacterPosition(text);
    EXPECT_EQ(positions, (std::vector<Vector2>{{0, 0}, {10, 0}, {20, 0}, {0, -20}}));
    EXPECT_EQ(TextExtensions::GetTopCenterPosition(text, 0, 2), (Vector2{10, 0}));
    EXPECT_EQ(TextExtensions::GetCharacterWidth(text, 0, 1), 22);
    EXPECT_EQ(TextExtensions::GetTopCenterPosition(text, 0, 4), (Vector2{}));
    EXPECT_EQ(TextExtensions::GetCharacterWidth(text, 9, 0), 0);
}
