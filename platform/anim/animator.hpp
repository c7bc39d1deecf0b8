#pragma once
// Plays an AnimatorController on a scene object: parameters, one current state per layer, timed events
// delivered to the object's components. Bad names and values are logged as warnings and change nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.hpp"
#include "platform/core/component.hpp"

namespace platform::anim {

enum class UpdateMode { Scaled, Unscaled };

struct StateInfo {
    std::string name;
    int hash = 0;
    // Grows past 1 while a looping clip repeats; holds at 1 at the end of a non-looping one.
    float normalisedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
};

class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
    ~Animator() override;

    // 32-bit FNV-1a over the UTF-8 bytes, as a signed int.
    static constexpr int stringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char ch : name) {
            h ^= uint8_t(ch);
            h *= 16777619u;
        }
        return int(h);
    }

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Starts over from the controller's defaults.
    void setController(std::shared_ptr<const AnimatorController> controller);

    void setTrigger(std::string_view name);
    void setTrigger(int hash);
    void resetTrigger(std::string_view name);
    void resetTrigger(int hash);
    void setBool(std::string_view name, bool value);
    void setBool(int hash, bool value);
    void setFloat(std::string_view name, float value);
    void setFloat(int hash, float value);
    void setInteger(std::string_view name, int value);
    void setInteger(int hash, int value);
    // Bool and trigger parameters read as bools. Unknown names give false or 0.
    bool getBool(std::string_view name) const;
    bool getBool(int hash) const;
    float getFloat(std::string_view name) const;
    float getFloat(int hash) const;
    int getInteger(std::string_view name) const;
    int getInteger(int hash) const;
    bool hasParameter(int hash) const;
    const std::vector<Parameter>& parameters() const;
    std::vector<Clip> clips() const;

    float speed() const { return speed_; }
    // Negative speeds count as 0.
    void setSpeed(float speed);
    UpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(UpdateMode mode) { updateMode_ = mode; }

    int layerCount() const { return int(layers_.size()); }
    // Clamped to 0..1. Layer 0 always weighs 1.
    void setLayerWeight(int layer, float weight);
    float layerWeight(int layer) const;

    // Switches at once (the old state's exit hook runs now); the new state's enter hook and its events at
    // time 0 follow at the next update.
    void play(std::string_view state, int layer = 0, float normalisedTime = 0.0f);
    void play(int stateHash, int layer = 0, float normalisedTime = 0.0f);
    // Parameters, layer weights and states back to the controller's defaults; triggers cleared.
    void rebind();
    StateInfo currentState(int layer = 0) const;

    // One update by dt seconds (before speed); the animator system calls it in phase 6.
    void update(float dt);

    void onEnable() final;
    void onDisable() final;

private:
    friend class AnimatorControl;
    // At most 64 bytes: a steady step reads nothing else of the layer or its state.
    struct LayerState {
        int state = 0;
        float weight = 1.0f;
        double time = 0.0;               // normalised, unwrapped
        const State* current = nullptr;  // the controller's state number `state`
        // Left by a pick that found nothing: with the parameters at `quietVersion` and the layer in
        // `quietState`, nothing can fire before `quietUntil` (normalised time).
        mutable uint64_t quietVersion = 0;
        mutable double quietUntil = 0.0;
        mutable int quietState = -1;
        // The current state's speed, clip length and loop flag, as the state holds them.
        float speed = 1.0f;
        float length = 0.0f;
        bool loop = false;
        bool eventless = false;  // the state has no events
        bool entered = false;
        bool plain = false;  // the state has no curves and no update hook
    };
    static_assert(sizeof(LayerState) <= 64);
    struct Value {
        bool b = false;
        float f = 0.0f;
        int i = 0;
    };

    // Index of the parameter, or -1 after a warning. `name` is empty for lookups by hash.
    int findParameter(int hash, std::string_view name, ParameterType type,
                      bool triggerReadsAsBool = false) const;
    void warn(const std::string& text) const;
    bool alive() const;
    void reset(bool logChanges);
    // updateLayer, enter, switchTo, advanceTo and writeCurves run while update or skipToEnd holds a
    // reference to the controller, so a replaced controller never shares the old one's address.
    void updateLayer(int layer, float step);
    // updateLayer for a layer whose step is not steady.
    void updateMovingLayer(int layer, float step);
    // Takes the step when it only moves the layer's time; false, having changed nothing, otherwise.
    bool steadyStep(int layer, float step);
    // These return false when a callback changed the animator under them (state, controller, liveness).
    bool enter(int layer);
    bool switchTo(int layer, const Transition& t);
    void playIndex(int layer, int state, float normalisedTime);
    void dispatch(const AnimationEvent& event);
    const Transition* pickTransition(int layer, bool exitTimeOnly) const;
    // The layer's last empty pick still holds at `time`: no transition can fire there.
    bool quiet(const LayerState& l, double time) const;
    // Where a step moves the layer's time (its time when the step does not move it), from the
    // state's values kept in the layer.
    static double stepTarget(const LayerState& l, float step);
    bool holds(const Condition& c) const;
    bool holdsAll(const Transition& t) const;
    // Writes one parameter value; a change bumps valuesVersion_.
    template <typename V>
    void store(int index, V Value::*field, V value);
    // Moves the layer to `target`, firing the events passed on the way.
    bool advanceTo(int layer, double target);
    void fire(int layer, const EventSpec& e, float at);
    void writeCurves(int layer);
    void runHook(const StateHook& hook, int layer, const char* what);
    void skipToEnd(int layer);
    void logStateChange(int layer, const std::string& from, const std::string& to) const;
    const State& stateOf(int layer) const { return *layers_[layer].current; }
    // Puts the layer in the controller's state number `state`.
    void setState(int layer, int state);
    float effectiveWeight(int layer) const;

    // An update of steady layers reads these (after the component's fields) and the layers.
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerState> layers_;
    float speed_ = 1.0f;
    UpdateMode updateMode_ = UpdateMode::Scaled;
    bool resetOnEnable_ = false;
    uint64_t epoch_ = 0;          // bumped by every state switch, play, rebind and controller change
    uint64_t valuesVersion_ = 1;  // bumped by every change of a parameter value
    std::vector<Value> values_;
};

}  // namespace platform::anim
