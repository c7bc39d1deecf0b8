#include "run/definitions/initial_setup_definition.hpp"

#include <cmath>

#include "run/constants/enum_member_name.hpp"
#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

void InitialSetupDefinition::HandleAfterJSONDecode() {
    CalculateGravityAcceleration();
    BuildLaneOffsets();
}

void InitialSetupDefinition::CalculateGravityAcceleration() {
    m_GravityAcceleration = -8.0f * CharacterJumpHeight / (CharacterJumpDuration * CharacterJumpDuration);
}

void InitialSetupDefinition::BuildLaneOffsets() {
    LaneOffsets.add(Lane::LEFT, m_LaneOffsetLeft);
    LaneOffsets.add(Lane::MIDDLE, m_LaneOffsetMiddle);
    LaneOffsets.add(Lane::RIGHT, m_LaneOffsetRight);
    LaneDistances.add(Lane::LEFT, std::fabs(m_LaneOffsetLeft - m_LaneOffsetMiddle));
    LaneDistances.add(Lane::RIGHT, std::fabs(m_LaneOffsetRight - m_LaneOffsetMiddle));
}

void InitialSetupDefinition::INITIALSETUP_SetLaneOffset(Lane lane, float offset) {
    if (!LaneOffsets.add(lane, offset)) {
        detail::FailContent("[InitialSetupDefinition] - LaneOffsets: lane " + EnumMemberName(lane) +
                            " is already set");
    }
    switch (lane) {
        case Lane::LEFT:
            m_LaneOffsetLeft = offset;
            break;
        case Lane::MIDDLE:
            m_LaneOffsetMiddle = offset;
            break;
        case Lane::RIGHT:
            m_LaneOffsetRight = offset;
            break;
    }
}

