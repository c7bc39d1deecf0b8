#include "platform/core/engine.hpp"

#include <atomic>
#include <chrono>
#include <cmath>

#include "platform/core/guard.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"

namespace platform {

namespace {
Engine* s_current = nullptr;

constexpr int64_t kFixedStepNs = 20'000'000;

// As std::llround(seconds * 1e9), without the library call while the value is below 2^52, where
// its whole part and the rest are exact.
int64_t toNs(double seconds) {
    const double ns = seconds * 1e9;
    if (!(std::fabs(ns) < 4503599627370496.0)) return std::llround(ns);
    const auto whole = int64_t(ns);
    const double rest = ns - double(whole);
    return whole + int64_t(rest >= 0.5) - int64_t(rest <= -0.5);
}

int64_t monotonicNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

uint32_t identitySeed(uint32_t seed) {
    return seed ^ 0x9E3779B9u;
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), identity_(identitySeed(config_.seed)) {
    if (config_.dataRoot.empty())
        throw std::invalid_argument("[Platform Core] - EngineConfig.dataRoot is required");
    previous_ = s_current;
    s_current = this;
    clock_.realTime_ = config_.pacing == Pacing::RealTime;
    clock_.baseTicks_ = config_.utcStart.ticks();
    clock_.frozen_ = !config_.utcFollowsFrames;
    clock_.localOffset_ = config_.localOffset;
    workers_ = std::make_unique<Workers>(config_.workerThreads, config_.pacing == Pacing::Virtual,
                                         dispatcher_, config_.workerDeadline);
    graph_ = std::make_unique<SceneGraph>();
    routines_ = std::make_unique<RoutineScheduler>();
    reset::runAll();
}

Engine::~Engine() {
    routines_->stopAll();
    graph_->destroyRoots(false);
    graph_->freeDestroyed();
    workers_->drainAndDrop();
    workers_.reset();
    dispatcher_.clear();
    // Systems go in reverse order; lookups during teardown scan what is left.
    tearingDown_ = true;
    systemBySlot_.clear();
    for (auto& list : phaseSystems_) list.clear();
    while (!systems_.empty()) {
        systems_.pop_back();
        systemIndex_.pop_back();
    }
    routines_.reset();
    graph_.reset();
    s_current = previous_;
}

Engine& Engine::current() {
    if (!s_current) throw std::logic_error("[Platform Core] - No engine exists");
    return *s_current;
}

Engine* Engine::currentOrNull() {
    return s_current;
}

size_t Engine::nextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}

void Engine::boot() {
    if (booted_) return;
    booted_ = true;
    buildBootScene();
}

void Engine::buildBootScene() {
    if (config_.bootScene.empty()) return;
    guardedCall("[Platform Core] - Boot scene " + config_.bootScene + " failed to build: ", "", nullptr,
                [&] { scenes_.build(config_.bootScene); });
}

void Engine::deliverWorkerCompletions() {
    for (auto& done : workers_->collectDue()) {
        guardedCall("[Platform Core] - Worker completion threw: ", "", nullptr, done);
    }
}

void Engine::listPhases(EngineSystem& system) {
    const PhaseSet phases = system.phases();
    for (int p = 0; p < kPhaseCount; ++p) {
        if (phases & phaseBit(Phase(p))) phaseSystems_[size_t(p)].push_back(&system);
    }
}

void Engine::runPhase(Phase p) {
    for (EngineSystem* s : phaseSystems_[size_t(p)]) s->onPhase(p);
}

double Engine::measureDelta() {
    if (config_.pacing == Pacing::Virtual) return config_.frameDelta;
    int64_t now = monotonicNs();
    double dt = lastRealNs_ == 0 ? config_.frameDelta : double(now - lastRealNs_) / 1e9;
    lastRealNs_ = now;
    return dt;
}

void Engine::advanceClocks(double unscaledDelta, bool scaledToo) {
    time_.unscaledDelta = unscaledDelta;
    time_.unscaledTime += unscaledDelta;
    time_.realTime += unscaledDelta;
    clock_.advance(toNs(unscaledDelta));
    if (scaledToo) {
        time_.delta = unscaledDelta * time_.scale;
        time_.time += time_.delta;
    } else {
        time_.delta = 0;
    }
}

void Engine::step() {
    if (quitDone_) return;
    if (!booted_) boot();
    double dt = std::min(measureDelta(), double(Time::kMaxDelta));
    if (dt < 0) dt = 0;

    if (app_.paused_) {
        advanceClocks(dt, false);
        runPhase(Phase::Poll);
        deliverWorkerCompletions();
        dispatcher_.drain(time_.frame);
        return;
    }

    // 0. Begin.
    ++time_.frame;
    advanceClocks(dt, true);
    runPhase(Phase::FrameBegin);

    // 1. Main-thread dispatcher.
    runPhase(Phase::Poll);
    deliverWorkerCompletions();
    dispatcher_.drain(time_.frame);

    // 2. Input.
    runPhase(Phase::Input);

    // 3. Fixed steps.
    graph_->runStartSweep();
    fixedSteps();

    // 4. Update.
    graph_->runStartSweep();
    graph_->runUpdate();
    routines_->resumeUpdatePass();

    // 5, 6. Tweens, animators, particles.
    runPhase(Phase::Tweens);
    runPhase(Phase::Animators);
    runPhase(Phase::Particles);

    // 7. Late update.
    graph_->runStartSweep();
    graph_->runLateUpdate();
    runPhase(Phase::LateTweens);

    // 8. End of frame.
    routines_->resumeEndOfFramePass();
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(endOfFrame_);
    for (auto& fn : callbacks)
        guardedCall("[Platform Core] - End-of-frame callback threw: ", "", nullptr, fn);
    runPhase(Phase::Layout);
    runPhase(Phase::Render);
    scenes_.applyPending();
    graph_->freeDestroyed();
    if (app_.quitRequested_) quitNow();
}

void Engine::fixedSteps() {
    time_.fixedAccumulatorNs += toNs(time_.delta);
    while (time_.fixedAccumulatorNs >= kFixedStepNs) {
        time_.inFixedStep = true;
        time_.fixedTime += Time::kFixedStep;
        graph_->runFixedUpdate();
        runPhase(Phase::FixedTweens);
        runPhase(Phase::FixedContacts);
        time_.fixedAccumulatorNs -= kFixedStepNs;
        time_.inFixedStep = false;
    }
}

void Engine::runFrames(int n) {
    for (int i = 0; i < n && !quitDone_; ++i) step();
}

void Engine::runSeconds(double seconds) {
    double start = time_.unscaledTime;
    while (!quitDone_ && time_.unscaledTime - start < seconds - 1e-9) step();
}

bool Engine::runUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        if (quitDone_) return false;
        step();
    }
    return pred();
}

