// The full-screen preview opened from a card view's tap, as the app links it, over real card
// files: paging that wraps both ways, the side each card shows, the flip label, the zoom (double
// tap, pinch, closing below 0.6), the input gate, multi-touch and the grow-in rectangle.

#include "collection/PreviewNameCardPopup.h"

#include <cmath>

#include "CollectionTestSupport.h"
#include "card/canvas/NameCardView.h"
#include "collection/PreviewNameCardDragEventControl.h"
#include "core/QuorInput.h"
#include "core/RectTransformExtensions.h"
#include "engine/scene/Text.h"
#include "ui/CommonButton.h"
#include "ui/ShieldManager.h"

namespace {

using namespace CollectionTest;
using Engine::Vector2;
using Engine::Vector3;
using Quor::NameCardView;
using Item = NameCardView::PreviewItem;

// Tests go the way a user does: the tapped card view is set up, ShowPreview opens the popup
// through the manager, and the preview reports each page change back through the callback into
// changes.
class PreviewTest : public Fixture {
protected:
    PreviewTest() {
        // A two-sided card with its front on side A, a one-sided card, a two-sided card whose
        // front is side B, and another one-sided card.
        for (int i = 0; i < 4; ++i) {
            // The same id and the same two-sided flag go into the file and into the list entry, so
            // the preview finds what its list promises. Cards 0 and 2 have two sides, and only
            // card 2 has its front on side B.
            ids.push_back(NewId());
            WriteCard(ids.back(), CardKind::CollectionCard, i % 2 == 0);
            list.push_back({ids.back(), CardKind::CollectionCard, i % 2 == 0, i != 2});
        }
        OpenPage();
        tapped = &NameCardView::BuildTemplate(Engine::Node::Create("Tapped", canvas), {500, 302});
    }

    // Taps the list's card at index, shown on its front (or back), and waits until the preview
    // has grown in.
    PreviewNameCardPopup* Open(std::vector<Item> items, int index, bool front = true) {
        // Refers into items, so it may be used only until the list is moved into ShowPreview
        // below.
        const Item& item = items[static_cast<std::size_t>(index)];
        // Set up on its front, as lists do, then turned over when the back was tapped.
        tapped->Setup(item.cardId, item.savePathType, item.hasBothSides, item.isFrontSideA, true);
        Settle();
        if (!front) {
            tapped->Swap(0, std::nullopt);
            Settle();
        }
        tapped->ShowPreview(std::move(items), index, true, [this](int i) { changes.push_back(i); });
        // Popup() is tested first because the other conditions go through its pointer. If the
        // preview does not get ready in time the result is null, which callers have to check.
        if (!RunUntil([&] { return Popup() && Popup()->closeable() && inputOn(); })) return nullptr;
        Settle();
        return Popup();
    }
    // Null also while the popup's scene is still loading, so a non-null result means that its
    // members can be used.
    PreviewNameCardPopup* Popup() const {
        auto* popup = dynamic_cast<PreviewNameCardPopup*>(manager->currentPopup());
        return popup && popup->isSceneLoaded() ? popup : nullptr;
    }
    // Frames until the slide or flip has ended and input is back.
    void Finish() {
        // A popup that has gone counts as finished too. Otherwise an action that closes the
        // preview would leave this waiting until the time limit.
        ASSERT_TRUE(RunUntil([&] { return !Popup() || (!Popup()->_mainCardPreview->isAnimating() && inputOn()); }));
        Settle();
    }
    // The test files give side A and side B different widths, so the width of the texture tells
    // which side is on show, though not which card. Gives 0 when there is no image, it is disabled
    // or it has no sprite yet.
    static int ShownWidth(const PreviewNameCardPopup& popup) {
        const Engine::Image* image = popup._mainCardPreview->image();
        return image && image->enabled() && image->sprite() ? image->sprite()->texture->width() : 0;
    }
    static std::string Label(const PreviewNameCardPopup& popup) { return popup._swapLbl->text(); }
    // Centred on the screen, with the sign giving the direction: 700 drags from x = 610 to 1310,
    // -700 the other way.
    void Swipe(float dx) {
        h.Drag({960 - dx / 2, 540}, {960 + dx / 2, 540}, 4);
        h.RunFrames(2);
    }
    // Two fingers start 900 apart and reach the given distance in six equal steps of one frame
    // each; for 780 that is 880, 860 and so on. Both stay down afterwards, so a test can look at
    // the zoom while it is held. Lift has to follow.
    void Pinch(float distance) {
        const Vector2 c{960, 540};
        h.Press(c - Vector2{450, 0}, 0);
        h.Press(c + Vector2{450, 0}, 1);
        h.RunFrames(2);
        for (int s = 1; s <= 6; ++s) {
            const float d = 900 + (distance - 900) * static_cast<float>(s) / 6;
            h.MoveTo(c - Vector2{d / 2, 0}, 0);
            h.MoveTo(c + Vector2{d / 2, 0}, 1);
            h.RunFrames(1);
        }
    }
    void Lift() {
        h.Release(0);
        h.Release(1);
        h.RunFrames(2);
    }
    // Only two frames lie between the taps, so that they count as one double tap and not as two
    // single ones.
    void DoubleTap(Vector2 at) {
        h.Tap(at);
        h.RunFrames(2);
        h.Tap(at);
        h.RunFrames(30);
    }
    static float Scale(const PreviewNameCardPopup& popup) {
        return popup._dragControl->_pinchZoom->rectTransform().localScale().x;
    }
    // The dimmer shared by the whole app. The preview has another of its own, _localShield, and
    // pinching has to fade the two together.
    static float Dimmer() { return Quor::ShieldManager::Instance()._blackAlphaShiled->alpha(); }

