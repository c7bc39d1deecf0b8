/*
 * Gives the shared utensil base an approximate shot time of 1.55 s and 0.3 s of extra target time,
 * then fills in the values for the intensity.
 */
#include "bosses/junkyard/junkyard_attack_utensil_throw_intensity_vo.hpp"

namespace kvo::zeph {

JunkyardAttackUtensilThrowIntensityVO::JunkyardAttackUtensilThrowIntensityVO(AttackIntensity intensity)
    : JunkyardUtensilIntensityVO(
          " its flight takes about 1.55 s at speed 1, and the target stays 0.3 s "
          "longer.:boss_junkyard_attack_throw",
          intensity, BASE_SHOT_APPROXIMATE_DURATION, EXTRA_TARGET_DURATION) {
    SetValuesPerIntensity();
}

}  // namespace kvo::zeph
