#include "platform/anim/animator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/anim/animator_system.hpp"
#include "platform/core/component_snapshot.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene_graph.hpp"
#include "platform/core/time.hpp"

namespace platform::anim {

namespace {

// Passes of a looping clip whose events fire in one update; an extreme step skips the older ones.
constexpr int kMaxLoopPasses = 64;
constexpr int kMaxStateChanges = 8;

std::string label(int hash, std::string_view name) {
    if (name.empty()) return "with hash " + std::to_string(hash);
    std::string out;
    out.reserve(name.size() + 2);
    out.push_back('\'');
    out.append(name);
    out.push_back('\'');
    return out;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    reset(false);
}

Animator::~Animator() {
    if (AnimatorSystem* s = findSystem()) s->remove(*this);
}

void Animator::warn(const std::string& text) const {
    log::warning("[Platform Anim] - " + object().path() + ": " + text, &object());
}

bool Animator::alive() const {
    return !isDestroyed() && isActiveAndEnabled();
}

void Animator::onEnable() {
    // Coming back after a disable starts from the defaults, as a fresh animator would.
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        reset(false);
    }
    if (AnimatorSystem* s = findSystem()) s->add(*this);
}

void Animator::onDisable() {
    if (AnimatorSystem* s = findSystem()) s->remove(*this);
    resetOnEnable_ = true;
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    reset(false);
}

void Animator::rebind() {
    reset(true);
}

void Animator::reset(bool logChanges) {
    ++epoch_;
    ++valuesVersion_;
    std::vector<int> before;
    for (const LayerState& l : layers_) before.push_back(l.state);
    layers_.clear();
    values_.clear();
    if (!controller_) return;
    for (const Parameter& p : controller_->parameters()) {
        Value v;
        v.b = p.type == ParameterType::Bool && p.defaultBool;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        values_.push_back(v);
    }
    for (const Layer& l : controller_->layers()) {
        LayerState s;
        s.weight = l.defaultWeight;
        layers_.push_back(s);
        setState(int(layers_.size()) - 1, l.defaultState);
    }
    if (!logChanges) return;
    for (size_t i = 0; i < layers_.size() && i < before.size(); ++i) {
        if (before[i] != layers_[i].state) {
            logStateChange(int(i), controller_->layers()[i].states[before[i]].name, stateOf(int(i)).name);
        }
    }
}

// Parameters.

template <typename V>
void Animator::store(int index, V Value::*field, V value) {
    if (index < 0 || values_[index].*field == value) return;
    values_[index].*field = value;
    ++valuesVersion_;
}

int Animator::findParameter(int hash, std::string_view name, ParameterType type,
                            bool triggerReadsAsBool) const {
    if (!controller_) {
        warn("no controller, so no parameter " + label(hash, name));
        return -1;
    }
    int i = controller_->parameterIndex(hash);
    if (i < 0) {
        warn("no parameter " + label(hash, name));
        return -1;
    }
    ParameterType actual = controller_->parameters()[i].type;
    bool ok = actual == type || (triggerReadsAsBool && actual == ParameterType::Trigger);
    if (!ok) {
        warn("parameter " + label(hash, name) + " is a " + parameterTypeName(actual) + ", not a " +
             parameterTypeName(type));
        return -1;
    }
    return i;
}

void Animator::setTrigger(std::string_view name) {
    int i = findParameter(stringToHash(name), name, ParameterType::Trigger);
    store(i, &Value::b, true);
}

void Animator::setTrigger(int hash) {
    int i = findParameter(hash, {}, ParameterType::Trigger);
    store(i, &Value::b, true);
}

void Animator::resetTrigger(std::string_view name) {
    int i = findParameter(stringToHash(name), name, ParameterType::Trigger);
    store(i, &Value::b, false);
}

void Animator::resetTrigger(int hash) {
    int i = findParameter(hash, {}, ParameterType::Trigger);
    store(i, &Value::b, false);
}

void Animator::setBool(std::string_view name, bool value) {
    int i = findParameter(stringToHash(name), name, ParameterType::Bool);
    store(i, &Value::b, value);
}

void Animator::setBool(int hash, bool value) {
    int i = findParameter(hash, {}, ParameterType::Bool);
    store(i, &Value::b, value);
}

void Animator::setFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        warn("ignored a value that is not finite for " + label(stringToHash(name), name));
        return;
    }
    int i = findParameter(stringToHash(name), name, ParameterType::Float);
    store(i, &Value::f, value);
}