    std::vector<std::string> ids;
    std::vector<Item> list;
    // The indices reported by the preview, in order. Opening it reports nothing, so the list stays
    // empty until the first page change.
    std::vector<int> changes;
    NameCardView* tapped = nullptr;
};

TEST_F(PreviewTest, PagingWrapsBothWaysAndEveryPagedCardShowsItsFront) {
    auto* popup = Open(list, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->_prev->node().activeSelf());
    EXPECT_TRUE(popup->_next->node().activeSelf());

    enum Action { PrevButton, NextButton, SwipeRight, SwipeLeft };
    struct Step {
        Action action;
        int index;
    };
    // Card 2 has its front on side B, hence the one different width.
    const int frontWidth[] = {FullAWidth, FullAWidth, FullBWidth, FullAWidth};
    int expectedChanges = 0;
    // Starting from card 0, the first step wraps back to 3, the fourth wraps forward to 0 and the
    // last wraps back again, this time by a swipe. Swiping left goes forward, swiping right goes
    // back.
    for (const Step& step : {Step{PrevButton, 3}, Step{PrevButton, 2}, Step{NextButton, 3}, Step{NextButton, 0},
                             Step{SwipeLeft, 1}, Step{SwipeRight, 0}, Step{SwipeRight, 3}}) {
        SCOPED_TRACE(testing::Message() << "to " << step.index);
        switch (step.action) {
        case PrevButton: popup->_prev->Invoke(); break;
        case NextButton: popup->_next->Invoke(); break;
        case SwipeRight: Swipe(700); break;
        case SwipeLeft: Swipe(-700); break;
        }
        Finish();
        ++expectedChanges;
        // Exactly one report per step. An ASSERT, because back() must not be called on an empty
        // list.
        ASSERT_EQ(changes.size(), static_cast<std::size_t>(expectedChanges));
        EXPECT_EQ(changes.back(), step.index);
        EXPECT_EQ(popup->currentIndex(), step.index);
        EXPECT_EQ(popup->_mainCardPreview->cardId(), ids[static_cast<std::size_t>(step.index)]);
        EXPECT_EQ(ShownWidth(*popup), frontWidth[step.index]);
        // The label tells front from back, not side A from side B: card 2 shows side B here and
        // still reads as front.
        EXPECT_EQ(Label(*popup), "表");
        EXPECT_EQ(popup->_swap->enabled(), step.index % 2 == 0);
    }
}

TEST_F(PreviewTest, ACardAloneHidesPagingIgnoresSwipesAndHasNoPageToDragTo) {
    auto* popup = Open({list[0]}, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->_prev->node().activeSelf());
    EXPECT_FALSE(popup->_next->node().activeSelf());
    // Empty callbacks tell the drag control that there is no page on either side.
    EXPECT_FALSE(popup->_dragControl->_onNextNameCard);
    EXPECT_FALSE(popup->_dragControl->_onPrevNameCard);
    Swipe(700);
    Swipe(-700);
    // Called directly, past the hidden buttons and the swipe handling: the popup itself has to
    // ignore paging when there is just one card.
    popup->OnSwipeNextNameCard();
    Settle();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(popup->currentIndex(), 0);
    EXPECT_TRUE(inputOn());
}

TEST_F(PreviewTest, TheTappedBackShowsFirstThenFlipsSwitchTheLabel) {
    // Card 2's front is side B: its back is side A.
    auto* popup = Open(list, 2, false);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ShownWidth(*popup), FullAWidth);
    EXPECT_EQ(Label(*popup), "裏");
    // The back is on show first, so the first flip leads to the front. On this card the front
    // label goes with the width of side B and the back label with that of side A.
    for (const char* label : {"表", "裏", "表"}) {
        popup->_swap->Invoke();
        Finish();
        EXPECT_EQ(Label(*popup), label);
        EXPECT_EQ(ShownWidth(*popup), std::string(label) == "表" ? FullBWidth : FullAWidth);
    }
    // The next card is one-sided: no flip.
    popup->_next->Invoke();
    // From card 2 the next one is card 3, which has only side A. Label and button must not keep
    // the state of the card before.
    Finish();
    EXPECT_EQ(ShownWidth(*popup), FullAWidth);
    EXPECT_FALSE(popup->_swap->enabled());
    EXPECT_EQ(Label(*popup), "表");
}

