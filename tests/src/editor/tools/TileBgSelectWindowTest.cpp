/*
 * Checks the window that offers background tiles for a text: the grid, the report for each tapped
 * tile and the button that takes the texture off again. The window can be given the text being
 * edited, whose colour at opening decides what the reset restores. The callback in the first test
 * changes that text as tiles are chosen, so the reset has something to undo. The second test opens
 * the window without a text.
 */
#include "ToolWindowsFixture.h"

#include "card/canvas/ObjectBase.h"
#include "card/canvas/TextObject.h"
#include "editor/tools/TileBgSelectWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/QuorTileSprite.h"

using namespace ToolsTest;
using Engine::Color;

namespace {

class TileBgSelectWindowTest : public ToolWindowsFixture {
protected:
    void SetUp() override {
        ToolWindowsFixture::SetUp();
        Engine::Render::InstallSceneRendering(); // the tiles' image decoder
        Quor::QuorTileSprite::Unload();
    }
    // A text object on a canvas of its own, as the card shows it, in the given colour.
    Quor::TextObject& MakeText(Color color) {
        Engine::Node& canvas = harness.CreateCanvas("Card");
        auto& text = Quor::TextObject::BuildTemplate(Engine::UiBuilder(canvas).Child("Text").node());
        using Record = Quor::Model::Data::NameCardObjectSerializeData;
        auto record = std::make_shared<Record>();
        record->localScale = {1, 1, 1};
        record->dataArray = {Record::Data::Create("type", "TextObject")};
        text.Generate(record, &canvas);
        // The colour is set after Generate, so whatever the record led to is replaced before the
        // window sees the text.
        text.textColor(color);
        harness.RunFrames(1);
        return text;
    }
    // Keeps the views' order, so comparing with the sprite key list checks the order of the grid
    // as well as its contents. Inactive views and those of another type are left out.
    std::vector<std::string> ShownKeys(TileBgSelectWindow& w) {
        std::vector<std::string> keys;
        for (auto* view : w._scrollView->GetAllView())
            if (auto* tile = dynamic_cast<TileElementView*>(view); tile && tile->node().activeSelf())
                keys.push_back(tile->shownKey());
        return keys;
    }
    std::vector<std::string> chosen;
};

TEST_F(TileBgSelectWindowTest, ListsEveryTileTwoPerRowAndResetRestoresTheColourAtOpen) {
    struct Case {
        Color atOpen;
        Color afterReset;
    };
    // A coloured text gets its own colour back, (0.2, 0.6, 0.4), but one that was white at opening
    // comes back black.
    for (const Case& c : {Case{{0.2f, 0.6f, 0.4f, 1}, {0.2f, 0.6f, 0.4f, 1}}, Case{Color::white(), Color::black()}}) {
        Quor::TextObject& text = MakeText(c.atOpen);
        TileBgSelectWindow::Open(
            "文字テクスチャ",
            [&](const std::string& key) {
                // Each choice turns the text white, so the reset cannot use the text's current
                // colour and has to rely on the one held since opening.
                chosen.push_back(key);
                text.fontFaceTextureKey(key);
                text.textColor(Color::white());
            },
            &text);
        auto* w = Shown<TileBgSelectWindow>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->popupPanel()->labelText(), "文字テクスチャ");
        const auto& keys = Quor::QuorTileSprite::instance().tileSpriteKeyList();
        ASSERT_EQ(w->elementList().Count(), static_cast<int>(keys.size()));
        EXPECT_EQ(ShownKeys(*w), keys);
        EXPECT_EQ(w->_elementTemplate->elementCountForEachRow(), 2);
        // Several tiles tried, the window staying open.
        chosen.clear();
        for (auto* view : w->_scrollView->GetAllView()) {
            auto* tile = dynamic_cast<TileElementView*>(view);
            ASSERT_TRUE(harness.Tap(tile->node()));
            Settle(20);
        }
        // One report for each tap, in grid order; a tile that closed the window or reported twice
        // would break the match.
        EXPECT_EQ(chosen, keys);
        EXPECT_NE(manager->FindWindow<TileBgSelectWindow>(), nullptr);
        ASSERT_TRUE(harness.Tap(w->_texturePeelBtn->node()));
        Settle(20);
        EXPECT_EQ(text.textColor(), c.afterReset);
        EXPECT_EQ(text.fontFaceTextureKey(), "");
        // The callback refers to this round's text, so the window is closed before the next round
        // makes another.
        w->Close();
        Settle(30);
    }
}

TEST_F(TileBgSelectWindowTest, WithoutATextTheGridListsAndResetDoesNothing) {
    TileBgSelectWindow::Open("文字テクスチャ", [&](const std::string& key) { chosen.push_back(key); });
    auto* w = Shown<TileBgSelectWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ShownKeys(*w), Quor::QuorTileSprite::instance().tileSpriteKeyList());
    // With no text there is nothing to restore: the tap must neither call the callback nor close
    // the window.
    ASSERT_TRUE(harness.Tap(w->_texturePeelBtn->node()));
    Settle(20);
    EXPECT_NE(manager->FindWindow<TileBgSelectWindow>(), nullptr);
    EXPECT_TRUE(chosen.empty());
}

} // namespace
