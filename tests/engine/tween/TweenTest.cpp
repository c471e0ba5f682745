/*
 * Checks single tweens frame by frame: progress, delays, easing, loops, restarting, lookup, and
 * how they end. A Probe holds the value being moved and counts the callbacks, and the manager
 * advances its tweens when the runtime runs a frame. Frames last 1/8 s, so times such as 0.25 or
 * 0.5 are reached exactly and values can be compared at known fractions of a tween. Later tests
 * cover dead targets, exceptions and a reset made from within a callback.
 */
#include "TweenFixture.h"

#include "engine/tween/Easing.h"

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

// Its own address is the tween's target, and the callbacks hold `this`. A probe therefore has to
// stay alive and in place while frames run with its tween active.
struct Probe {
    float value = 0;
    int updates = 0;
    int completes = 0;
    int kills = 0;

    std::shared_ptr<ValueTween<float>> To(float end, double duration, Ease ease = Ease::Linear) {
        auto t = Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
        t->SetEase(ease).SetTarget(this).OnUpdate([this] { ++updates; }).OnComplete([this] { ++completes; });
        t->OnKill([this] { ++kills; });
        return t;
    }
};

} // namespace

TEST_F(TweenTest, RunsForItsDurationAndCompletesOnce) {
    Probe p;
    auto t = p.To(10, 1);
    // One eighth of the way per frame: 10 / 8 = 1.25.
    const float expected[] = {1.25f, 2.5f, 3.75f, 5, 6.25f, 7.5f, 8.75f, 10};
    for (float want : expected) {
        EXPECT_TRUE(TweenManager::Instance().IsTweening(&p));
        runtime.RunFrame();
        EXPECT_FLOAT_EQ(p.value, want);
    }
    EXPECT_EQ(p.completes, 1);
    EXPECT_EQ(p.updates, 8);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(TweenManager::Instance().IsTweening(&p));
    // The test still holds the finished tween, yet further frames must not update or complete it
    // again.
    Run(1);
    EXPECT_EQ(p.completes, 1);
    EXPECT_EQ(p.updates, 8);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Probe p;
    p.value = 2;
    p.To(4, 0.5)->SetDelay(0.5);
    Run(0.25);
    EXPECT_FLOAT_EQ(p.value, 2);
    p.value = 0; // changed during the delay: the tween starts from here
    // The delay ends exactly here, with no time left over for the tween, so the value is still its
    // start.
    Run(0.25);
    EXPECT_FLOAT_EQ(p.value, 0);
    Run(0.25);
    // Half-way from 0 to 4. A start read at creation would have been 2 and would give 3 here.
    EXPECT_FLOAT_EQ(p.value, 2);
    Run(0.25);
    EXPECT_FLOAT_EQ(p.value, 4);
    EXPECT_EQ(p.completes, 1);
}

TEST_F(TweenTest, ZeroDurationEndsAtTheFirstUpdateAfterItsDelay) {
    Probe now, later;
    now.To(3, 0);
    // The delay takes two frames, and the tween ends in the same frame as its delay, with no extra
    // one.
    later.To(5, 0)->SetDelay(0.25);
    EXPECT_FLOAT_EQ(now.value, 0) << "nothing happens before an update";
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(now.value, 3);
    EXPECT_EQ(now.completes, 1);
    EXPECT_FLOAT_EQ(later.value, 0);
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(later.value, 5);
    EXPECT_EQ(later.completes, 1);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsCountingFromThatFrame) {
    Probe p;
    auto reg = runtime.AddPhaseHandler(FramePhase::Update, [&] {
        // Made in the middle of frame 2, it must not be charged that frame's 1/8 s. Frame 3 then
        // moves it by 0.125 / 0.5 = 0.25.
        if (runtime.frameCount() == 2) p.To(1, 0.5);
    });
    runtime.RunFrames(2);
    EXPECT_FLOAT_EQ(p.value, 0) << "no time has passed for it yet";
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(p.value, 0.25f);
}