TEST_F(PreviewTest, DoubleTapZoomsToFourAndBackRecentred) {
    auto* popup = Open(list, 0);
    ASSERT_NE(popup, nullptr);
    Engine::RectTransform& zoomed = popup->_dragControl->_pinchZoom->rectTransform();
    DoubleTap({1100, 600});
    h.RunFor(0.4);
    EXPECT_FLOAT_EQ(Scale(*popup), 4);
    EXPECT_FALSE(popup->_dragControl->isPlayingZoom());
    // A different point from the first tap, and neither is the centre. The card must end up in the
    // middle whichever points were tapped.
    DoubleTap({700, 400});
    h.RunFor(0.4);
    EXPECT_FLOAT_EQ(Scale(*popup), 1);
    // Corners 0 and 2 lie opposite each other, so their mean is the centre wherever the pivot is
    // and however far the zoom has moved it.
    const auto corners = zoomed.GetWorldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Vector3 screenCentre = popup->rectTransform().TransformPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, screenCentre.x, 0.5f);
    EXPECT_NEAR(centre.y, screenCentre.y, 0.5f);
}

TEST_F(PreviewTest, WithoutAPageToGoToAZoomedCardGivesLessAndLessTheFurtherItIsPulled) {
    for (const bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "one card" : "four cards");
        auto* popup = Open(alone ? std::vector<Item>{list[0]} : list, 0);
        ASSERT_NE(popup, nullptr);
        DoubleTap({960, 540});
        h.RunFor(0.4);
        ASSERT_FLOAT_EQ(Scale(*popup), 4);
        PreviewNameCardDragEventControl& control = *popup->_dragControl;
        Engine::RectTransform& zoomed = control._pinchZoom->rectTransform();
        // The card pulled far to the left, its right edge deep inside the screen, once per step.
        struct Step {
            int pulls;
            float dragAlpha, factor;
        };
        int pulled = 0;
        // Each pull adds the current factor to the sum and then lowers the factor by 0.15, but not
        // below 0.01. It starts at 5: the first pull gives 5 and 4.85, the second 5 + 4.85 = 9.85
        // and 4.7. After 34 pulls the sum is 85.85 with the factor at its floor, so six more add
        // just 0.06.
        for (const Step& step :
             {Step{1, 5, 4.85f}, Step{2, 9.85f, 4.7f}, Step{34, 85.85f, 0.01f}, Step{40, 85.91f, 0.01f}}) {
            for (; pulled < step.pulls; ++pulled) {
                // Moved out again before each call, so that every pull starts from the same
                // distance. The pulls count on from step to step: the third step adds 32 to the
                // two already made.
                zoomed.localPosition({-5000, 0, 0});
                control.OnZoom(4);
            }
            // With four cards there is a page to go to, so no resistance builds up and both values
            // stay where they began, at 0 and 5.
            EXPECT_NEAR(control.dragAlpha(), alone ? step.dragAlpha : 0, 1e-3f) << step.pulls;
            EXPECT_NEAR(control.plusDragFactor(), alone ? step.factor : 5, 1e-4f) << step.pulls;
        }
        h.Back();
        // The manager must be free again as well, since the next round opens another preview from
        // the same card view.
        ASSERT_TRUE(RunUntil([&] { return manager->currentPopup() == nullptr && manager->isAvalible(); }));
    }
}

