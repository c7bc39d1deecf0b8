#pragma once
// A behaviour of the world's behaviour store (an attack, entrance or exit) with its intensity.
#include <string>
#include <utility>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/attack_intensity.hpp"

namespace kvo::zeph {

class BossBehaviourPatternDefinition : public velmo::VAbstractDataVO {
public:
    std::string ID;
    // Scaled by difficulty when the attack is made.
    AttackIntensity Intensity = AttackIntensity::EASY;

    BossBehaviourPatternDefinition() = default;
    BossBehaviourPatternDefinition(std::string id, AttackIntensity intensity)
        : ID(std::move(id)), Intensity(intensity) {}

    static void describe(platform::codec::json::Schema<BossBehaviourPatternDefinition>& s);
};

}  // namespace kvo::zeph
