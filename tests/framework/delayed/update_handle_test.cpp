#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/delayed/update_handle.hpp"
#include "framework/delayed/update_handle_event_pump.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace velmo;
using platform::Time;

namespace {

class UpdateHandleTest : public platform::testkit::EngineTest {
protected:
    std::vector<std::string> log;
    std::vector<std::shared_ptr<UpdateHandle>> handles;
    std::shared_ptr<UpdateHandle> make(const std::string& id) {
        handles.push_back(UpdateHandle::Create(id));
        return handles.back();
    }
};

TEST_F(UpdateHandleTest, CreatesThePumpUnderTheRootAndNamesTheHandle) {
    auto h = make("Asset Manager");
    EXPECT_EQ(h->ID(), "[UH] - Asset Manager");
    platform::Object* pump = find("[Update Handles]/[Update Handle - Event Pump]");
    ASSERT_NE(pump, nullptr);
    EXPECT_NE(pump->get<UpdateHandleEventPump>(), nullptr);
    EXPECT_TRUE(pump->survivesSceneSwitch());
    make("Other");
    EXPECT_EQ(find("[Update Handles]")->transform().childCount(), 1);
}

TEST_F(UpdateHandleTest, HandlesRunInCreationOrderAndSubscribersInSubscriptionOrder) {
    auto a = make("A");
    auto b = make("B");
    b->OnUpdate.add([&] { log.push_back("b1"); });
    a->OnUpdate.add([&] { log.push_back("a1"); });
    a->CallLaterFrames(0, [&] { log.push_back("a-call"); });
    a->OnUpdate.add([&] { log.push_back("a2"); });
    a->OnLateUpdate.add([&] { log.push_back("a-late"); });
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a-call", "a2", "b1", "a-late"}));
}

// The pump skips a late or fixed pass that no handle listens to; every way of subscribing and leaving
// must keep it from skipping a pass that has a listener.
TEST_F(UpdateHandleTest, LateAndFixedListenersRunExactlyWhileSubscribed) {
    auto a = make("A");
    auto b = make("B");
    int late = 0, fixed = 0, call = 0;
    step(3);
    auto lateToken = b->OnLateUpdate.add([&] { ++late; });
    auto fixedToken = a->OnFixedUpdate.add([&] { ++fixed; });
    step(6);
    EXPECT_EQ(late, 6);
    EXPECT_GT(fixed, 0);

    // Gone again: nothing runs. A fixed-step call still does, once, and leaves nothing behind.
    EXPECT_TRUE(b->OnLateUpdate.remove(lateToken));
    EXPECT_TRUE(a->OnFixedUpdate.remove(fixedToken));
    a->CallLaterFrames(
        1, [&] { ++call; }, true);
    const int fixedBefore = fixed;
    step(6);
    EXPECT_EQ(late, 6);
    EXPECT_EQ(fixed, fixedBefore);
    EXPECT_EQ(call, 1);

    // Another handle disposed with listeners takes only its own along.
    auto c = make("C");
    c->OnLateUpdate.add([&] { log.push_back("c"); });
    b->OnLateUpdate.add([&] { ++late; });
    c->Dispose();
    step();
    EXPECT_EQ(late, 7);
    EXPECT_TRUE(log.empty());

    // A listener of the pump's own late pass runs whatever the handles hold.
    b->OnLateUpdate.clear();
    auto* pump = find("[Update Handles]/[Update Handle - Event Pump]")->get<UpdateHandleEventPump>();
    pump->OnLateUpdate.add([&] { log.push_back("pump"); });
    step();
    EXPECT_EQ(late, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"pump"}));
}

TEST_F(UpdateHandleTest, AHandleOrCallMadeDuringAPassFirstRunsInTheNextPass) {
    auto a = make("A");
    std::shared_ptr<UpdateHandle> late;
    a->OnUpdate.add([&] {
        log.push_back("a");
        if (!late) {
            late = UpdateHandle::Create("Late");
            late->OnUpdate.add([&] { log.push_back("late"); });
            a->CallLaterFrames(0, [&] { log.push_back("call"); });
        }
    });
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "call", "late"}));
}

