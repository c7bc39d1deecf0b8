/*
 * Gives the shared utensil base an approximate shot time of 1.45 s with no extra target time, then
 * fills in the values for the intensity.
 */
#include "bosses/junkyard/junkyard_attack_utensil_smash_intensity_vo.hpp"

namespace kvo::zeph {

JunkyardAttackUtensilSmashIntensityVO::JunkyardAttackUtensilSmashIntensityVO(AttackIntensity intensity)
    : JunkyardUtensilIntensityVO(" its wave takes about 1.45 s at speed 1.:boss_junkyard_attack_smash",
                                 intensity, BASE_SHOT_APPROXIMATE_DURATION, EXTRA_TARGET_DURATION) {
    SetValuesPerIntensity();
}

}  // namespace kvo::zeph
