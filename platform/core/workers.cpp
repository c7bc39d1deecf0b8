/*
 * Runs jobs on a set of threads and brings their completions back to the main thread, either in
 * step with collectDue() passes (virtual pacing) or by a post to the dispatcher as a job ends.
 * run() queues a job, a thread in workerLoop() takes it, and its outcome is recorded in Shared
 * under one mutex. With virtual pacing collectDue() blocks until the jobs of earlier passes end,
 * so delivery follows submission order and not thread timing. A job running past the deadline is
 * given up: its thread is detached and replaced, since the call itself cannot be interrupted.
 */
#include "platform/core/workers.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/dispatcher.hpp"
#include "platform/core/log.hpp"

namespace platform {

namespace {
using SteadyClock = std::chrono::steady_clock;

// to_string gives six decimals, so trailing zeros go first and then a bare point: 2.5 s is
// "2.500000" and becomes "2.5", 30 s passes through "30." to "30".
std::string secondsText(std::chrono::nanoseconds d) {
    std::string text = std::to_string(double(d.count()) / 1e9);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

struct Workers::Job {
    // Changed under Shared::mutex. A job goes from Queued to Running to Finished; Abandoned
    // replaces Finished when it is given up while running, and Dropped marks one that never
    // started or whose result is discarded by a drain.
    enum class State { Queued, Running, Finished, Abandoned, Dropped };
    std::function<void()> work;
    Done done;
    Failed failed;
    int64_t frame = 0;
    State state = State::Queued;
    std::thread::id runner;
    SteadyClock::time_point started;
    std::optional<Error> error;  // the job threw
};

// What the threads share with the pool. A thread given up on keeps it alive on its own, so it
// may come back after the pool is gone.
struct Workers::Shared {
    bool virtualPacing = true;
    Dispatcher* dispatcher = nullptr;  // null once the pool is gone
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable changed;  // a job started or ended
    std::deque<std::shared_ptr<Job>> queue;
    std::vector<std::shared_ptr<Job>> running;
    std::vector<std::shared_ptr<Job>> submitted;  // virtual pacing: awaiting delivery
    // submitted.size(), stored under the lock: a pass with nothing awaiting takes no lock.
    std::atomic<size_t> awaiting{0};
    // Counts collectDue() calls. A job is stamped with the value at submission and is due once a
    // later call has raised it: stamped 7, it is delivered by the call that makes this 8.
    std::atomic<int64_t> pass{0};
    // Threads given up on that are still inside their job; each takes itself off when the job
    // returns.
    size_t abandoned = 0;
    bool stop = false;
};

namespace {
// The main-thread call that reports a finished job.
std::function<void()> completionOf(Workers::Done done, Workers::Failed failed, std::optional<Error> error) {
    if (!error) return done;
    return [done = std::move(done), failed = std::move(failed), error = std::move(*error)] {
        log::exception(error.message);
        if (failed) {
            failed(error);
        } else if (done) {
            // A job that threw still reports through done when it has no failure callback. A
            // timeout does not: collectDue() calls only failed.
            done();
        }
    };
}
}  // namespace

Workers::Workers(int threads, bool virtualPacing, Dispatcher& dispatcher, double deadlineSeconds)
    : shared_(std::make_shared<Shared>()) {
    if (threads < 1) threads = 1;
    // The negated comparison also catches NaN, which fails every ordering test. Infinity takes the
    // default too, while a large finite value is capped at one day below, which keeps the
    // nanosecond count well inside 64 bits.
    if (!(deadlineSeconds > 0) || !std::isfinite(deadlineSeconds)) deadlineSeconds = kDefaultDeadlineSeconds;
    deadline_ = std::chrono::nanoseconds(std::llround(std::min(deadlineSeconds, 86'400.0) * 1e9));
    shared_->virtualPacing = virtualPacing;
    shared_->dispatcher = &dispatcher;
    for (int i = 0; i < threads; ++i) spawn();
}

Workers::~Workers() {
    // Must come before stop is set: it empties the queue, and a thread leaves its loop only once
    // the queue is empty.
    drainAndDrop();
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
        shared_->dispatcher = nullptr;
    }
    shared_->wake.notify_all();
    // Cannot hang on a stuck job, because the drain has already detached such threads and taken
    // them out of threads_.
    for (auto& t : threads_) t.join();
}

void Workers::spawn() {
    // The thread captures the shared state and not the pool, so a detached one never touches a
    // destroyed Workers.
    threads_.emplace_back([shared = shared_] { workerLoop(shared); });
}

void Workers::run(std::function<void()> job, Done onDoneOnMain, Failed onFailedOnMain) {
    auto j = std::make_shared<Job>();
    j->work = std::move(job);
    j->done = std::move(onDoneOnMain);
    j->failed = std::move(onFailedOnMain);
    {
        std::lock_guard lock(shared_->mutex);
        j->frame = shared_->pass.load(std::memory_order_relaxed);
        shared_->queue.push_back(j);
        if (shared_->virtualPacing) {
            shared_->submitted.push_back(j);
            shared_->awaiting.store(shared_->submitted.size(), std::memory_order_release);
        }
    }
    shared_->wake.notify_one();
}

size_t Workers::runningCount() const {
    std::lock_guard lock(shared_->mutex);
    // Queued jobs count as well; given-up ones do not, as they leave the running list at once.
    return shared_->queue.size() + shared_->running.size();
}

size_t Workers::abandonedCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->abandoned;
}

void Workers::workerLoop(const std::shared_ptr<Shared>& shared) {
    Shared& s = *shared;
    for (;;) {
        std::shared_ptr<Job> j;
        {
            std::unique_lock lock(s.mutex);
            s.wake.wait(lock, [&s] { return s.stop || !s.queue.empty(); });
            // Woken with nothing queued means stop. Jobs still queued at that point are run first.
            if (s.queue.empty()) return;
            j = s.queue.front();
            s.queue.pop_front();
            j->state = Job::State::Running;
            j->runner = std::this_thread::get_id();
            j->started = SteadyClock::now();
            s.running.push_back(j);
        }
        // Wakes a collectDue() waiting on this job, whose time limit now counts from the start of
        // the job.
        s.changed.notify_all();
        std::optional<Error> error;
        try {
            if (j->work) j->work();
        } catch (const std::exception& e) {
            error =
                Error{ErrorKind::Other, 0, std::string("[Platform Core] - Worker job threw: ") + e.what()};
        } catch (...) {
            error = Error{ErrorKind::Other, 0, "[Platform Core] - Worker job threw a non-standard exception"};
        }
        // What the job captured goes here, on its own thread.
        std::function<void()> work = std::move(j->work);
        // Emptied without the lock held and before the job is marked finished, so the captures are
        // gone by the time its completion can run.
        work = nullptr;
        bool givenUp = false;
        {
            std::lock_guard lock(s.mutex);
            std::erase(s.running, j);
            if (j->state == Job::State::Abandoned) {
                givenUp = true;
                --s.abandoned;
            } else {
                j->state = Job::State::Finished;
                if (s.virtualPacing) {
                    j->error = std::move(error);
                } else if (s.dispatcher) {
                    // Posted under the lock, so a drain that saw the job end never misses the post.
                    s.dispatcher->post(
                        completionOf(std::move(j->done), std::move(j->failed), std::move(error)));
                }
            }
        }
        s.changed.notify_all();
        // A replacement took this thread's place when the job was given up.
        if (givenUp) return;
    }
}

// The caller holds the mutex. The callbacks are moved out for it to run or let go, and a thread
// that returns late sees Abandoned and reports nothing.
Workers::Callbacks Workers::abandonLocked(const std::shared_ptr<Job>& job) {
    Shared& s = *shared_;
    Callbacks callbacks{std::move(job->done), std::move(job->failed)};
    if (job->state == Job::State::Running) {
        job->state = Job::State::Abandoned;
        std::erase(s.running, job);
        ++s.abandoned;
        auto it = std::find_if(threads_.begin(), threads_.end(),
                               [&](const std::thread& t) { return t.get_id() == job->runner; });
        if (it != threads_.end()) {
            // Destroying a joinable std::thread terminates the program, and joining would wait for
            // the stuck job, so it is detached before the erase.
            it->detach();
            threads_.erase(it);
            if (!s.stop) spawn();
        }
    } else if (job->state == Job::State::Queued) {
        job->state = Job::State::Dropped;
        std::erase(s.queue, job);
    }
    return callbacks;
}

std::vector<std::function<void()>> Workers::collectDue() {
    std::vector<std::function<void()>> out;
    Shared& s = *shared_;
    // The pass still has to advance here, or jobs submitted later would carry an old stamp. A job
    // submitted at this very moment is picked up by the next call.
    if (s.virtualPacing && s.awaiting.load(std::memory_order_acquire) == 0) {
        s.pass.fetch_add(1, std::memory_order_relaxed);
        return out;
    }
    std::vector<Callbacks> dropped;  // let go after the lock
    std::unique_lock lock(s.mutex);
    const int64_t frame = s.pass.fetch_add(1, std::memory_order_relaxed) + 1;
    // Gives up on the job; its failure runs on the main thread.
    auto timedOut = [&](const std::shared_ptr<Job>& j) {
        Callbacks callbacks = abandonLocked(j);
        const std::string limit = secondsText(deadline_);
        Error error{ErrorKind::Timeout, 0,
                    "[Platform Core] - Worker job did not finish within " + limit + " s"};
        std::function<void()> report = [failed = std::move(callbacks.failed), error = std::move(error)] {
            log::error(error.message + "; given up");
            if (failed) failed(error);
        };
        dropped.push_back(std::move(callbacks));
        return report;
    };
    if (!s.virtualPacing) {
        const auto now = SteadyClock::now();
        // Gathered first because abandonLocked() erases from the running list. Only running jobs
        // can time out in this mode; time spent queued does not count.
        std::vector<std::shared_ptr<Job>> late;
        for (auto& j : s.running) {
            if (now - j->started >= deadline_) late.push_back(j);
        }
        for (auto& j : late) {
            auto report = timedOut(j);
            if (s.dispatcher) s.dispatcher->post(std::move(report));
        }
        return out;
    }
    size_t n = 0;
    while (n < s.submitted.size() && s.submitted[n]->frame < frame) ++n;
    for (size_t i = 0; i < n; ++i) {
        auto j = s.submitted[i];
        const auto waitStart = SteadyClock::now();
        for (;;) {
            if (j->state == Job::State::Finished) {
                out.push_back(completionOf(std::move(j->done), std::move(j->failed), std::move(j->error)));
                break;
            }
            // A queued job is timed from the start of this wait, a running one from its own start.
            // With a 10 s deadline and a wait begun at 0, the limit is 10; if the job starts at 4,
            // the wake-up moves it to 14.
            const auto limit = (j->state == Job::State::Running ? j->started : waitStart) + deadline_;
            if (SteadyClock::now() >= limit) {
                out.push_back(timedOut(j));
                break;
            }
            s.changed.wait_until(lock, limit);
        }
    }
    // The waits above release the lock, so newer jobs may have been appended meanwhile. They sit
    // behind the first n and stay for the next pass.
    s.submitted.erase(s.submitted.begin(), s.submitted.begin() + std::ptrdiff_t(n));
    s.awaiting.store(s.submitted.size(), std::memory_order_relaxed);
    return out;
}

void Workers::drainAndDrop() {
    std::deque<std::shared_ptr<Job>> queued;  // let go after the lock
    std::vector<std::shared_ptr<Job>> submitted;
    std::vector<Callbacks> dropped;
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    for (auto& j : s.queue) j->state = Job::State::Dropped;
    queued.swap(s.queue);
    const auto limit = SteadyClock::now() + deadline_;
    // Without virtual pacing, jobs that end during this wait still post their completions to the
    // dispatcher.
    s.changed.wait_until(lock, limit, [&s] { return s.running.empty(); });
    if (!s.running.empty()) {
        log::error("[Platform Core] - " + std::to_string(s.running.size()) +
                   " worker job(s) still running after the deadline of " + secondsText(deadline_) +
                   " s; given up");
        // A copy, since abandonLocked() removes each job from the list being walked. The callbacks
        // it returns are destroyed uncalled.
        auto stuck = s.running;
        for (auto& j : stuck) dropped.push_back(abandonLocked(j));
    }
    for (auto& j : s.submitted) {
        if (j->state == Job::State::Finished) j->state = Job::State::Dropped;
    }
    submitted.swap(s.submitted);
    s.awaiting.store(0, std::memory_order_relaxed);
}

}  // namespace platform
