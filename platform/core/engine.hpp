#pragma once
// The engine: owns every piece of platform state and runs the frame loop.
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "platform/core/app.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/dispatcher.hpp"
#include "platform/core/engine_config.hpp"
#include "platform/core/engine_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene_graph.hpp"
#include "platform/core/scenes.hpp"
#include "platform/core/templates.hpp"
#include "platform/core/time.hpp"
#include "platform/core/workers.hpp"
#include "platform/math/random_generator.hpp"

namespace platform {

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Throws std::logic_error when no engine exists.
    static Engine& current();
    static Engine* currentOrNull();

    const EngineConfig& config() const { return config_; }

    // Builds the boot scene (frame 0). Called once by the host after the systems are installed.
    void boot();
    void step();
    void runFrames(int n);
    void runSeconds(double seconds);
    // Steps until pred holds or maxFrames ran; says whether pred held.
    bool runUntil(const std::function<bool()>& pred, int maxFrames);
    // True once a quit has gone through.
    bool hasQuit() const { return quitDone_; }

    template <typename T, typename... A>
    T& addSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        systemIndex_.push_back(std::type_index(typeid(T)));
        listPhases(ref);
        return ref;
    }
    // Found once per type, then read from a per-type slot.
    template <typename T>
    T* findSystem() const {
        size_t slot = systemSlot<T>();
        if (slot < systemBySlot_.size() && systemBySlot_[slot]) return static_cast<T*>(systemBySlot_[slot]);
        for (size_t i = 0; i < systems_.size(); ++i) {
            if (systemIndex_[i] == std::type_index(typeid(T))) {
                if (!tearingDown_) {
                    if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1, nullptr);
                    systemBySlot_[slot] = systems_[i].get();
                }
                return static_cast<T*>(systems_[i].get());
            }
        }
        return nullptr;
    }
    template <typename T>
    T& system() const {
        if (T* s = findSystem<T>()) return *s;
        throw std::logic_error(std::string("[Platform Core] - System not installed: ") + typeid(T).name());
    }

    int64_t frameIndex() const { return time_.frame; }
    TimeState& timeState() { return time_; }
    Clock& clock() { return clock_; }
    log::LogHub& logs() { return logs_; }
    RandomGenerator& random() { return random_; }
    RandomGenerator& identityRandom() { return identity_; }
    Dispatcher& dispatcher() { return dispatcher_; }
    Workers& workers() { return *workers_; }
    SceneGraph& graph() { return *graph_; }
    Templates& templates() { return templates_; }
    Resources& resources() { return resources_; }
    Scenes& scenes() { return scenes_; }
    RoutineScheduler& routines() { return *routines_; }
    AppLifecycle& app() { return app_; }

    // Runs fn in phase 8.1 of this frame (FIFO); added during 8.1, next frame's.
    void atEndOfFrame(std::function<void()> fn);
    void setFrameDelta(double dt) { config_.frameDelta = dt; }

    // Pause and focus changes are delivered through the dispatcher (phase 1).
    void deliverPause(bool paused);
    void deliverFocus(bool focused);

private:
    friend class Scenes;
    // A dense number per system type, handed out on first use (an immutable type table).
    static size_t nextSystemSlot();
    template <typename T>
    static size_t systemSlot() {
        static const size_t slot = nextSystemSlot();
        return slot;
    }
    void performRestart();
    void buildBootScene();
    void deliverWorkerCompletions();
    void runPhase(Phase p);
    // Puts a new system on the call list of each phase it takes part in.
    void listPhases(EngineSystem& system);
    void advanceClocks(double unscaledDelta, bool scaledToo);
    void fixedSteps();
    void quitNow();
    double measureDelta();

    EngineConfig config_;
    log::LogHub logs_;
    TimeState time_;
    Clock clock_;
    RandomGenerator random_;
    RandomGenerator identity_;
    Dispatcher dispatcher_;
    std::unique_ptr<Workers> workers_;
    std::unique_ptr<SceneGraph> graph_;
    std::unique_ptr<RoutineScheduler> routines_;
    Templates templates_;
    Resources resources_;
    Scenes scenes_;
    AppLifecycle app_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::type_index> systemIndex_;
    mutable std::vector<EngineSystem*> systemBySlot_;
    // Per phase, the systems that take part in it, in installation order.
    std::array<std::vector<EngineSystem*>, kPhaseCount> phaseSystems_;
    bool tearingDown_ = false;
    std::vector<std::function<void()>> endOfFrame_;
    Engine* previous_ = nullptr;
    bool booted_ = false;
    bool quitDone_ = false;
    int64_t lastRealNs_ = 0;
};

}  // namespace platform
