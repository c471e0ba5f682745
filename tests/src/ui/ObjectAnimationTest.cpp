/*
 * Tests keyed tween animations on single objects and the player that runs one key on a whole tree.
 * An animation holds groups of steps by key; the tweens within a step run together and the step
 * ends with the last of them, then the next begins, and after the final step the finish action
 * runs or the loop starts again. The tests read the object at chosen points on the harness clock,
 * so changing a duration means working out the later waits again.
 */
#include "ui/ObjectAnimation.h"
#include "ui/ObjectAnimationGroupPlayer.h"

#include "ToolkitTestSupport.h"

#include <cstddef>
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer replaces malloc with its own allocator, which glibc's mallinfo2 does not count,
// so each build has to ask the allocator it really uses.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using Quor::ObjectAnimation;
using Quor::ObjectAnimationGroupPlayer;
using QuorTest::UiFixture;
using Step = Quor::ObjectAnimation::ObjectAnimationData;
using Engine::Vector2;
using Engine::Vector3;

namespace {

Step ScaleStep(float to, float time, float delay = 0) {
    Step s;
    s.doScale = true;
    s.scale = {to, to, 1};
    s.scaleTime = time;
    s.scaleDelay = delay;
    return s;
}

Step FadeStep(float to, float time, float delay = 0) {
    Step s;
    s.doFade = true;
    s.fadeAlpha = to;
    s.fadeTime = time;
    s.fadeDelay = delay;
    return s;
}

// Bytes of heap in use now.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

class ObjectAnimationTest : public UiFixture {
protected:
    ObjectAnimation& Animated(const std::string& name, std::vector<ObjectAnimation::ObjectAnimationDataGroup> keys,
                              Engine::Node* parent = nullptr) {
        Engine::Node& n = Engine::Node::Create(name, parent ? parent : canvas);
        n.AddComponent<Engine::Image>();
        auto& a = n.AddComponent<ObjectAnimation>();
        a.aniData = std::move(keys);
        // Captures the starting look that Reset goes back to, so it comes after the image is added
        // and before a play.
        a.SetBufferValue();
        return a;
    }
};

TEST_F(ObjectAnimationTest, EveryKindReachesItsEndValue) {
    Step s;
    s.doScale = true, s.scale = {2, 3, 1}, s.scaleTime = 0.2f;
    s.doFade = true, s.fadeAlpha = 0.25f, s.fadeTime = 0.2f;
    s.doImgFill = true, s.imageFillValue = 0.5f, s.fillTime = 0.2f;
    s.doImgColor = true, s.imgColor = {1, 0, 0, 1}, s.imgColorTime = 0.2f;
    s.doRotateEuler = true, s.rotateEulerVector = {0, 0, 90}, s.rotateEulerTime = 0.2f;
    s.doRecttransformSizeDelta = true, s.recttransformSizeDeltaValue = {300, 40}, s.recttransformSizeDeltaTime = 0.2f;
    s.doRecttransformAnchorPosition = true, s.recttransformAnchorPositionValue = {50, 60};
    s.recttransformAnchorPositionTime = 0.2f;
    s.dolayoutElement = true, s.layoutElementValue = {120, 80}, s.layoutElementTime = 0.2f;
    ObjectAnimation& a = Animated("All", {{"go", {s}}});
    bool done = false;
    a.Play("go", [&] { done = true; });
    EXPECT_TRUE(a.IsProcessing());
    h.RunFor(0.3);
    EXPECT_TRUE(done);
    EXPECT_FALSE(a.IsProcessing());
    const Engine::RectTransform& rt = a.rectTransform();
    EXPECT_EQ(rt.localScale(), (Vector3{2, 3, 1}));
    EXPECT_FLOAT_EQ(a.GetComponent<Engine::CanvasGroup>()->alpha(), 0.25f);
    auto* img = a.GetComponent<Engine::Image>();
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
    EXPECT_EQ(img->color(), (Engine::Color{1, 0, 0, 1}));
    EXPECT_NEAR(rt.localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(rt.sizeDelta(), (Vector2{300, 40}));
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{50, 60}));
    auto* layout = a.GetComponent<Engine::LayoutElement>();
    EXPECT_FLOAT_EQ(layout->preferredWidth, 120);
    EXPECT_FLOAT_EQ(layout->preferredHeight, 80);

