#pragma once
// One-shot results completed on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/dispatcher.hpp"
#include "platform/core/result.hpp"

namespace platform {

template <typename T>
class TaskSource;

template <typename T>
class Task {
public:
    using Continuation = std::function<void(const Result<T>&)>;

    Task() : state_(std::make_shared<State>()) {}

    bool isDone() const { return state_->result.has_value(); }
    bool isFaulted() const { return isDone() && !state_->result->ok(); }
    // Throws std::logic_error while the task is running.
    const Result<T>& result() const {
        if (!isDone()) throw std::logic_error("[Platform Core] - Task result read before completion");
        return *state_->result;
    }
    // Runs fn on completion; on a done task, in the next phase 1, never synchronously.
    void then(Continuation fn) const {
        if (isDone()) {
            auto state = state_;
            dispatcher().post([state, fn = std::move(fn)] { fn(*state->result); });
        } else {
            state_->continuations.push_back(std::move(fn));
        }
    }

    static Task completed(Result<T> r) {
        Task t;
        t.state_->result.emplace(std::move(r));
        return t;
    }

private:
    friend class TaskSource<T>;
    struct State {
        std::optional<Result<T>> result;
        std::vector<Continuation> continuations;
    };
    std::shared_ptr<State> state_;
};

// The producing side of a Task. Completing twice is ignored.
template <typename T>
class TaskSource {
public:
    Task<T> task() const { return task_; }
    bool isDone() const { return task_.isDone(); }
    void complete(Result<T> r) const {
        auto& state = *task_.state_;
        if (state.result) return;
        state.result.emplace(std::move(r));
        auto continuations = std::move(state.continuations);
        state.continuations.clear();
        for (auto& c : continuations) c(*state.result);
    }
    template <typename U = T>
    void succeed(U&& value) const requires(!std::is_void_v<T>) {
        complete(Result<T>(std::forward<U>(value)));
    }
    void succeed() const requires(std::is_void_v<T>) { complete(Result<T>()); }
    void fail(Error e) const { complete(Result<T>(std::move(e))); }

private:
    Task<T> task_;
};

}  // namespace platform
