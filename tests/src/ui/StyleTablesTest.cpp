/*
 * Checks three tables that give the interface its look: fonts by name, tile sprites by key and
 * text styles by pattern type. The fixture unloads the font and tile tables before each test, so
 * entries cached by one test cannot help another; the pattern table is unloaded by the test that
 * uses it. Unlisted names must end in the system font or an empty result and leave nothing in the
 * cache. Two further tests follow the table values to the text components that take them on.
 */
#include "ui/QuorFont.h"
#include "ui/QuorTileSprite.h"

#include "ToolkitTestSupport.h"
#include "engine/render/SceneRenderer.h"

#include <cstdio>
#include <memory>
#include <set>

using Quor::QuorFont;
using Quor::QuorTileSprite;
using QuorTest::UiFixture;

namespace {

class StyleTablesTest : public UiFixture {
protected:
    StyleTablesTest() {
        Engine::Render::InstallSceneRendering(); // image decoder for tiles
        QuorFont::Unload();
        QuorTileSprite::Unload();
    }
};

// Runs fc-list for the family and takes a first line of output as proof that it is installed. No
// output, or a pipe that does not open, counts as not installed. The unique_ptr closes the pipe
// with pclose once it has been opened.
bool FontconfigKnows(const std::string& family) {
    const std::string cmd = "fc-list \"" + family + "\" family";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    if (!pipe) return false;
    char buf[256];
    return fgets(buf, sizeof buf, pipe.get()) != nullptr;
}

TEST_F(StyleTablesTest, EditorFontsAreRealJapaneseFonts) {
    QuorFont& fonts = QuorFont::instance();
    ASSERT_GE(fonts.fontNameList().size(), 30u);
    EXPECT_EQ(fonts.fontNameList()[4], "IPAexGothic-Regular"); // the card's copyright font
    // A set drops duplicates, so equal sizes mean that each name is listed once.
    std::set<std::string> unique(fonts.fontNameList().begin(), fonts.fontNameList().end());
    EXPECT_EQ(unique.size(), fonts.fontNameList().size());
    for (const std::string& name : fonts.fontNameList()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fonts.GetFontComment(name).empty());
        const auto info = fonts.GetFont(name);
        ASSERT_TRUE(info.asset);
        ASSERT_TRUE(info.material);
        // An unknown name falls back to the system font, so a different asset shows that this name
        // was really found.
        EXPECT_NE(info.asset, fonts.GetSystemFont().asset);
        // "Family Style": the family part must be installed.
        std::string family = info.asset->family;
        // Cuts a weight word off the end, so that "Noto Sans Bold" would become "Noto Sans". The
        // leading space keeps " Bold" from matching inside "ExtraBold", and the size check keeps a
        // name from being cut to nothing.
        for (const char* w : {" ExtraBold", " Thin", " Light", " Medium", " Bold", " Black"})
            if (family.size() > std::string(w).size() && family.ends_with(w))
                family.resize(family.size() - std::string(w).size());
        EXPECT_TRUE(FontconfigKnows(family)) << family;
    }
    // Each listed font looked up above left one cache entry; the system font, fetched in the same
    // loop, is not counted.
    EXPECT_EQ(fonts.cacheSize(), fonts.fontNameList().size());
    fonts.ClearCache();
    EXPECT_EQ(fonts.cacheSize(), 0u);
}

TEST_F(StyleTablesTest, UnlistedOrOutsideFontNamesGetTheDefaultWithoutAnyPath) {
    QuorFont& fonts = QuorFont::instance();
    const auto system = fonts.GetSystemFont();
    ASSERT_TRUE(system.asset);
    for (const std::string name : {"../Define/QuorColor", "/etc/passwd", "NoSuchFont", ""}) {
        EXPECT_EQ(fonts.GetFont(name).asset, system.asset) << name;
        EXPECT_EQ(fonts.GetFontComment(name), "");
    }
    // The system font's own name leads to the system font too. Neither this nor the fallbacks
    // above add a cache entry.
    EXPECT_EQ(fonts.GetFont(system.asset->name).asset, system.asset);
    EXPECT_EQ(fonts.cacheSize(), 0u);
}