TEST_F(PreviewTest, PinchingSmallFadesBothDimmersSpringsBackOrCloses) {
    auto* popup = Open(list, 0);
    ASSERT_NE(popup, nullptr);
    // Finger distance d gives the scale 1 + (d - 900) x 1.8 / 1080.
    Pinch(900 - 0.2f * 1080 / 1.8f);
    // The fingers ended 900 - 120 = 780 apart, which gives 1 - 120 x 1.8 / 1080 = 0.8.
    EXPECT_NEAR(Scale(*popup), 0.8f, 1e-3f);
    // 0.8 is halfway between 0.6, where the preview closes, and full size, and both dimmers stand
    // at half accordingly.
    EXPECT_NEAR(popup->_dragControl->_localShield->alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(Dimmer(), 0.5f, 1e-3f);
    // Released above 0.6, so the card springs back to full size, the dimmers return to 1 and the
    // same popup stays open.
    Lift();
    h.RunFor(0.3);
    EXPECT_FLOAT_EQ(Scale(*popup), 1);
    EXPECT_FLOAT_EQ(popup->_dragControl->_localShield->alpha(), 1);
    EXPECT_FLOAT_EQ(Dimmer(), 1);
    EXPECT_EQ(Popup(), popup);

    // 900 - 270 = 630 gives a scale of 0.55, below the limit of 0.6, so letting go closes the
    // preview.
    Pinch(900 - 0.45f * 1080 / 1.8f);
    Lift();
    ASSERT_TRUE(RunUntil([&] { return manager->currentPopup() == nullptr; }));
}

TEST_F(PreviewTest, OpeningGatesInputAndMultiTouchFollowsThePageAfterwards) {
    for (const bool pageWantsMultiTouch : {false, true}) {
        SCOPED_TRACE(pageWantsMultiTouch);
        ListTestPage::multiTouch = pageWantsMultiTouch;
        const Item& item = list[0];
        tapped->Setup(item.cardId, item.savePathType, item.hasBothSides, true, true);
        Settle();
        // Opened without the Open helper, which returns only after the gate has lifted; this test
        // has to look while it is still shut.
        tapped->ShowPreview(list, 0, true, {});
        ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }));
        h.RunFrames(2);
        // During the grow-in neither closing nor input is possible, yet multi-touch is already on,
        // even over a page that does not want it.
        EXPECT_FALSE(Popup()->closeable());
        EXPECT_FALSE(inputOn());
        EXPECT_TRUE(QuorInput::MultiTouchEnabled());
        // The limit of 2.5 is shorter than the time after which the gate runs out by itself, so
        // here it has to be the end of the grow-in that lifts it.
        ASSERT_TRUE(RunUntil([&] { return Popup()->closeable() && inputOn(); }, 2.5));
        h.Back();
        ASSERT_TRUE(RunUntil([&] { return manager->currentPopup() == nullptr && manager->isAvalible(); }));
        EXPECT_EQ(QuorInput::MultiTouchEnabled(), pageWantsMultiTouch);
        // The swipe helper is shared by the app. Handlers left on it would still be called after
        // the preview has gone.
        EXPECT_TRUE(QuorInput::swipeHelper().onSwipeLeft.empty());
        EXPECT_TRUE(QuorInput::swipeHelper().onSwipeRight.empty());
    }
}

