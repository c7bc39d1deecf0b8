#include "platform/core/dispatcher.hpp"

#include <stdexcept>

#include "platform/core/log.hpp"

namespace platform {

void Dispatcher::post(Job job) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
}

void Dispatcher::postAfterFrames(int frames, Job job) {
    if (frames < 1) frames = 1;
    std::lock_guard lock(mutex_);
    delayed_.emplace(frame_ + frames, std::move(job));
}

size_t Dispatcher::pendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + delayed_.size();
}

void Dispatcher::drain(int64_t frame) {
    std::vector<Job> jobs;
    {
        std::lock_guard lock(mutex_);
        frame_ = frame;
        jobs.swap(queue_);
        auto end = delayed_.upper_bound(frame);
        for (auto it = delayed_.begin(); it != end; ++it) jobs.push_back(std::move(it->second));
        delayed_.erase(delayed_.begin(), end);
    }
    for (auto& job : jobs) {
        try {
            job();
        } catch (const std::exception& e) {
            log::exception(std::string("[Platform Core] - Dispatcher job threw: ") + e.what());
        } catch (...) {
            log::exception("[Platform Core] - Dispatcher job threw a non-standard exception");
        }
    }
}

void Dispatcher::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    delayed_.clear();
}

}  // namespace platform
