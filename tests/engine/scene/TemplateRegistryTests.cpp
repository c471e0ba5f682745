/*
 * Checks screens built from named templates, the loading and caching of assets, and the material,
 * texture and colour model. A template is a function that fills a root node, and creation hooks
 * have to wait until it has returned. The template registry, the asset root and the scene hooks
 * are shared by the whole program, so the tests set what they need first and clear it at the end.
 * The asset tests write small files to a temporary folder and put a stand-alone decoder in place
 * of real image decoding.
 */
#include "TempDir.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/SceneHooks.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;
using Engine::Testing::Harness;

namespace {

// A screen-like component whose creation hook reads its template fields.
class Dialog : public Component {
public:
    Handle<Text> _label;
    Handle<Image> _ok;
    std::string seenInCreate;
    // Both handles must be shown to the visitor: it is through this call that code outside the
    // class can reach them, as when a clone's references have to point into the clone.
    void VisitReferences(ReferenceVisitor& v) override {
        v(_label);
        v(_ok);
    }

protected:
    void OnCreate() override { seenInCreate = _label ? _label->text() : "<none>"; }
};

void BuildDialog(Node& root) {
    UiBuilder b(root);
    b.Stretch();
    // The component is added before its label exists, so a creation hook run right here would find
    // an empty handle. The order is what gives the test its meaning.
    auto& dialog = b.Add<Dialog>();
    auto& label = b.Child("Label").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 80).Add<Text>();
    label.text("Hello");
    dialog._label = label;
    dialog._ok = b.Child("Ok").Pos(0, -200).Size(300, 100).Add<Image>();
}

class TemplateFixture : public ::testing::Test {
protected:
    // Registration is static, so each test registers the template anew and the destructor empties
    // the registry for whoever runs next.
    TemplateFixture() { TemplateRegistry::Register("TestDialog", &BuildDialog); }
    ~TemplateFixture() override { TemplateRegistry::Clear(); }
    Harness h;
};

TEST_F(TemplateFixture, InstantiateRunsCreateAfterTheBuilderSetFields) {
    Node& canvas = h.CreateCanvas("Canvas");
    Node* root = TemplateRegistry::Instantiate("TestDialog", &canvas);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "TestDialog");
    auto* dialog = root->GetComponent<Dialog>();
    EXPECT_EQ(dialog->seenInCreate, "Hello");
    EXPECT_EQ(dialog->_ok->node().path(), "Canvas/TestDialog/Ok");
    // An unknown name gives null and does not throw.
    EXPECT_EQ(TemplateRegistry::Instantiate("Missing"), nullptr);

    // A clone of the built screen points at its own label.
    Node& copy = h.scene().Instantiate(*root, &canvas);
    EXPECT_EQ(copy.GetComponent<Dialog>()->_label.get(), copy.Find("Label")->GetComponent<Text>());
    EXPECT_EQ(copy.GetComponent<Dialog>()->seenInCreate, "Hello");
}

TEST_F(TemplateFixture, AsyncInstantiationCompletesNextFrame) {
    Node* built = nullptr;
    bool called = false;
    // The callback writes to local variables by reference, so the frame that runs it has to come
    // before they go out of scope.
    TemplateRegistry::InstantiateAsync("TestDialog", [&](Node* n) {
        built = n;
        called = true;
    });
    // Even with the template at hand, the callback must not run inside the call itself.
    EXPECT_FALSE(called);
    h.RunFrames(1);
    ASSERT_TRUE(called);
    ASSERT_NE(built, nullptr);

    // A parent destroyed meanwhile gives null.
    Node& parent = Node::Create("Parent");
    called = false;
    // The parent goes in as a handle, so its destruction can be noticed before the build. The
    // callback still runs, and as the variable holds the node from the first half, finding null
    // proves that it was written again.
    TemplateRegistry::InstantiateAsync("TestDialog", parent.handle(), [&](Node* n) {
        built = n;
        called = true;
    });
    Node::DestroyImmediate(parent);
    h.RunFrames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(built, nullptr);
}

// The scene's image decoder alone, the rest of its hook table as it is.
void DecodeImagesWith(ImageDecoder decoder) {
    // Install takes a whole table, so the current one is copied and one entry swapped; installing
    // a fresh table would empty the other hooks.
    SceneHooks hooks = SceneHooks::Installed();
    hooks.decodeImage = std::move(decoder);
    SceneHooks::Install(std::move(hooks));
}

