#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/core/object.hpp"
#include "tween_fixture.hpp"

using namespace platform;
using namespace platform::tween;
using tweentest::Events;

namespace {

class ControlTest : public tweentest::TweenTest {
protected:
    Tween noted() {
        return tweenValue(1.0f, 1.0f)
            .onUpdate(note("update"))
            .onComplete(note("complete"))
            .onKilled(note("killed"));
    }
};

TEST_F(ControlTest, KillAndCompleteRunTheirCallbacks) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> act;
        Events events;
        float value;
        bool active;
    };
    const Case cases[] = {
        {"kill", [](Tween& t) { t.kill(); }, {"killed"}, 0.25f, false},
        {"kill completing", [](Tween& t) { t.kill(true); }, {"update", "complete", "killed"}, 1.0f, false},
        {"complete", [](Tween& t) { t.complete(); }, {"update", "complete", "killed"}, 1.0f, false},
        {"complete kept",
         [](Tween& t) { t.killOnComplete(false).complete(); },
         {"update", "complete"},
         1.0f,
         true},
    };
    for (const auto& c : cases) {
        value = 0.0f;
        Tween t = noted();
        step();
        events.clear();
        c.act(t);
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_FLOAT_EQ(value, c.value) << c.name;
        EXPECT_EQ(t.isActive(), c.active) << c.name;
        EXPECT_FALSE(t.isPlaying()) << c.name;
        t.kill();
    }
}

TEST_F(ControlTest, KillByTargetIdAndAllCountTopLevelTweens) {
    Object* a = createObject("A");
    Object* b = createObject("B");
    for (int i = 0; i < 3; ++i) tweenValue(1.0f, 1.0f).target(a);
    Tween onB = tweenValue(1.0f, 1.0f).target(b).id("b").onKilled(note("b killed"));
    Sequence s = sequence();
    s.append(tweenValue(1.0f, 1.0f).target(a)).id("seq");
    EXPECT_EQ(killTarget(a), 3);
    EXPECT_EQ(killTarget(a), 0);
    EXPECT_TRUE(s.isActive());
    EXPECT_EQ(playingCount(), 2);
    EXPECT_EQ(killId("b"), 1);
    EXPECT_EQ(events, Events{"b killed"});
    tweenValue(1.0f, 1.0f);
    EXPECT_EQ(killAll(), 2);
    EXPECT_EQ(playingCount(), 0);
}

TEST_F(ControlTest, SafeModeKillsATweenWhoseTargetIsDestroyedSilently) {
    Object* gone = createObject("Gone");
    Object* kept = createObject("Kept");
    localMove(&gone->transform(), Vec3(1, 0, 0), 1.0f).onComplete(note("complete")).onKilled(note("killed"));
    Sequence s = sequence();
    s.append(localMoveX(&gone->transform(), 5.0f, 0.5f)).join(localMoveX(&kept->transform(), 5.0f, 0.5f));
    s.onComplete(note("sequence complete"));
    step();
    destroy(gone);
    step(2);
    EXPECT_EQ(events, Events{"sequence complete"});
    EXPECT_FLOAT_EQ(kept->transform().localPosition().x, 5.0f);
    EXPECT_EQ(playingCount(), 0);

    // Nor is a dead target written by a later rewind or loop restart.
    Object* a = createObject("A");
    Object* b = createObject("B");
    Tween held = localMoveX(&a->transform(), 3.0f, 1.0f).killOnComplete(false);
    Sequence looping = sequence();
    looping.append(localMoveX(&b->transform(), 2.0f, 0.5f)).append(tweenValue(1.0f, 0.5f)).loops(3);
    step();
    destroy(a);
    destroy(b);
    const float x = a->transform().localPosition().x;
    held.rewind();
    EXPECT_FALSE(held.isActive());
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, x);
    step(11);  // b is freed while the sequence restarts its loops
    EXPECT_FALSE(looping.isActive());
    EXPECT_FLOAT_EQ(value, 1.0f);
    logs().expectNoErrors();
}

TEST_F(ControlTest, AnExceptionInACallbackOrGetterKillsThatTweenAndLogs) {
    Tween bad =
        tweenValue(1.0f, 1.0f).onUpdate([] { throw std::runtime_error("boom"); }).onKilled(note("killed"));
    Tween good = tweenOf(other, 1.0f, 1.0f);
    Sequence s = sequence();
    s.append(to([]() -> float { throw std::runtime_error("no getter"); }, [](float) {}, 1.0f, 1.0f));
    step();
    EXPECT_FALSE(bad.isActive());
    EXPECT_FALSE(s.isActive());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(logs().lines(log::Level::Error), (Events{"[Tween] - boom", "[Tween] - no getter"}));
    step();
    EXPECT_FLOAT_EQ(other, 0.5f);
    EXPECT_TRUE(good.isActive());
}

