/*
 * Checks intensities and picks the setter that fills a record, leaving the numbers themselves to
 * the derived classes.
 */
#include "bosses/common/attack_intensity_vo.hpp"

#include <stdexcept>

namespace kvo::zeph {

AttackIntensityVO::~AttackIntensityVO() = default;

bool AttackIntensityVO::IsKnownIntensity(AttackIntensity intensity) {
    switch (intensity) {
        case AttackIntensity::EASY:
        case AttackIntensity::MEDIUM:
        case AttackIntensity::HARD:
        case AttackIntensity::NIGHTMARE:
            return true;
    }
    return false;
}

void AttackIntensityVO::RequireKnownIntensity(const std::string& attackID, AttackIntensity intensity) {
    if (IsKnownIntensity(intensity)) return;
    throw std::invalid_argument("[AttackIntensityVO] - The attack '" + attackID +
                                "' has no values for intensity " + std::to_string(int32_t(intensity)));
}

void AttackIntensityVO::SetValuesPerIntensity() {
    if (m_HaveValuesBeenSet) return;
    // Set before the dispatch, so a repeated call, even one from inside a setter, returns without
    // filling the record again.
    m_HaveValuesBeenSet = true;
    // When this runs in a constructor, the virtual calls reach the setters of the class under
    // construction, not those of a class derived further.
    switch (m_Intensity) {
        case AttackIntensity::EASY:
            SetEasyIntensityValues();
            break;
        case AttackIntensity::MEDIUM:
            SetMediumIntensityValues();
            break;
        case AttackIntensity::HARD:
            SetHardIntensityValues();
            break;
        case AttackIntensity::NIGHTMARE:
            SetNightmareIntensityValues();
            break;
    }
}

}  // namespace kvo::zeph
