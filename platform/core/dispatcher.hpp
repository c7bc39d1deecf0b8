#pragma once
// Main-thread job queue, drained in phase 1 of each frame.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace platform {

class Dispatcher {
public:
    using Job = std::function<void()>;

    // Thread-safe. Runs in phase 1 of the next frame (or this frame's, if it has not drained yet).
    void post(Job job);
    // Main thread. Runs in phase 1 of frame now + frames (frames >= 1).
    void postAfterFrames(int frames, Job job);
    size_t pendingCount() const;

private:
    friend class Engine;
    // Runs the jobs posted before the call; jobs posted meanwhile wait for the next drain.
    void drain(int64_t frame);
    void clear();

    mutable std::mutex mutex_;
    std::vector<Job> queue_;
    std::multimap<int64_t, Job> delayed_;  // by target frame, FIFO within a frame
    int64_t frame_ = 0;
};

Dispatcher& dispatcher();

}  // namespace platform
