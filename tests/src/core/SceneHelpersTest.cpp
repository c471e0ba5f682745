// The layout, key, colour, enumeration and object helpers of ExClass, the destroyed test of a
// component, and ByteUtility.

#include "core/ByteUtility.h"
#include "core/ComponentObjectExtension.h"
#include "core/ExClass.h"
#include "core/SceneObjectExtension.h"

#include "SceneTestSupport.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Input.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

namespace {

// The values are out of numeric order, so a walk in declaration order (3, 1, 7) can be told apart
// from one sorted by value (1, 3, 7).
enum class Kind : int { First = 3, Second = 1, Third = 7 };

} // namespace

// A specialization must be declared before the first use that would instantiate the primary
// template, and in a namespace enclosing that template. That is why the anonymous namespace is
// closed before it and opened again after it.
template <>
struct Quor::Core::Extensions::EnumMembers<Kind> {
    static std::span<const EnumMember<Kind>> Get() {
        // A span does not own its elements, so the array is static: the view stays valid after
        // Get() has returned.
        static const EnumMember<Kind> members[] = {
            {Kind::First, "First", ""}, {Kind::Second, "Second", ""}, {Kind::Third, "Third", ""}};
        return members;
    }
};

namespace {

using Engine::Node;

class SceneHelpersTest : public QuorTest::SceneFixture {};

TEST_F(SceneHelpersTest, EnumForEachAndSetValue) {
    std::vector<Kind> seen;
    ExClass::EnumForEach<Kind>([&](Kind k) { seen.push_back(k); });
    EXPECT_EQ(seen, (std::vector<Kind>{Kind::First, Kind::Second, Kind::Third})) << "declaration order";

    struct Box {
        int size = 0;
    } box;
    // The callback sets size to 4, and the += 1 then acts on what SetValue returns. The 5 in box
    // proves that this is a reference to box itself; with a copy it would still hold 4.
    ExClass::SetValue(box, [](Box& b) { b.size = 4; }).size += 1;
    EXPECT_EQ(box.size, 5);
}

TEST_F(SceneHelpersTest, EdgesResetKeysAndColours) {
    Engine::RectTransform& rt = Node::Create("Stretched").rectTransform();
    // With the anchors at opposite corners the rectangle stretches with its parent, and the four
    // setters act as insets from its edges. Right and top insets are stored negated: 30 and 40
    // become an offsetMax of (-30, -40), while left and bottom go into offsetMin as they are.
    rt.anchorMin({0, 0});
    rt.anchorMax({1, 1});
    ExClass::SetLeft(rt, 10);
    ExClass::SetBottom(rt, 20);
    ExClass::SetRight(rt, 30);
    ExClass::SetTop(rt, 40);
    EXPECT_EQ(rt.offsetMin(), (Engine::Vector2{10, 20}));
    EXPECT_EQ(rt.offsetMax(), (Engine::Vector2{-30, -40}));

    rt.localPosition({1, 2, 3});
    rt.localScale({2, 2, 2});
    ExClass::LocalReset(rt);
    EXPECT_EQ(rt.localPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(rt.localScale(), (Engine::Vector3{1, 1, 1}));

    Engine::Input::Reset();
    Engine::Input::KeyDown(Engine::KeyCode::Escape);
    runtime.RunFrame();
    EXPECT_TRUE(ExClass::IsKeyDown(Engine::KeyCode::Escape));
    EXPECT_TRUE(ExClass::IsKey(Engine::KeyCode::Escape));
    EXPECT_FALSE(ExClass::IsKeyUp(Engine::KeyCode::Escape));
    // Input is driven through static functions, so the Escape key still held is cleared here
    // instead of staying down for whatever runs next.
    Engine::Input::Reset();

    Node& holder = Node::Create("Holder");
    auto& image = holder.AddComponent<Engine::Image>();
    Node& child = Node::Create("Child", &holder);
    auto& inner = child.AddComponent<Engine::Image>();
    child.SetActive(false);
    int done = 0;
    // With a duration of 0 the colour and the callback both take effect inside the call, with no
    // frame run in between.
    ExClass::SetColor(image, Engine::Color::black(), 0, [&] { ++done; });
    EXPECT_EQ(image.color(), Engine::Color::black());
    EXPECT_EQ(done, 1) << "at once without a tween time";
    ExClass::SetColor(image, Engine::Color::white(), 0.5f, [&] { ++done; });
    EXPECT_EQ(done, 1);
    // The fixture's time source is built with a step of 0.25, so four frames come to about 1.0 and
    // pass the end of the 0.5 tween with room to spare. The callback must have run exactly once
    // more by then.
    for (int i = 0; i < 4; ++i) runtime.RunFrame();
    EXPECT_EQ(image.color(), Engine::Color::white());
    EXPECT_EQ(done, 2) << "when the tween ends";

    ExClass::SetAllGraphicColor(holder, Engine::Color{1, 0, 0, 1});
    EXPECT_EQ(image.color(), (Engine::Color{1, 0, 0, 1}));
    EXPECT_NE(inner.color(), (Engine::Color{1, 0, 0, 1})) << "inactive graphics only when asked";
    // The 0 is again the duration, and the final true includes inactive nodes. The call above,
    // without it, left the image on the inactive child unchanged.
    ExClass::SetAllGraphicColor(holder, Engine::Color{0, 1, 0, 1}, 0, true);
    EXPECT_EQ(inner.color(), (Engine::Color{0, 1, 0, 1}));
}

TEST_F(SceneHelpersTest, ADestroyedComponentOrObjectIsDestroied) {
    Node& node = Node::Create("Owner");
    // The handle is what makes the question possible after the destruction: a plain reference to
    // the image would dangle, whereas the handle can still be tested. A handle that never pointed
    // at anything gives the same answer as one whose target is gone.
    Engine::Handle<Engine::Image> image(&node.AddComponent<Engine::Image>());
    EXPECT_FALSE(Quor::ComponentObjectExtension::IsDestroiedObject(image));
    Node::DestroyImmediate(node);
    EXPECT_TRUE(Quor::ComponentObjectExtension::IsDestroiedObject(image));
    EXPECT_TRUE(Quor::ComponentObjectExtension::IsDestroiedObject(Engine::Handle<Engine::Image>()));
}

TEST_F(SceneHelpersTest, CloneAtAWorldPlaceAndRotation) {
    Node& parent = Node::Create("Parent");
    parent.rectTransform().localScale({2, 2, 2});
    Node& original = Node::Create("Source");
    original.rectTransform().localScale({3, 3, 3});
    const auto rotation = Engine::Quaternion::Euler(0, 0, 90);
    // The position and rotation are world values, so the parent's scale of 2 must not turn 40 into
    // 80.
    Node& copy = Quor::SceneObjectExtension::Clone(original, &parent, Engine::Vector3{40, 50, 0}, rotation);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_NEAR(copy.rectTransform().position().x, 40, 1e-3);
    EXPECT_NEAR(copy.rectTransform().position().y, 50, 1e-3);
    EXPECT_NEAR(copy.rectTransform().eulerAngles().z, 90, 1e-3);
    // The copy ends with a local scale of 1. It takes over neither the source's 3 nor a 0.5 that
    // would cancel the parent's 2.
    EXPECT_EQ(copy.rectTransform().localScale(), (Engine::Vector3{1, 1, 1}));
}

TEST(ByteUtility, NullOrEmptyAndTextureFromImageBytes) {
    using Quor::Core::ByteUtility;
    const std::vector<std::uint8_t> empty;
    const std::vector<std::uint8_t> one{1};
    EXPECT_TRUE(ByteUtility::IsNullOrEmpty(static_cast<const std::vector<std::uint8_t>*>(nullptr)));
    EXPECT_TRUE(ByteUtility::IsNullOrEmpty(&empty));
    EXPECT_FALSE(ByteUtility::IsNullOrEmpty(&one));
    EXPECT_TRUE(ByteUtility::IsNullOrEmpty(std::optional<std::vector<std::uint8_t>>()));
    EXPECT_FALSE(ByteUtility::IsNullOrEmpty(std::optional(one)));

    // Width and height differ, so swapping them anywhere between encoding and the texture would be
    // noticed.
    Engine::Render::Image image(6, 4, Engine::Render::Rgba8{200, 10, 20, 255});
    const auto png = Engine::Render::PngCodec::Encode(image);
    auto texture = ByteUtility::GenerateTexture2D(png);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 6);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_EQ(texture->GetPixels32()[0].r, 200);
    EXPECT_NE(ByteUtility::GenerateTexture2D(png), texture) << "a new texture each time";

    // A single byte is no image, yet the result is a 1 by 1 texture and not null. Callers
    // therefore cannot detect undecodable bytes by testing the result for null.
    auto broken = ByteUtility::GenerateTexture2D(one);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->width(), 1);
    EXPECT_EQ(broken->height(), 1);
}

} // namespace