TEST_F(TweenTest, EasingsAtKnownPoints) {
    // The expected values follow from the usual formulas: InQuad is 0.5 squared, InExpo is 2 to
    // the power -5 at 0.5, and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    const struct {
        Ease ease;
        float t;
        float want;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},           {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},       {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},         {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)}, {Ease::InExpo, 0.5f, 1.0f / 32},
        {Ease::OutBounce, 0.5f, 0.765625f},     {Ease::InCirc, 0.6f, 0.2f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.want, 1e-5) << int(c.ease) << " at " << c.t;
    // Walks the enum by number, so an ease added between these two is checked as well. Each has to
    // start at 0 and end at 1, even those that overshoot in between.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease(e), 1), 1) << e;
    }
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1) << "Back overshoots";
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0);
    EXPECT_EQ(Easing::FromName("InOutCubic"), Ease::InOutCubic);
    // An unknown name gives an empty result and not a default ease.
    EXPECT_FALSE(Easing::FromName("Wobble").has_value());
    EXPECT_EQ(Easing::kDefault, Ease::OutQuad);

    // A tween with an ease moves by it: OutQuad is at 3/4 half-way.
    Probe p;
    p.To(8, 1, Ease::OutQuad);
    Run(0.5);
    EXPECT_FLOAT_EQ(p.value, 6);
}

