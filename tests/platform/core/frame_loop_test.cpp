#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/task.hpp"
#include "platform/testkit/engine_test.hpp"
#include "recorder.hpp"

using namespace platform;
using coretest::HookLog;
using coretest::Recorder;

namespace {

class FrameLoopTest : public testkit::EngineTest {
protected:
    HookLog hooks;  // outlives the engine, whose teardown still calls hooks
};

TEST_F(FrameLoopTest, FixedStepCountIsExactOverASecond) {
    createObject("O")->add<Recorder>(hooks, "o", Hooks::Fixed);
    step(60);
    EXPECT_EQ(hooks.count("o.fixed"), 50);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    EXPECT_EQ(frame(), 60);
}

TEST_F(FrameLoopTest, TimeScaleZeroStopsScaledTimeAndFixedSteps) {
    createObject("O")->add<Recorder>(hooks, "o", Hooks::Fixed);
    setTimeScale(0);
    step(30);
    EXPECT_EQ(hooks.count("o.fixed"), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-4f);
    setTimeScale(-3);
    EXPECT_EQ(Time::scale(), 0.0f);
}

// The fixed-step clock takes each scaled delta rounded to the nearest nanosecond, halves away from
// zero: a delta a hair short of a step still runs it when it rounds up to the step.
struct RoundingCase {
    double delta;
    float scale;
};

class FixedStepRoundingTest : public testkit::EngineTest, public ::testing::WithParamInterface<RoundingCase> {
protected:
    HookLog hooks;
};

TEST_P(FixedStepRoundingTest, AStepRunsWhenTheRoundedDeltaReachesIt) {
    const RoundingCase c = GetParam();
    createObject("O")->add<Recorder>(hooks, "o", Hooks::Fixed);
    setFrameDelta(c.delta);
    setTimeScale(c.scale);
    step();
    const double scaled = c.delta * double(c.scale);
    EXPECT_EQ(hooks.count("o.fixed"), std::llround(scaled * 1e9) >= 20'000'000 ? 1 : 0) << c.delta;
}

INSTANTIATE_TEST_SUITE_P(Deltas, FixedStepRoundingTest,
                         ::testing::Values(RoundingCase{0.02, 1}, RoundingCase{0.0199999999995, 1},
                                           RoundingCase{0.019999999999499, 1},
                                           RoundingCase{0.0199999999994, 1},
                                           RoundingCase{0.0399999999995, 0.5f},
                                           RoundingCase{0.0133333333333, 1.5f},
                                           RoundingCase{0.01999999999950001, 1},
                                           RoundingCase{0.1, 0.19999999f}, RoundingCase{0.1, 0.2f}));

TEST_F(FrameLoopTest, DeltaIsCappedAndUtcFollowsUnscaledTime) {
    auto start = engine().clock().utcNow();
    setFrameDelta(2.0);
    step();
    EXPECT_FLOAT_EQ(Time::unscaledDelta(), Time::kMaxDelta);
    auto elapsed = engine().clock().utcNow() - start;
    EXPECT_NEAR(elapsed.totalSeconds(), Time::kMaxDelta, 1e-6);
    clock().freezeUtc(true);
    auto frozen = engine().clock().utcNow();
    step(5);
    EXPECT_EQ(engine().clock().utcNow(), frozen);
    clock().advanceUtc(base::TimeSpan::fromTicks(base::TimeSpan::TicksPerHour));
    EXPECT_EQ((engine().clock().utcNow() - frozen).ticks(), base::TimeSpan::TicksPerHour);
    clock().setLocalOffset(base::TimeSpan::fromTicks(2 * base::TimeSpan::TicksPerHour));
    EXPECT_EQ((engine().clock().localNow() - engine().clock().utcNow()).ticks(),
              2 * base::TimeSpan::TicksPerHour);
}

TEST_F(FrameLoopTest, DispatcherRunsPostedJobsInPhaseOneInOrder) {
    std::vector<std::string> order;
    dispatcher().post([&] {
        order.push_back("a");
        dispatcher().post([&] { order.push_back("posted during drain"); });
    });
    dispatcher().post([&] { order.push_back("b"); });
    dispatcher().postAfterFrames(2, [&] { order.push_back("two frames"); });
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    step();  // frame 2: the job posted while frame 1 drained, then the one due now
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "posted during drain", "two frames"}));
}