TEST(AssetsTest, LoadsByPathAndMissingGivesEmpty) {
    QuorTest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Define");
    std::ofstream(dir.path() / "Define" / "QuorColor.json") << R"({"common": {"main": "#FFFFFFFF"}})";
    std::ofstream(dir.path() / "Define" / "Broken.json") << "{not json";
    // The font file below names this material by its path without the extension, so loading the
    // font has to load the material too.
    std::ofstream(dir.path() / "outline.json")
        << R"({"shader": "UI/DistanceField", "floats": {"_OutlineWidth": 0.2}, "colors": {"_OutlineColor": [1, 0, 0, 1]}})";
    std::ofstream(dir.path() / "main.json") << R"({"family": "Noto Sans CJK JP", "material": "outline"})";
    Assets::SetRoot(dir.path());

    EXPECT_EQ(Assets::LoadJson("Define/QuorColor")["common"]["main"], "#FFFFFFFF");
    // Missing, unreadable and out-of-root paths all give a null value, so a caller has one case to
    // handle.
    EXPECT_TRUE(Assets::LoadJson("Define/Missing").is_null());
    EXPECT_TRUE(Assets::LoadJson("Define/Broken").is_null());
    EXPECT_TRUE(Assets::LoadJson("../escape").is_null());
    EXPECT_EQ(Assets::LoadSprite("images/missing"), nullptr);

    auto font = Assets::LoadFont("main");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->family, "Noto Sans CJK JP");
    ASSERT_NE(font->material, nullptr);
    EXPECT_FLOAT_EQ(font->material->GetFloat("_OutlineWidth"), 0.2f);
    EXPECT_EQ(font->material->GetColor("_OutlineColor"), (Color{1, 0, 0, 1}));
    // Comparing the pointers shows that the second call hands out the same object, not an equal
    // one.
    EXPECT_EQ(Assets::LoadFont("main"), font); // cached

    // Sprites come through the installed decoder.
    std::ofstream(dir.path() / "dot.png") << "fake";
    // Accepts exactly the four bytes of "fake" and makes a 3 by 2 texture, so the sprite's size
    // shows that the file's content reached the decoder.
    DecodeImagesWith([](const std::vector<std::uint8_t>& bytes) {
        return bytes.size() == 4 ? std::make_shared<Texture2D>(3, 2) : nullptr;
    });
    auto sprite = Assets::LoadSprite("dot");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect.size(), (Vector2{3, 2}));
    // Clears the shared decoder and root, so later tests do not depend on this test's lambda and
    // folder.
    DecodeImagesWith(nullptr);
    Assets::SetRoot({});
}

TEST(AssetsTest, UnloadUnusedDropsWhatOnlyTheCacheHolds) {
    QuorTest::TempDir dir;
    for (const char* name : {"held.png", "free.png"}) std::ofstream(dir.path() / name) << "fake";
    Assets::SetRoot(dir.path());
    DecodeImagesWith([](const std::vector<std::uint8_t>&) { return std::make_shared<Texture2D>(2, 2); });
    auto registered = std::make_shared<Sprite>(std::make_shared<Texture2D>(1, 1), "registered");
    Assets::RegisterSprite("code/sprite", registered);
    // Weak pointers watch the objects without keeping them alive; after the reset below, the test
    // no longer owns the registered sprite.
    std::weak_ptr<Texture2D> registeredTexture = registered->texture;
    registered.reset();

    auto held = Assets::LoadSprite("held");
    // The returned shared pointer dies at the end of the statement, which leaves this sprite to
    // the cache, unlike the held one above.
    std::weak_ptr<Sprite> free = Assets::LoadSprite("free");
    std::weak_ptr<Texture2D> freeTexture = free.lock()->texture;
    int notified = 0;
    auto subscription = Assets::unloadingUnusedAssets().Subscribe([&] { ++notified; });

    // The texture is owned by its sprite and becomes free only once the sprite is gone, so one
    // pass over textures before sprites would count 1. The held sprite keeps its own texture in
    // use.
    EXPECT_EQ(Assets::UnloadUnusedAssets(), 2u) << "the free sprite and then its texture";
    EXPECT_TRUE(free.expired());
    EXPECT_TRUE(freeTexture.expired());
    // The same pointer comes back, so the sprite was kept and not loaded again.
    EXPECT_EQ(Assets::LoadSprite("held"), held) << "still cached";
    EXPECT_FALSE(registeredTexture.expired()) << "registered assets stay";
    EXPECT_NE(Assets::LoadSprite("code/sprite"), nullptr);
    EXPECT_EQ(notified, 1) << "the other caches are told";
    DecodeImagesWith(nullptr);
    Assets::SetRoot({});
}

