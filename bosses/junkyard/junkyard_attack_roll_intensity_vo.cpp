/*
 * Passes the intensity through a check before the base class receives it, then fills in the roll's
 * values for it.
 */
#include "bosses/junkyard/junkyard_attack_roll_intensity_vo.hpp"

namespace kvo::zeph {

JunkyardAttackRollIntensityVO::JunkyardAttackRollIntensityVO(AttackIntensity intensity)
    : AttackIntensityVO((RequireKnownIntensity("boss_junkyard_attack_roll", intensity), intensity)) {
    // Has to run in this constructor, because a virtual call made while a base is being
    // constructed would not reach this class's overrides.
    SetValuesPerIntensity();
}

}  // namespace kvo::zeph
