#include <gtest/gtest.h>

#include "tween_fixture.hpp"

using namespace platform;
using namespace platform::tween;
using tweentest::Events;

namespace {

class SequenceTest : public tweentest::TweenTest {
protected:
    // A tween of a throw-away value that notes its start and end.
    Tween marker(const std::string& name, float duration) {
        return to([] { return 0.0f; }, [](float) {}, 1.0f, duration)
            .onStart(note(name + " start"))
            .onComplete(note(name + " end"));
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksPlaceItems) {
    Sequence s = sequence();
    s.append(marker("a", 1.0f))
        .join(marker("b", 0.5f))
        .append(marker("c", 1.0f))
        .insert(0.25f, marker("d", 0.25f))
        .append(marker("e", 0.25f).delay(0.25f))  // a delay shifts its place
        .appendInterval(0.5f)
        .appendCallback(note("last"))
        .onComplete(note("complete"));
    EXPECT_FLOAT_EQ(s.duration(), 3.0f);
    step();  // 0.25
    EXPECT_EQ(events, (Events{"a start", "b start", "d start"}));
    events.clear();
    step(3);  // 1.0
    EXPECT_EQ(events, (Events{"b end", "d end", "a end", "c start"}));
    events.clear();
    step(5);  // 2.25
    EXPECT_EQ(events, (Events{"c end", "e start"}));
    events.clear();
    step(3);  // 3.0
    EXPECT_EQ(events, (Events{"e end", "last", "complete"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, ALargeStepProcessesItemsInTimelineOrderAndCallbacksInInsertionOrder) {
    sequence()
        .insertCallback(0.2f, note("c2"))
        .insertCallback(0.1f, note("c1"))
        .insert(0.15f, marker("t", 0.05f))
        .insertCallback(0.1f, note("c1b"))
        .insertCallback(0.0f, note("c0"));
    step();
    EXPECT_EQ(events, (Events{"c0", "c1", "c1b", "t start", "t end", "c2"}));
}

TEST_F(SequenceTest, NestedSequencesReadStartValuesWhenThePlayheadArrives) {
    Sequence inner = sequence();
    inner.append(tweenOf(other, 1.0f, 0.5f)).appendCallback(note("inner callback"));
    Sequence outer = sequence();
    outer.append(tweenValue(1.0f, 1.0f)).append(inner).onComplete(note("outer complete"));
    EXPECT_FLOAT_EQ(outer.duration(), 1.5f);
    step(2);
    other = 0.5f;  // read when the playhead reaches the inner sequence
    step(2);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(other, 0.5f);
    step();
    EXPECT_FLOAT_EQ(other, 0.75f);
    step();
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_EQ(events, (Events{"inner callback", "outer complete"}));
    EXPECT_FALSE(inner.isActive());  // killed with its owner
}

TEST_F(SequenceTest, RestartLoopsRewindEveryChildYoyoRunsBack) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        value = other = 0.0f;
        Sequence s = sequence();
        s.append(tweenValue(1.0f, 0.5f)).append(tweenOf(other, 1.0f, 0.5f)).loops(2, type);
        step(5);  // 1.25 s: loop 1 at 0.25
        if (type == LoopType::Restart) {
            EXPECT_FLOAT_EQ(value, 0.5f);
            EXPECT_FLOAT_EQ(other, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(value, 1.0f);
            EXPECT_FLOAT_EQ(other, 0.5f);
        }
        step(3);
        EXPECT_FLOAT_EQ(value, type == LoopType::Restart ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(other, type == LoopType::Restart ? 1.0f : 0.0f);
        EXPECT_FALSE(s.isActive());
    }
}

TEST_F(SequenceTest, YoyoCrossesCallbacksBackwardsInInsertionOrderWithoutRepeatingTheTurn) {
    sequence()
        .append(tweenValue(1.0f, 1.0f))
        .insertCallback(0.5f, note("a"))
        .insertCallback(0.5f, note("b"))
        .insertCallback(0.0f, note("zero"))
        .appendCallback(note("end"))
        .loops(2, LoopType::Yoyo);
    step(8);
    EXPECT_EQ(events, (Events{"zero", "a", "b", "end", "a", "b", "zero"}));
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(SequenceTest, EaseRemapsTheWholeTimelineAndRelativeAppliesToEveryTween) {
    sequence().append(tweenValue(1.0f, 1.0f)).ease(Ease::InQuad);
    other = 10.0f;
    Sequence sway = sequence();
    sway.append(tweenOf(other, 35.0f, 1.0f)).append(tweenOf(other, -35.0f, 1.0f)).relative().loops(-1);
    step(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    step(2);
    EXPECT_FLOAT_EQ(other, 45.0f);
    step(4);
    EXPECT_FLOAT_EQ(other, 10.0f);
    step(2);
    EXPECT_FLOAT_EQ(other, 27.5f);  // second loop starts again from 10
}

TEST_F(SequenceTest, IncrementalSequenceContinuesEachTween) {
    sequence().append(tweenValue(1.0f, 0.5f)).loops(3, LoopType::Incremental);
    step(3);
    EXPECT_FLOAT_EQ(value, 1.5f);
    step(3);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(SequenceTest, CompleteSkipsInnerCallbacksButEndsEveryTween) {
    Sequence s = sequence();
    s.append(tweenValue(1.0f, 1.0f).onComplete(note("tween complete")))
        .appendCallback(note("inner callback"))
        .append(tweenOf(other, 2.0f, 1.0f))
        .onComplete(note("complete"));
    step();
    s.complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(other, 2.0f);
    EXPECT_EQ(events, (Events{"tween complete", "complete"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, BuildingIsRefusedOnceStartedOrForNestedTweens) {
    Tween t = tweenValue(1.0f, 1.0f);
    Sequence s = sequence();
    s.append(t);
    Sequence second = sequence();
    second.append(t);  // already in a sequence
    EXPECT_EQ(logs().count("[Platform Tween] - append ignored: the tween is already in a sequence"), 1u);
    t.kill();  // driven only through its sequence
    EXPECT_TRUE(t.isActive());
    step();
    s.appendInterval(1.0f);
    EXPECT_TRUE(logs().contains("appendInterval ignored: the sequence has already started"));
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    s.kill();
    EXPECT_FALSE(t.isActive());
}

TEST_F(SequenceTest, CallbacksOnlySequenceRunsAtItsFirstUpdate) {
    sequence().appendCallback(note("set")).appendCallback(note("clear")).timeScale(0.0f);
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_EQ(events, (Events{"set", "clear"}));
}

}  // namespace