    // Reset restores the captured look.
    a.Reset();
    EXPECT_EQ(rt.localScale(), (Vector3{1, 1, 1}));
    EXPECT_FLOAT_EQ(a.GetComponent<Engine::CanvasGroup>()->alpha(), 1);
    EXPECT_EQ(img->color(), Engine::Color::white());
    EXPECT_EQ(rt.sizeDelta(), (Vector2{100, 100}));
}

// Of the kinds that drive the same property only the first counts: rotate wins over rotateEuler,
// and translate over both position kinds. Two plays give 30 + 30 = 60 degrees and 10 + 10 = 20
// units in x, where the absolute kinds would have left 90 degrees and moved y.
TEST_F(ObjectAnimationTest, ExclusiveKindsStartOnlyTheFirst) {
    Step s;
    s.doRotate = true, s.rotateVector = {0, 0, 30}, s.rotateTime = 0.1f;
    s.doRotateEuler = true, s.rotateEulerVector = {0, 0, 90}, s.rotateEulerTime = 0.1f;
    s.doTranslate = true, s.translateValue = {10, 0, 0}, s.translateTime = 0.1f;
    s.doLocalPosition = true, s.localPositionValue = {500, 500, 0}, s.localPositionTime = 0.1f;
    s.doRecttransformAnchorPosition = true, s.recttransformAnchorPositionValue = {900, 900};
    s.recttransformAnchorPositionTime = 0.1f;
    ObjectAnimation& a = Animated("Ex", {{"go", {s}}});
    const Vector3 start = a.rectTransform().localPosition();
    a.Play("go");
    h.RunFor(0.2);
    a.Play("go"); // relative kinds add again
    h.RunFor(0.2);
    EXPECT_NEAR(a.rectTransform().localEulerAngles().z, 60, 1e-2);
    EXPECT_NEAR(a.rectTransform().localPosition().x, start.x + 20, 1e-3);
    EXPECT_NEAR(a.rectTransform().localPosition().y, start.y, 1e-3);
}

// Step 1 runs to 0.5 s, as its fade takes 0.2 + 0.3 s although the scale is done at 0.2 s. Step 2
// then fills 0.5 to 0.7 s and step 3 0.7 to 0.9 s. The checks fall at 0.4, 0.65 and 1.25 s.
TEST_F(ObjectAnimationTest, StepsRunInOrderAndTheLongestTweenDecides) {
    Step first = ScaleStep(2, 0.2f);
    first.doFade = true, first.fadeAlpha = 0.5f, first.fadeTime = 0.3f, first.fadeDelay = 0.2f; // ends at 0.5 s
    ObjectAnimation& a = Animated("Steps", {{"go", {first, ScaleStep(3, 0.2f), ScaleStep(1, 0.2f)}}});
    int finished = 0;
    a.Play("go", [&] { ++finished; });
    h.RunFor(0.4);
    EXPECT_FLOAT_EQ(a.rectTransform().localScale().x, 2); // step 2 waits for the fade
    h.RunFor(0.25);
    EXPECT_GT(a.rectTransform().localScale().x, 2);
    h.RunFor(0.6);
    EXPECT_FLOAT_EQ(a.rectTransform().localScale().x, 1);
    EXPECT_EQ(finished, 1);
}

// The override replaces the 2 s scale time with 0 but keeps the 0.1 s delay: nothing has moved
// after two frames, and the value jumps once the delay has passed.
TEST_F(ObjectAnimationTest, OverrideTimeZeroJumpsAfterTheDelays) {
    ObjectAnimation& a = Animated("Direct", {{"hide", {ScaleStep(0.5f, 2.0f, 0.1f)}}});
    a.Play("hide", "", 0.0f);
    h.RunFrames(2);
    EXPECT_FLOAT_EQ(a.rectTransform().localScale().x, 1); // delay still applies
    h.RunFor(0.12);
    EXPECT_FLOAT_EQ(a.rectTransform().localScale().x, 0.5f);
    EXPECT_FALSE(a.IsProcessing());
}

