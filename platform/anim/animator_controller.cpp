#include "platform/anim/animator_controller.hpp"

#include <algorithm>

namespace platform::anim {

const char* parameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Trigger:
            return "Trigger";
        case ParameterType::Bool:
            return "Bool";
        case ParameterType::Float:
            return "Float";
        case ParameterType::Int:
            return "Int";
    }
    return "?";
}

int AnimatorController::parameterIndex(int hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash) return int(i);
    }
    return -1;
}

int AnimatorController::stateIndex(int layer, int hash) const {
    if (layer < 0 || layer >= int(layers_.size())) return -1;
    const auto& states = layers_[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) return int(i);
    }
    return -1;
}

std::vector<Clip> AnimatorController::clips() const {
    std::vector<Clip> out;
    for (const Layer& l : layers_) {
        for (const State& s : l.states) {
            bool seen =
                std::any_of(out.begin(), out.end(), [&](const Clip& c) { return c.name == s.clip.name; });
            if (!seen) out.push_back(s.clip);
        }
    }
    return out;
}

}  // namespace platform::anim