TEST_F(FrameLoopTest, WorkerCompletionsArriveNextFrameInSubmissionOrder) {
    std::vector<int> done;
    std::atomic<int> ran{0};
    for (int i = 0; i < 8; ++i) {
        workers().run([&ran] { ran.fetch_add(1); }, [&done, i] { done.push_back(i); });
    }
    EXPECT_TRUE(done.empty());
    step();
    EXPECT_EQ(ran.load(), 8);
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Passes with no result awaiting skip the workers' lock; a job run between them still reports on
// the next frame, before that frame's dispatcher jobs.
TEST_F(FrameLoopTest, ResultsOfJobsRunAfterIdleFramesArriveOnTheNextFrame) {
    std::vector<std::string> log;
    auto mark = [&log](std::string what) { log.push_back(what + "@" + std::to_string(Time::frame())); };
    step(3);
    workers().run([] {},
                  [&] {
                      mark("first");
                      workers().run([] {}, [&] { mark("from a result"); });
                  });
    step(4);  // frames 4 .. 7
    dispatcher().post([&] { mark("posted"); });
    workers().run([] {}, [&] { mark("second"); });
    workers().run([] {}, [&] { mark("third"); });
    step(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"first@4", "from a result@5", "second@8", "third@8", "posted@8"}));
}

TEST_F(FrameLoopTest, TaskContinuationsNeverRunSynchronously) {
    TaskSource<int> source;
    Task<int> task = source.task();
    int seen = 0;
    task.then([&](const Result<int>& r) { seen = r.value(); });
    source.succeed(4);
    EXPECT_EQ(seen, 4);  // a pending continuation runs at completion
    EXPECT_TRUE(task.isDone());
    int late = 0;
    task.then([&](const Result<int>& r) { late = r.value() * 2; });
    EXPECT_EQ(late, 0);  // a done task defers to the next phase 1
    step();
    EXPECT_EQ(late, 8);
    source.fail(Error{ErrorKind::Request, 1, "ignored"});  // second completion ignored
    EXPECT_FALSE(task.isFaulted());

    TaskSource<void> failing;
    failing.fail(Error{ErrorKind::Request, 7, "network unreachable"});
    EXPECT_TRUE(failing.task().isFaulted());
    EXPECT_EQ(failing.task().result().error().code, 7);
    EXPECT_THROW(TaskSource<int>().task().result(), std::logic_error);
}

TEST_F(FrameLoopTest, EndOfFrameCallbacksRunAfterLateUpdate) {
    createObject("O")->add<Recorder>(hooks, "o");
    engine().atEndOfFrame([&] { hooks.add("eof", "cb"); });
    step();
    EXPECT_EQ(hooks.lines.back(), "eof.cb");
}

// Logs each phase it is called for; takes part in the phases given, or in all of them.
class PhaseProbe : public EngineSystem {
public:
    PhaseProbe(std::vector<std::string>& log, std::string name, std::optional<PhaseSet> set)
        : log_(log), name_(std::move(name)), set_(set) {}
    PhaseSet phases() const override { return set_ ? *set_ : EngineSystem::phases(); }
    void onPhase(Phase p) override { log_.push_back(name_ + ":" + std::to_string(int(p))); }

private:
    std::vector<std::string>& log_;
    std::string name_;
    std::optional<PhaseSet> set_;
};

TEST_F(FrameLoopTest, EachSystemIsCalledForItsOwnPhasesInFrameAndInstallationOrder) {
    struct Probe {
        const char* name;
        std::optional<PhaseSet> set;
    };
    const Probe probes[] = {
        {"all", std::nullopt},
        {"some", phaseSet(Phase::Render, Phase::FrameBegin, Phase::FixedContacts, Phase::LateTweens)},
        {"none", PhaseSet(0)},
        {"one", phaseSet(Phase::Render)},
    };
    std::vector<std::string> log;
    for (const Probe& p : probes) engine().addSystem<PhaseProbe>(log, p.name, p.set);
    // 1/60 s, then 2/60 s: the second frame holds one fixed step; a paused frame only polls.
    const Phase frameOrder[] = {Phase::FrameBegin, Phase::Poll,      Phase::Input,
                                Phase::Tweens,     Phase::Animators, Phase::Particles,
                                Phase::LateTweens, Phase::Layout,    Phase::Render};
    const Phase withFixed[] = {Phase::FrameBegin,    Phase::Poll,   Phase::Input,     Phase::FixedTweens,
                               Phase::FixedContacts, Phase::Tweens, Phase::Animators, Phase::Particles,
                               Phase::LateTweens,    Phase::Layout, Phase::Render};
    std::vector<std::string> expected;
    auto expect = [&](std::initializer_list<Phase> phases) {
        for (Phase ph : phases) {
            for (const Probe& p : probes) {
                const PhaseSet set = p.set ? *p.set : kAllPhases;
                if (set & phaseBit(ph))
                    expected.push_back(std::string(p.name) + ":" + std::to_string(int(ph)));
            }
        }
    };
    step();
    for (Phase ph : frameOrder) expect({ph});
    step();
    for (Phase ph : withFixed) expect({ph});
    engine().deliverPause(true);
    step();
    expect({Phase::Poll});
    EXPECT_EQ(log, expected);
}