TEST_F(ControlTest, DeadAndEmptyHandlesDoNothing) {
    Tween t = noted();
    t.kill();
    events.clear();
    t.play().pause().restart().rewind().seek(0.5f).complete().delay(1.0f).timeScale(3.0f).onComplete(
        note("x"));
    t.kill(true);
    step(5);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(t.isActive());
    Tween empty;
    Sequence none;
    none.append(empty).appendCallback(note("x")).complete().kill();
    EXPECT_FALSE(empty.isActive());
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_EQ(empty, Tween());
    EXPECT_FALSE(empty == t);
}

TEST_F(ControlTest, HandlesSurviveTheirEngine) {
    Tween t = tweenValue(1.0f, 1.0f);
    restartProcess();
    EXPECT_FALSE(t.isActive());
    t.complete().kill(true);
    EXPECT_EQ(playingCount(), 0);
}

TEST_F(ControlTest, PausePlayRewindRestartAndSeek) {
    Tween t = tweenValue(1.0f, 1.0f).onPlay(note("play"));
    step();
    t.pause();
    step(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(t.isPlaying());
    t.play();
    step();
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(events, (Events{"play", "play"}));
    t.seek(0.75f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    t.rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(t.isPlaying());
    step();
    EXPECT_FLOAT_EQ(value, 0.0f);
    t.restart();
    step();
    EXPECT_FLOAT_EQ(value, 0.25f);

    Tween kept = tweenOf(other, 1.0f, 0.5f).killOnComplete(false);
    step(2);
    EXPECT_TRUE(kept.isComplete());
    kept.seek(0.25f);  // back inside, still stopped
    step();
    EXPECT_FLOAT_EQ(other, 0.5f);
    EXPECT_FALSE(kept.isPlaying());
    kept.play();
    step();
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(ControlTest, CallbacksMayKillCompleteOrRewindTheirOwnTween) {
    // A roll-up whose completion handler stops it again with completion.
    Sequence rollUp = sequence();
    int handled = 0;
    rollUp.append(tweenValue(1.0f, 1.0f)).onComplete([&] {
        ++handled;
        rollUp.kill(true);
    });
    step();
    rollUp.kill(true);
    EXPECT_EQ(handled, 1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(rollUp.isActive());

    // A kept, paused punch that rewinds itself when done and is played again.
    Sequence jump = sequence();
    jump.append(tweenOf(other, 1.0f, 0.5f)).killOnComplete(false).pause();
    jump.onComplete([&] { jump.rewind(); });
    step(4);
    EXPECT_FLOAT_EQ(other, 0.0f);
    for (int round = 0; round < 2; ++round) {
        jump.play();
        step();
        EXPECT_FLOAT_EQ(other, 0.5f);
        step();
        EXPECT_FLOAT_EQ(other, 0.0f);  // completed, then rewound
        EXPECT_TRUE(jump.isActive());
        EXPECT_FALSE(jump.isPlaying());
    }

    // A queued delay whose own callback disposes it.
    Sequence queued = sequence();
    queued.appendInterval(0.5f).appendCallback([&] { queued.kill(); }).onKilled(note("queued killed"));
    step(2);
    EXPECT_EQ(events, Events{"queued killed"});
}

TEST_F(ControlTest, InAppRestartDropsEveryTweenWithoutCallbacks) {
    Tween t = noted();
    defaults().ease = Ease::InQuad;
    step();
    inAppRestart();
    step();
    events.clear();
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(defaults().ease, Ease::OutQuad);
    step();
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlTest, BadInputIsDefinedAndLogged) {
    Tween negative = tweenValue(4.0f, -1.0f);
    Tween nan = tweenOf(other, 2.0f, std::nanf("")).timeScale(-2.0f).delay(std::nanf(""));
    EXPECT_EQ(logs().count("[Platform Tween] - Invalid duration"), 2u);
    EXPECT_TRUE(logs().contains("[Platform Tween] - Invalid time scale -2"));
    EXPECT_TRUE(logs().contains("[Platform Tween] - Invalid delay"));
    EXPECT_FLOAT_EQ(negative.duration(), 0.0f);
    EXPECT_FLOAT_EQ(nan.timeScale(), 0.0f);
    step();
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_FLOAT_EQ(other, 2.0f);  // zero duration completes even at time scale 0

    Object* o = createObject("O");
    destroy(o);
    Tween dead = localMove(&o->transform(), Vec3(1.0f), 1.0f);
    Tween null = localScale(nullptr, 2.0f, 1.0f);
    EXPECT_FALSE(dead.isActive());
    EXPECT_FALSE(null.isActive());
    EXPECT_TRUE(logs().contains("localMove: the transform's object is destroyed; no tween made"));
    EXPECT_TRUE(logs().contains("localScale: the transform is null; no tween made"));

    Object* later = createObject("Later");
    tweenValue(1.0f, 1.0f).target(later).onComplete(note("complete"));
    destroy(later);
    step();
    EXPECT_TRUE(events.empty());
    logs().expectNoErrors();
}

}  // namespace
