#pragma once
// Animator controllers are data: parameters, layers, states with clips and events, transitions. Built once
// with AnimatorControllerBuilder and shared by every animator that uses them.
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animation_event.hpp"
#include "platform/math/animation_curve.hpp"

namespace platform::anim {

class Animator;

enum class Loop { No, Yes };
enum class ParameterType { Trigger, Bool, Float, Int };

const char* parameterTypeName(ParameterType type);

struct Parameter {
    std::string name;
    int hash = 0;
    ParameterType type = ParameterType::Trigger;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
};

struct Clip {
    std::string name;
    float length = 0.0f;  // seconds
    bool loop = false;
};

struct EventSpec {
    float normalisedTime = 0.0f;
    std::string name;
    EventArgs args;
};

// A float written to the object's components each update; keys are over normalised time.
struct FloatCurve {
    std::string property;
    AnimationCurve curve;
};

// Runs on entering, leaving or updating a state, with the animator and the layer index.
using StateHook = std::function<void(Animator&, int layer)>;

enum class ConditionKind { Trigger, BoolEquals, FloatGreater, FloatLess, IntEquals };

struct Condition {
    ConditionKind kind = ConditionKind::Trigger;
    int parameter = -1;  // index into the controller's parameters
    bool boolValue = false;
    float floatValue = 0.0f;
    int intValue = 0;
};

struct Transition {
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;  // normalised time of the source state
    float duration = 0.0f;  // stored only: states switch at once
};

struct State {
    std::string name;
    int hash = 0;
    Clip clip;
    float speed = 1.0f;
    std::vector<EventSpec> events;  // by normalised time
    std::vector<FloatCurve> curves;
    StateHook onEnter, onExit, onUpdate;
    std::vector<Transition> transitions;
};

struct Layer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<State> states;
    std::vector<Transition> anyState;
};

class AnimatorController {
public:
    const std::string& name() const { return name_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }
    // -1 when not found.
    int parameterIndex(int hash) const;
    int stateIndex(int layer, int hash) const;
    // Every clip once, by name, in declaration order.
    std::vector<Clip> clips() const;

private:
    friend class AnimatorControllerBuilder;
    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
};

}  // namespace platform::anim