TEST_F(StyleTablesTest, TilesLoadOnlyListedKeysAndReloadAfterClearing) {
    QuorTileSprite& tiles = QuorTileSprite::instance();
    ASSERT_EQ(tiles.tileSpriteKeyList().size(), 4u);
    EXPECT_TRUE(tiles.Contains("tile_dot"));
    EXPECT_FALSE(tiles.Contains("../Define/QuorColor"));
    const auto tile = tiles.GetTileByKey("tile_dot");
    EXPECT_EQ(tile.first, "tile_dot");
    ASSERT_TRUE(tile.second);
    ASSERT_TRUE(tile.second->texture);
    EXPECT_EQ(tile.second->texture->width(), 32);
    // Looking up by sprite name must give the same sprite object as looking up by key, not a
    // second load.
    EXPECT_EQ(tiles.GetTileBySpriteName("tile_dot").second, tile.second);
    const auto missing = tiles.GetTileByKey("tile_none");
    EXPECT_TRUE(missing.first.empty());
    EXPECT_FALSE(missing.second);
    // Only tile_dot is held: the failed lookup returned an empty key and a null sprite without
    // adding an entry.
    EXPECT_EQ(tiles.tileSpriteDict().size(), 1u);
    tiles.ClearCache();
    EXPECT_TRUE(tiles.tileSpriteDict().empty());
    EXPECT_TRUE(tiles.GetTileByKey("tile_grid").second);
}

} // namespace

namespace {

TEST_F(StyleTablesTest, ButtonFontComesFromTheRegistryWithItsOwnMaterial) {
    CommonButton& b = MakeButton("Ok", 400, 300);
    auto& label = Engine::UiBuilder(b.node()).Child("Label").Add<Engine::RichText>();
    b._textTMPro.Reset(&label);
    QuorFont& fonts = QuorFont::instance();
    b.SetFont("IPAexMincho-Regular");
    ASSERT_TRUE(label.font());
    EXPECT_EQ(label.font()->family, "IPAexMincho");
    // With a material of its own, a change made to this button's text cannot reach other texts
    // that use the registry's material.
    EXPECT_NE(label.fontSharedMaterial(), fonts.GetFont("IPAexMincho-Regular").material); // a copy
    b.SetFont("");
    EXPECT_EQ(label.font(), fonts.GetSystemFont().asset);
}

} // namespace

#include "ui/TextStylePattern.h"

namespace {

using Quor::TextStyleExtension;
using Quor::TextStylePattern;
using PatternType = Quor::TextStylePattern::PatternType;

TEST_F(StyleTablesTest, TextsTakeOnTheirPatternOrKeepTheirOwnStyle) {
    // The fixture does not unload this table, so the test does it to start from freshly loaded
    // patterns.
    TextStylePattern::Unload();
    struct Case {
        PatternType type;
        bool styled;
    };
    for (const Case c :
         {Case{PatternType::None, false}, Case{PatternType::Magenta, true}, Case{PatternType::MagentaBold, true}}) {
        Engine::Node& n = Engine::Node::Create("Text", canvas);
        auto& label = n.AddComponent<Engine::RichText>();
        // Size 50 and black differ from what the patterns set, so a size of 32 after one frame
        // tells that a pattern was applied. None must leave the 50.
        label.fontSize(50);
        label.color(Engine::Color::black());
        n.AddComponent<TextStyleExtension>(c.type);
        h.RunFrames(1);
        EXPECT_EQ(label.fontSize() == 32, c.styled) << static_cast<int>(c.type);
        if (c.styled) {
            EXPECT_NEAR(label.color().r, 0.93f, 1e-5);
            ASSERT_TRUE(label.font());
            EXPECT_EQ(label.font()->family, "Noto Sans CJK JP");
            EXPECT_EQ(label.fontSharedMaterial()->name(), "Magenta Outline Material");
        }
    }
    EXPECT_EQ(TextStylePattern::instance().Find(PatternType::MagentaBold)->fontStyle, Engine::FontStyle::Bold);
    // A pattern the table lacks leaves the text alone.
    TextStylePattern::instance().patterns.erase(PatternType::MagentaItalic);
    Engine::Node& n = Engine::Node::Create("Plain", canvas);
    auto& label = n.AddComponent<Engine::RichText>();
    label.fontSize(50);
    auto& ext = n.AddComponent<TextStyleExtension>(PatternType::MagentaItalic);
    // SetParam returns the label even when there is no pattern to apply, so its result does not
    // tell whether the style changed.
    EXPECT_EQ(ext.SetParam(), &label);
    EXPECT_EQ(label.fontSize(), 50);
    // Saving stores the text's style, with the built-in material of the instance's name.
    label.fontSize(44);
    label.fontSharedMaterial(std::make_shared<Engine::Material>("Magenta Outline Material (Instance)"));
    ext.SaveParam();
    // The entry was erased above, so finding it again shows that SaveParam adds a missing pattern
    // and does not only update existing ones.
    const auto* saved = TextStylePattern::instance().Find(PatternType::MagentaItalic);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->fontSize, 44);
    ASSERT_TRUE(saved->material);
    EXPECT_EQ(saved->material->name(), "Magenta Outline Material");
    TextStylePattern::PatternParam def;
    def.SetDefault();
    EXPECT_EQ(def.fontSize, 32);
    ASSERT_TRUE(def.fontAsset);
    // Throws away the erased and rewritten entry, which would otherwise stay in the shared table
    // for later tests.
    TextStylePattern::Unload();
}

} // namespace