TEST_F(UpdateHandleTest, CallIdsStartAtOneAndZeroMeansNothingScheduled) {
    auto h = make("H");
    EXPECT_EQ(h->CallLaterSeconds(1.0f, [] {}), 1u);
    EXPECT_EQ(h->CallLaterFrames(1, [] {}), 2u);
    h->Dispose();
    EXPECT_EQ(h->CallLaterSeconds(1.0f, [] {}), UpdateHandle::UNSET_CALL_ID);
    EXPECT_EQ(h->PendingCallCount(), 0u);
    h->CancelCall(1);  // ignored
}

TEST_F(UpdateHandleTest, SecondsCallRunsOnceOnTheFirstPassWithTheFullDelay) {
    auto h = make("H");
    int runs = 0;
    setFrameDelta(0.5);
    step();
    uint32_t id = h->CallLaterSeconds(2.0f, [&] { ++runs; });
    setFrameDelta(0.3333);  // the cap: 1.9998 s after six frames
    step(6);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(h->IsDelayedCallPending(id));
    EXPECT_NEAR(h->GetRemainingTime(id), 0.0002f, 1e-4f);
    step();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(h->IsDelayedCallPending(id));
    step(10);
    EXPECT_EQ(runs, 1);
}

TEST_F(UpdateHandleTest, RepeatingCallRunsLoopsPlusOneTimesEachAFullDelayApart) {
    auto h = make("H");
    std::vector<float> at;
    uint32_t id = h->CallLaterEverySeconds(
        0.5f, [&] { at.push_back(Time::time()); }, 2);
    stepSeconds(3.0);
    ASSERT_EQ(at.size(), 3u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.5f - 1e-5f);
    EXPECT_FALSE(h->IsDelayedCallPending(id));
}