void Animator::setFloat(int hash, float value) {
    if (!std::isfinite(value)) {
        warn("ignored a value that is not finite for " + label(hash, {}));
        return;
    }
    int i = findParameter(hash, {}, ParameterType::Float);
    store(i, &Value::f, value);
}

void Animator::setInteger(std::string_view name, int value) {
    int i = findParameter(stringToHash(name), name, ParameterType::Int);
    store(i, &Value::i, value);
}

void Animator::setInteger(int hash, int value) {
    int i = findParameter(hash, {}, ParameterType::Int);
    store(i, &Value::i, value);
}

bool Animator::getBool(std::string_view name) const {
    int i = findParameter(stringToHash(name), name, ParameterType::Bool, true);
    return i >= 0 && values_[i].b;
}

bool Animator::getBool(int hash) const {
    int i = findParameter(hash, {}, ParameterType::Bool, true);
    return i >= 0 && values_[i].b;
}

float Animator::getFloat(std::string_view name) const {
    int i = findParameter(stringToHash(name), name, ParameterType::Float);
    return i >= 0 ? values_[i].f : 0.0f;
}

float Animator::getFloat(int hash) const {
    int i = findParameter(hash, {}, ParameterType::Float);
    return i >= 0 ? values_[i].f : 0.0f;
}

int Animator::getInteger(std::string_view name) const {
    int i = findParameter(stringToHash(name), name, ParameterType::Int);
    return i >= 0 ? values_[i].i : 0;
}

int Animator::getInteger(int hash) const {
    int i = findParameter(hash, {}, ParameterType::Int);
    return i >= 0 ? values_[i].i : 0;
}

bool Animator::hasParameter(int hash) const {
    return controller_ && controller_->parameterIndex(hash) >= 0;
}

const std::vector<Parameter>& Animator::parameters() const {
    static const std::vector<Parameter> none;
    return controller_ ? controller_->parameters() : none;
}

std::vector<Clip> Animator::clips() const {
    return controller_ ? controller_->clips() : std::vector<Clip>();
}

// Speed and layers.

void Animator::setSpeed(float speed) {
    if (!std::isfinite(speed)) {
        warn("ignored a speed that is not finite");
        return;
    }
    if (speed < 0.0f) {
        warn("speed " + std::to_string(speed) + " is negative; using 0");
        speed = 0.0f;
    }
    speed_ = speed;
}

void Animator::setLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        warn("no layer " + std::to_string(layer) + " to weigh");
        return;
    }
    if (!std::isfinite(weight)) {
        warn("ignored a weight that is not finite for layer " + std::to_string(layer));
        return;
    }
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::layerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        warn("no layer " + std::to_string(layer));
        return 0.0f;
    }
    return effectiveWeight(layer);
}

float Animator::effectiveWeight(int layer) const {
    return layer == 0 ? 1.0f : layers_[layer].weight;
}

void Animator::setState(int layer, int state) {
    LayerState& l = layers_[layer];
    const std::vector<State>& states = controller_->layers()[layer].states;
    l.state = state;
    l.current = size_t(state) < states.size() ? &states[state] : nullptr;
    l.plain = l.current && l.current->curves.empty() && !l.current->onUpdate;
    if (l.current) {
        l.speed = l.current->speed;
        l.length = l.current->clip.length;
        l.loop = l.current->clip.loop;
        l.eventless = l.current->events.empty();
    }
}

StateInfo Animator::currentState(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        warn("no layer " + std::to_string(layer));
        return {};
    }
    const State& s = stateOf(layer);
    StateInfo info;
    info.name = s.name;
    info.hash = s.hash;
    info.normalisedTime = float(layers_[layer].time);
    info.length = s.clip.length;
    info.loop = s.clip.loop;
    return info;
}

// Playing a state by name.

