#pragma once
// A small worker pool. Jobs must not touch scene objects; completions run on the main thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class Dispatcher;

class Workers {
public:
    Workers(int threads, bool virtualPacing, Dispatcher& dispatcher);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Main thread. The completion runs in phase 1: in virtual pacing, of the frame after submission,
    // in submission order; in real-time pacing, once the job is done.
    void run(std::function<void()> job, std::function<void()> onDoneOnMain);
    size_t runningCount() const;

private:
    friend class Engine;
    struct Job;
    void workerLoop();
    // Virtual pacing: waits for the jobs of earlier frames and returns their completions in order.
    // Called once per phase 1 (paused frames included): a job is due at the first pass after the one
    // it was submitted in.
    std::vector<std::function<void()>> collectDue();
    // Waits for running jobs and drops their completions.
    void drainAndDrop();

    bool virtual_;
    Dispatcher& dispatcher_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::shared_ptr<Job>> submitted_;  // virtual pacing: awaiting delivery
    std::vector<std::thread> threads_;
    int64_t pass_ = 0;
    size_t running_ = 0;
    bool stop_ = false;
};

Workers& workers();

}  // namespace platform
