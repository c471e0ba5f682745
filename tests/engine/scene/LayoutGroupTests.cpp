/*
 * Builds small trees with a layout group, forces the layout at once and compares edges and sizes
 * with numbers worked by hand. The vertical test lets the group set the size of its rows, then
 * changes them and runs frames to see the layout follow. The horizontal test leaves the children
 * their own sizes and checks where the row is placed.
 */
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::Harness;

namespace {

TEST(Layout, VerticalGroupStacksChildrenAndFitterSizesContent) {
    Harness h;
    Node& canvas = h.CreateCanvas("Canvas");
    UiBuilder list = UiBuilder(canvas).Child("List");
    list.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size(300, 0);
    auto& group = list.Add<VerticalLayoutGroup>();
    // The left and right 10 reduce the width of 300 to 280 for the rows. The 5 lies above the
    // first row and the 7 below the last.
    group.padding = {10, 10, 5, 7};
    group.spacing = 4;
    group.childControlHeight = true;
    group.childForceExpandHeight = false;
    group.childControlWidth = true;
    list.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (float height : {50.0f, 30.0f, 20.0f}) {
        UiBuilder row = list.Child("Row");
        row.Add<LayoutElement>().preferredHeight = height;
        rows.push_back(&row.rect());
    }
    // An ignored child takes no place.
    list.Child("Overlay").Add<LayoutElement>().ignoreLayout = true;

    LayoutRebuilder::ForceRebuildLayoutImmediate(list.rect());
    EXPECT_FLOAT_EQ(list.rect().rect().height, 5 + 50 + 4 + 30 + 4 + 20 + 7);
    // Top edges measured down from the list's top: 5, 59, 93; widths fill the padding box.
    const float top = list.rect().GetWorldCorners()[1].y;
    // Each top is the previous top plus that row's height and the spacing: 5 + 50 + 4 = 59, then
    // 59 + 30 + 4 = 93.
    const float expectedTops[] = {5, 59, 93};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(top - rows[i]->GetWorldCorners()[1].y, expectedTops[i], 1e-3f) << i;
        EXPECT_FLOAT_EQ(rows[i]->rect().width, 280);
    }
    // The per-frame pass follows changes.
    rows[1]->node().GetComponent<LayoutElement>()->preferredHeight = 130;
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(list.rect().rect().height, 5 + 50 + 4 + 130 + 4 + 20 + 7);
    // An inactive row gives up its height and one gap, so the list shrinks by 24, from 220 to 196.
    rows[2]->node().SetActive(false);
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(list.rect().rect().height, 5 + 50 + 4 + 130 + 7);
}

TEST(Layout, HorizontalGroupAlignsUncontrolledChildren) {
    Harness h;
    Node& canvas = h.CreateCanvas("Canvas");
    UiBuilder bar = UiBuilder(canvas).Child("Bar");
    bar.Size(500, 100);
    auto& group = bar.Add<HorizontalLayoutGroup>();
    // Without expansion the 190 spare units are not shared out, so the alignment puts half of
    // them, 95, on the left.
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    group.childAlignment = TextAnchor::MiddleCenter;
    group.spacing = 10;
    auto& a = bar.Child("A").Size(100, 40).rect();
    auto& b = bar.Child("B").Size(200, 60).rect();
    LayoutRebuilder::ForceRebuildLayoutImmediate(bar.rect());
    // 310 wide row centred in 500: starts 95 from the left edge; heights kept, centred.
    const float left = bar.rect().GetWorldCorners()[0].x;
    EXPECT_NEAR(a.GetWorldCorners()[0].x - left, 95, 1e-3f);
    // B starts after A and the gap: 95 + 100 + 10.
    EXPECT_NEAR(b.GetWorldCorners()[0].x - left, 205, 1e-3f);
    EXPECT_FLOAT_EQ(a.rect().height, 40);
    // A is 40 high in a bar of 100, which leaves 30 below it.
    EXPECT_NEAR(a.GetWorldCorners()[0].y - bar.rect().GetWorldCorners()[0].y, 30, 1e-3f);
    // The preferred width comes from the children and the gap, 100 + 10 + 200, not from the bar's
    // own 500.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(bar.rect()), 310);
}

} // namespace
