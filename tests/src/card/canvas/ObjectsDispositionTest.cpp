// The snapping guides on a live card at the canvas centre, the card's own rectangle as the card
// frame (1364 x 868: edges at x = +-682, y = +-434), driven by real drags, one frame per finger
// move, the fixed simulation step at 0.02 s.

#include "card/canvas/ObjectsDisposition.h"

#include "LiveCardTestSupport.h"
#include "card/canvas/DragAbleUI.h"
#include "card/canvas/FreeTransformUI.h"

#include <gtest/gtest.h>

using namespace CanvasTest;
using Engine::Vector2;
using Quor::ObjectBase;
using Quor::ObjectsDisposition;
using Quor::SnapLine;

namespace {

class Guides : public LiveCardFixture {
protected:
    Guides() {
        h.runtime().clock().fixedDeltaTime(0.02);
        guides =
            &ObjectsDisposition::BuildTemplate(Engine::UiBuilder(canvas).Child("Guides").node(), card->rectTransform());
    }
    // The card with these 100 x 100 objects on side A, the guides bound and running.
    void Start(const std::vector<Engine::Vector3>& at) {
        std::vector<std::shared_ptr<Record>> records;
        for (const auto& p : at) records.push_back(Object("RawImageObject", p));
        card->SetUp(Design(records), true);
        h.RunFrames(1);
        guides->Init(*card);
        guides->Run(true);
    }
    ObjectBase& At(std::size_t i) { return *Side(true)[i]; }

    // Presses the object and starts its drag (the object has not moved yet).
    void Grab(ObjectBase& object) {
        finger = ScreenOf(object);
        Press(finger);
        finger += Vector2{20, 0};
        MoveTo(finger);
    }
    // One frame with the finger moved so that the object's centre would be at (x, y) (a drag
    // moves the pivot under the finger, so the local position is not the centre).
    void DragTo(ObjectBase& object, float x, float y) {
        const Vector2 c = Centre(object);
        finger += Vector2{x - c.x, y - c.y};
        MoveTo(finger);
    }
    static Vector2 Centre(const ObjectBase& object) {
        const Engine::RectTransform& rt = object.rectTransform();
        const Engine::Vector3 p = rt.localPosition();
        const Engine::Rect r = rt.rect();
        return {p.x + (0.5f - rt.pivot().x) * r.width, p.y + (0.5f - rt.pivot().y) * r.height};
    }
    void Nudge(Vector2 by) {
        finger += by;
        MoveTo(finger);
    }
    float RightEdge(ObjectBase& object) { return object.freeTransform()->InverseCornerPoints()[2].x; }
    std::vector<const SnapLine*> Shown() const {
        std::vector<const SnapLine*> shown;
        for (const auto& line : guides->guideLines())
            if (line && line->isEnable()) shown.push_back(line.get());
        return shown;
    }

    ObjectsDisposition* guides = nullptr;
    Vector2 finger;
};

TEST_F(Guides, InitMakesTwoHiddenFrameLinesAndTakesTheFramesEdges) {
    Start({});
    for (const auto& line : guides->guideLines()) {
        ASSERT_TRUE(line);
        EXPECT_EQ(line->node().name(), "FrameGuideLine");
        EXPECT_EQ(line->node().parent(), &card->node());
        EXPECT_FALSE(line->isEnable());
    }
    const auto& limits = guides->copyRightLimitPos();
    EXPECT_FLOAT_EQ(limits.left, -682);
    EXPECT_FLOAT_EQ(limits.right, 682);
    EXPECT_FLOAT_EQ(limits.top, 434);
    EXPECT_FLOAT_EQ(limits.bottom, -434);
    EXPECT_TRUE(ObjectsDisposition::CheckLength(ObjectsDisposition::ChkType::GuideLine, 50));
    EXPECT_FALSE(ObjectsDisposition::CheckLength(ObjectsDisposition::ChkType::GuideLine, 50.5f));
    EXPECT_TRUE(ObjectsDisposition::CheckLength(ObjectsDisposition::ChkType::Adsorb, 15));
    EXPECT_FALSE(ObjectsDisposition::CheckLength(ObjectsDisposition::ChkType::Adsorb, 15.5f));
}

TEST_F(Guides, TenPixelsFromTheRightEdgeSnapsAndHoldsForTwoFrames) {
    Start({{300, 100, 0}});
    ObjectBase& f = At(0);
    Grab(f);
    DragTo(f, 622, 100); // right edge at 672
    EXPECT_FLOAT_EQ(RightEdge(f), 682);
    EXPECT_TRUE(f.freeTransform()->isAdsorb);
    EXPECT_FALSE(f.dragableUI()->enabled());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->lineMode(), SnapLine::LineMode::Vertical);
    EXPECT_FLOAT_EQ(Shown()[0]->rectTransform().localPosition().x, 682);

