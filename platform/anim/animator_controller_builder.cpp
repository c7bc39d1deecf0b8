#include "platform/anim/animator_controller_builder.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/anim/animator.hpp"

namespace platform::anim {

namespace {

[[noreturn]] void fail(const std::string& controller, const std::string& what) {
    throw std::logic_error("[Platform Anim] - Controller '" + controller + "': " + what);
}

ParameterType wantedType(ConditionKind kind) {
    switch (kind) {
        case ConditionKind::Trigger:
            return ParameterType::Trigger;
        case ConditionKind::BoolEquals:
            return ParameterType::Bool;
        case ConditionKind::FloatGreater:
        case ConditionKind::FloatLess:
            return ParameterType::Float;
        case ConditionKind::IntEquals:
            return ParameterType::Int;
    }
    return ParameterType::Trigger;
}

}  // namespace

// Transitions.

TransitionBuilder& TransitionBuilder::whenTrigger(std::string parameter) {
    conditions_.push_back({ConditionKind::Trigger, std::move(parameter)});
    return *this;
}

TransitionBuilder& TransitionBuilder::whenBool(std::string parameter, bool value) {
    Cond c{ConditionKind::BoolEquals, std::move(parameter)};
    c.boolValue = value;
    conditions_.push_back(std::move(c));
    return *this;
}

TransitionBuilder& TransitionBuilder::whenFloatGreater(std::string parameter, float value) {
    Cond c{ConditionKind::FloatGreater, std::move(parameter)};
    c.floatValue = value;
    conditions_.push_back(std::move(c));
    return *this;
}

TransitionBuilder& TransitionBuilder::whenFloatLess(std::string parameter, float value) {
    Cond c{ConditionKind::FloatLess, std::move(parameter)};
    c.floatValue = value;
    conditions_.push_back(std::move(c));
    return *this;
}

TransitionBuilder& TransitionBuilder::whenInt(std::string parameter, int value) {
    Cond c{ConditionKind::IntEquals, std::move(parameter)};
    c.intValue = value;
    conditions_.push_back(std::move(c));
    return *this;
}

TransitionBuilder& TransitionBuilder::exitTime(float normalisedTime) {
    hasExitTime_ = true;
    exitTime_ = normalisedTime;
    return *this;
}

TransitionBuilder& TransitionBuilder::duration(float seconds) {
    duration_ = seconds;
    return *this;
}

// States.

StateBuilder& StateBuilder::clip(float length, Loop loop) {
    return clip(name_, length, loop);
}

StateBuilder& StateBuilder::clip(std::string name, float length, Loop loop) {
    clipName_ = std::move(name);
    length_ = length;
    loop_ = loop;
    return *this;
}

StateBuilder& StateBuilder::event(float normalisedTime, std::string name, EventArgs args) {
    events_.push_back({normalisedTime, std::move(name), std::move(args)});
    return *this;
}

StateBuilder& StateBuilder::curve(std::string property, AnimationCurve keys) {
    curves_.push_back({std::move(property), std::move(keys)});
    return *this;
}

StateBuilder& StateBuilder::speed(float multiplier) {
    speed_ = multiplier;
    return *this;
}

StateBuilder& StateBuilder::onEnter(StateHook hook) {
    onEnter_ = std::move(hook);
    return *this;
}

StateBuilder& StateBuilder::onExit(StateHook hook) {
    onExit_ = std::move(hook);
    return *this;
}

StateBuilder& StateBuilder::onUpdate(StateHook hook) {
    onUpdate_ = std::move(hook);
    return *this;
}

TransitionBuilder& StateBuilder::to(std::string target) {
    transitions_.push_back(std::unique_ptr<TransitionBuilder>(new TransitionBuilder(std::move(target))));
    return *transitions_.back();
}

TransitionBuilder& StateBuilder::exitTo(std::string target, float exitTime) {
    return to(std::move(target)).exitTime(exitTime);
}

TransitionBuilder& AnyStateBuilder::to(std::string target) {
    transitions_.push_back(std::unique_ptr<TransitionBuilder>(new TransitionBuilder(std::move(target))));
    return *transitions_.back();
}

// The controller builder.

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) : name_(std::move(name)) {
    layer("Base Layer", 1.0f);
}