void Animator::play(std::string_view state, int layer, float normalisedTime) {
    int hash = stringToHash(state);
    if (!controller_ || layer < 0 || layer >= layerCount()) {
        warn(!controller_ ? "no controller to play " + label(hash, state)
                          : "no layer " + std::to_string(layer) + " to play " + label(hash, state));
        return;
    }
    int index = controller_->stateIndex(layer, hash);
    if (index < 0) {
        warn("no state " + label(hash, state) + " on layer " + std::to_string(layer));
        return;
    }
    playIndex(layer, index, normalisedTime);
}

void Animator::play(int stateHash, int layer, float normalisedTime) {
    if (!controller_ || layer < 0 || layer >= layerCount()) {
        warn(!controller_ ? "no controller to play " + label(stateHash, {})
                          : "no layer " + std::to_string(layer) + " to play " + label(stateHash, {}));
        return;
    }
    int index = controller_->stateIndex(layer, stateHash);
    if (index < 0) {
        warn("no state " + label(stateHash, {}) + " on layer " + std::to_string(layer));
        return;
    }
    playIndex(layer, index, normalisedTime);
}

void Animator::playIndex(int layer, int state, float normalisedTime) {
    if (!std::isfinite(normalisedTime)) {
        warn("ignored a start time that is not finite; starting at 0");
        normalisedTime = 0.0f;
    }
    auto keep = controller_;
    const State& target = controller_->layers()[layer].states[state];
    double t = std::max(0.0f, normalisedTime);
    if (!target.clip.loop) t = std::min(t, 1.0);
    const State& old = stateOf(layer);
    if (layers_[layer].entered) {
        uint64_t e = ++epoch_;
        runHook(old.onExit, layer, "onExit");
        if (epoch_ != e || controller_ != keep) return;  // the hook moved the animator itself
    }
    setState(layer, state);
    LayerState& l = layers_[layer];
    l.time = t;
    l.entered = false;
    ++epoch_;
    logStateChange(layer, old.name, target.name);
}

// The update.

void Animator::update(float dt) {
    // A zero step still takes transitions and enters states; time stands.
    if (!controller_ || !std::isfinite(dt) || dt < 0.0f) return;
    float step = dt * speed_;
    // Steady steps run no code, so nothing can replace the controller or end the animator meanwhile.
    int layer = 0;
    if (!alive()) return;
    while (layer < layerCount() && steadyStep(layer, step)) ++layer;
    if (layer == layerCount()) return;
    auto keep = controller_;  // callbacks may replace it; the states stay valid meanwhile
    updateMovingLayer(layer, step);
    while (++layer < layerCount()) {
        if (!alive() || controller_ != keep) return;
        updateLayer(layer, step);
    }
}

bool Animator::quiet(const LayerState& l, double time) const {
    return l.quietVersion == valuesVersion_ && l.quietState == l.state && time < l.quietUntil;
}

double Animator::stepTarget(const LayerState& l, float step) {
    double amount = double(step) * double(l.speed);
    if (!(amount > 0.0)) return l.time;
    double target = l.length > 0.0f ? l.time + amount / double(l.length) : 1.0;
    if (!l.loop) target = std::min(target, 1.0);
    return target;
}

bool Animator::steadyStep(int layer, float step) {
    LayerState& l = layers_[layer];
    // No transition can fire before or after the step, and the state runs no code on the way (no
    // curves or update hook, no event passed), so the step only moves the time.
    if (!l.entered || !l.plain || !quiet(l, l.time)) return false;
    const double target = stepTarget(l, step);
    if (!quiet(l, target)) return false;
    if (!(target > l.time)) return true;
    if (!l.eventless && effectiveWeight(layer) > 0.0f) {
        const double prev = l.time;
        // One pass of a looping clip only; steps across a loop take the full path.
        const double pass = l.loop ? std::floor(prev) : 0.0;
        if (l.loop && std::floor(target) != pass) return false;
        for (const EventSpec& ev : l.current->events) {
            const double at = l.loop ? pass + ev.normalisedTime : double(ev.normalisedTime);
            if (at > prev && at <= target) return false;
        }
    }
    l.time = target;
    return true;
}

void Animator::updateLayer(int layer, float step) {
    if (steadyStep(layer, step)) return;
    updateMovingLayer(layer, step);
}

