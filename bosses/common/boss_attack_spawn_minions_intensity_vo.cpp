/*
 * Maps each minion kind to a speed modifier for the chosen intensity. The four intensity setters
 * differ only in the walker factor they pass to SetWalkerSpeed, which fills the whole map.
 */
#include "bosses/common/boss_attack_spawn_minions_intensity_vo.hpp"

#include "bosses/minion_modifier_vo.hpp"

namespace kvo::zeph {

BossAttackSpawnMinionsIntensityVO::BossAttackSpawnMinionsIntensityVO(AttackIntensity intensity)
    : AttackIntensityVO(intensity) {
    // Called here and not left to the base constructor, because virtual calls made there would not
    // reach this class's setters.
    SetValuesPerIntensity();
}

BossAttackSpawnMinionsIntensityVO::~BossAttackSpawnMinionsIntensityVO() = default;

std::shared_ptr<MinionModifierVO> BossAttackSpawnMinionsIntensityVO::ObtainMinionModifierFor(
    MinionType type) const {
    // A plain find leaves the map unchanged for an absent kind, where operator[] would insert a
    // null entry.
    auto it = m_MinionOptionsToModifier.find(type);
    return it != m_MinionOptionsToModifier.end() ? it->second : nullptr;
}

void BossAttackSpawnMinionsIntensityVO::SetWalkerSpeed(float walkerSpeedModifier) {
    // Flyers and jumpers keep their speed at every intensity.
    m_MinionOptionsToModifier[MinionType::WALKER] = std::make_shared<MinionModifierVO>(walkerSpeedModifier);
    m_MinionOptionsToModifier[MinionType::FLYER] = std::make_shared<MinionModifierVO>(1.0f);
    m_MinionOptionsToModifier[MinionType::JUMPER] = std::make_shared<MinionModifierVO>(1.0f);
}

void BossAttackSpawnMinionsIntensityVO::SetEasyIntensityValues() {
    SetWalkerSpeed(1.0f);
}

void BossAttackSpawnMinionsIntensityVO::SetMediumIntensityValues() {
    SetWalkerSpeed(1.066f);
}

void BossAttackSpawnMinionsIntensityVO::SetHardIntensityValues() {
    SetWalkerSpeed(1.133f);
}

void BossAttackSpawnMinionsIntensityVO::SetNightmareIntensityValues() {
    SetWalkerSpeed(1.2f);
}

}  // namespace kvo::zeph
