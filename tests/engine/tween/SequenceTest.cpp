/*
 * Checks how a sequence lays out tweens, gaps and callbacks on one time line and drives them. The
 * steps are built with Linear and handed to the sequence, which the manager then updates as a
 * single tween. The tests advance the clock to chosen points and compare values and callback
 * counts there, then cover completing, killing, restarting, nesting and looping.
 */
#include "TweenFixture.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

// The tween keeps a reference to the value, so the variable has to outlive every frame in which
// the tween still runs.
std::shared_ptr<ValueTween<float>> Linear(float& value, float end, double duration) {
    auto t = Tweens::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration);
    t->SetEase(Ease::Linear);
    return t;
}

} // namespace

TEST_F(TweenTest, SequencePlacesAppendedJoinedIntervalAndCallbacks) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    auto seq = Tweens::MakeSequence();
    // Time line: a from 0 to 1, b joined from 0 to 0.5, a gap until 1.5, c from 1.5 to 2. The
    // inserted callback sits at 0.25 without moving the end, and the appended one sits at 2.
    seq->Append(Linear(a, 1, 1))
        .Join(Linear(b, 1, 0.5))
        .AppendInterval(0.5)
        .Append(Linear(c, 1, 0.5))
        .InsertCallback(0.25, [&] { log.push_back("quarter"); })
        .AppendCallback([&] { log.push_back("end callback"); });
    seq->OnComplete([&] { log.push_back("complete"); });
    EXPECT_DOUBLE_EQ(seq->duration(), 2.0);
    EXPECT_EQ(TweenManager::Instance().activeCount(), 1u) << "the steps are driven by the sequence";

    Run(0.25);
    EXPECT_EQ(log, std::vector<std::string>{"quarter"});
    Run(0.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1) << "joined: runs alongside the first";
    // Now at 1.25 s, inside the gap from 1 to 1.5.
    Run(0.75);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(c, 0) << "the interval holds the next step back";
    Run(0.5);
    EXPECT_FLOAT_EQ(c, 0.5f);
    Run(0.25);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "end callback", "complete"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, SequenceStepsReadTheirStartWhenReached) {
    float v = 0;
    auto seq = Tweens::MakeSequence();
    seq->Append(Linear(v, 4, 0.5)).Append(Linear(v, 2, 0.5));
    // Half-way through the second step, between 4 and 2. Had its start been read when the sequence
    // was built, it would run from 0 to 2 and give 1.
    Run(0.75);
    EXPECT_FLOAT_EQ(v, 3) << "the second step starts from the first one's end";
    Run(0.25);
    EXPECT_FLOAT_EQ(v, 2);
}

TEST_F(TweenTest, CompletingASequenceFinishesEveryStepAndKillingStopsThem) {
    float a = 0, b = 0;
    int calls = 0, stepCompletes = 0;
    auto seq = Tweens::MakeSequence();
    auto first = Linear(a, 1, 1);
    first->OnComplete([&] { ++stepCompletes; });
    seq->Append(first).Append(Linear(b, 1, 1)).AppendCallback([&] { ++calls; });
    // The address serves as a key for finding the sequence. Completing by it also finishes b,
    // which has not started yet.
    seq->SetTarget(&a);
    Run(0.5);
    TweenManager::Instance().Complete(&a);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stepCompletes, 1);

    float k = 0;
    auto killed = Tweens::MakeSequence();
    killed->Append(Linear(k, 1, 1)).AppendCallback([&] { ++calls; });
    killed->SetTarget(&k);
    Run(0.5);
    TweenManager::Instance().Kill(&k);
    Run(2);
    EXPECT_FLOAT_EQ(k, 0.5f);
    // Still the one call from the completed sequence: the killed one did not reach its callback.
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, RestartingASequenceReplaysItsStepsAndCallbacks) {
    float v = 0;
    int calls = 0;
    auto seq = Tweens::MakeSequence();
    seq->AppendCallback([&] { ++calls; }).Append(Linear(v, 1, 1));
    Run(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // The restart takes effect at once: the start value and the callback at time 0 are both seen
    // before another frame runs.
    seq->Restart();
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_EQ(calls, 2) << "the callback at time 0 runs again";
    Run(1);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, NestedSequencesAndLoopedSequences) {
    float v = 0;
    int calls = 0;
    auto inner = std::make_shared<Sequence>();
    inner->Append(Linear(v, 1, 0.5)).AppendCallback([&] { ++calls; });
    auto outer = Tweens::MakeSequence();
    outer->AppendInterval(0.25).Append(inner);
    outer->SetLoops(2);
    // One loop lasts 0.75 s, a gap of 0.25 and the inner 0.5. At 0.625 the inner tween is 0.375
    // into its 0.5, which is 0.75.
    Run(0.625);
    EXPECT_FLOAT_EQ(v, 0.75f);
    EXPECT_EQ(calls, 0);
    Run(0.125);
    EXPECT_EQ(calls, 1) << "the first loop is finished before the second begins";
    EXPECT_FLOAT_EQ(v, 0) << "second loop, from the start again";
    // At 1.25 s the second loop is 0.5 in: the gap has passed again and the inner tween is
    // half-way.
    Run(0.5);
    EXPECT_FLOAT_EQ(v, 0.5f);
    Run(0.25);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(outer->IsActive());
}