void Animator::updateMovingLayer(int layer, float step) {
    const AnimatorController* keep = controller_.get();  // held by the caller
    if (!layers_[layer].entered && !enter(layer)) return;
    int changes = 0;
    if (const Transition* t = pickTransition(layer, false)) {
        ++changes;
        if (!switchTo(layer, *t)) return;
    }
    if (const double target = stepTarget(layers_[layer], step); target != layers_[layer].time) {
        if (!advanceTo(layer, target)) return;
    }
    uint64_t e = epoch_;
    writeCurves(layer);
    if (epoch_ != e || !alive() || controller_.get() != keep) return;
    runHook(stateOf(layer).onUpdate, layer, "onUpdate");
    if (epoch_ != e || !alive() || controller_.get() != keep) return;
    while (changes < kMaxStateChanges) {
        const Transition* t = pickTransition(layer, true);
        if (!t) break;
        ++changes;
        if (!switchTo(layer, *t)) return;
    }
}

bool Animator::enter(int layer) {
    const AnimatorController* keep = controller_.get();  // held by the caller
    uint64_t e = epoch_;
    layers_[layer].entered = true;
    const State& s = stateOf(layer);
    runHook(s.onEnter, layer, "onEnter");
    if (epoch_ != e || !alive() || controller_.get() != keep) return false;
    if (layers_[layer].time != 0.0 || effectiveWeight(layer) <= 0.0f) return true;
    for (const EventSpec& ev : s.events) {
        if (ev.normalisedTime > 0.0f) break;
        fire(layer, ev, 0.0f);
        if (epoch_ != e || !alive() || controller_.get() != keep) return false;
    }
    return true;
}

bool Animator::switchTo(int layer, const Transition& t) {
    const AnimatorController* keep = controller_.get();  // held by the caller
    for (const Condition& c : t.conditions) {
        if (c.kind == ConditionKind::Trigger) store(c.parameter, &Value::b, false);
    }
    const State& old = stateOf(layer);
    uint64_t e = ++epoch_;
    runHook(old.onExit, layer, "onExit");
    if (epoch_ != e || !alive() || controller_.get() != keep) return false;
    setState(layer, t.to);
    LayerState& l = layers_[layer];
    l.time = 0.0;
    l.entered = false;
    ++epoch_;
    logStateChange(layer, old.name, stateOf(layer).name);
    return enter(layer);
}

const Transition* Animator::pickTransition(int layer, bool exitTimeOnly) const {
    const LayerState& l = layers_[layer];
    // Conditions read only the parameters, and exit times only hold later in a state.
    if (quiet(l, l.time)) return nullptr;
    double earliest = std::numeric_limits<double>::infinity();
    bool keep = true;
    auto ready = [&](const Transition& t) {
        if (exitTimeOnly && !t.hasExitTime) {
            if (keep && holdsAll(t)) keep = false;  // a full pick would take it
            return false;
        }
        if (t.hasExitTime && l.time < double(t.exitTime)) {
            if (double(t.exitTime) < earliest && holdsAll(t)) earliest = double(t.exitTime);
            return false;
        }
        return holdsAll(t);
    };
    for (const Transition& t : controller_->layers()[layer].anyState) {
        if (ready(t)) return &t;
    }
    for (const Transition& t : stateOf(layer).transitions) {
        if (ready(t)) return &t;
    }
    if (keep) {
        l.quietVersion = valuesVersion_;
        l.quietState = l.state;
        l.quietUntil = earliest;
    }
    return nullptr;
}

bool Animator::holdsAll(const Transition& t) const {
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const Condition& c) { return holds(c); });
}

bool Animator::holds(const Condition& c) const {
    const Value& v = values_[c.parameter];
    switch (c.kind) {
        case ConditionKind::Trigger:
            return v.b;
        case ConditionKind::BoolEquals:
            return v.b == c.boolValue;
        case ConditionKind::FloatGreater:
            return v.f > c.floatValue;
        case ConditionKind::FloatLess:
            return v.f < c.floatValue;
        case ConditionKind::IntEquals:
            return v.i == c.intValue;
    }
    return false;
}