void InitialSetupDefinition::describe(platform::codec::json::Schema<InitialSetupDefinition>& s) {
    using I = InitialSetupDefinition;
    s.field("StartingInk", &I::StartingInk);
    s.field("VuzezEdirToInkConversionRate", &I::VuzezEdirToInkConversionRate);
    s.field("InitialInkReviveCost", &I::InitialInkReviveCost);
    s.field("ReviveTimeLimit", &I::ReviveTimeLimit);
    s.field("m_LaneOffsetLeft", &I::m_LaneOffsetLeft).key("LaneOffsetLeft");
    s.field("m_LaneOffsetMiddle", &I::m_LaneOffsetMiddle).key("LaneOffsetMiddle");
    s.field("m_LaneOffsetRight", &I::m_LaneOffsetRight).key("LaneOffsetRight");
    s.field("BossGroundCollisionHeight", &I::BossGroundCollisionHeight);
    s.field("BossAirCollisionHeight", &I::BossAirCollisionHeight);
    s.field("CharacterJumpDuration", &I::CharacterJumpDuration);
    s.field("CharacterJumpHeight", &I::CharacterJumpHeight);
    s.field("CharacterChangeLaneSpeed", &I::CharacterChangeLaneSpeed);
    s.field("CharacterStompSpeedMultiplier", &I::CharacterStompSpeedMultiplier);
    s.field("InitialCharacterSpeed", &I::InitialCharacterSpeed);
    s.field("InitialCharacterVirtualZ", &I::InitialCharacterVirtualZ);
    s.field("InitialBossVirtualZ", &I::InitialBossVirtualZ);
    s.field("DeltaTimeModifierNormal", &I::DeltaTimeModifierNormal);
    s.field("DeltaTimeModifierGameOver", &I::DeltaTimeModifierGameOver);
    s.field("DeltaTimeModifierPaused", &I::DeltaTimeModifierPaused);
    s.field("SplineVirtualZLengthPerPart", &I::SplineVirtualZLengthPerPart);
    s.field("TotalSplineVirtualZLength", &I::TotalSplineVirtualZLength);
    s.field("CameraRigEpisodeIntroDefinition", &I::CameraRigEpisodeIntroDefinition);
    s.field("CameraRigBossFightDefinition", &I::CameraRigBossFightDefinition);
    s.field("CameraRigObstacleDefinition", &I::CameraRigObstacleDefinition);
    s.field("CameraRigCharacterDeathByObstacleDefinition", &I::CameraRigCharacterDeathByObstacleDefinition);
    s.field("CameraRigTransitionTime", &I::CameraRigTransitionTime);
    s.field("BonusRoundTimerDelay", &I::BonusRoundTimerDelay);
    s.field("BonusRoundSeconds", &I::BonusRoundSeconds);
    s.field("WeaponThrowStartHeight", &I::WeaponThrowStartHeight);
    s.field("WeaponThrowPitchSpeed", &I::WeaponThrowPitchSpeed);
    s.field("WeaponThrowSpeed", &I::WeaponThrowSpeed);
    s.field("MinionCullRange", &I::MinionCullRange);
    s.field("CharacterInvincibleTimeDueToHit", &I::CharacterInvincibleTimeDueToHit);
    s.field("CharacterInvincibleTimeDueToStomp", &I::CharacterInvincibleTimeDueToStomp);
    s.field("CharacterInvincibleTimeDueToSecondChance", &I::CharacterInvincibleTimeDueToSecondChance);
    s.field("PickupHeight", &I::PickupHeight);
    s.field("PickupBobHeight", &I::PickupBobHeight);
    s.field("SecondsBetweenGridDepths", &I::SecondsBetweenGridDepths);
    s.field("PoolDataPickups", &I::PoolDataPickups);
    s.field("PoolDataPickupVisuals", &I::PoolDataPickupVisuals);
    s.field("PoolDataObstacles", &I::PoolDataObstacles);
    s.field("PoolDataObstacleVisuals", &I::PoolDataObstacleVisuals);
    s.field("PoolDataPlatforms", &I::PoolDataPlatforms);
    s.field("PoolDataPlatformVisuals", &I::PoolDataPlatformVisuals);
    s.field("PoolDataDangers", &I::PoolDataDangers);
    s.field("PoolDataDangerVisuals", &I::PoolDataDangerVisuals);
    s.field("PoolDataWeapons", &I::PoolDataWeapons);
    s.field("PoolDataWeaponVisuals", &I::PoolDataWeaponVisuals);
    s.field("PoolDataBombs", &I::PoolDataBombs);
    s.field("PoolDataBombVisuals", &I::PoolDataBombVisuals);
    s.field("PoolDataBosses", &I::PoolDataBosses);
    s.field("PoolDataBossVisuals", &I::PoolDataBossVisuals);
    s.field("PoolDataMinions", &I::PoolDataMinions);
    s.field("PoolDataMinionVisuals", &I::PoolDataMinionVisuals);
    s.field("PoolDataCharacters", &I::PoolDataCharacters);
    s.field("PoolDataCharacterVisuals", &I::PoolDataCharacterVisuals);
    s.field("PoolDataSegments", &I::PoolDataSegments);
    s.field("PoolDataSegmentVisuals", &I::PoolDataSegmentVisuals);
    s.field("PoolDataEffects", &I::PoolDataEffects);
    s.field("PoolDataEffectVisuals", &I::PoolDataEffectVisuals);
    s.field("PoolDataBeamWeaponParts", &I::PoolDataBeamWeaponParts);
    s.field("PoolDataBeamWeaponPartVisuals", &I::PoolDataBeamWeaponPartVisuals);
    s.field("PoolDataProjectileWeapons", &I::PoolDataProjectileWeapons);
    s.field("PoolDataProjectileWeaponVisuals", &I::PoolDataProjectileWeaponVisuals);
    s.field("PoolDataGameActor", &I::PoolDataGameActor);
    s.field("PoolDataProjectile", &I::PoolDataProjectile);
    s.field("PoolDataProjectileVisuals", &I::PoolDataProjectileVisuals);
    s.field("PoolDataDecorativeVisuals", &I::PoolDataDecorativeVisuals);
    s.field("PoolDataTertiaryVisuals", &I::PoolDataTertiaryVisuals);
    s.field("BossProjectileRange", &I::BossProjectileRange);
    s.field("BossMeleeRange", &I::BossMeleeRange);
    s.field("SpawnRanges", &I::SpawnRanges);
    s.field("MinionScaling", &I::MinionScaling);
    s.field("MinionVirtualZBuffer", &I::MinionVirtualZBuffer);
    s.field("AbilitySlotCosts", &I::AbilitySlotCosts);
    s.field("AbilityMaxLevel", &I::AbilityMaxLevel);
    s.field("AbilityCostInitial", &I::AbilityCostInitial);
    s.field("AbilityCostStepScale", &I::AbilityCostStepScale);
    s.field("AbilityCostStepInterval", &I::AbilityCostStepInterval);
    s.field("MagnetZRange", &I::MagnetZRange);
    s.field("HealDuration", &I::HealDuration);
    s.field("BombRadius", &I::BombRadius);
    s.field("BombDuration", &I::BombDuration);
    s.field("BombSplashDamage", &I::BombSplashDamage);
    s.field("HealthPickupHealAmount", &I::HealthPickupHealAmount);
    s.field("TraitDamagePenalty", &I::TraitDamagePenalty);
    s.field("NewPlayerBossHealthMultiplier", &I::NewPlayerBossHealthMultiplier);
    s.field("ObstacleModeExploitDeterrentThreshold", &I::ObstacleModeExploitDeterrentThreshold);
    s.field("ObstacleModeExploitDeterrentInterval", &I::ObstacleModeExploitDeterrentInterval);
    s.field("CharacterSecondChanceHealthPercent", &I::CharacterSecondChanceHealthPercent);
}

}  // namespace kvo::zeph
