/*
 * Checks the geometry of 2D colliders and the tracking of contacts between them. The first test
 * places a box, a circle and a polygon and asks which of them contains a point. The second moves a
 * circle in and out of a box and compares the begin and end callbacks. Contacts are reported as
 * frames run, so each move is followed by RunFrames before the log is read.
 */
#include "engine/scene/Collider2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::Harness;

namespace {

TEST(Colliders, OverlapPointOfEachShape) {
    Harness h;
    Node& box = Node::Create("Box");
    box.rectTransform().localPosition({100, 100, 0});
    box.rectTransform().localEulerAngles({0, 0, 45});
    // At 45 degrees (130, 130) is about 42 along the long axis, within the half length of 50.
    // (130, 100) is about 21 across the short axis, beyond the half height of 10.
    box.AddComponent<BoxCollider2D>().size({100, 20});
    Node& circle = Node::Create("Circle");
    circle.rectTransform().localScale({2, 1, 1});
    // Radius 10 times the scale of 2 gives 20, so x = 19 hits and x = 21 misses.
    circle.AddComponent<CircleCollider2D>().radius(10);
    Node& poly = Node::Create("Poly");
    // An L shape: the notch at (15, 15) is outside.
    poly.AddComponent<PolygonCollider2D>().points({{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}});
    // The points are local to the node: (505, 15) becomes (5, 15) in the upright arm, and (515,
    // 15) becomes (15, 15) in the notch.
    poly.rectTransform().localPosition({500, 0, 0});

    struct Case {
        Vector2 p;
        const char* hit;
    };
    const Case cases[] = {
        {{130, 130}, "Box"}, // along the rotated long axis
        {{130, 100}, "-"},   // would be inside unrotated
        {{19, 0}, "Circle"}, // radius scaled by the larger scale
        {{21, 0}, "-"},      {{505, 15}, "Poly"}, {{515, 15}, "-"},
    };
    for (const auto& c : cases) {
        Collider2D* hit = Physics2D::OverlapPoint(c.p);
        EXPECT_EQ(hit ? hit->name() : std::string("-"), c.hit) << c.p.x << "," << c.p.y;
    }
}

TEST(Colliders, ContactBeginsAndEndsBySetDifference) {
    Harness h;
    struct Listener : Component, IContactHandler {
        std::vector<std::string> log;
        void OnContactBegin(Collider2D&, Collider2D& other) override { log.push_back("begin " + other.name()); }
        void OnContactEnd(Collider2D&, Collider2D& other) override { log.push_back("end " + other.name()); }
    };
    Node& a = Node::Create("A");
    a.AddComponent<BoxCollider2D>().size({10, 10});
    auto& listener = a.AddComponent<Listener>();
    Node& b = Node::Create("B");
    b.AddComponent<CircleCollider2D>().radius(5);
    b.rectTransform().localPosition({100, 0, 0});
    int bBegins = 0;
    // The contact is watched from both sides: through the handler interface on A's node and
    // through the event of B's collider.
    auto sub = b.GetComponent<Collider2D>()->onContactBegin.Subscribe([&](Collider2D&) { ++bBegins; });

    h.RunFrames(1);
    EXPECT_TRUE(listener.log.empty());
    // The box reaches x = 5 and the circle, centred at 8 with radius 5, starts at 3, so they
    // overlap by 2.
    b.rectTransform().localPosition({8, 0, 0});
    h.RunFrames(3); // reported once, not every frame
    EXPECT_EQ(listener.log, (std::vector<std::string>{"begin B"}));
    EXPECT_EQ(bBegins, 1);
    b.rectTransform().localPosition({10.5f, 0, 0}); // circle edge 0.5 beyond the box
    h.RunFrames(1);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"begin B", "end B"}));
    b.rectTransform().localPosition({0, 0, 0});
    h.RunFrames(1);
    b.SetActive(false); // a collider that goes inactive ends its contacts
    h.RunFrames(1);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"begin B", "end B", "begin B", "end B"}));
    EXPECT_EQ(Physics2D::contactCount(), 0u);
}

} // namespace
