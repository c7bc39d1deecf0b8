#pragma once
// The global run tuning: currencies, lanes, jumps, speeds, clock, track, camera rigs, pools,
// ranges, abilities, the bomb, healing and boss scaling.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"
#include "run/constants/lane.hpp"
#include "run/definitions/camera_rig_free_definition.hpp"
#include "run/definitions/camera_rig_pivot_definition.hpp"
#include "run/definitions/pool_data.hpp"

namespace kvo::zeph {

class InitialSetupDefinition : public velmo::VAbstractDataVO {
public:
    // Ink given once at the first start.
    int64_t StartingInk = 0;
    // Ink per Vuzez Edir.
    float VuzezEdirToInkConversionRate = 0.0f;
    // Ink price of a revive, before the run's revive multiplier.
    int64_t InitialInkReviveCost = 0;
    // Seconds the revive offer stays open.
    float ReviveTimeLimit = 0.0f;
    // Not written; derived by BuildLaneOffsets: the lateral position of each lane, and the
    // distance from the middle lane (LEFT and RIGHT only).
    platform::base::OrderedMap<Lane, float> LaneOffsets;
    platform::base::OrderedMap<Lane, float> LaneDistances;

private:
    // JSON "LaneOffsetLeft", "LaneOffsetMiddle", "LaneOffsetRight": the lane positions as stored.
    float m_LaneOffsetLeft = 0.0f;
    float m_LaneOffsetMiddle = 0.0f;
    float m_LaneOffsetRight = 0.0f;

public:
    // Heights of the boss collision rig's ground and air volumes.
    float BossGroundCollisionHeight = 0.0f;
    float BossAirCollisionHeight = 0.0f;
    // Seconds from take-off to landing; must be positive.
    float CharacterJumpDuration = 0.0f;
    // Apex height of a jump; also the unit of a pattern's vertical grid.
    float CharacterJumpHeight = 0.0f;
    // Seconds of a lane change over one full lane distance.
    float CharacterChangeLaneSpeed = 0.0f;
    // A stomp multiplies the character's gravity by this.
    float CharacterStompSpeedMultiplier = 0.0f;
    // Track units per second; the base of every relative speed.
    float InitialCharacterSpeed = 0.0f;
    // Track positions at run start of the character (and boss rig) and of the boss.
    float InitialCharacterVirtualZ = 0.0f;
    float InitialBossVirtualZ = 0.0f;
    // Clock modifiers of normal play and of a pause; the game-over one is carried unused.
    float DeltaTimeModifierNormal = 0.0f;
    float DeltaTimeModifierGameOver = 0.0f;
    float DeltaTimeModifierPaused = 0.0f;
    // Track units of one spline part, and of track kept built ahead.
    float SplineVirtualZLengthPerPart = 0.0f;
    float TotalSplineVirtualZLength = 0.0f;
    // Camera modes EPISODE_INTRO, BOSS_FIGHT, OBSTACLE and CHARACTER_DEATH_BY_OBSTACLE; null until set.
    std::shared_ptr<CameraRigFreeDefinition> CameraRigEpisodeIntroDefinition;
    std::shared_ptr<CameraRigPivotDefinition> CameraRigBossFightDefinition;
    std::shared_ptr<CameraRigPivotDefinition> CameraRigObstacleDefinition;
    std::shared_ptr<CameraRigFreeDefinition> CameraRigCharacterDeathByObstacleDefinition;
    // Seconds of a camera mode change.
    float CameraRigTransitionTime = 0.0f;
    // Carried; nothing reads them.
    float BonusRoundTimerDelay = 0.0f;
    float BonusRoundSeconds = 0.0f;
    // Height at which a thrown weapon leaves the hand.
    float WeaponThrowStartHeight = 0.0f;
    // Degrees per second of a thrown weapon's spin.
    float WeaponThrowPitchSpeed = 0.0f;
    // Track units per second of a thrown weapon; negative moves it back.
    float WeaponThrowSpeed = 0.0f;
    // A minion further than this ahead of the camera is culled.
    float MinionCullRange = 0.0f;
    // Seconds of invincibility after a hit, a stomp (carried, unused) and a revive.
    float CharacterInvincibleTimeDueToHit = 0.0f;
    float CharacterInvincibleTimeDueToStomp = 0.0f;
    float CharacterInvincibleTimeDueToSecondChance = 0.0f;
    // A pickup's height above the ground and its bobbing amplitude.
    float PickupHeight = 0.0f;
    float PickupBobHeight = 0.0f;
    // Run time between two rows of a spawn pattern.
    float SecondsBetweenGridDepths = 0.0f;
    // Sizes of the actor and visual pools; null until set.
    std::shared_ptr<PoolData> PoolDataPickups;
    std::shared_ptr<PoolData> PoolDataPickupVisuals;
    std::shared_ptr<PoolData> PoolDataObstacles;
    std::shared_ptr<PoolData> PoolDataObstacleVisuals;
    std::shared_ptr<PoolData> PoolDataPlatforms;
    std::shared_ptr<PoolData> PoolDataPlatformVisuals;
    std::shared_ptr<PoolData> PoolDataDangers;
    std::shared_ptr<PoolData> PoolDataDangerVisuals;
    std::shared_ptr<PoolData> PoolDataWeapons;
    std::shared_ptr<PoolData> PoolDataWeaponVisuals;
    std::shared_ptr<PoolData> PoolDataBombs;
    std::shared_ptr<PoolData> PoolDataBombVisuals;
    std::shared_ptr<PoolData> PoolDataBosses;
    std::shared_ptr<PoolData> PoolDataBossVisuals;
    std::shared_ptr<PoolData> PoolDataMinions;
    std::shared_ptr<PoolData> PoolDataMinionVisuals;
    std::shared_ptr<PoolData> PoolDataCharacters;
    std::shared_ptr<PoolData> PoolDataCharacterVisuals;
    std::shared_ptr<PoolData> PoolDataSegments;
    std::shared_ptr<PoolData> PoolDataSegmentVisuals;
    std::shared_ptr<PoolData> PoolDataEffects;
    std::shared_ptr<PoolData> PoolDataEffectVisuals;
    std::shared_ptr<PoolData> PoolDataBeamWeaponParts;
    std::shared_ptr<PoolData> PoolDataBeamWeaponPartVisuals;
    std::shared_ptr<PoolData> PoolDataProjectileWeapons;
    std::shared_ptr<PoolData> PoolDataProjectileWeaponVisuals;
    std::shared_ptr<PoolData> PoolDataGameActor;
    std::shared_ptr<PoolData> PoolDataProjectile;
    std::shared_ptr<PoolData> PoolDataProjectileVisuals;
    std::shared_ptr<PoolData> PoolDataDecorativeVisuals;
    std::shared_ptr<PoolData> PoolDataTertiaryVisuals;
    // Range of the boss's projectiles.
    float BossProjectileRange = 0.0f;
    // Distance scale of the camera shake when the boss knocks a pickup away.
    float BossMeleeRange = 0.0f;
    // Spawn distance per projectile or minion id.
    platform::base::OrderedMap<std::string, float> SpawnRanges;
    // Uniform scale of a spawned minion, per minion id.
    platform::base::OrderedMap<std::string, float> MinionScaling;
    // Least track distance a minion keeps from the minion whose speed it matches.
    float MinionVirtualZBuffer = 0.0f;
    // Price of each buyable ability slot.
    std::vector<int32_t> AbilitySlotCosts;
    // Highest ability level.
    int32_t AbilityMaxLevel = 0;
    // Ability upgrade price curve.
    float AbilityCostInitial = 0.0f;
    float AbilityCostStepScale = 0.0f;
    float AbilityCostStepInterval = 0.0f;
    // Track distance within which the magnet draws pickups.
    float MagnetZRange = 0.0f;
    // Seconds of the heal ability.
    float HealDuration = 0.0f;
    // The ability bomb's splash radius, lifetime (seconds) and splash damage.
    float BombRadius = 0.0f;
    float BombDuration = 0.0f;
    int32_t BombSplashDamage = 0;
    // Hit points a health pickup restores.
    int32_t HealthPickupHealAmount = 0;
    // Extra damage per hit taken by GRUMO.
    int32_t TraitDamagePenalty = 0;
    // Boss hit-point multiplier while the player has never beaten a level.
    float NewPlayerBossHealthMultiplier = 0.0f;
    // Carried; nothing reads them.
    float ObstacleModeExploitDeterrentThreshold = 0.0f;
    float ObstacleModeExploitDeterrentInterval = 0.0f;
    // 0 to 1: share of the total hit points a revive restores.
    float CharacterSecondChanceHealthPercent = 0.0f;

    // Derived, not written: the gravity of jumps.
    float GravityAcceleration() const { return m_GravityAcceleration; }

    // CalculateGravityAcceleration() then BuildLaneOffsets().
    void HandleAfterJSONDecode();
    void afterDecode() { HandleAfterJSONDecode(); }

    // −8 × jump height / jump duration²: a jump starting at 4 × height / duration peaks at the
    // jump height and lands after the jump duration.
    void CalculateGravityAcceleration();
    // Adds the stored lane positions and the side lanes' distances from the middle, only where
    // the lane is still missing, so it may run again without effect.
    void BuildLaneOffsets();
    // The content tables' setter: adds the lane's offset (a lane already set fails) and stores
    // it for JSON.
    void INITIALSETUP_SetLaneOffset(Lane lane, float offset);

    static void describe(platform::codec::json::Schema<InitialSetupDefinition>& s);

private:
    float m_GravityAcceleration = 0.0f;
};

}  // namespace kvo::zeph
