#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tween_fixture.hpp"

using namespace platform;
using namespace platform::tween;

namespace {

// One copy of a scenario: what its setters wrote (exact bits) and its callbacks, in order.
struct Copy {
    std::vector<std::string> log;
    float v[3] = {0.0f, 0.0f, 0.0f};
    Tween t;
    Sequence s;

    std::function<void()> note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
    Tween value(int i, float end, float duration) {
        return to([this, i] { return v[i]; },
                  [this, i](float x) {
                      v[i] = x;
                      char buf[32];
                      std::snprintf(buf, sizeof buf, "%d=%a", i, double(x));
                      log.push_back(buf);
                  },
                  end, duration);
    }
    Tween noted(int i, float end, float duration) {
        const std::string n = std::to_string(i);
        return value(i, end, duration)
            .onStart(note(n + " start"))
            .onUpdate(note(n + " update"))
            .onLoopEnd(note(n + " loop"))
            .onComplete(note(n + " complete"))
            .onKilled(note(n + " killed"));
    }
};

struct FastCase {
    const char* name;
    std::function<void(Copy&)> build;
    std::function<void(Copy&, int frame)> act = [](Copy&, int) {};
    friend void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }
};

class FastPathTest : public tweentest::TweenTest, public ::testing::WithParamInterface<FastCase> {
protected:
    FastPathTest() { config().frameDelta = 1.0 / 60.0; }

    Copy general, fast;
};

// Both copies run side by side in one engine, one made with the fast paths off.
TEST_P(FastPathTest, WritesAndCallbacksMatchTheGeneralPath) {
    system().setFastPaths(false);
    GetParam().build(general);
    system().setFastPaths(true);
    GetParam().build(fast);
    for (int frame = 0; frame < 240; ++frame) {
        GetParam().act(general, frame);
        GetParam().act(fast, frame);
        if (frame == 60) setTimeScale(0.5f);
        if (frame == 150) setTimeScale(1.25f);
        step();
    }
    ASSERT_GT(general.log.size(), 10u);
    EXPECT_EQ(fast.log, general.log);
}

Sequence threePart(Copy& c) {
    return sequence()
        .append(c.noted(0, 2.0f, 0.4f).ease(Ease::OutBack))
        .appendCallback(c.note("cb a"))
        .join(c.noted(1, -1.0f, 0.3f).delay(0.1f))
        .appendInterval(0.15f)
        .append(c.noted(2, 5.0f, 0.35f).ease(Ease::InOutSine))
        .insertCallback(0.2f, c.note("cb b"))
        .onLoopEnd(c.note("seq loop"))
        .onComplete(c.note("seq complete"));
}

INSTANTIATE_TEST_SUITE_P(
    FastPathTest, FastPathTest,
    ::testing::Values(
        FastCase{"YoyoForever",
                 [](Copy& c) {
                     c.t = c.noted(0, 1.3f, 0.7f).ease(Ease::InOutSine).loops(kInfiniteLoops, LoopType::Yoyo);
                 }},
        FastCase{"RestartLoopsAfterADelay",
                 [](Copy& c) { c.t = c.noted(0, 3.0f, 0.45f).loops(4).delay(0.3f); }},
        FastCase{"IncrementalScaledAndUnscaled",
                 [](Copy& c) {
                     c.t = c.noted(0, 1.0f, 0.5f).loops(3, LoopType::Incremental).timeScale(1.7f);
                     c.noted(1, 2.0f, 0.6f).loops(2, LoopType::Yoyo).update(UpdateType::Normal, true);
                 }},
        FastCase{"PausePlaySeekRewindRestart",
                 [](Copy& c) { c.t = c.noted(0, 4.0f, 0.8f).loops(3, LoopType::Yoyo).killOnComplete(false); },
                 [](Copy& c, int frame) {
                     if (frame == 30) c.t.pause();
                     if (frame == 50) c.t.play();
                     if (frame == 80) c.t.seek(0.9f);
                     if (frame == 100) c.t.seek(0.2f);
                     if (frame == 120) c.t.rewind();
                     if (frame == 125) c.t.restart();
                     if (frame == 200) c.t.complete();
                 }},
        FastCase{"KillsPlainAndCompleting",
                 [](Copy& c) {
                     c.t = c.noted(0, 1.0f, 0.5f).loops(kInfiniteLoops);
                     c.s = sequence().append(c.noted(1, 1.0f, 0.5f)).append(c.noted(2, 2.0f, 0.5f)).loops(3);
                 },
                 [](Copy& c, int frame) {
                     if (frame == 40) c.t.kill();
                     if (frame == 45) c.s.kill(true);
                 }},
        FastCase{"SequenceRestartLoops", [](Copy& c) { c.s = threePart(c).loops(3); }},
        FastCase{
            "SequenceYoyoForeverEased",
            [](Copy& c) { c.s = threePart(c).loops(kInfiniteLoops, LoopType::Yoyo).ease(Ease::InOutQuad); }},
        FastCase{"SequenceIncrementalScaled",
                 [](Copy& c) { c.s = threePart(c).loops(2, LoopType::Incremental).timeScale(1.3f); }},
        FastCase{"NestedSequenceAfterADelay",
                 [](Copy& c) {
                     c.s = sequence()
                               .appendInterval(0.1f)
                               .append(threePart(c).loops(2, LoopType::Yoyo))
                               .appendCallback(c.note("outer cb"))
                               .loops(2)
                               .delay(0.2f);
                 }},
        FastCase{"SequencePausedSeekedBackAndRewound",
                 [](Copy& c) { c.s = threePart(c).loops(kInfiniteLoops); },
                 [](Copy& c, int frame) {
                     if (frame == 20) c.s.pause();
                     if (frame == 35) c.s.play();
                     if (frame == 70) c.s.seek(0.3f);
                     if (frame == 90) c.s.rewind();
                     if (frame == 95) c.s.play();
                 }},
        FastCase{"CallbackRestartsItsSequence",
                 [](Copy& c) {
                     c.s = sequence()
                               .append(c.noted(0, 1.0f, 0.3f))
                               .appendCallback(c.note("cb"))
                               .append(c.noted(1, 2.0f, 0.3f));
                     c.s.appendCallback([&c] {
                         if (c.log.size() < 400) c.s.restart();
                     });
                 }}),
    [](const ::testing::TestParamInfo<FastCase>& info) { return std::string(info.param.name); });

}  // namespace
