#pragma once
// The numbers of an artillery attack per intensity: its telegraph loop, how long a falling
// beam's telegraph target shows, the beams' speed and the spacing of the falling beams.
#include <array>

#include "bosses/common/attack_intensity_vo.hpp"

namespace kvo::zeph {

class ArtilleryIntensityVO : public AttackIntensityVO {
public:
    static constexpr float ATTACK_LOOP_DURATION = 1.0f;

    struct Values {
        float TelegraphLoopDuration;
        float TelegraphTargetLocationDuration;
        float BeamSpeed;
        float OutroSpawnDelay;
    };
    // EASY, MEDIUM, HARD, NIGHTMARE.
    static const std::array<Values, 4> VALUES;

    float TelegraphLoopDuration = 0.0f;
    float TelegraphTargetLocationDuration = 0.0f;
    float BeamSpeed = 0.0f;
    float OutroSpawnDelay = 0.0f;
    float AttackLoopDuration() const { return ATTACK_LOOP_DURATION; }

protected:
    explicit ArtilleryIntensityVO(AttackIntensity intensity) : AttackIntensityVO(intensity) {
        SetValuesPerIntensity();
    }

    void SetEasyIntensityValues() override { Apply(VALUES[0]); }
    void SetMediumIntensityValues() override { Apply(VALUES[1]); }
    void SetHardIntensityValues() override { Apply(VALUES[2]); }
    void SetNightmareIntensityValues() override { Apply(VALUES[3]); }

private:
    void Apply(const Values& values) {
        TelegraphLoopDuration = values.TelegraphLoopDuration;
        TelegraphTargetLocationDuration = values.TelegraphTargetLocationDuration;
        BeamSpeed = values.BeamSpeed;
        OutroSpawnDelay = values.OutroSpawnDelay;
    }
};

}  // namespace kvo::zeph