TEST_F(FrameLoopTest, RandomFollowsTheSeedAndRestartReseeds) {
    float first = platform::random().value();
    reseed(1);
    EXPECT_EQ(platform::random().value(), first);
    std::string g1 = newGuid();
    std::string g2 = newGuid();
    EXPECT_EQ(g1.size(), 32u);
    EXPECT_NE(g1, g2);
    platform::random().value();
    inAppRestart();
    EXPECT_EQ(platform::random().value(), first);
    EXPECT_NE(newGuid(), g1);  // the identity stream runs on
}

}  // namespace

namespace {

bool s_throwInResetHook = false;
PLATFORM_RESET_HOOK(frameLoopTestThrowingHook) {
    if (!s_throwInResetHook) return;
    s_throwInResetHook = false;
    throw 3;
}

class LoopGuardTest;

struct GuardCase {
    const char* name;
    // Arranges for something the engine calls to throw a non-standard exception, stepping as needed.
    std::function<void(LoopGuardTest&)> provoke;
};

class LoopGuardTest : public testkit::EngineTest, public ::testing::WithParamInterface<GuardCase> {
public:
    void steps(int n) { step(n); }
    Engine& e() { return engine(); }
};

TEST_P(LoopGuardTest, ItIsLoggedAsAnExceptionAndTheLoopGoesOn) {
    GetParam().provoke(*this);
    EXPECT_EQ(logs().lines(log::Level::Exception).size(), 1u);
    if (engine().hasQuit()) return;
    int64_t before = frame();
    step(2);
    EXPECT_EQ(frame(), before + 2);
}

const GuardCase kGuardCases[] = {
    {"EndOfFrameCallback",
     [](LoopGuardTest& t) {
         t.e().atEndOfFrame([] { throw 1; });
         t.steps(1);
     }},
    {"WorkerCompletion",
     [](LoopGuardTest& t) {
         workers().run([] {}, [] { throw 1; });
         t.steps(1);
     }},
    {"WorkerCompletionWhilePaused",
     [](LoopGuardTest& t) {
         AppControl::pause();
         t.steps(1);
         workers().run([] {}, [] { throw 1; });
         t.steps(2);
         AppControl::resume();
         t.steps(1);  // delivers the resume
     }},
    {"BootSceneAtRestart",
     [](LoopGuardTest& t) {
         t.e().scenes().define("ThrowingBoot", [] { throw 2; });
         const_cast<EngineConfig&>(t.e().config()).bootScene = "ThrowingBoot";
         t.e().scenes().restartApplication();
         t.steps(1);
     }},
    {"ResetHookAtRestart",
     [](LoopGuardTest& t) {
         s_throwInResetHook = true;
         t.e().scenes().restartApplication();
         t.steps(1);
     }},
    {"QuitApproval",
     [](LoopGuardTest& t) {
         app().setQuitApproval([]() -> bool { throw 4; });
         AppControl::quit();
         t.steps(2);
         EXPECT_TRUE(t.e().hasQuit());  // a failing approval does not hold the quit back
     }},
};

INSTANTIATE_TEST_SUITE_P(Sources, LoopGuardTest, ::testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameLoopTest, AResultSubmittedWhilePausedArrivesByTheFirstFrameAfterTheResume) {
    AppControl::pause();
    step();
    ASSERT_TRUE(app().isPaused());
    int64_t pausedAt = frame();
    int64_t arrived = -1;
    workers().run([] {}, [&arrived] { arrived = Time::frame(); });
    AppControl::resume();
    step();  // the resume is delivered in this step's phase 1
    step();  // the first frame after the resume
    EXPECT_FALSE(app().isPaused());
    EXPECT_EQ(frame(), pausedAt + 1);
    EXPECT_NE(arrived, -1);
}

}  // namespace