AnimatorControllerBuilder::~AnimatorControllerBuilder() = default;

AnimatorControllerBuilder& AnimatorControllerBuilder::trigger(std::string name) {
    Parameter p;
    p.name = std::move(name);
    p.type = ParameterType::Trigger;
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::boolean(std::string name, bool defaultValue) {
    Parameter p;
    p.name = std::move(name);
    p.type = ParameterType::Bool;
    p.defaultBool = defaultValue;
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::floating(std::string name, float defaultValue) {
    Parameter p;
    p.name = std::move(name);
    p.type = ParameterType::Float;
    p.defaultFloat = defaultValue;
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::integer(std::string name, int defaultValue) {
    Parameter p;
    p.name = std::move(name);
    p.type = ParameterType::Int;
    p.defaultInt = defaultValue;
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::layer(std::string name, float defaultWeight) {
    auto l = std::make_unique<LayerDraft>();
    l->name = std::move(name);
    l->weight = defaultWeight;
    layers_.push_back(std::move(l));
    current_ = layers_.size() - 1;
    return *this;
}

StateBuilder& AnimatorControllerBuilder::state(std::string name) {
    auto& states = layers_[current_]->states;
    for (auto& s : states) {
        if (s->name_ == name) return *s;
    }
    states.push_back(std::unique_ptr<StateBuilder>(new StateBuilder(std::move(name))));
    return *states.back();
}

AnyStateBuilder& AnimatorControllerBuilder::fromAny() {
    return layers_[current_]->any;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::timings(TimingTable table) {
    timings_.push_back(std::move(table));
    return *this;
}

std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::build() const {
    auto c = std::shared_ptr<AnimatorController>(new AnimatorController());
    c->name_ = name_;

    for (const Parameter& p : parameters_) {
        if (p.name.empty()) fail(name_, "a parameter has no name");
        for (const Parameter& q : c->parameters_) {
            if (q.name == p.name) fail(name_, "parameter '" + p.name + "' is declared twice");
        }
        if (p.type == ParameterType::Float && !std::isfinite(p.defaultFloat)) {
            fail(name_, "parameter '" + p.name + "' has a default that is not finite");
        }
        Parameter copy = p;
        copy.hash = Animator::stringToHash(p.name);
        c->parameters_.push_back(std::move(copy));
    }

    for (const auto& draft : layers_) {
        Layer layer;
        layer.name = draft->name;
        if (!std::isfinite(draft->weight))
            fail(name_, "layer '" + draft->name + "' has a weight that is not finite");
        layer.defaultWeight = std::clamp(draft->weight, 0.0f, 1.0f);
        if (draft->states.empty()) fail(name_, "layer '" + draft->name + "' has no states");
        for (const auto& sb : draft->states) {
            State s;
            s.name = sb->name_;
            s.hash = Animator::stringToHash(s.name);
            s.clip.name = sb->clipName_.empty() ? sb->name_ : sb->clipName_;
            s.clip.length = sb->length_;
            s.clip.loop = sb->loop_ == Loop::Yes;
            s.speed = sb->speed_;
            s.events = sb->events_;
            s.curves = sb->curves_;
            s.onEnter = sb->onEnter_;
            s.onExit = sb->onExit_;
            s.onUpdate = sb->onUpdate_;
            layer.states.push_back(std::move(s));
        }
        c->layers_.push_back(std::move(layer));
    }

    for (const TimingTable& table : timings_) {
        for (const StateTiming& row : table) {
            if (row.layer < 0 || row.layer >= int(c->layers_.size())) {
                fail(name_, "timing row for '" + row.state + "' names layer " + std::to_string(row.layer));
            }
            Layer& layer = c->layers_[row.layer];
            auto it = std::find_if(layer.states.begin(), layer.states.end(),
                                   [&](const State& s) { return s.name == row.state; });
            if (it == layer.states.end()) fail(name_, "timing row for unknown state '" + row.state + "'");
            it->clip.length = row.length;
            it->clip.loop = row.loop == Loop::Yes;
            for (const TimedEvent& e : row.events) it->events.push_back({e.normalisedTime, e.name, e.args});
        }
    }

    for (size_t li = 0; li < layers_.size(); ++li) {
        Layer& layer = c->layers_[li];
        auto resolve = [&](const TransitionBuilder& tb, const std::string& from) {
            Transition t;
            auto target = std::find_if(layer.states.begin(), layer.states.end(),
                                       [&](const State& s) { return s.name == tb.to_; });
            if (target == layer.states.end()) {
                fail(name_, "transition from '" + from + "' to unknown state '" + tb.to_ + "'");
            }
            t.to = int(target - layer.states.begin());
            if (!tb.hasExitTime_ && tb.conditions_.empty()) {
                fail(name_, "transition from '" + from + "' to '" + tb.to_ +
                                "' has neither a condition nor an exit time");
            }
            for (const auto& cond : tb.conditions_) {
                auto p = std::find_if(c->parameters_.begin(), c->parameters_.end(),
                                      [&](const Parameter& q) { return q.name == cond.parameter; });
                if (p == c->parameters_.end()) {
                    fail(name_,
                         "transition from '" + from + "' tests unknown parameter '" + cond.parameter + "'");
                }
                if (p->type != wantedType(cond.kind)) {
                    fail(name_, "transition from '" + from + "' tests " + parameterTypeName(p->type) + " '" +
                                    cond.parameter + "' as a " + parameterTypeName(wantedType(cond.kind)));
                }
                if (!std::isfinite(cond.floatValue))
                    fail(name_, "transition from '" + from + "' has a bad threshold");
                Condition out;
                out.kind = cond.kind;
                out.parameter = int(p - c->parameters_.begin());
                out.boolValue = cond.boolValue;
                out.floatValue = cond.floatValue;
                out.intValue = cond.intValue;
                t.conditions.push_back(out);
            }
            if (tb.hasExitTime_ && !(std::isfinite(tb.exitTime_) && tb.exitTime_ >= 0.0f)) {
                fail(name_, "transition from '" + from + "' has a bad exit time");
            }
            t.hasExitTime = tb.hasExitTime_;
            t.exitTime = tb.exitTime_;
            t.duration = tb.duration_;
            return t;
        };
        const LayerDraft& draft = *layers_[li];
        for (size_t si = 0; si < draft.states.size(); ++si) {
            State& s = layer.states[si];
            const std::string& who = s.name;
            if (!std::isfinite(s.clip.length) || s.clip.length < 0.0f)
                fail(name_, "state '" + who + "' has a bad clip length");
            if (s.clip.loop && s.clip.length <= 0.0f)
                fail(name_, "state '" + who + "' loops a clip of no length");
            if (!std::isfinite(s.speed) || s.speed < 0.0f) fail(name_, "state '" + who + "' has a bad speed");
            for (const EventSpec& e : s.events) {
                if (!(e.normalisedTime >= 0.0f && e.normalisedTime <= 1.0f)) {
                    fail(name_, "event '" + e.name + "' of state '" + who + "' is outside 0..1");
                }
            }
            std::stable_sort(s.events.begin(), s.events.end(), [](const EventSpec& a, const EventSpec& b) {
                return a.normalisedTime < b.normalisedTime;
            });
            for (const auto& tb : draft.states[si]->transitions_) s.transitions.push_back(resolve(*tb, who));
        }
        for (const auto& tb : draft.any.transitions_) layer.anyState.push_back(resolve(*tb, "any state"));
    }
    return c;
}

}  // namespace platform::anim
