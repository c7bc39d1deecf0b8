#include <gtest/gtest.h>

#include "tween_fixture.hpp"

using namespace platform;
using namespace platform::tween;
using tweentest::Events;

namespace {

class TimingTest : public tweentest::TweenTest {};

TEST_F(TimingTest, StartsInTheFrameItWasMadeAndReadsItsStartThen) {
    Tween t = tweenValue(1.0f, 1.0f).onStart(note("start"));
    value = 0.5f;  // changed after creation: the start is read at the first update
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_EQ(events, Events{"start"});
    EXPECT_FLOAT_EQ(value, 0.625f);
    EXPECT_FLOAT_EQ(t.elapsed(), 0.25f);
    step(3);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TimingTest, MadeDuringItsOwnPhaseStartsNextFrameAndLaterPhasesRunThisFrame) {
    Tween normal, late;
    to([] { return 0.0f; }, [](float) {}, 1.0f, 0.0f).onComplete([&] {
        normal = tweenValue(1.0f, 1.0f);
        late = tweenOf(other, 1.0f, 1.0f).update(UpdateType::Late);
    });
    step();
    EXPECT_FLOAT_EQ(normal.elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(late.elapsed(), 0.25f);
    step();
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TimingTest, ZeroDurationCompletesAtTheFirstUpdateNeverInTheCall) {
    Tween t =
        to([this] { return value; }, [this](float x) { value = x; }, 5.0f, 0.0f).onComplete(note("done"));
    Tween paused = tweenOf(other, 3.0f, 0.0f).timeScale(0.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FLOAT_EQ(other, 3.0f);  // also with a time scale of 0
    EXPECT_EQ(events, Events{"done"});
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(paused.isActive());
}

TEST_F(TimingTest, DelayPostponesTheStartValuesAndOnStart) {
    tweenValue(1.0f, 1.0f).delay(0.5f).onStart(note("start"));
    step();
    EXPECT_TRUE(events.empty());
    value = 2.0f;  // still in the delay: this becomes the start
    step();
    EXPECT_EQ(events, Events{"start"});
    EXPECT_FLOAT_EQ(value, 2.0f);
    step();
    EXPECT_FLOAT_EQ(value, 1.75f);
}

TEST_F(TimingTest, LoopTypesEndValues) {
    struct Case {
        LoopType type;
        int loops;
        float atThreeQuarters;  // after 0.75 s of 0.5 s loops
        float end;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 0.5f, 1.0f},
        {LoopType::Yoyo, 2, 0.5f, 0.0f},
        {LoopType::Yoyo, 3, 0.5f, 1.0f},
        {LoopType::Incremental, 3, 1.5f, 3.0f},
    };
    for (const auto& c : cases) {
        value = 0.0f;
        int loopEnds = 0, completes = 0;
        Tween t =
            tweenValue(1.0f, 0.5f).loops(c.loops, c.type).onLoopEnd([&] { ++loopEnds; }).onComplete([&] {
                ++completes;
            });
        step(3);
        EXPECT_FLOAT_EQ(value, c.atThreeQuarters) << int(c.type) << " x" << c.loops;
        step(2 * c.loops);
        EXPECT_FLOAT_EQ(value, c.end) << int(c.type) << " x" << c.loops;
        EXPECT_EQ(loopEnds, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.isActive());
    }
}

TEST_F(TimingTest, InfiniteLoopsRunOnAndIgnoreComplete) {
    int loopEnds = 0;
    Tween t = tweenValue(1.0f, 0.5f).loops(kInfiniteLoops, LoopType::Yoyo).onLoopEnd([&] { ++loopEnds; });
    step(41);
    EXPECT_EQ(loopEnds, 20);
    EXPECT_FLOAT_EQ(value, 0.5f);
    t.complete();
    EXPECT_TRUE(t.isPlaying());
    EXPECT_TRUE(std::isinf(t.duration()));
}

TEST_F(TimingTest, RelativeEndIsAddedToTheStartReadAtStart) {
    value = 10.0f;
    tweenValue(5.0f, 0.5f).relative();
    value = 20.0f;
    other = 10.0f;
    from([this] { return other; }, [this](float x) { other = x; }, 3.0f, 0.5f).relative().ease(Ease::Linear);
    step();
    EXPECT_FLOAT_EQ(value, 22.5f);
    EXPECT_FLOAT_EQ(other, 11.5f);  // from 13 back to 10
    step();
    EXPECT_FLOAT_EQ(value, 25.0f);
    EXPECT_FLOAT_EQ(other, 10.0f);
}

TEST_F(TimingTest, ScaledUnscaledAndPerTweenTimeScale) {
    float unscaled = 0, fast = 0, slow = 0;
    Tween scaled = tweenValue(1.0f, 1.0f);
    tweenOf(unscaled, 1.0f, 1.0f).update(UpdateType::Normal, true);
    Tween f = tweenOf(fast, 1.0f, 1.0f).update(UpdateType::Normal, true).timeScale(2.0f);
    tweenOf(slow, 1.0f, 1.0f).update(UpdateType::Normal, true).timeScale(0.5f);
    setTimeScale(0.0f);
    step();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(scaled.isPlaying());
    EXPECT_FLOAT_EQ(unscaled, 0.25f);
    EXPECT_FLOAT_EQ(fast, 0.5f);
    EXPECT_FLOAT_EQ(slow, 0.125f);
    EXPECT_FLOAT_EQ(f.timeScale(), 2.0f);
    setTimeScale(0.5f);
    step();
    EXPECT_FLOAT_EQ(value, 0.125f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TimingTest, FixedTweensAdvanceByFixedStepsAndLateAfterNormal) {
    Tween fixed = tweenValue(1.0f, 1.0f).update(UpdateType::Fixed);
    tweenOf(other, 1.0f, 1.0f).update(UpdateType::Late).onUpdate(note("late"));
    float third = 0;
    tweenOf(third, 1.0f, 1.0f).onUpdate(note("normal"));
    step();
    EXPECT_NEAR(fixed.elapsed(), 12 * 0.02f, 1e-6f);  // 0.25 s holds twelve 0.02 s steps
    EXPECT_EQ(events, (Events{"normal", "late"}));
    setTimeScale(0.5f);
    Tween unscaledFixed = tweenOf(third, 1.0f, 10.0f).update(UpdateType::Fixed, true);
    step(8);  // 1 s of scaled time = 50 steps, each 0.04 s of real time
    EXPECT_NEAR(unscaledFixed.elapsed(), 2.0f, 0.05f);
}

// A pass runs the tweens of its type whenever the type was given: at creation, or after running
// in another pass, also once the last tween of that type has died (the pass was skipped meanwhile).
struct PassCase {
    const char* name;
    UpdateType type;
    bool afterAFrame;
    bool afterTheLastOfItsTypeDied = false;
    friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

class UpdatePassTest : public tweentest::TweenTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(UpdatePassTest, EachPassRunsTheTweensOfItsType) {
    float gone = 0.0f;
    if (GetParam().afterTheLastOfItsTypeDied) {
        Tween last = tweenOf(gone, 1.0f, 1.0f).update(GetParam().type);
        step();
        last.kill();
        step();
    }
    Tween normal = tweenValue(1.0f, 1.0f);
    Tween moved = tweenOf(other, 1.0f, 1.0f);
    if (GetParam().afterAFrame) step();
    moved.update(GetParam().type);
    const float before = moved.elapsed();
    step();
    EXPECT_GT(moved.elapsed(), before);
    EXPECT_GT(other, 0.0f);
    EXPECT_FLOAT_EQ(normal.elapsed(), GetParam().afterAFrame ? 0.5f : 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    TimingTest, UpdatePassTest,
    ::testing::Values(PassCase{"LateAtCreation", UpdateType::Late, false},
                      PassCase{"FixedAtCreation", UpdateType::Fixed, false},
                      PassCase{"LateAfterAFrame", UpdateType::Late, true},
                      PassCase{"FixedAfterAFrame", UpdateType::Fixed, true},
                      PassCase{"LateOnceTheLastLateDied", UpdateType::Late, true, true},
                      PassCase{"FixedOnceTheLastFixedDied", UpdateType::Fixed, true, true},
                      PassCase{"NewFixedOnceTheLastFixedDied", UpdateType::Fixed, false, true}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

}  // namespace