TEST_F(ObjectAnimationTest, LoopsNeverFinishAndDeactivationEndsProcessing) {
    ObjectAnimation& a = Animated("Loop", {{"pulse", {ScaleStep(1.2f, 0.1f), ScaleStep(1, 0.1f)}}});
    a.loopOn = true;
    int finished = 0;
    a.Play("pulse", [&] { ++finished; });
    // One pass takes 0.1 + 0.1 = 0.2 s, so about five passes fit in here without the action
    // running.
    h.RunFor(1.0);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(a.IsProcessing());
    a.node().SetActive(false);
    EXPECT_FALSE(a.IsProcessing());
    a.node().SetActive(true);
    a.loopOn = false;
    a.Play("pulse");
    h.RunFor(0.3);
    EXPECT_EQ(finished, 1); // the kept action runs when a later play finishes
}

TEST_F(ObjectAnimationTest, LoopingKeyWhoseStepsStartNothingWaitsAFramePerPass) {
    // Fill and colour steps start nothing on an object without an image.
    Engine::Node& n = Engine::Node::Create("NoImage", canvas);
    auto& a = n.AddComponent<ObjectAnimation>();
    Step fill;
    fill.doImgFill = true, fill.imageFillValue = 0.5f, fill.fillTime = 0.2f;
    Step color;
    color.doImgColor = true, color.imgColorTime = 0.2f;
    a.aniData = {{"blink", {fill, color}}};
    a.loopOn = true;
    int finished = 0;
    a.Play("blink", [&] { ++finished; }); // returns: the pass waits for the next frame
    EXPECT_TRUE(a.IsProcessing());
    h.RunFrames(10);
    EXPECT_TRUE(a.IsProcessing());
    EXPECT_EQ(finished, 0);
    // Clearing the flag does not end the play by itself; the next frame sees it and finishes,
    // which runs the action.
    a.loopOn = false;
    h.RunFrames(1);
    EXPECT_FALSE(a.IsProcessing());
    EXPECT_EQ(finished, 1);
}

TEST_F(ObjectAnimationTest, LongLoopsRunInConstantMemory) {
    ObjectAnimation& a = Animated("Pulse", {{"pulse", {ScaleStep(1.1f, 0.01f), ScaleStep(1, 0.01f)}}});
    a.loopOn = true;
    a.Play("pulse");
    // The first 200 frames let one-off allocations happen before the measurement, so that only
    // lasting growth counts.
    h.RunFrames(200);
    const std::size_t before = HeapInUse();
    h.RunFrames(10000);
    const std::size_t after = HeapInUse();
    EXPECT_TRUE(a.IsProcessing());
    // 262144 bytes over 10000 frames is about 26 bytes a frame, so even a small block kept per
    // frame fails. The limit is added to before, because an unsigned difference would wrap if the
    // heap had shrunk.
    EXPECT_LT(after, before + 256 * 1024) << "grew by " << (after - before) << " bytes over 10000 frames";
}

