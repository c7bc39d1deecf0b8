#pragma once
// The spawn-minions attack's numbers: the speed factor of each minion kind it summons.
#include <map>
#include <memory>

#include "bosses/common/attack_intensity_vo.hpp"
#include "run/constants/minion_type.hpp"

namespace kvo::zeph {

class MinionModifierVO;

class BossAttackSpawnMinionsIntensityVO : public AttackIntensityVO {
public:
    explicit BossAttackSpawnMinionsIntensityVO(AttackIntensity intensity);
    ~BossAttackSpawnMinionsIntensityVO() override;

    // Every kind has one once the record is built for a known intensity; null otherwise.
    std::shared_ptr<MinionModifierVO> ObtainMinionModifierFor(MinionType type) const;

protected:
    void SetEasyIntensityValues() override;
    void SetMediumIntensityValues() override;
    void SetHardIntensityValues() override;
    void SetNightmareIntensityValues() override;

private:
    void SetWalkerSpeed(float walkerSpeedModifier);

    std::map<MinionType, std::shared_ptr<MinionModifierVO>> m_MinionOptionsToModifier;
};

}  // namespace kvo::zeph
