#include "platform/core/scenes.hpp"

#include <stdexcept>

#include "platform/core/engine.hpp"

namespace platform {

void Scenes::define(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool Scenes::has(const std::string& name) const { return builders_.count(name) != 0; }

void Scenes::load(const std::string& name, LoadMode mode) { loadAsync(name, mode); }

std::shared_ptr<SceneLoad> Scenes::loadAsync(const std::string& name, LoadMode mode) {
    if (!has(name)) throw std::invalid_argument("[Platform Core] - Unknown scene " + name);
    auto request = std::make_shared<SceneLoad>();
    request->name_ = name;
    pending_.push_back(Pending{name, mode, request});
    return request;
}

void Scenes::restartApplication() { restart_ = true; }

void Scenes::build(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) throw std::invalid_argument("[Platform Core] - Unknown scene " + name);
    active_ = name;
    it->second();
}

void Scenes::applyPending() {
    Engine& engine = Engine::current();
    if (restart_) {
        restart_ = false;
        auto dropped = std::move(pending_);
        pending_.clear();
        for (auto& p : dropped) p.request->done_ = true;
        engine.performRestart();
        return;
    }
    while (!pending_.empty()) {
        Pending p = std::move(pending_.front());
        pending_.erase(pending_.begin());
        if (p.mode == LoadMode::Single) engine.graph().destroyRoots(true);
        try {
            build(p.name);
        } catch (const std::exception& e) {
            log::exception(std::string("[Platform Core] - Scene ") + p.name + " failed to build: " + e.what());
        }
        p.request->done_ = true;
    }
}

}  // namespace platform
