#pragma once
// Base of an attack's intensity record: the attack's numbers (loop lengths, telegraph timings,
// counts, projectile and minion modifiers) for the one intensity it was built for.
//
// A concrete record declares its members, creates its owned containers, and runs
// SetValuesPerIntensity() as the last step of its own constructor, so that the setter of its
// intensity runs once, after every member exists. The record is not changed afterwards.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/attack_intensity.hpp"

namespace kvo::zeph {

class AttackIntensityVO : public velmo::VAbstractDataVO {
public:
    ~AttackIntensityVO() override;

    AttackIntensity Intensity() const { return m_Intensity; }

    // EASY, MEDIUM, HARD or NIGHTMARE.
    static bool IsKnownIntensity(AttackIntensity intensity);
    // Throws std::invalid_argument naming the attack and the value unless the intensity is known.
    static void RequireKnownIntensity(const std::string& attackID, AttackIntensity intensity);

protected:
    explicit AttackIntensityVO(AttackIntensity intensity) : m_Intensity(intensity) {}

    // Runs the setter of the record's intensity, once; any other value sets nothing, so every
    // member keeps its default.
    void SetValuesPerIntensity();

    virtual void SetEasyIntensityValues() = 0;
    virtual void SetMediumIntensityValues() = 0;
    virtual void SetHardIntensityValues() = 0;
    virtual void SetNightmareIntensityValues() = 0;

private:
    AttackIntensity m_Intensity;
    bool m_HaveValuesBeenSet = false;
};

}  // namespace kvo::zeph