void Engine::atEndOfFrame(std::function<void()> fn) {
    endOfFrame_.push_back(std::move(fn));
}

void Engine::deliverPause(bool paused) {
    if (app_.paused_ == paused) return;
    app_.paused_ = paused;
    graph_->broadcast([paused](Component& c) { c.onAppPause(paused); });
    app_.paused.raise(paused);
}

void Engine::deliverFocus(bool focused) {
    if (app_.focused_ == focused) return;
    app_.focused_ = focused;
    graph_->broadcast([focused](Component& c) { c.onAppFocus(focused); });
    app_.focusChanged.raise(focused);
}

void Engine::quitNow() {
    app_.quitRequested_ = false;
    // An approval hook that throws does not hold the quit back.
    bool approved = true;
    if (app_.approval_) {
        guardedCall("[Platform Core] - Quit approval threw: ", "", nullptr,
                    [&] { approved = app_.approval_(); });
    }
    if (!approved) return;
    app_.quitting_ = true;
    graph_->broadcast([](Component& c) { c.onAppQuit(); });
    guardedCall("[Platform Core] - Quit handler threw: ", "", nullptr, [&] { app_.quitting.raise(); });
    quitDone_ = true;
}

void Engine::performRestart() {
    graph_->destroyRoots(false);
    routines_->stopAll();
    // The old application's lifecycle subscribers and quit approval go with it.
    app_.paused.clear();
    app_.focusChanged.clear();
    app_.quitting.clear();
    app_.approval_ = nullptr;
    for (auto& s : systems_) {
        if (!s->restartsAfterWorkers()) s->onApplicationRestart();
    }
    workers_->drainAndDrop();
    dispatcher_.clear();
    for (auto& s : systems_) {
        if (s->restartsAfterWorkers()) s->onApplicationRestart();
    }
    endOfFrame_.clear();
    resources_.dropInstances();
    time_.scale = 1.0;
    // Steps per frame start as in a fresh process.
    time_.fixedAccumulatorNs = 0;
    random_.reseed(config_.seed);
    reset::runAll();
    buildBootScene();
}

// Free functions reaching the current engine.

float Time::delta() {
    auto& t = Engine::current().timeState();
    return t.inFixedStep ? kFixedStep : float(t.delta);
}
float Time::unscaledDelta() {
    auto& t = Engine::current().timeState();
    return t.inFixedStep ? kFixedStep : float(t.unscaledDelta);
}
float Time::time() {
    auto& t = Engine::current().timeState();
    return t.inFixedStep ? float(t.fixedTime) : float(t.time);
}
float Time::unscaledTime() {
    return float(Engine::current().timeState().unscaledTime);
}
double Time::realTime() {
    return Engine::current().timeState().realTime;
}
int64_t Time::frame() {
    return Engine::current().timeState().frame;
}
float Time::scale() {
    return float(Engine::current().timeState().scale);
}
void Time::setScale(float scale) {
    Engine::current().timeState().scale = (std::isnan(scale) || scale < 0) ? 0.0 : double(scale);
}
bool Time::inFixedStep() {
    return Engine::current().timeState().inFixedStep;
}

Clock& clock() {
    return Engine::current().clock();
}
Dispatcher& dispatcher() {
    return Engine::current().dispatcher();
}
Workers& workers() {
    return Engine::current().workers();
}
SceneGraph& sceneGraph() {
    return Engine::current().graph();
}
Templates& templates() {
    return Engine::current().templates();
}
Resources& resources() {
    return Engine::current().resources();
}
Scenes& scenes() {
    return Engine::current().scenes();
}
AppLifecycle& app() {
    return Engine::current().app();
}
RandomGenerator& random() {
    return Engine::current().random();
}
RandomGenerator& identityRandom() {
    return Engine::current().identityRandom();
}

void ClockControl::setFrameDelta(double dt) {
    Engine::current().setFrameDelta(dt);
}

}  // namespace platform
