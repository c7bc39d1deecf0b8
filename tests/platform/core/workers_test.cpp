#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/core/workers.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;

namespace {

// A job that blocks until the test lets it go, as a read of a file that never answers would.
struct Stall {
    std::mutex mutex;
    std::condition_variable cv;
    bool entered = false;
    bool released = false;

    void release() {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        cv.notify_all();
    }
    void waitEntered() {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return entered; });
    }
    static std::function<void()> job(const std::shared_ptr<Stall>& stall) {
        return [stall] {
            std::unique_lock lock(stall->mutex);
            stall->entered = true;
            stall->cv.notify_all();
            stall->cv.wait(lock, [&] { return stall->released; });
        };
    }
};

// Threads of this process, from the kernel's list.
size_t threadCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// Waits in real time (threads, not frames) for a condition the workers bring about.
bool eventually(const std::function<bool()>& pred) {
    for (int i = 0; i < 5000 && !pred(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pred();
}

struct Outcome {
    int done = 0;
    std::optional<Error> failure;
};

class WorkersTest : public testkit::EngineTest, public ::testing::WithParamInterface<Pacing> {
protected:
    WorkersTest() {
        config().workerDeadline = 0.05;
        config().pacing = GetParam();
    }
    void TearDown() override {
        stall->release();
        EngineTest::TearDown();
    }

    void submit(std::function<void()> job, Outcome& out) {
        workers().run(
            std::move(job), [&out] { ++out.done; }, [&out](const Error& e) { out.failure = e; });
    }
    // Steps until both jobs have reported (at once in virtual pacing).
    void stepUntilReported(const Outcome& a, const Outcome& b) {
        const int frames = GetParam() == Pacing::Virtual ? 1 : 1'000'000;
        auto reported = [](const Outcome& o) { return o.done > 0 || o.failure.has_value(); };
        stepUntil([&] { return reported(a) && reported(b); }, frames, "both jobs reported");
    }

    std::shared_ptr<Stall> stall = std::make_shared<Stall>();
};

TEST_P(WorkersTest, AStalledJobFailsAtItsDeadlineWhileTheFrameGoesOnAndItsLateResultIsDropped) {
    Outcome stalled, plain;
    submit(Stall::job(stall), stalled);
    submit([] {}, plain);
    const int64_t before = frame();
    stepUntilReported(stalled, plain);
    EXPECT_GT(frame(), before);
    ASSERT_TRUE(stalled.failure.has_value());
    EXPECT_EQ(stalled.failure->kind, ErrorKind::Timeout);
    EXPECT_EQ(stalled.done, 0);
    EXPECT_EQ(plain.done, 1);
    EXPECT_FALSE(plain.failure.has_value());
    EXPECT_TRUE(logs().contains("Worker job did not finish within 0.05 s"));
    EXPECT_EQ(workers().abandonedCount(), 1u);

    // The stuck thread was replaced: the pool still runs jobs.
    Outcome after, second;
    submit([] {}, after);
    submit([] { throw std::runtime_error("disk on fire"); }, second);
    stepUntilReported(after, second);
    EXPECT_EQ(after.done, 1);
    ASSERT_TRUE(second.failure.has_value());
    EXPECT_NE(second.failure->message.find("disk on fire"), std::string::npos);
    EXPECT_EQ(second.done, 0);

    stall->release();
    ASSERT_TRUE(eventually([&] { return workers().abandonedCount() == 0; }));
    step(3);
    EXPECT_EQ(stalled.done, 0) << "a job given up never completes";
}

TEST_P(WorkersTest, RestartAndShutdownGiveUpOnAStuckJobAndItsThreadEndsWhenTheJobReturns) {
    const size_t baseline = threadCount();
    Outcome stalled;
    // Submitted in the restart's own frame, so no phase 1 waits for it before the restart does.
    engine().atEndOfFrame([&] {
        submit(Stall::job(stall), stalled);
        stall->waitEntered();
    });
    inAppRestart();  // waits out the deadline, then builds the new application
    EXPECT_TRUE(logs().contains("worker job(s) still running after the deadline"));
    EXPECT_EQ(workers().abandonedCount(), 1u);

    auto second = std::make_shared<Stall>();
    Outcome secondOut;
    submit(Stall::job(second), secondOut);
    second->waitEntered();
    restartProcess();  // the old engine goes while its job is stuck
    // The old pool's other threads may still be on their way out.
    EXPECT_TRUE(eventually([&] { return threadCount() == baseline + 2; }))
        << "two stuck threads on their own, not " << threadCount() - baseline;

    stall->release();
    second->release();
    EXPECT_TRUE(eventually([&] { return threadCount() == baseline; }));
    EXPECT_EQ(stalled.done + secondOut.done, 0);
    EXPECT_FALSE(stalled.failure.has_value()) << "a restart drops what the old application waited for";
}

INSTANTIATE_TEST_SUITE_P(Pacings, WorkersTest, ::testing::Values(Pacing::Virtual, Pacing::RealTime),
                         [](const auto& info) {
                             return std::string(info.param == Pacing::Virtual ? "Virtual" : "RealTime");
                         });

}  // namespace
