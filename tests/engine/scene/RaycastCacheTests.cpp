// Raycasts reuse what they worked out about the tree until it changes: every change below is seen
// by the very next raycast, in the same frame, with no frame run in between.

#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Engine;
using Engine::Testing::Harness;

namespace {

struct Tree {
    Tree() : canvas(h.CreateCanvas("Canvas")) {
        // Panel at the screen centre holding A (left) and B (right); each 200×200.
        UiBuilder p = UiBuilder(canvas).Child("Panel");
        p.Size(800, 400);
        panel = &p.node();
        a = &Box("A", *panel, -200, 0);
        b = &Box("B", *panel, 200, 0);
        h.RunFrames(1);
    }

    Node& Box(const std::string& name, Node& parent, float x, float y) {
        UiBuilder box = UiBuilder(parent).Child(name);
        box.Pos(x, y).Size(200, 200);
        box.Add<Image>();
        return box.node();
    }
    std::string Top(Vector2 p) {
        const RaycastResult r = h.eventSystem().Raycast(p);
        return r.isValid() ? r.node->name() : "-";
    }

    Harness h;
    Node& canvas;
    Node* panel = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
};

TEST(RaycastCacheTest, EveryChangeIsSeenByTheNextRaycastInTheSameFrame) {
    const Vector2 left{760, 540}, right{1160, 540}, far{1500, 540};
    struct Case {
        const char* change;
        std::function<void(Tree&)> apply;
        Vector2 point;
        const char* hit;
    };
    const Case cases[] = {
        {"a moved to the middle",
         [](Tree& t) {
             t.a->rectTransform().anchoredPosition({0, 0});
         },
         {960, 540},
         "A"},
        {"the panel moved: children follow",
         [](Tree& t) {
             t.panel->rectTransform().anchoredPosition({400, 0});
         },
         far, "B"},
        {"the panel scaled: children follow",
         [](Tree& t) {
             t.panel->rectTransform().localScale({2, 2, 1});
         },
         far, "B"},
        {"the panel resized: stretched child follows",
         [](Tree& t) {
             t.b->rectTransform().anchorMin({1, 0.5f});
             t.b->rectTransform().anchorMax({1, 0.5f});
             t.b->rectTransform().anchoredPosition({-100, 0});
             t.panel->rectTransform().sizeDelta({1600, 400});
         },
         {1700, 540},
         "B"},
        {"b rotated a quarter turn still covers its centre",
         [](Tree& t) {
             t.b->rectTransform().localEulerAngles({0, 0, 90});
         },
         right, "B"},
        {"b deactivated", [](Tree& t) { t.b->SetActive(false); }, right, "-"},
        {"the panel deactivated", [](Tree& t) { t.panel->SetActive(false); }, left, "-"},
        {"b's image disabled", [](Tree& t) { t.b->GetComponent<Image>()->enabled(false); }, right, "-"},
        {"b no raycast target", [](Tree& t) { t.b->GetComponent<Image>()->raycastTarget(false); }, right, "-"},
        {"a group blocks raycasts", [](Tree& t) { t.panel->AddComponent<CanvasGroup>().blocksRaycasts(false); }, left,
         "-"},
        {"a blocking group switched off",
         [](Tree& t) {
             auto& group = t.panel->AddComponent<CanvasGroup>();
             group.blocksRaycasts(false);
             EXPECT_EQ(t.Top({760, 540}), "-");
             group.enabled(false);
         },
         left, "A"},
        {"a new box on top", [](Tree& t) { t.Box("C", *t.panel, 200, 0); }, right, "C"},
        {"b moved in front of a new box",
         [](Tree& t) {
             t.Box("C", *t.panel, 200, 0);
             t.b->SetAsLastSibling();
         },
         right, "B"},
        {"a reparented under b", [](Tree& t) { t.a->SetParent(t.b); }, {960, 540}, "A"},
        {"b destroyed at once", [](Tree& t) { Node::DestroyImmediate(*t.b); }, right, "-"},
        {"a higher canvas over everything", [](Tree& t) { t.Box("D", t.h.CreateCanvas("High", 5), 200, 0); }, right,
         "D"},
        {"the canvas sorted below another",
         [](Tree& t) {
             t.Box("D", t.h.CreateCanvas("Other", 0), 200, 0);
             t.canvas.GetComponent<Canvas>()->sortingOrder(3);
         },
         right, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Tree t; // a fresh tree per case
        ASSERT_EQ(t.Top(left), "A");
        ASSERT_EQ(t.Top(right), "B");
        c.apply(t);
        EXPECT_EQ(t.Top(c.point), c.hit);
    }
}

TEST(RaycastCacheTest, RaycastAllListsEveryHitTopmostFirst) {
    Tree t;
    t.Box("C", *t.panel, 200, 0);
    t.Box("D", *t.b, 0, 0);
    std::string order;
    for (const auto& hit : t.h.eventSystem().RaycastAll({1160, 540})) order += hit.node->name();
    EXPECT_EQ(order, "CDB");
}

// What a scroll viewport clips when drawn takes no press: a pooled row scrolled out above the
// list must not take the press meant for the button beside it, while the rows inside it and the
// scroll rect's parts outside its viewport (a scrollbar) still do.
TEST(RaycastCacheTest, ScrollContentIsHitOnlyInsideItsViewport) {
    for (const bool ownRect : {false, true}) {
        SCOPED_TRACE(ownRect ? "clipped by the scroll rect's own rect" : "clipped by its viewport");
        Tree t;
        // Button A at the top of the panel; the list (400 high) under it, a scrollbar on its right.
        Node& button = t.Box("Button", *t.panel, 0, 150);
        UiBuilder list = UiBuilder(*t.panel).Child("List");
        list.Pos(0, -100).Size(400, 200);
        UiBuilder viewport = list.Child("Viewport");
        viewport.Stretch();
        Node& clipped = ownRect ? list.node() : viewport.node();
        UiBuilder content = UiBuilder(clipped).Child("Content");
        content.Stretch();
        t.Box("Inside", content.node(), 0, 0);
        t.Box("Above", content.node(), 0, 200); // scrolled out, over the button
        t.Box("Scrollbar", list.node(), 250, 0);
        auto& scroll = list.Add<ScrollRect>();
        scroll.content(&content.node().rectTransform());
        if (!ownRect) scroll.viewport(&viewport.node().rectTransform());
        t.h.RunFrames(1);
        EXPECT_EQ(t.Top(t.h.ScreenCenterOf(button)), "Button");
        EXPECT_EQ(t.Top({960, 440}), "Inside");
        // Beside the viewport the scrollbar is hit; without a viewport it is clipped with the rest
        // and the press reaches what lies under it.
        EXPECT_EQ(t.Top({1210, 440}), ownRect ? "B" : "Scrollbar");
        // Scrolled back into view, the row is hit again in the same frame.
        content.node().rectTransform().anchoredPosition({0, -200});
        EXPECT_EQ(t.Top({960, 440}), "Above");
    }
}

} // namespace
