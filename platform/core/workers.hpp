#pragma once
// A small worker pool. Jobs must not touch scene objects; completions run on the main thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/result.hpp"

namespace platform {

class Dispatcher;

class Workers {
public:
    using Done = std::function<void()>;
    using Failed = std::function<void(const Error&)>;

    static constexpr double kDefaultDeadlineSeconds = 5.0;

    Workers(int threads, bool virtualPacing, Dispatcher& dispatcher,
            double deadlineSeconds = kDefaultDeadlineSeconds);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Main thread. The completion runs in phase 1: in virtual pacing, of the frame after submission,
    // in submission order; in real-time pacing, once the job is done.
    // A job still running its deadline after it started (or still queued that long after the main
    // thread began waiting for it) is given up: onFailed gets a Timeout error in its place, its
    // thread is replaced and whatever the job does later is dropped. A job that throws reports to
    // onFailed too; without onFailed, a throw still runs onDone and a job given up runs nothing.
    void run(std::function<void()> job, Done onDoneOnMain, Failed onFailedOnMain = {});
    size_t runningCount() const;
    // Jobs given up at their deadline whose threads have not come back yet.
    size_t abandonedCount() const;

private:
    friend class Engine;
    struct Job;
    struct Shared;
    static void workerLoop(const std::shared_ptr<Shared>& shared);
    // Virtual pacing: waits for the jobs of earlier frames and returns their completions in order.
    // Called once per phase 1 (paused frames included): a job is due at the first pass after the one
    // it was submitted in. Real-time pacing: gives up on jobs past their deadline.
    std::vector<std::function<void()>> collectDue();
    // Waits (up to the deadline) for running jobs and drops their completions.
    void drainAndDrop();
    struct Callbacks {
        Done done;
        Failed failed;
    };
    // Lock held: gives up on a job (a running one's thread is let go and replaced) and hands back
    // its callbacks, to be let go outside the lock.
    Callbacks abandonLocked(const std::shared_ptr<Job>& job);
    void spawn();

    std::shared_ptr<Shared> shared_;
    std::chrono::nanoseconds deadline_;
    std::vector<std::thread> threads_;
};

Workers& workers();

}  // namespace platform