TEST(GraphicsModel, MaterialsInstancesAndTextures) {
    auto base = std::make_shared<Material>("Outline", "UI/DistanceField");
    base->SetColor(TextMaterialProperty::OutlineColor, Color::black());
    auto inst = base->Instance();
    EXPECT_EQ(inst->name(), "Outline (Instance)");
    // An instance of an instance does not get the suffix twice.
    EXPECT_EQ(inst->Instance()->name(), "Outline (Instance)");
    inst->SetFloat(TextMaterialProperty::OutlineWidth, 0.3f);
    // The instance is a copy: a property set on it does not appear on its base.
    EXPECT_FALSE(base->HasProperty(TextMaterialProperty::OutlineWidth));
    EXPECT_EQ(Material::GrayScale()->name(), "GrayScale");
    EXPECT_EQ(Material::GrayScale(), Material::GrayScale());

    Scene scene;
    Node& n = Node::Create("Label");
    auto& label = n.AddComponent<RichText>();
    auto font = std::make_shared<FontAsset>();
    font->material = base;
    label.font(font);
    // Until something is changed, the label uses the font's own material and makes no copy.
    EXPECT_EQ(label.fontSharedMaterial(), base);
    // Changing the outline gives the label an instance of its own, so other labels with this font
    // keep their look.
    label.outlineWidth(0.5f);
    EXPECT_EQ(label.fontMaterial()->name(), "Outline (Instance)");
    Node& copy = scene.Instantiate(n);
    auto* copied = copy.GetComponent<RichText>();
    // The clone must not share the label's instance, or this call would turn the original's 0.5
    // into 0.1.
    copied->outlineWidth(0.1f);
    EXPECT_FLOAT_EQ(label.fontMaterial()->GetFloat(TextMaterialProperty::OutlineWidth), 0.5f);

    // Row 0 is the bottom; bilinear blends neighbours, point picks one.
    Texture2D tex(2, 2);
    tex.SetPixel(0, 0, Color{1, 0, 0, 1});
    tex.SetPixel(1, 1, Color{0, 0, 1, 1});
    // Pixels are stored row by row, so (x, y) lies at y * width + x: (0, 0) is entry 0 and (1, 1)
    // is entry 3.
    EXPECT_EQ(tex.GetPixels32()[0], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(tex.GetPixels32()[3], (Color32{0, 0, 255, 255}));
    // The middle of a 2 by 2 texture weighs all four pixels equally. One is red and one is blue,
    // so each channel comes to 1 / 4.
    const Color mid = tex.GetPixelBilinear(0.5f, 0.5f);
    EXPECT_NEAR(mid.r, 0.25f, 0.01f);
    EXPECT_NEAR(mid.b, 0.25f, 0.01f);
    tex.filterMode(FilterMode::Point);
    // 0.9 * 2 = 1.8 falls in column 1 and row 1, which is the blue pixel.
    EXPECT_EQ(tex.GetPixelBilinear(0.9f, 0.9f), (Color{0, 0, 1, 1}));
    Texture2D hdr(1, 1, TextureFormat::RGBAFloat);
    // The float format keeps values above 1 and below 0, with no clamping or rounding to bytes.
    hdr.SetPixel(0, 0, {2.5f, -1, 0.125f, 1});
    EXPECT_EQ(hdr.GetPixel(0, 0), (Color{2.5f, -1, 0.125f, 1}));
    // Three colours cannot fill four pixels, and a wrong count is refused with an exception.
    EXPECT_THROW(tex.SetPixels(std::vector<Color>(3)), std::invalid_argument);

    // Effective colour multiplies the renderer overlay and the groups' alpha.
    auto& image = n.AddComponent<Image>();
    image.color({1, 1, 1, 0.5f});
    image.rendererColor({0.5f, 1, 1, 1});
    n.AddComponent<CanvasGroup>().alpha(0.5f);
    // Red is 1 * 0.5, and alpha is 0.5 from the colour times 1 from the overlay times 0.5 from the
    // group. A group on the image's own node counts too.
    EXPECT_EQ(image.EffectiveColor(), (Color{0.5f, 1, 1, 0.25f}));
    // A fill above 1 is clamped when it is set.
    image.fillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

} // namespace
