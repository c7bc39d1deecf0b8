#pragma once
// One ability: its price, copy, stat and the level-1 values of its upgrade curves.
#include <cstdint>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/ability_stat_type.hpp"
#include "run/constants/ability_type.hpp"

namespace kvo::zeph {

class AbilityDefinition : public velmo::VAbstractDataVO {
public:
    // JSON "ID".
    AbilityType Type = AbilityType::MAGNET;
    std::string IconName;
    // Vuzez Edir price of buying the ability.
    int32_t Cost = 0;
    std::string TitleKey;
    std::string DescriptionKey;
    AbilityStatType StatType = AbilityStatType::DURATION;
    // Multiplies the shared upgrade price curve.
    float CostMultiplier = 0.0f;
    float StatInitial = 0.0f;
    float StatIncrease = 0.0f;
    // Seconds.
    float CoolDownInitial = 0.0f;
    float CoolDownDecrease = 0.0f;

    // The member name of Type ("MAGNET", ...), the key of the ability lookup.
    std::string ID() const;

    static void describe(platform::codec::json::Schema<AbilityDefinition>& s);
};

}  // namespace kvo::zeph
