#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testkit/engine_test.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"
#include "run/timing/speed_utils.hpp"

using kvo::zeph::DeltaTimeManager;
using kvo::zeph::GameTimer;

namespace {

class GameTimerTest : public platform::testkit::EngineTest {
protected:
    std::vector<float> ticks;
    std::vector<std::string> log;
    std::vector<float> factorEvents;

    void SetUp() override {
        EngineTest::SetUp();
        setFrameDelta(0.25);
    }
    void TearDown() override {
        if (auto timer = GameTimer::Instance()) timer->Dispose();
        DeltaTimeManager::Instance()->Dispose();
        EngineTest::TearDown();
    }
    std::shared_ptr<GameTimer> startedClock() {
        GameTimer::CreateInstance();
        auto timer = GameTimer::Instance();
        timer->OnDeltaTime.add([this](float dt) { ticks.push_back(dt); });
        timer->Start();
        return timer;
    }
};

TEST_F(GameTimerTest, OneClockPerProcessUntilDisposed) {
    GameTimer::CreateInstance();
    auto first = GameTimer::Instance();
    ASSERT_NE(first, nullptr);
    GameTimer::CreateInstance();
    EXPECT_TRUE(logs().contains("A GameTimer instance already exists"));
    EXPECT_EQ(GameTimer::Instance(), first);
    first->Dispose();
    EXPECT_EQ(GameTimer::Instance(), nullptr);
    EXPECT_EQ(first->CallLaterSeconds(1.0f, [] {}), GameTimer::UNSET_CALL_ID);
    first->CancelCall(1);  // ignored
}

TEST_F(GameTimerTest, TicksOnlyAfterStartWithTheScaledFrameTime) {
    GameTimer::CreateInstance();
    auto timer = GameTimer::Instance();
    timer->OnDeltaTime.add([this](float dt) { ticks.push_back(dt); });
    step(2);
    EXPECT_TRUE(ticks.empty());
    timer->Start();
    timer->Start();  // a second start does not tick twice
    step();
    timer->SetDeltaTimeModifier(0.5f);
    step();
    EXPECT_EQ(ticks, (std::vector<float>{0.25f, 0.125f}));
}

TEST_F(GameTimerTest, PauseKeepsTickingWithZeroAndHoldsDelayedCallsUntilResume) {
    auto timer = startedClock();
    timer->SetDeltaTimeModifier(0.0f);
    timer->CallLaterSeconds(0.5f, [this] { log.push_back("half"); });
    timer->CallLaterSeconds(0.0f, [this] { log.push_back("now"); });
    EXPECT_TRUE(log.empty());  // never during the call itself
    step(20);
    EXPECT_EQ(ticks, std::vector<float>(20, 0.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"now"}));

    timer->SetDeltaTimeModifier(1.0f);
    step();
    EXPECT_EQ(log.size(), 1u);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"now", "half"}));
    step(10);
    EXPECT_EQ(log.size(), 2u);  // once only
    EXPECT_EQ(timer->PendingCallCount(), 0u);
}

TEST_F(GameTimerTest, DelayedCallsAreAddressedByIdAndCancelled) {
    auto timer = startedClock();
    const uint32_t a = timer->CallLaterSeconds(0.25f, [this] { log.push_back("a"); });
    const uint32_t b = timer->CallLaterSeconds(0.25f, [this] { log.push_back("b"); });
    const uint32_t c = timer->CallLaterSeconds(0.5f, [this] { log.push_back("c"); });
    EXPECT_EQ(a, GameTimer::FIRST_CALL_ID);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(c, 3u);

    timer->CancelCall(b);
    timer->CancelCall(b);   // twice: nothing
    timer->CancelCall(99);  // unknown: nothing
    EXPECT_FALSE(timer->IsCallPending(b));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    timer->CancelCall(a);  // already fired: nothing
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST_F(GameTimerTest, ACallCancelledDuringTheDispatchInWhichItIsDueNeverRuns) {
    auto timer = startedClock();
    uint32_t second = 0;
    timer->CallLaterSeconds(0.25f, [&, this] {
        log.push_back("first");
        timer->CancelCall(second);
        // Made during the dispatch: first ticked on the next frame.
        timer->CallLaterSeconds(0.0f, [this] { log.push_back("made-inside"); });
    });
    second = timer->CallLaterSeconds(0.25f, [this] { log.push_back("second"); });
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "made-inside"}));
}

TEST_F(GameTimerTest, DisposingTheClockFromItsOwnCallbackDropsEveryPendingCall) {
    auto timer = startedClock();
    timer->CallLaterSeconds(0.25f, [this] {
        log.push_back("dispose");
        GameTimer::Instance()->Dispose();
    });
    timer->CallLaterSeconds(0.25f, [this] { log.push_back("same-frame"); });
    timer->CallLaterSeconds(1.0f, [this] { log.push_back("later"); });
    timer.reset();  // the static instance is the only owner now
    step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"dispose"}));
    EXPECT_EQ(GameTimer::Instance(), nullptr);
}

TEST_F(GameTimerTest, EveryRunHandsOutTheSameCallIds) {
    std::vector<uint32_t> runs[2];
    for (auto& ids : runs) {
        auto timer = startedClock();
        for (int i = 0; i < 3; ++i) ids.push_back(timer->CallLaterSeconds(1.0f, [] {}));
        step();
        timer->Dispose();
    }
    EXPECT_EQ(runs[0], (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(runs[1], runs[0]);
}

TEST_F(GameTimerTest, ModifierChangesReachTheDeltaTimeManagerOnlyWhenTheyChange) {
    GameTimer::CreateInstance();
    auto timer = GameTimer::Instance();
    auto manager = DeltaTimeManager::Instance();
    manager->OnDeltaTimeModifierChanged.add([this](float f) { factorEvents.push_back(f); });
    EXPECT_EQ(timer->DeltaTimeModifier(), 1.0f);
    EXPECT_EQ(manager->DeltaTimeModifier(), DeltaTimeManager::DEFAULT_DELTA_TIME);

    timer->SetDeltaTimeModifier(0.0f);  // the fresh manager is at 0 already
    EXPECT_TRUE(factorEvents.empty());
    timer->SetDeltaTimeModifier(1.0f);
    timer->SetDeltaTimeModifier(1.0f);
    timer->SetDeltaTimeModifier(0.0f);
    timer->SetDeltaTimeModifier(1.0f);
    EXPECT_EQ(factorEvents, (std::vector<float>{1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(manager->DeltaTimeModifier(), 1.0f);
}

TEST_F(GameTimerTest, SpeedToMeetAMovingTarget) {
    EXPECT_FLOAT_EQ(kvo::zeph::SpeedUtils::CalculateSpeedToReachTarget(10, 40, 7, 3), 17.0f);
}

}  // namespace
