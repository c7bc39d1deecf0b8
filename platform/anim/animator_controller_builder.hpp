#pragma once
// Builds an AnimatorController:
//
//   AnimatorControllerBuilder b("Boss_City_Body");
//   b.trigger("AttackEngine_Start").trigger("Attack_Finish").boolean("Charge_Face");
//   b.state("Idle").clip(1.0f, Loop::Yes);
//   b.state("Engine_Intro").clip(0.5f).event(1.0f, "OnTelegraphLoopStart").exitTo("Engine_Telegraph");
//   b.fromAny().to("Engine_Intro").whenTrigger("AttackEngine_Start");
//
// Names are resolved by build(), which throws std::logic_error for anything inconsistent.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.hpp"
#include "platform/anim/timing_table.hpp"

namespace platform::anim {

class TransitionBuilder {
public:
    TransitionBuilder& whenTrigger(std::string parameter);
    TransitionBuilder& whenBool(std::string parameter, bool value = true);
    TransitionBuilder& whenFloatGreater(std::string parameter, float value);
    TransitionBuilder& whenFloatLess(std::string parameter, float value);
    TransitionBuilder& whenInt(std::string parameter, int value);
    TransitionBuilder& exitTime(float normalisedTime);
    TransitionBuilder& duration(float seconds);

private:
    friend class AnimatorControllerBuilder;
    friend class StateBuilder;
    friend class AnyStateBuilder;
    struct Cond {
        ConditionKind kind;
        std::string parameter;
        bool boolValue = false;
        float floatValue = 0.0f;
        int intValue = 0;
    };
    explicit TransitionBuilder(std::string to) : to_(std::move(to)) {}
    std::string to_;
    std::vector<Cond> conditions_;
    bool hasExitTime_ = false;
    float exitTime_ = 0.0f;
    float duration_ = 0.0f;
};

class StateBuilder {
public:
    // Without a clip a state has a zero-length clip named after it.
    StateBuilder& clip(float length, Loop loop = Loop::No);
    StateBuilder& clip(std::string name, float length, Loop loop = Loop::No);
    StateBuilder& event(float normalisedTime, std::string name, EventArgs args = {});
    StateBuilder& curve(std::string property, AnimationCurve keys);
    StateBuilder& speed(float multiplier);
    StateBuilder& onEnter(StateHook hook);
    StateBuilder& onExit(StateHook hook);
    StateBuilder& onUpdate(StateHook hook);
    TransitionBuilder& to(std::string target);
    // A transition taken once the state reaches the exit time.
    TransitionBuilder& exitTo(std::string target, float exitTime = 1.0f);

private:
    friend class AnimatorControllerBuilder;
    explicit StateBuilder(std::string name) : name_(std::move(name)) {}
    std::string name_;
    std::string clipName_;
    float length_ = 0.0f;
    Loop loop_ = Loop::No;
    float speed_ = 1.0f;
    std::vector<EventSpec> events_;
    std::vector<FloatCurve> curves_;
    StateHook onEnter_, onExit_, onUpdate_;
    std::vector<std::unique_ptr<TransitionBuilder>> transitions_;
};

// Transitions from any state of the layer; evaluated before the current state's own.
class AnyStateBuilder {
public:
    TransitionBuilder& to(std::string target);

private:
    friend class AnimatorControllerBuilder;
    std::vector<std::unique_ptr<TransitionBuilder>> transitions_;
};

class AnimatorControllerBuilder {
public:
    explicit AnimatorControllerBuilder(std::string name);
    ~AnimatorControllerBuilder();
    AnimatorControllerBuilder(const AnimatorControllerBuilder&) = delete;
    AnimatorControllerBuilder& operator=(const AnimatorControllerBuilder&) = delete;

    AnimatorControllerBuilder& trigger(std::string name);
    AnimatorControllerBuilder& boolean(std::string name, bool defaultValue = false);
    AnimatorControllerBuilder& floating(std::string name, float defaultValue = 0.0f);
    AnimatorControllerBuilder& integer(std::string name, int defaultValue = 0);

    // Layer 0 ("Base Layer", weight 1) exists from the start. layer() adds one and makes it current:
    // later state() and fromAny() calls go to it.
    AnimatorControllerBuilder& layer(std::string name, float defaultWeight = 1.0f);
    // The state of that name in the current layer, made on first use. The first state is the default.
    StateBuilder& state(std::string name);
    AnyStateBuilder& fromAny();
    // Rows override the clip of their state and add its events; applied by build().
    AnimatorControllerBuilder& timings(TimingTable table);

    std::shared_ptr<const AnimatorController> build() const;

private:
    struct LayerDraft {
        std::string name;
        float weight = 1.0f;
        std::vector<std::unique_ptr<StateBuilder>> states;
        AnyStateBuilder any;
    };
    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<std::unique_ptr<LayerDraft>> layers_;
    size_t current_ = 0;
    std::vector<TimingTable> timings_;
};

}  // namespace platform::anim