TEST_F(UpdateHandleTest, TimeScaleZeroFreezesScaledCallsOnly) {
    auto h = make("H");
    int scaled = 0, unscaled = 0;
    h->CallLaterSeconds(0.1f, [&] { ++scaled; });
    h->CallLaterSeconds(
        0.1f, [&] { ++unscaled; }, true);
    setTimeScale(0);
    stepSeconds(1.0);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(UpdateHandleTest, FixedUpdateFrameCallIsTestedInFixedPassesButCountsFrames) {
    auto h = make("H");
    bool inFixed = false;
    int64_t ranAt = -1;
    int64_t madeAt = frame();
    h->CallLaterFrames(
        1,
        [&] {
            inFixed = Time::inFixedStep();
            ranAt = Time::frame();
        },
        true);
    step(3);
    EXPECT_TRUE(inFixed);
    // Frame 1 holds no fixed step (1/60 s < 0.02 s); frame 2 does.
    EXPECT_EQ(ranAt, madeAt + 2);
}

TEST_F(UpdateHandleTest, OneFrameDelayRunsInTheNextFramesPass) {
    auto h = make("H");
    step();
    int64_t ranAt = -1;
    h->OnUpdate.add([&] {
        if (frame() == 2) h->CallLaterFrames(1, [&] { ranAt = frame(); });
    });
    step(3);
    EXPECT_EQ(ranAt, 3);
}

TEST_F(UpdateHandleTest, CancellingFromInsideTheCallbackEndsTheCall) {
    auto h = make("H");
    int runs = 0;
    uint32_t id = 0;
    id = h->CallLaterEveryFrames(0, [&] {
        ++runs;
        h->CancelCall(id);
    });
    step(5);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(h->IsDelayedCallPending(id));
}

TEST_F(UpdateHandleTest, DisposingCancelsEveryCallAndSilencesTheHandle) {
    auto h = make("H");
    int runs = 0;
    uint32_t a = h->CallLaterFrames(1, [&] { ++runs; });
    uint32_t b = h->CallLaterSeconds(0.0f, [&] { ++runs; });
    h->OnUpdate.add([&] { ++runs; });
    h->Dispose();
    step(3);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(h->IsDelayedCallPending(a));
    EXPECT_FALSE(h->IsDelayedCallPending(b));
}

TEST_F(UpdateHandleTest, DisposingAHandleFromItsOwnCallbackIsSafe) {
    auto h = make("H");
    int runs = 0;
    h->CallLaterEveryFrames(0, [&] {
        ++runs;
        h->Dispose();
        handles.clear();
        h.reset();  // the last owner lets go inside the callback
    });
    step(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(UpdateHandleTest, CallNextFrameDisposesItsTemporaryHandleThenRuns) {
    int runs = 0;
    UpdateHandle::CallNextFrame([&] { ++runs; });
    UpdateHandle::CallNextFrame(nullptr);
    EXPECT_EQ(runs, 0);
    step();
    EXPECT_EQ(runs, 1);
    step(3);
    EXPECT_EQ(runs, 1);
    logs().expectNoErrors();
}

TEST_F(UpdateHandleTest, CallNextFrameThatNoPumpServesIsDroppedWithItsCapture) {
    auto pumpObject = [this] { return find("[Update Handles]/[Update Handle - Event Pump]"); };
    int runs = 0;
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    UpdateHandle::CallNextFrame([&runs, captured] { ++runs; });
    captured.reset();
    // An in-app restart destroys the pump before the next frame.
    platform::destroy(pumpObject());
    step(2);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(watch.expired());
}

// Next-frame calls reuse their records: each runs once, a frame later, where a handle made for it
// at the time of the call would run.
struct NextFrameCase {
    const char* name;
    void (*setup)(std::vector<std::string>& log, std::vector<std::shared_ptr<UpdateHandle>>& handles);
    int frames;
    std::vector<std::string> expected;
};

class NextFrameCallTest : public UpdateHandleTest, public testing::WithParamInterface<NextFrameCase> {};

TEST_P(NextFrameCallTest, RunsOnceInTheNextFrameInItsPlace) {
    GetParam().setup(log, handles);
    for (int i = 1; i <= GetParam().frames; ++i) {
        step();
        log.push_back("|");
    }
    EXPECT_EQ(log, GetParam().expected);
    // Every record is free again for later calls.
    EXPECT_EQ(find("[Update Handles]/[Update Handle - Event Pump]")
                  ->get<UpdateHandleEventPump>()
                  ->PendingNextFrameCallCount(),
              0u);
    logs().expectNoErrors();
}

void LoggingHandle(std::vector<std::string>& log, std::vector<std::shared_ptr<UpdateHandle>>& handles,
                   const std::string& name) {
    handles.push_back(UpdateHandle::Create(name));
    handles.back()->OnUpdate.add([&log, name] { log.push_back(name); });
}

INSTANTIATE_TEST_SUITE_P(
    UpdateHandle, NextFrameCallTest,
    testing::Values(
        NextFrameCase{"CallsAndHandlesKeepTheirCreationOrder",
                      [](std::vector<std::string>& log, std::vector<std::shared_ptr<UpdateHandle>>& handles) {
                          LoggingHandle(log, handles, "A");
                          UpdateHandle::CallNextFrame([&log] { log.push_back("c1"); });
                          LoggingHandle(log, handles, "B");
                          UpdateHandle::CallNextFrame([&log] { log.push_back("c2"); });
                      },
                      2,
                      {"A", "c1", "B", "c2", "|", "A", "B", "|"}},
        NextFrameCase{"ACallbackSchedulesTheNextOnInItsRecord",
                      [](std::vector<std::string>& log, std::vector<std::shared_ptr<UpdateHandle>>& handles) {
                          LoggingHandle(log, handles, "A");
                          UpdateHandle::CallNextFrame([&log] {
                              log.push_back("c1");
                              UpdateHandle::CallNextFrame([&log] { log.push_back("c2"); });
                          });
                      },
                      3,
                      {"A", "c1", "|", "A", "c2", "|", "A", "|"}},
        NextFrameCase{"ACallMadeDuringTheUpdateWaitsAFrame",
                      [](std::vector<std::string>& log, std::vector<std::shared_ptr<UpdateHandle>>& handles) {
                          handles.push_back(UpdateHandle::Create("Caller"));
                          auto count = std::make_shared<int>(0);
                          handles.back()->OnUpdate.add([&log, count] {
                              const std::string name = "c" + std::to_string(++*count);
                              log.push_back("make " + name);
                              if (*count <= 2)
                                  UpdateHandle::CallNextFrame([&log, name] { log.push_back(name); });
                          });
                      },
                      4,
                      {"make c1", "|", "make c2", "c1", "|", "make c3", "c2", "|", "make c4", "|"}}),
    [](const testing::TestParamInfo<NextFrameCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateHandleTest, CallIdsAfterTheWrapSkipThoseStillPending) {
    auto h = make("Wrap");
    std::vector<std::string> ran;
    UpdateHandle::SetLastCallID(0);
    const uint32_t first = h->CallLaterFrames(3, [&] { ran.push_back("first"); });
    UpdateHandle::SetLastCallID(UpdateHandle::INFINITE_LOOPS - 1);
    const uint32_t last = h->CallLaterFrames(3, [&] { ran.push_back("last"); });
    const uint32_t wrapped = h->CallLaterFrames(1, [&] { ran.push_back("wrapped"); });
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(last, 4294967295u);
    EXPECT_EQ(wrapped, 2u);
    EXPECT_EQ(h->PendingCallCount(), 3u);
    step(4);
    EXPECT_EQ(ran, (std::vector<std::string>{"wrapped", "first", "last"}));
}

TEST_F(UpdateHandleTest, AThrowingSubscriberEndsThatPassOnly) {
    auto a = make("A");
    auto b = make("B");
    int bRuns = 0;
    bool thrown = false;
    a->OnUpdate.add([&] {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("subscriber failed");
        }
    });
    b->OnUpdate.add([&] { ++bRuns; });
    step();
    EXPECT_EQ(bRuns, 0);
    EXPECT_TRUE(logs().contains("subscriber failed"));
    step();
    EXPECT_EQ(bRuns, 1);
}

TEST_F(UpdateHandleTest, RemainingQueriesWarnOnMisuse) {
    auto h = make("H");
    uint32_t secs = h->CallLaterSeconds(1.0f, [] {});
    uint32_t frames = h->CallLaterFrames(5, [] {});
    EXPECT_EQ(h->GetRemainingFrames(frames), 5u);
    step(2);
    EXPECT_EQ(h->GetRemainingFrames(frames), 3u);
    EXPECT_EQ(h->GetRemainingFrames(secs), 0u);
    EXPECT_TRUE(
        logs().contains("Call to GetRemainingFrames() is invalid since the current DelayedCall is in Seconds "
                        "but it is expecting it "
                        "to be in Frames"));
    EXPECT_EQ(h->GetRemainingTime(frames), 0.0f);
    EXPECT_TRUE(
        logs().contains("Call to GetRemainingTime() is invalid since the current DelayedCall is in Frames "
                        "but it is expecting it to "
                        "be in Seconds"));
    EXPECT_EQ(h->GetRemainingTime(99), 0.0f);
    EXPECT_TRUE(logs().contains(
        "Call to GetRemainingTime() is invalid since no DelayedCall with the id of (99) exists"));
    h->Dispose();
    EXPECT_EQ(h->GetRemainingFrames(frames), 0u);
    EXPECT_TRUE(logs().contains(
        "Call to GetRemainingFrames() is invalid since the UpdateHandle is already disposed"));
}

platform::Routine Waiting(std::vector<std::string>& log) {
    co_await platform::wait::frames(2);
    log.push_back("routine done");
}

TEST_F(UpdateHandleTest, RoutinesRunOnThePumpAndStopWithTheHandle) {
    auto h = make("H");
    h->StartRoutine(Waiting(log));
    step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"routine done"}));
    platform::RoutineHandle r = h->StartRoutine(Waiting(log));
    EXPECT_TRUE(platform::isRoutineRunning(r));
    h->Dispose();
    EXPECT_FALSE(platform::isRoutineRunning(r));
    step(3);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(UpdateHandleTest, ADestroyedPumpIsReplacedByTheNextHandle) {
    auto a = make("A");
    int aRuns = 0, bRuns = 0;
    a->OnUpdate.add([&] { ++aRuns; });
    platform::destroy(find("[Update Handles]/[Update Handle - Event Pump]"));
    step();
    auto b = make("B");
    b->OnUpdate.add([&] { ++bRuns; });
    step(2);
    EXPECT_EQ(aRuns, 0);  // subscribed to the destroyed pump
    EXPECT_EQ(bRuns, 2);
}

}  // namespace
