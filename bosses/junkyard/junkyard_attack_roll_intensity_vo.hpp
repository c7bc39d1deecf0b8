#pragma once
// The intensity values of the Junkyard boss's roll: its speed along the track and the length of
// its telegraph.
#include "bosses/common/attack_intensity_vo.hpp"

namespace kvo::zeph {

class JunkyardAttackRollIntensityVO : public AttackIntensityVO {
public:
    explicit JunkyardAttackRollIntensityVO(AttackIntensity intensity);

    float RollSpeed = 0.0f;
    float TelegraphLoopDuration = 0.0f;

protected:
    void SetEasyIntensityValues() override { SetValues(15.0f, 1.0f); }
    void SetMediumIntensityValues() override { SetValues(22.5f, 0.75f); }
    void SetHardIntensityValues() override { SetValues(30.0f, 0.5f); }
    void SetNightmareIntensityValues() override { SetValues(35.0f, 0.25f); }

private:
    void SetValues(float rollSpeed, float telegraphLoopDuration) {
        RollSpeed = rollSpeed;
        TelegraphLoopDuration = telegraphLoopDuration;
    }
};

}  // namespace kvo::zeph
