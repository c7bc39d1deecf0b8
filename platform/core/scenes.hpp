#pragma once
// Named scenes as registered builders, switched at the end of the frame; the in-app restart.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

enum class LoadMode { Single, Additive };

class SceneLoad {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    const std::string& name() const { return name_; }

private:
    friend class Scenes;
    std::string name_;
    bool done_ = false;
};

class Scenes {
public:
    using Builder = std::function<void()>;
    void define(const std::string& name, Builder builder);
    bool has(const std::string& name) const;
    // Takes effect in phase 8.4 of this frame. Unknown names throw std::invalid_argument.
    void load(const std::string& name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoad> loadAsync(const std::string& name, LoadMode mode = LoadMode::Single);
    const std::string& activeScene() const { return active_; }
    // The only restart path; runs in phase 8.4.
    void restartApplication();
    bool restartPending() const { return restart_; }

private:
    friend class Engine;
    struct Pending {
        std::string name;
        LoadMode mode;
        std::shared_ptr<SceneLoad> request;
    };
    // Returns true when a switch or restart ran.
    void applyPending();
    void build(const std::string& name);

    std::map<std::string, Builder> builders_;
    std::vector<Pending> pending_;
    std::string active_;
    bool restart_ = false;
};

Scenes& scenes();

}  // namespace platform