    // Held for two frames, whatever the finger does.
    Nudge({-40, 0});
    EXPECT_FLOAT_EQ(RightEdge(f), 682);
    EXPECT_TRUE(f.freeTransform()->isAdsorb);
    Nudge({-40, 0});
    EXPECT_FLOAT_EQ(RightEdge(f), 682);
    EXPECT_FALSE(f.freeTransform()->isAdsorb);
    EXPECT_TRUE(f.dragableUI()->enabled());
    // Then the finger has it again: the first step after a hold only takes the finger's offset
    // anew, so the object still at the edge is held once more before it follows.
    int frames = 0;
    while (RightEdge(f) > 682 - 15 && frames++ < 6) Nudge({-40, 0});
    EXPECT_LE(frames, 4);
    const float edge = RightEdge(f);
    Nudge({-40, 0});
    EXPECT_FLOAT_EQ(RightEdge(f), edge - 40);
    EXPECT_FALSE(f.freeTransform()->isAdsorb);
    Release();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Guides, FortyPixelsAwayOnlyShowsTheGuide) {
    Start({{300, 100, 0}});
    ObjectBase& f = At(0);
    Grab(f);
    DragTo(f, 592, 100); // right edge at 642
    EXPECT_FLOAT_EQ(RightEdge(f), 642);
    EXPECT_FALSE(f.freeTransform()->isAdsorb);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->lineMode(), SnapLine::LineMode::Vertical);
    EXPECT_FLOAT_EQ(Shown()[0]->rectTransform().localPosition().x, 682);
}

TEST_F(Guides, NearTheCardsCentreOneCrossAndNoOtherCentreLine) {
    Start({{300, 0, 0}, {-500, 300, 0}});
    ObjectBase& f = At(0);
    Grab(f);
    DragTo(f, 5, -8);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->lineMode(), SnapLine::LineMode::Cross);
    EXPECT_FLOAT_EQ(Shown()[0]->rectTransform().localPosition().x, 0);
}

TEST_F(Guides, TwoNeighboursGiveAtMostTwoLinesNeverTwoOfOneMode) {
    Start({{100, 300, 0}, {250, 120, 0}, {170, -200, 0}});
    ObjectBase& f = At(0);
    Grab(f);
    DragTo(f, 200, 0);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0]->lineMode(), shown[1]->lineMode());
    EXPECT_FALSE(f.freeTransform()->isAdsorb);
}

TEST_F(Guides, ALockedObjectShowsNoGuides) {
    Start({{592, 100, 0}});
    ObjectBase& f = At(0);
    f.isLockedObject(true);
    Grab(f);
    DragTo(f, 640, 100);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FLOAT_EQ(Centre(f).x, 592);
    EXPECT_FALSE(f.freeTransform()->isAdsorb);
}

TEST_F(Guides, TheNoticeStaysOnTopAndComesBackInsideInTheFrameItLeaves) {
    Start({{300, 0, 0}});
    Quor::TextObject* notice = card->AddCopyRight(true, {-500, -380});
    ASSERT_NE(notice, nullptr);
    guides->Init(*card);
    guides->Run(true);
    card->AddText("later");
    EXPECT_EQ(Side(true).back(), notice) << "on top as the text goes in, before any record of it";
    h.RunFrames(1);
    EXPECT_EQ(Side(true).back(), notice);

    Grab(*notice);
    ASSERT_EQ(card->currentFocusObject(), notice);
    DragTo(*notice, -682, -380); // half of it out on the left
    const float halfWidth = notice->rectTransform().rect().width / 2;
    EXPECT_FLOAT_EQ(Centre(*notice).x - halfWidth, -682);
    EXPECT_EQ(Side(true).back(), notice);

    // Not running: nothing is kept.
    Release();
    guides->Run(false);
    card->AddText("last");
    h.RunFrames(1);
    EXPECT_NE(Side(true).back(), notice);
}

} // namespace
