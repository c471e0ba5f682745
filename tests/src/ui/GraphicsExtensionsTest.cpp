/*
 * Tests greying out and restoring a tree of graphics, and tinting it with an overlay. Greying
 * saves a graphic's look before it changes colour and material, and restoring puts the saved look
 * back and drops it. An overlay works on the renderer colour instead, so the graphic's own colour
 * stays as it was. The overlay test uses a group that remembers its graphics, then the static
 * helper that walks the tree.
 */
#include "ui/GraphicsExtensions.h"

#include "ToolkitTestSupport.h"
#include "engine/scene/Text.h"
#include "ui/ColorOverlayGroup.h"

using Engine::Color;
using QuorTest::UiFixture;

namespace {

class GraphicsExtensionsTest : public UiFixture {};

TEST_F(GraphicsExtensionsTest, GreyTwiceRestoreOnceGivesTheOriginalLook) {
    Engine::Node& root = Engine::Node::Create("Row", canvas);
    auto& img = Engine::Node::Create("Icon", &root).AddComponent<Engine::Image>();
    img.color({1, 0, 0, 0.5f});
    auto original = std::make_shared<Engine::Material>("Icon");
    img.material(original);
    Engine::Node& hiddenNode = Engine::Node::Create("Hidden", &root);
    auto& hidden = hiddenNode.AddComponent<Engine::Image>();
    hiddenNode.SetActive(false);
    // Two labels share this material, so greying one by editing it directly would change the other
    // as well.
    auto shared = std::make_shared<Engine::Material>("Font");
    shared->SetColor(Engine::TextMaterialProperty::OutlineColor, {1, 0, 1, 1});
    auto& label = Engine::Node::Create("Label", &root).AddComponent<Engine::RichText>();
    label.fontSharedMaterial(shared);
    auto& other = Engine::Node::Create("Other", canvas).AddComponent<Engine::RichText>();
    other.fontSharedMaterial(shared);

    GraphicsExtensions::GrayOutAllGraphicsInChildren(root);
    // Pure red has a luma of 0.299 * 1 + 0.587 * 0 + 0.114 * 0 = 0.299, used for red and green
    // alike; alpha stays.
    EXPECT_NEAR(img.color().r, 0.299f, 1e-5);
    EXPECT_NEAR(img.color().g, 0.299f, 1e-5);
    EXPECT_FLOAT_EQ(img.color().a, 0.5f);
    EXPECT_EQ(img.material(), GraphicsExtensions::grayMat());
    EXPECT_TRUE(GraphicsExtensions::HasSavedLook(hidden)); // inactive ones too
    // The label got a material of its own with a grey outline, while the shared one keeps its
    // magenta and still serves the other label.
    EXPECT_NE(label.fontSharedMaterial(), shared);
    EXPECT_EQ(label.fontSharedMaterial()->GetColor(Engine::TextMaterialProperty::OutlineColor), Color::gray());
    EXPECT_EQ(shared->GetColor(Engine::TextMaterialProperty::OutlineColor), (Color{1, 0, 1, 1}));
    EXPECT_EQ(other.fontSharedMaterial(), shared);

    GraphicsExtensions::GrayOutAllGraphicsInChildren(root); // already greyed: kept
    GraphicsExtensions::UnGrayOutAllGraphicInChildren(root);
    EXPECT_EQ(img.color(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(img.material(), original);
    EXPECT_EQ(label.fontSharedMaterial(), shared);
    EXPECT_FALSE(GraphicsExtensions::HasSavedLook(img));

    // Without colour only the materials change; forceSet saves the present look anew.
    GraphicsExtensions::GrayOutAllGraphicsInChildren(root, false);
    EXPECT_EQ(img.color(), (Color{1, 0, 0, 0.5f}));
    img.color({0, 1, 0, 1});
    // Force replaces the saved red look by the present green one, so the restore below gives
    // green. The grey comes from the blue passed in, 0.114, not from the image's green, which
    // would give 0.587.
    GraphicsExtensions::GrayOutAllGraphicsInChildren(root, true, Color{0, 0, 1, 1}, true);
    EXPECT_NEAR(img.color().r, 0.114f, 1e-5);
    GraphicsExtensions::UnGrayOutAllGraphicInChildren(root);
    EXPECT_EQ(img.color(), (Color{0, 1, 0, 1}));
}

TEST_F(GraphicsExtensionsTest, OverlayTintsAndAlpha) {
    Engine::Node& root = Engine::Node::Create("Group", canvas);
    auto& a = Engine::Node::Create("A", &root).AddComponent<Engine::Image>();
    auto& b = Engine::Node::Create("B", &root).AddComponent<Engine::RawImage>();
    auto& overlay = root.AddComponent<Quor::ColorOverlayGroup>();
    root.SetActive(false);
    overlay.color({0.5f, 0.5f, 0.5f, 1}); // before it was enabled again: collects, then tints
    EXPECT_EQ(a.rendererColor(), Color::gray());
    EXPECT_EQ(b.rendererColor(), Color::gray());
    root.SetActive(true);
    auto& late = Engine::Node::Create("Late", &root).AddComponent<Engine::Image>();
    overlay.color(Color::white());
    EXPECT_EQ(late.rendererColor(), Color::white());
    overlay.color({1, 0, 0, 1});
    EXPECT_EQ(late.rendererColor(), Color::white()); // added after the collection
    EXPECT_EQ(a.color(), Color::white());            // own colour untouched

    // The static helper walks the tree now, so it also reaches the late image, which the group's
    // collected list lacks.
    GraphicsExtensions::SetColorOverlayAllGraphicInChildren(root, {0, 0, 1, 1});
    EXPECT_EQ(late.rendererColor(), (Color{0, 0, 1, 1}));
    GraphicsExtensions::SetColorOverlayAllGraphicInChildren(root, Color::white());
    EXPECT_EQ(a.rendererColor(), Color::white());
    a.color({0.2f, 0.3f, 0.4f, 1});
    GraphicsExtensions::SetAlpha(a, 0.25f);
    EXPECT_EQ(a.color(), (Color{0.2f, 0.3f, 0.4f, 0.25f}));
}

} // namespace