TEST_F(PreviewTest, AGrowInThatNeverEndsStillLetsThePreviewCloseWhenTheGateRunsOut) {
    const Item& item = list[0];
    tapped->Setup(item.cardId, item.savePathType, item.hasBothSides, true, true);
    Settle();
    tapped->ShowPreview(list, 0, true, {});
    ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }));
    // Stops the grow-in before it can report its end, so only the gate's own time limit is left to
    // make the preview closeable.
    Popup()->_animationPlayer->StopAll();
    // Still shut after 2.5, open after 2.5 + 0.6 = 3.1: the limit lies in between, and shortening
    // or lengthening it beyond that range breaks this test.
    h.RunFor(2.5);
    EXPECT_FALSE(Popup()->closeable());
    h.RunFor(0.6);
    EXPECT_TRUE(Popup()->closeable());
    EXPECT_TRUE(inputOn());
}

// Needs no page, popup or card files: PlaceOver is static and works on two plain rectangles under
// one canvas.
TEST(PreviewPlacement, TheGrowInRectangleLiesExactlyOverTheTappedCardAtAnyQuarterTurn) {
    Engine::Testing::Harness h;
    Engine::Node& canvas = h.CreateCanvas("Canvas");
    struct Case {
        float degrees;
        Vector2 pivot;
    };
    // Three of the four pivots are off centre, so a placement that takes the card's position for
    // its middle fails there.
    for (const Case& c : {Case{0, {0.5f, 0.5f}}, Case{90, {0, 0}}, Case{-90, {1, 0.25f}}, Case{180, {0.2f, 0.8f}}}) {
        SCOPED_TRACE(c.degrees);
        Engine::UiBuilder card = Engine::UiBuilder(canvas).Child("Card");
        card.Pivot(c.pivot).Pos(-300, 120).Size(400, 240);
        card.rect().localEulerAngles({0, 0, c.degrees});
        Engine::UiBuilder rect = Engine::UiBuilder(canvas).Child("Rect");
        // Starts with a size and, below, a depth that are both wrong, so that PlaceOver has to set
        // them itself.
        rect.Pivot({0.5f, 0.5f}).Size(1600, 967);
        rect.rect().localPosition({0, 0, 50});
        h.RunFrames(1);
        PreviewNameCardPopup::PlaceOver(rect.rect(), card.rect());
        // The screen shows a turned card's sides swapped; turned back, they are the card's own.
        EXPECT_NEAR(rect.rect().sizeDelta().x, 400, 0.05f);
        EXPECT_NEAR(rect.rect().sizeDelta().y, 240, 0.05f);
        EXPECT_EQ(rect.rect().pivot(), Vector2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(rect.rect().localPosition().z, 0);
        // Angles are read back between 0 and 360, so -90 is expected as 270, and 0 stays 0 because
        // 360 wraps round.
        EXPECT_NEAR(rect.rect().localEulerAngles().z, std::fmod(c.degrees + 360, 360), 0.05f);
        // The tapped card's pivot point and the same point of the rectangle coincide.
        const Vector3 cardPivot = card.rect().position();
        const Engine::Rect r = rect.rect().rect();
        // The rectangle's pivot is its centre, so its local x runs from -200 to 200 and its y from
        // -120 to 120. For the card pivot {1, 0.25} the point is (200, -120 + 60) = (200, -60).
        // Together with size and angle, this one shared point proves that the two coincide
        // everywhere.
        const Vector3 rectPoint =
            rect.rect().TransformPoint({r.x + c.pivot.x * r.width, r.y + c.pivot.y * r.height, 0});
        EXPECT_NEAR(rectPoint.x, cardPivot.x, 0.05f);
        EXPECT_NEAR(rectPoint.y, cardPivot.y, 0.05f);
        Engine::Node::DestroyImmediate(card.node());
        Engine::Node::DestroyImmediate(rect.node());
    }
}

} // namespace
