/*
 * Drives coroutine routines through whole frames of a test engine and checks when they run, wait
 * and end. Startup runs a routine on its host up to the first wait, then step moves time on by
 * 1/60 s a frame and resumes whatever has become due. The routines report by appending to the
 * fixture's log, so the order of its entries is the evidence. A routine's life is tied to its
 * host, so the later tests end it by deactivating or destroying that host, by throwing, or by an
 * explicit stop.
 */
#include <gtest/gtest.h>

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;

namespace {

struct Host : Component {};

class RoutineTest : public testkit::EngineTest {
protected:
    std::vector<std::string> log;
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = createObject("Host")->add<Host>();
    }
};

// The coroutine keeps a reference to log, not a copy, so the vector must outlive the last resume;
// a fixture member outlives the test body.
Routine counting(std::vector<std::string>& log) {
    log.push_back("start");
    co_await wait::nextFrame();
    log.push_back("frame");
    co_await wait::seconds(0.1f);
    log.push_back("seconds");
    co_await wait::endOfFrame();
    log.push_back("eof");
}

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenResumesOnItsConditions) {
    RoutineHandle h = startRoutine(*host, counting(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(isRoutineRunning(h));
    step();
    EXPECT_EQ(log.back(), "frame");
    step(5);  // 5/60 s < 0.1 s
    EXPECT_EQ(log.back(), "frame");
    // The wait has now had 7/60 s, about 0.117 s, which is past 0.1 s. The end-of-frame wait after
    // it completes before step returns, so both entries appear together.
    step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame", "seconds", "eof"}));
    EXPECT_FALSE(isRoutineRunning(h));
}

Routine waitingOn(std::vector<std::string>& log, RoutineHandle other, bool& flag) {
    co_await wait::routine(other);
    log.push_back("other done");
    // The flag is captured by reference and read again while waiting, so the test can release the
    // routine by changing its own local.
    co_await wait::until([&flag] { return flag; });
    log.push_back("flag");
}

TEST_F(RoutineTest, WaitsForOtherRoutinesAndConditions) {
    bool flag = false;
    RoutineHandle first = startRoutine(*host, counting(log));
    startRoutine(*host, waitingOn(log, first, flag));
    // The first routine needs at most seven frames, so nine leave room for the second to wake; it
    // then stops at the unset flag.
    step(9);
    EXPECT_EQ(log.back(), "other done");
    flag = true;
    step();
    EXPECT_EQ(log.back(), "flag");
}

TEST_F(RoutineTest, DestroyingOrDeactivatingTheHostStopsItsRoutines) {
    RoutineHandle h = startRoutine(*host, counting(log));
    host->object().setActive(false);
    EXPECT_FALSE(isRoutineRunning(h));
    host->object().setActive(true);
    // Ten frames would finish a paused routine, so the unchanged log shows that reactivation does
    // not bring a stopped one back.
    step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    RoutineHandle again = startRoutine(*host, counting(log));
    destroy(&host->object());
    EXPECT_FALSE(isRoutineRunning(again));
    step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "start"}));
}

Routine throwing() {
    co_await wait::nextFrame();
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    RoutineHandle h = startRoutine(*host, throwing());
    step();
    EXPECT_FALSE(isRoutineRunning(h));
    EXPECT_TRUE(logs().contains("routine failed"));
    host->object().setActive(false);
    // An inactive host gets a handle that tests false and a log line, not an exception.
    EXPECT_FALSE(startRoutine(*host, counting(log)));
    EXPECT_TRUE(logs().contains("is inactive"));
}

TEST_F(RoutineTest, StopEndsARoutineWithoutResumingIt) {
    RoutineHandle h = startRoutine(*host, counting(log));
    stopRoutine(h);
    step(20);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
}

}  // namespace

namespace {

struct EarlyExitCase {
    const char* name;
    bool destroyHost;
};

class RoutineEndingItsHostTest : public RoutineTest, public ::testing::WithParamInterface<EarlyExitCase> {};

Routine endsItsHost(Host* host, bool destroyHost, std::vector<std::string>& log) {
    log.push_back("before");
    if (destroyHost) {
        destroy(&host->object());
    } else {
        host->object().setActive(false);
    }
    // Reached although the host is already gone or inactive: the stop must not free the frame
    // under running code.
    log.push_back("after");
    co_await wait::nextFrame();
    log.push_back("resumed");
}

// Started from outside a resume pass, the routine stops itself while its frame is running.
TEST_P(RoutineEndingItsHostTest, ItsRunningFrameSurvivesUntilItSuspends) {
    RoutineHandle h = startRoutine(*host, endsItsHost(host, GetParam().destroyHost, log));
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
    EXPECT_FALSE(isRoutineRunning(h));
    step(2);
    EXPECT_EQ(log.size(), 2u);
    // The stopped routine must also have left the engine's list, not merely be marked as ended.
    EXPECT_EQ(engine().routines().count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, RoutineEndingItsHostTest,
                         ::testing::Values(EarlyExitCase{"DestroysTheHost", true},
                                           EarlyExitCase{"DeactivatesTheHost", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
