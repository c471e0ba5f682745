/*
 * Shows a guide line inside a 400 x 200 parent and checks where it is put, which of its two images
 * are active and which sprite they carry. View places the line by anchor or by position and picks
 * the images from the mode, and Hide takes the line back to no mode. The rotate sprite needs
 * SetRoateMode before View.
 */
#include "card/canvas/SnapLine.h"

#include "CanvasTestSupport.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/UiBuilder.h"

#include <memory>

using Quor::SnapLine;

namespace {

class Guide : public CanvasTest::CanvasFixture {
protected:
    Guide() {
        Engine::UiBuilder parent = Engine::UiBuilder(canvas).Child("Card").Size(400, 200);
        Engine::Node& line = parent.Child("Line").node();
        {
            Engine::Scene::CreationBatch batch(h.scene());
            defaultSprite = std::make_shared<Engine::Sprite>();
            snap = &SnapLine::BuildTemplate(line);
            // Only the horizontal line gets this sprite, yet the vertical one must show it too
            // when it is no centre line.
            snap->_horizontalLine->sprite(defaultSprite);
            snap->_centerSprite = std::make_shared<Engine::Sprite>();
            snap->_rotateSprite = std::make_shared<Engine::Sprite>();
        }
    }
    bool Shown(const Engine::Handle<Engine::Image>& image) const { return image->node().activeSelf(); }

    SnapLine* snap = nullptr;
    std::shared_ptr<Engine::Sprite> defaultSprite;
};

TEST_F(Guide, StartsHiddenAndItsLinesDrawAtOrderFive) {
    EXPECT_FALSE(snap->isEnable());
    EXPECT_EQ(snap->lineMode(), SnapLine::LineMode::None);
    EXPECT_EQ(snap->_virticalLine->node().GetComponent<Engine::Canvas>()->sortingOrder(), 5);
    EXPECT_EQ(snap->_horizontalLine->node().GetComponent<Engine::Canvas>()->sortingOrder(), 5);
}

TEST_F(Guide, AnchorsPlaceTheLineOnTheParentsEdgesCornersAndCentre) {
    struct Case {
        SnapLine::Anchor anchor;
        Engine::Vector3 at;
    };
    // The parent is centred on its own origin, so its edges lie at x = +-200 and y = +-100, and a
    // corner combines the two.
    for (const Case& c : {Case{SnapLine::Anchor::LeftTop, {-200, 100, 0}}, Case{SnapLine::Anchor::Top, {0, 100, 0}},
                          Case{SnapLine::Anchor::RightBottom, {200, -100, 0}},
                          Case{SnapLine::Anchor::Center, {0, 0, 0}}, Case{SnapLine::Anchor::Left, {-200, 0, 0}}}) {
        snap->View(c.anchor, SnapLine::LineMode::Vertical, false);
        CanvasTest::ExpectNear(snap->rectTransform().localPosition(), c.at);
    }
    EXPECT_TRUE(snap->isEnable());
    EXPECT_TRUE(Shown(snap->_virticalLine));
    EXPECT_FALSE(Shown(snap->_horizontalLine));
    EXPECT_EQ(snap->_virticalLine->sprite(), defaultSprite);
}

TEST_F(Guide, APivotAboveTheMiddleShiftsTheRightColumnAndTheMiddleRow) {
    snap->rectTransform().pivot({0.8f, 0.9f});
    snap->rectTransform().localPosition({0, 10, 0});
    snap->node().parent()->rectTransform().localPosition({30, 0, 0});
    snap->View(SnapLine::Anchor::Right, SnapLine::LineMode::Horizontal, true);
    const Engine::Vector3 p = snap->rectTransform().localPosition();
    // Right edge 200, plus the parent's own x of 30, plus 0.5 - 0.8 for the pivot: 229.7.
    EXPECT_NEAR(p.x, 200 + 30 + 0.5f - 0.8f, 1e-4f);
    // The middle row starts from the line's own y of 10 and adds 0.5 - 0.9: 9.6.
    EXPECT_NEAR(p.y, 10 + 0.5f - 0.9f, 1e-4f);
    EXPECT_EQ(snap->_horizontalLine->sprite(), snap->_centerSprite); // a centre line
}

TEST_F(Guide, TheCrossTakesTheRotateSpriteOnlyInRotateModeAndHideResets) {
    snap->View(Engine::Vector2{5, 6}, SnapLine::LineMode::Cross);
    EXPECT_TRUE(Shown(snap->_virticalLine) && Shown(snap->_horizontalLine));
    // A cross carries the centre sprite without being asked for a centre line.
    EXPECT_EQ(snap->_virticalLine->sprite(), snap->_centerSprite);
    CanvasTest::ExpectNear(snap->rectTransform().localPosition(), {5, 6, 0});
    snap->SetRoateMode();
    // This overload takes no position; only the mode and the sprites matter here.
    snap->View(SnapLine::LineMode::Cross);
    EXPECT_EQ(snap->_horizontalLine->sprite(), snap->_rotateSprite);
    snap->Hide();
    EXPECT_FALSE(snap->isEnable());
    EXPECT_EQ(snap->lineMode(), SnapLine::LineMode::None);
}

} // namespace