TEST_F(ObjectAnimationTest, UnknownKeyFinishesAtOnceAndInactiveObjectsDoNotPlay) {
    ObjectAnimation& a = Animated("A", {{"show", {ScaleStep(2, 0.1f)}}, {"show", {ScaleStep(5, 0.1f)}}, {"", {}}});
    EXPECT_EQ(a.AllKeys(), (std::vector<std::string>{"show", "show", ""}));
    int finished = 0;
    a.Play("missing", [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(a.IsProcessing());

    a.node().SetActive(false);
    a.Play("show", [&] { ++finished; });
    EXPECT_FALSE(a.IsProcessing());
    a.node().SetActive(true);
    a.Play("show");
    h.RunFor(0.2);
    // The missing key gave the first count; the refused play and the one after it add just one
    // between them.
    EXPECT_EQ(finished, 2);
    EXPECT_FLOAT_EQ(a.rectTransform().localScale().x, 2); // the first group of a key
}

TEST_F(ObjectAnimationTest, AutoStartKeyPlaysOnEveryActivation) {
    Engine::Node& n = Engine::Node::Create("Auto", canvas);
    auto& a = n.AddComponent<ObjectAnimation>();
    a.aniData = {{"show", {FadeStep(0.5f, 0.1f)}}};
    // The key is set after the component was added to an active object, so the first automatic
    // start has to come later than the adding.
    a.autoStartAnimationKey = "show";
    h.RunFor(0.2);
    auto* group = n.GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    // Puts alpha back to 1, since the 0.5 left by the first run would let the last check pass
    // without a second one.
    group->alpha(1);
    n.SetActive(false);
    n.SetActive(true);
    EXPECT_TRUE(a.IsProcessing());
    h.RunFor(0.2);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

// A takes 0.5 s and B starts only at A's planned end, although they are different objects. Counted
// from B's call, 0.4 s is still within A's run, 0.7 s is within B's, and at 1.3 s both are done.
TEST_F(ObjectAnimationTest, CycleKeyQueuesPlaysBehindEachOther) {
    ObjectAnimation& a = Animated("A", {{"in", {ScaleStep(2, 0.5f)}}});
    ObjectAnimation& b = Animated("B", {{"in", {ScaleStep(2, 0.5f)}}});
    a.Play("in", "cycle", std::nullopt);
    h.RunFrames(8); // A has started and planned its end
    ASSERT_GT(a.rectTransform().localScale().x, 1);
    b.Play("in", "cycle", std::nullopt);
    h.RunFor(0.4);
    EXPECT_GT(a.rectTransform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(b.rectTransform().localScale().x, 1); // waits for A's planned end
    h.RunFor(0.3);
    EXPECT_FLOAT_EQ(a.rectTransform().localScale().x, 2);
    EXPECT_LT(b.rectTransform().localScale().x, 2);
    h.RunFor(0.6);
    EXPECT_FLOAT_EQ(b.rectTransform().localScale().x, 2);
}

TEST_F(ObjectAnimationTest, GroupPlayerWaitsForTheSlowestAndOnlyTheLastCallbackRuns) {
    Engine::Node& root = Engine::Node::Create("Page", canvas);
    Animated("Fast", {{"show", {ScaleStep(2, 0.2f)}}}, &root);
    Animated("Slow", {{"show", {ScaleStep(2, 0.5f)}}}, &root);
    Animated("Other", {{"hide", {ScaleStep(0, 0.1f)}}}, &root);
    Engine::Node& inner = Engine::Node::Create("Private", &root);
    // This player is private, so the 5 s animation beneath it stays out of the root's list; if it
    // counted, the second callback could not run within the waits below.
    inner.AddComponent<ObjectAnimationGroupPlayer>(true);
    ObjectAnimation& hidden = Animated("Inner", {{"show", {ScaleStep(3, 5.0f)}}}, &inner);
    auto& player = root.AddComponent<ObjectAnimationGroupPlayer>();
    ASSERT_TRUE(player.groupList());
    EXPECT_EQ(player.groupList()->size(), 3u); // the private player's object is not shared

    int first = 0, second = 0;
    // The second play at 0.1 s starts over, so the slow object ends at 0.6 s. At 0.45 s the
    // callback is still due, at 0.75 s it has run, and the first one was replaced.
    player.Play("show", 0, [&] { ++first; });
    h.RunFor(0.1);
    player.Play("show", 0, [&] { ++second; });
    h.RunFor(0.35);
    EXPECT_EQ(second, 0);
    h.RunFor(0.3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(hidden.rectTransform().localScale().x, 1);
    EXPECT_FALSE(player.IsProcessing());

    player.DirectPlay("hide");
    // The scale step would take 0.1 s; a direct play reaches its end within two frames.
    h.RunFrames(2);
    EXPECT_FLOAT_EQ(root.Find("Other")->rectTransform().localScale().x, 0);
    player.Stop("not-playing"); // nothing
}

TEST_F(ObjectAnimationTest, GroupLoopFlagStaysUntilCleared) {
    Engine::Node& root = Engine::Node::Create("Menu", canvas);
    ObjectAnimation& a = Animated("Item", {{"blink", {FadeStep(0, 0.1f), FadeStep(1, 0.1f)}}}, &root);
    auto& player = root.AddComponent<ObjectAnimationGroupPlayer>();
    int done = 0;
    player.Play("blink", true, 0, [&] { ++done; });
    h.RunFor(1.0);
    EXPECT_TRUE(a.loopOn);
    EXPECT_EQ(done, 0);
    player.Stop("blink");
    EXPECT_FALSE(a.IsProcessing());
    // Playing with false clears loopOn on the item again; one pass of 0.2 s then ends well inside
    // the 0.4 s and gives the single count.
    player.Play("blink", false, 0, [&] { ++done; });
    h.RunFor(0.4);
    EXPECT_FALSE(a.loopOn);
    EXPECT_EQ(done, 1);
}

} // namespace