bool Animator::advanceTo(int layer, double target) {
    double prev = layers_[layer].time;
    if (!(target > prev)) return true;
    layers_[layer].time = target;
    const State& s = stateOf(layer);
    if (s.events.empty() || effectiveWeight(layer) <= 0.0f) return true;
    const AnimatorController* keep = controller_.get();  // the events' receivers may replace it
    uint64_t e = epoch_;
    auto stillHere = [&] { return epoch_ == e && alive() && controller_.get() == keep; };
    if (!s.clip.loop) {
        for (const EventSpec& ev : s.events) {
            if (ev.normalisedTime > prev && ev.normalisedTime <= target) {
                fire(layer, ev, ev.normalisedTime);
                if (!stillHere()) return false;
            }
        }
        return true;
    }
    double first = std::floor(prev);
    double last = std::floor(target);
    first = std::max(first, last - (kMaxLoopPasses - 1));
    for (double pass = first; pass <= last; pass += 1.0) {
        for (const EventSpec& ev : s.events) {
            double at = pass + ev.normalisedTime;
            if (at > prev && at <= target) {
                fire(layer, ev, ev.normalisedTime);
                if (!stillHere()) return false;
            }
        }
    }
    return true;
}

void Animator::fire(int layer, const EventSpec& e, float at) {
    AnimationEvent ev;
    ev.name = e.name;
    ev.stringArg = e.args.stringArg;
    ev.floatArg = e.args.floatArg;
    ev.intArg = e.args.intArg;
    ev.animator = this;
    ev.state = stateOf(layer).name;
    ev.layer = layer;
    ev.normalisedTime = at;
    dispatch(ev);
}

void Animator::dispatch(const AnimationEvent& event) {
    if (AnimatorSystem* s = findSystem()) {
        AnimatorLogEntry entry;
        entry.frame = Time::frame();
        entry.kind = AnimatorLogKind::Event;
        entry.object = object().path();
        entry.layer = event.layer;
        entry.state = event.state;
        entry.event = event.name;
        s->record(std::move(entry));
    }
    const ComponentSnapshot comps(object());
    for (Component* c : comps) {
        if (isDestroyed()) return;
        if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        SceneGraph::guarded(*c, "onAnimationEvent", [&] { c->onAnimationEvent(event); });
    }
}

void Animator::writeCurves(int layer) {
    const State& s = stateOf(layer);
    if (s.curves.empty() || effectiveWeight(layer) <= 0.0f) return;
    double t = layers_[layer].time;
    float at = float(s.clip.loop ? t - std::floor(t) : std::min(t, 1.0));
    const AnimatorController* keep = controller_.get();  // held by the caller
    uint64_t e = epoch_;
    const ComponentSnapshot comps(object());
    // Only a callback can move the animator: the check runs first and after each call.
    bool called = true;
    for (const FloatCurve& curve : s.curves) {
        float value = curve.curve.evaluate(at);
        if (!std::isfinite(value)) continue;
        for (Component* c : comps) {
            if (called) {
                if (epoch_ != e || !alive() || controller_.get() != keep) return;
                called = false;
            }
            if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
            SceneGraph::guarded(*c, "onAnimatedFloat", [&] { c->onAnimatedFloat(curve.property, value); });
            called = true;
        }
    }
}

void Animator::runHook(const StateHook& hook, int layer, const char* what) {
    if (!hook) return;
    SceneGraph::guarded(*this, what, [&] { hook(*this, layer); });
}

void Animator::skipToEnd(int layer) {
    if (!controller_ || layer < 0 || layer >= layerCount()) {
        warn("no layer " + std::to_string(layer) + " to skip");
        return;
    }
    auto keep = controller_;
    if (!layers_[layer].entered && !enter(layer)) return;
    const State& s = stateOf(layer);
    double t = layers_[layer].time;
    advanceTo(layer, s.clip.loop ? std::floor(t) + 1.0 : 1.0);
}

void Animator::logStateChange(int layer, const std::string& from, const std::string& to) const {
    AnimatorSystem* s = findSystem();
    if (!s) return;
    AnimatorLogEntry entry;
    entry.frame = Time::frame();
    entry.kind = AnimatorLogKind::StateChange;
    entry.object = object().path();
    entry.layer = layer;
    entry.from = from;
    entry.state = to;
    s->record(std::move(entry));
}

}  // namespace platform::anim
