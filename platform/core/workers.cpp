#include "platform/core/workers.hpp"

#include <stdexcept>

#include "platform/core/dispatcher.hpp"
#include "platform/core/log.hpp"

namespace platform {

struct Workers::Job {
    std::function<void()> work;
    std::function<void()> done;
    int64_t frame = 0;
    bool finished = false;
    bool dropped = false;
};

Workers::Workers(int threads, bool virtualPacing, Dispatcher& dispatcher)
    : virtual_(virtualPacing), dispatcher_(dispatcher) {
    if (threads < 1) threads = 1;
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { workerLoop(); });
}

Workers::~Workers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        for (auto& j : queue_) j->dropped = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void Workers::run(std::function<void()> job, std::function<void()> onDoneOnMain) {
    auto j = std::make_shared<Job>();
    j->work = std::move(job);
    j->done = std::move(onDoneOnMain);
    {
        std::lock_guard lock(mutex_);
        j->frame = pass_;
        queue_.push_back(j);
        if (virtual_) submitted_.push_back(j);
    }
    wake_.notify_one();
}

size_t Workers::runningCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_;
}

void Workers::workerLoop() {
    for (;;) {
        std::shared_ptr<Job> j;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_ && queue_.empty()) return;
            j = queue_.front();
            queue_.pop_front();
            ++running_;
        }
        try {
            if (j->work) j->work();
        } catch (const std::exception& e) {
            log::exception(std::string("[Platform Core] - Worker job threw: ") + e.what());
        } catch (...) {
            log::exception("[Platform Core] - Worker job threw a non-standard exception");
        }
        bool post = false;
        {
            std::lock_guard lock(mutex_);
            --running_;
            j->finished = true;
            post = !virtual_ && !j->dropped;
        }
        done_.notify_all();
        if (post && j->done) dispatcher_.post(std::move(j->done));
    }
}

std::vector<std::function<void()>> Workers::collectDue() {
    std::vector<std::function<void()>> out;
    std::unique_lock lock(mutex_);
    int64_t frame = ++pass_;
    if (!virtual_) return out;
    size_t n = 0;
    while (n < submitted_.size() && submitted_[n]->frame < frame) ++n;
    for (size_t i = 0; i < n; ++i) {
        auto& j = submitted_[i];
        done_.wait(lock, [&] { return j->finished; });
        if (j->done) out.push_back(std::move(j->done));
    }
    submitted_.erase(submitted_.begin(), submitted_.begin() + std::ptrdiff_t(n));
    return out;
}

void Workers::drainAndDrop() {
    std::unique_lock lock(mutex_);
    for (auto& j : queue_) {
        j->dropped = true;
        j->finished = true;
    }
    queue_.clear();
    done_.wait(lock, [this] { return running_ == 0; });
    for (auto& j : submitted_) j->dropped = true;
    submitted_.clear();
}

}  // namespace platform