TEST_F(TweenTest, KeyframeCurvesEaseByTheCurvesOwnLength) {
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    // 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125. Outside its keys, below, the curve holds its
    // first or last value.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f); // smoothstep
    EXPECT_FLOAT_EQ(smooth.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(smooth.Evaluate(3), 1);
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 1);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 0.5f);
    // Three keys: up to 1 at time 1, back to 0.5 at time 2.
    const AnimationCurve hump({{0, 0, 1, 1}, {2, 0.5f, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(hump.keys()[1].time, 1) << "keys are sorted";

    // The tween's progress at a fraction f is the curve at f times its last key's time.
    Probe p;
    p.To(10, 1)->SetEase(hump);
    Run(0.5);
    // Half-way through the tween is 0.5 * 2 = 1 on the curve, its peak. Without stretching to the
    // curve's length it would be read at 0.5.
    EXPECT_FLOAT_EQ(p.value, 10 * hump.Evaluate(1));
    Run(0.5);
    EXPECT_FLOAT_EQ(p.value, 5) << "the curve's end value, not the tween's";
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    Probe scaled, unscaled;
    // One real second is now half a second of game time, so the scaled tween gets half-way while
    // the unscaled one finishes.
    runtime.clock().timeScale(0.5);
    scaled.To(1, 1);
    unscaled.To(1, 1)->SetUpdate(true);
    Run(1);
    EXPECT_FLOAT_EQ(scaled.value, 0.5f);
    EXPECT_FLOAT_EQ(unscaled.value, 1);
    EXPECT_EQ(unscaled.completes, 1);
    // The scaled tween is still active and half done, so a full second of frames must leave it
    // where it is.
    runtime.clock().timeScale(0);
    Run(1);
    EXPECT_FLOAT_EQ(scaled.value, 0.5f) << "game time stands still";
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    Probe killed, completed;
    killed.To(10, 1);
    completed.To(10, 1);
    Run(0.5);
    // Both calls return how many tweens they acted on, and both take effect at once, before the
    // next frame.
    EXPECT_EQ(TweenManager::Instance().Kill(&killed), 1);
    EXPECT_EQ(TweenManager::Instance().Complete(&completed), 1);
    EXPECT_FLOAT_EQ(killed.value, 5);
    EXPECT_EQ(killed.completes, 0);
    EXPECT_EQ(killed.kills, 1);
    EXPECT_FLOAT_EQ(completed.value, 10);
    EXPECT_EQ(completed.completes, 1);
    // The kill callback also runs when a tween completes, so it marks the end of a tween whichever
    // way it ends.
    EXPECT_EQ(completed.kills, 1);
    Run(1);
    EXPECT_FLOAT_EQ(killed.value, 5);
    EXPECT_EQ(completed.completes, 1);
    EXPECT_EQ(TweenManager::Instance().activeCount(), 0u);

    // Completing a tween still in its delay starts it first, so relative ends hold.
    Probe waiting;
    waiting.value = 1;
    waiting.To(2, 1)->SetDelay(5);
    // Relative makes the 2 an amount to add, so the end is 1 + 2 = 3. That sum needs the start
    // value, which is not read before the delay ends, so completing has to read it first.
    std::static_pointer_cast<ValueTween<float>>(TweenManager::Instance().TweensOf(&waiting).at(0))->SetRelative();
    TweenManager::Instance().Complete(&waiting);
    EXPECT_FLOAT_EQ(waiting.value, 3);
    EXPECT_EQ(waiting.completes, 1);
}

TEST_F(TweenTest, RestartGoesBackToTheStartWithOrWithoutTheDelay) {
    Probe p;
    auto t = p.To(1, 1);
    t->SetDelay(0.5);
    // Half a second of delay, then half of the tween.
    Run(1);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    t->Restart();
    EXPECT_FLOAT_EQ(p.value, 0) << "the start value is written back";
    Run(0.5);
    EXPECT_FLOAT_EQ(p.value, 0) << "the delay runs again";
    Run(0.5);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    // Without the delay, half a second brings the value to 0.5; with it, the value would still be
    // 0.
    t->Restart(false);
    Run(0.5);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    Run(0.5);
    EXPECT_EQ(p.completes, 1);
    // The caller's pointer keeps the object alive, but the manager has let go of it, so the
    // restart must not bring it back.
    t->Restart();
    Run(2);
    EXPECT_EQ(p.completes, 1) << "a finished tween is gone and cannot restart";
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    Probe restart, yoyo, forever;
    restart.To(1, 0.5)->SetLoops(2, LoopType::Restart);
    yoyo.To(1, 0.5)->SetLoops(2, LoopType::Yoyo);
    forever.To(1, 0.5)->SetLoops(-1);
    // Half-way through the second loop both kinds read 0.5, so this point cannot tell them apart.
    // One frame later they part: 0.75 going up, 0.25 coming back.
    Run(0.75);
    EXPECT_FLOAT_EQ(restart.value, 0.5f);
    EXPECT_FLOAT_EQ(yoyo.value, 0.5f);
    Run(0.125);
    EXPECT_FLOAT_EQ(restart.value, 0.75f);
    EXPECT_FLOAT_EQ(yoyo.value, 0.25f);
    Run(0.125);
    EXPECT_FLOAT_EQ(restart.value, 1);
    // With two yoyo loops the tween ends where it began, and completing must not push it to its
    // end value.
    EXPECT_FLOAT_EQ(yoyo.value, 0);
    EXPECT_EQ(restart.completes, 1);
    EXPECT_EQ(yoyo.completes, 1);
    // Ten more loops: a count of -1 goes on without completing, and this tween is still active
    // when the test ends.
    Run(5);
    EXPECT_EQ(forever.completes, 0);
    EXPECT_TRUE(TweenManager::Instance().IsTweening(&forever));
}

TEST_F(TweenTest, IsTweeningAndKillByTag) {
    Probe a, b;
    a.To(1, 1)->SetId("fade");
    b.To(1, 1)->SetId("move");
    EXPECT_TRUE(TweenManager::Instance().IsTweeningById("fade"));
    EXPECT_FALSE(TweenManager::Instance().IsTweeningById("spin"));
    // The second argument completes the tweens before removing them, which is why the value is 1
    // although no frame has run.
    EXPECT_EQ(TweenManager::Instance().KillById("fade", true), 1);
    EXPECT_FALSE(TweenManager::Instance().IsTweeningById("fade"));
    EXPECT_TRUE(TweenManager::Instance().IsTweeningById("move"));
    EXPECT_FLOAT_EQ(a.value, 1);
    // Fetched before pausing. The tween stays with the manager while paused, so Play lets it go on
    // from 0.
    auto t = TweenManager::Instance().TweensOf(&b).at(0);
    t->Pause();
    EXPECT_FALSE(TweenManager::Instance().IsTweeningById("move")) << "a paused tween is not tweening";
    Run(0.5);
    EXPECT_FLOAT_EQ(b.value, 0);
    t->Play();
    Run(0.5);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
}

TEST_F(TweenTest, ATweenWhoseTargetIsGoneIsDroppedWithoutCallbacks) {
    Probe p;
    bool alive = true;
    auto t = p.To(1, 1);
    // Replaces the target set by the probe with one that can report its own end. The probe itself
    // stays alive, so its value and counters can still be read after the flag drops.
    t->SetTarget(TweenTarget{&p, [&] { return alive; }});
    Run(0.5);
    alive = false;
    Run(1);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    EXPECT_EQ(p.completes, 0);
    EXPECT_FALSE(TweenManager::Instance().IsTweening(&p));
}

TEST_F(TweenTest, ExceptionsInCallbacksReachTheRuntimeAndOtherTweensGoOn) {
    int reported = 0;
    runtime.SetUnhandledExceptionHandler([&](std::exception_ptr) { ++reported; });
    Probe bad, good;
    // Ends and throws in the first frame, while the other tween needs two. One report in all shows
    // that the failed tween is not run again.
    bad.To(1, 0)->OnComplete([] { throw std::runtime_error("boom"); });
    good.To(1, 0.25);
    Run(0.25);
    EXPECT_EQ(reported, 1);
    EXPECT_FLOAT_EQ(good.value, 1);
}

// The step holds its tweens by plain reference: one whose only owner was the manager must
// outlive a reset made by its own callback.
TEST_F(TweenTest, AResetFromACallbackEndsTheStepAndTheRunningTweenFinishesItsCall) {
    Probe first, second;
    int resets = 0;
    // The returned pointer is dropped, so the manager is the sole owner. This tween was added
    // first and so runs before the second in the same step.
    first.To(1, 0.125)->OnComplete([&] {
        TweenManager::Instance().Reset();
        // Reached after the reset has dropped the tween. The callback belongs to that tween, so
        // its captures have to be alive still for this count to work.
        ++resets;
    });
    second.To(1, 1);
    Run(0.125);
    EXPECT_EQ(resets, 1);
    EXPECT_FLOAT_EQ(first.value, 1);
    // Its turn would have come later in the same step, so no update shows that the step stopped at
    // the reset.
    EXPECT_EQ(second.updates, 0) << "the reset ended the step";
    Run(0.5);
    EXPECT_FLOAT_EQ(second.value, 0);
    EXPECT_EQ(TweenManager::Instance().activeCount(), 0u);
}

TEST_F(TweenTest, IntTweensRoundAndDelayedCallsFire) {
    int value = 0;
    std::vector<int> seen;
    Tweens::To<int>([&] { return value; },
                    [&](const int& v) {
                        value = v;
                        // Recorded on each call, so repeats show that the setter runs every frame
                        // even when the rounded value has not changed.
                        seen.push_back(v);
                    },
                    3, 1)
        ->SetEase(Ease::Linear);
    int calls = 0;
    Tweens::DelayedCall(0.5, [&] { ++calls; });
    // Three frames, one short of the delay; the fourth makes it 0.5 and fires the call.
    Run(0.375);
    EXPECT_EQ(calls, 0);
    Run(0.125);
    EXPECT_EQ(calls, 1);
    Run(0.5);
    EXPECT_EQ(value, 3);
    // Steps of 3 / 8 = 0.375, with 1.5 in the fourth frame rounding to 2 and 2.625 in the seventh
    // to 3.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 2, 3, 3})); // 0.375, 0.75, 1.125 ... rounded
}
