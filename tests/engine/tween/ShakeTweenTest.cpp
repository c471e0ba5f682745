/*
 * Records the offsets a shake applies and checks that they repeat with the same seed, stay within
 * the strength and end at zero. Most shakes run through the manager; one is completed directly so
 * that its generated points can be read.
 */
#include "TweenFixture.h"

#include "engine/tween/ShakeTween.h"

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

// Starts a shake that appends every offset it applies to `out`.
void Record(ShakeOptions options, std::vector<Vector3>& out) {
    // The callback keeps a reference to `out`, so the vector has to outlive the running shake.
    TweenManager::Instance().Add(
        std::make_shared<ShakeTween>(options, [&out](const Vector3& offset) { out.push_back(offset); }));
}

} // namespace

TEST_F(TweenTest, ShakeIsReproducibleWithASeedAndEndsAtRest) {
    std::vector<Vector3> first, second, other;
    const ShakeOptions options{.duration = 1, .strength = {10, 5, 0}, .vibrato = 10, .seed = 7};
    Record(options, first);
    Record(options, second);
    ShakeOptions different = options;
    different.seed = 8;
    Record(different, other);
    // 12 frames, of which the shake uses the first 8; the rest must add no offsets.
    Run(1.5);
    ASSERT_EQ(first.size(), 8u); // one per frame
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    EXPECT_EQ(first.back(), Vector3{}) << "back at the original place";
    bool moved = false;
    for (const Vector3& p : first) {
        // Strength is a limit for each axis; the extra 0.001 is room for float rounding.
        EXPECT_LE(std::fabs(p.x), 10.001f);
        EXPECT_LE(std::fabs(p.y), 5.001f);
        EXPECT_EQ(p.z, 0);
        moved = moved || std::fabs(p.x) > 1 || std::fabs(p.y) > 1;
    }
    EXPECT_TRUE(moved);
}

TEST_F(TweenTest, ShakeFadesOutAndUsesTheManagersSourceWithoutASeed) {
    ShakeTween shake({.duration = 2, .strength = {10, 10, 10}, .vibrato = 10, .seed = 1}, [](const Vector3&) {});
    // Completing builds the points without any frame: 2 s at 10 per second makes 20 between the
    // two rests.
    shake.Complete();
    const auto& points = shake.points();
    ASSERT_EQ(points.size(), 22u); // rest, 20 points, rest
    const auto size = [](const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); };
    EXPECT_GT(size(points[1]), size(points[20]));

    std::vector<Vector3> a, b;
    TweenManager::Instance().SeedRandom(42);
    Record({.duration = 0.5}, a);
    Run(1);
    // The first shake has finished by now, so the reseeded source starts the second one from the
    // same state.
    TweenManager::Instance().SeedRandom(42);
    Record({.duration = 0.5}, b);
    Run(1);
    EXPECT_EQ(a, b);
}
