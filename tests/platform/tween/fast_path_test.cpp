#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tween_fixture.hpp"

using namespace platform;
using namespace platform::tween;

namespace {

std::string bits(const char* what, Vec3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %a %a %a", what, double(p.x), double(p.y), double(p.z));
    return buf;
}

// One copy of a scenario: what its setters wrote (exact bits) and its callbacks, in order.
struct Copy {
    std::vector<std::string> log;
    float v[3] = {0.0f, 0.0f, 0.0f};
    int calls = 0;
    Tween t;
    Sequence s;
    // A plain root, a plain child of a moving parent, and a rect transform under a rect parent.
    Object* objects[3] = {nullptr, nullptr, nullptr};
    Transform* axes[3] = {nullptr, nullptr, nullptr};

    void makeObjects() {
        objects[0] = createObject("Root");
        Object* parent = createObject("Parent");
        parent->transform().setLocalPosition(Vec3(1.5f, -2.0f, 0.25f));
        parent->transform().setLocalEulerAngles(Vec3(0.0f, 30.0f, 10.0f));
        objects[1] = createObject("Child", &parent->transform());
        Object* canvas = ui::createUIObject("Canvas");
        static_cast<ui::RectTransform&>(canvas->transform()).setSizeDelta(Vec2(200.0f, 100.0f));
        objects[2] = ui::createUIObject("Rect", &canvas->transform());
        for (int i = 0; i < 3; ++i) axes[i] = &objects[i]->transform();
    }
    // Every axis transform's local and world position.
    void notePlaces(const char* when) {
        for (Transform* a : axes) {
            if (!a) continue;
            log.push_back(bits(when, a->localPosition()));
            log.push_back(bits(when, a->position()));
        }
    }
    // A transform tween whose callbacks note where its transform stands.
    Tween placed(int i, Tween tween) {
        const std::string n = "axis " + std::to_string(i);
        auto at = [this, i, n](const char* what) {
            return [this, i, n, what] { log.push_back(bits((n + what).c_str(), axes[i]->localPosition())); };
        };
        return tween.onStart(at(" start"))
            .onUpdate(at(" update"))
            .onLoopEnd(at(" loop"))
            .onComplete(at(" complete"))
            .onKilled(note(n + " killed"));
    }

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
    general.makeObjects();
    fast.makeObjects();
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
        general.notePlaces("frame");
        fast.notePlaces("frame");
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
                 }},
        // Transform axis tweens take their common steps without dispatch.
        FastCase{
            "AxesYoyoForeverAfterDelays",
            [](Copy& c) {
                c.t = c.placed(0, localMoveY(c.axes[0], 0.75f, 0.6f)
                                      .ease(Ease::InOutSine)
                                      .loops(1 << 30, LoopType::Yoyo)
                                      .delay(0.35f)
                                      .timeScale(1.3f));
                localMoveX(c.axes[1], -2.0f, 0.45f).ease(Ease::OutBack).loops(kInfiniteLoops, LoopType::Yoyo);
                localMoveZ(c.axes[2], 4.0f, 0.5f).loops(kInfiniteLoops, LoopType::Yoyo).delay(0.1f);
            }},
        FastCase{
            "AxesRestartIncrementalRelativeAndUnscaled",
            [](Copy& c) {
                c.placed(0, localMoveX(c.axes[0], 1.0f, 0.4f).loops(4).ease(Ease::InQuad));
                c.placed(1, localMoveY(c.axes[1], 0.5f, 0.3f).loops(5, LoopType::Incremental).relative());
                localMoveY(c.axes[2], 3.0f, 0.7f).loops(3, LoopType::Yoyo).update(UpdateType::Normal, true);
                localMoveZ(c.axes[0], -1.0f, 0.5f).update(UpdateType::Late).loops(2);
                localMoveZ(c.axes[1], 2.0f, 0.55f).update(UpdateType::Fixed).loops(2, LoopType::Yoyo);
            }},
        FastCase{"AxesWorldChannels",
                 [](Copy& c) {
                     c.placed(1, moveY(c.axes[1], 6.0f, 0.8f).loops(3, LoopType::Yoyo));
                     moveX(c.axes[0], -3.0f, 0.5f).loops(2);
                     moveZ(c.axes[2], 1.0f, 0.6f);
                 }},
        FastCase{"AxisPausedSeekedRewoundKilled",
                 [](Copy& c) {
                     c.t = c.placed(0, localMoveY(c.axes[0], 2.0f, 0.5f)
                                           .ease(Ease::InOutSine)
                                           .loops(6, LoopType::Yoyo)
                                           .killOnComplete(false));
                     c.placed(1, localMoveX(c.axes[1], 1.0f, 0.4f).loops(kInfiniteLoops).id("doomed"));
                 },
                 [](Copy& c, int frame) {
                     if (frame == 25) c.t.pause();
                     if (frame == 40) c.t.play();
                     if (frame == 70) c.t.seek(1.3f);
                     if (frame == 90) c.t.seek(0.2f);
                     if (frame == 110) c.t.rewind();
                     if (frame == 115) c.t.restart();
                     if (frame == 130) c.t.kill(true);
                     if (frame == 150) killId("doomed");
                 }},
        FastCase{
            "AxisTargetsDestroyed",
            [](Copy& c) {
                c.t = c.placed(0, localMoveY(c.axes[0], 1.0f, 0.5f).loops(kInfiniteLoops, LoopType::Yoyo));
                c.placed(1, localMoveX(c.axes[1], 1.0f, 0.5f).loops(kInfiniteLoops).target(c.objects[2]));
                c.s = sequence().append(c.placed(2, localMoveZ(c.axes[2], 2.0f, 0.3f))).loops(kInfiniteLoops);
            },
            [](Copy& c, int frame) {
                for (int i : {0, 2}) {
                    if (frame != (i == 0 ? 50 : 90)) continue;
                    destroy(c.objects[i]);
                    c.axes[i] = nullptr;  // freed at the end of the frame
                }
            }},
        FastCase{"AxisChangedWhileRunning",
                 [](Copy& c) {
                     c.t = localMoveY(c.axes[0], 1.0f, 0.5f).loops(kInfiniteLoops, LoopType::Yoyo);
                     c.placed(1, localMoveX(c.axes[1], 3.0f, 0.6f).loops(kInfiniteLoops)).id("x");
                 },
                 [](Copy& c, int frame) {
                     // Callbacks, an ease and a time scale arrive while the quiet steps run; a callback
                     // then kills its own tween in the middle of a step.
                     if (frame == 30)
                         c.t.onUpdate([&c] { c.log.push_back(bits("late", c.axes[0]->localPosition())); });
                     if (frame == 50) c.t.ease(Ease::OutBounce).timeScale(0.7f);
                     if (frame == 70) c.t.onUpdate({});
                     if (frame == 100) {
                         c.t.onUpdate([&c] {
                             if (c.axes[0]->localPosition().y > 0.5f) c.t.kill();
                         });
                     }
                     if (frame == 120) killId("x", true);
                 }},
        // Roots without callbacks between callbacks that kill them in the middle of a pass, and
        // time scales changed between their steps.
        FastCase{"QuietRootsRescaledAndKilledMidPass",
                 [](Copy& c) {
                     c.t = localMoveY(c.axes[0], 1.0f, 0.45f)
                               .ease(Ease::InOutSine)
                               .loops(kInfiniteLoops, LoopType::Yoyo);
                     c.s = sequence()
                               .append(localMoveX(c.axes[1], 2.0f, 0.3f).ease(Ease::InCubic))
                               .append(localMoveX(c.axes[1], -1.0f, 0.2f).relative())
                               .loops(kInfiniteLoops);
                     Tween later =
                         localMoveZ(c.axes[2], 3.0f, 0.5f).loops(kInfiniteLoops, LoopType::Yoyo).delay(0.2f);
                     c.s.insertCallback(0.1f, [&c, later]() mutable {
                         c.log.push_back("cb");
                         if (++c.calls == 4) {
                             c.t.kill();    // ran earlier in this pass
                             later.kill();  // runs later in it
                         }
                     });
                     localMoveX(c.axes[2], -2.0f, 0.35f).loops(9, LoopType::Incremental).timeScale(1.4f);
                 },
                 [](Copy& c, int frame) {
                     if (frame == 20) c.t.timeScale(0.6f);
                     if (frame == 45) c.s.timeScale(1.7f);
                     if (frame == 100) c.s.timeScale(0.0f);
                     if (frame == 130) c.s.timeScale(0.8f);
                 }},
        FastCase{"AxesInSequences",
                 [](Copy& c) {
                     c.s = sequence()
                               .append(c.placed(0, localMoveY(c.axes[0], 1.5f, 0.3f).ease(Ease::InOutSine)))
                               .join(c.placed(1, moveX(c.axes[1], 2.0f, 0.4f).loops(2, LoopType::Yoyo)))
                               .appendCallback(c.note("cb"))
                               .append(localMoveX(c.axes[2], -5.0f, 0.25f).loops(3, LoopType::Incremental))
                               .append(localMoveY(c.axes[0], -1.0f, 0.35f).relative())
                               .loops(kInfiniteLoops, LoopType::Yoyo)
                               .timeScale(1.2f);
                 }},
        // Axes of one transform joined and inserted after a callback, as a thrown object flies:
        // played out, looped with a callback that kills its sequence mid-step, and with its
        // target destroyed mid-flight.
        FastCase{"JoinedAxesOfOneTransform",
                 [](Copy& c) {
                     auto fly = [&c](int i, float up) {
                         Sequence s = sequence();
                         s.appendCallback(c.note("thrown " + std::to_string(i)))
                             .append(localMoveX(c.axes[i], 1.5f, 0.9f).relative())
                             .join(localMoveY(c.axes[i], up, 0.45f).relative().ease(Ease::OutQuad))
                             .insert(0.45f, localMoveY(c.axes[i], -up, 0.45f).relative().ease(Ease::InQuad))
                             .onComplete(c.note("landed " + std::to_string(i)));
                         return s;
                     };
                     c.s = fly(0, 2.0f).delay(0.1f);
                     Sequence looped = fly(1, -0.5f).loops(kInfiniteLoops, LoopType::Yoyo).timeScale(1.3f);
                     looped.insertCallback(0.45f, [&c, looped]() mutable {
                         c.log.push_back("turn");
                         if (++c.calls == 3) looped.kill();
                     });
                     Sequence doomed = fly(2, 1.0f).loops(2);
                     doomed.target(c.objects[2]);
                 },
                 [](Copy& c, int frame) {
                     if (frame == 70) {
                         destroy(c.objects[2]);
                         c.axes[2] = nullptr;  // freed at the end of the frame
                     }
                 }},
        FastCase{"AxesInIncrementalSequencesSeekedBack",
                 [](Copy& c) {
                     c.s =
                         sequence()
                             .append(c.placed(0, localMoveX(c.axes[0], 1.0f, 0.3f).loops(2, LoopType::Yoyo)))
                             .append(localMoveY(c.axes[1], 2.0f, 0.2f))
                             .loops(4, LoopType::Incremental);
                 },
                 [](Copy& c, int frame) {
                     if (frame == 60) c.s.seek(0.1f);
                     if (frame == 100) c.s.pause();
                     if (frame == 110) c.s.play();
                 }}),
    [](const ::testing::TestParamInfo<FastCase>& info) { return std::string(info.param.name); });

}  // namespace
