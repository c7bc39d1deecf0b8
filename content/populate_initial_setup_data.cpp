/*
 * Fills a caller-owned settings record with fixed run values, then runs its decode hook. Small
 * helpers build the pool and camera objects that the record holds by shared pointer, and another
 * guards the keyed tables against duplicate keys. Most assignments are independent of each other,
 * but the spawn table reads a range set earlier in the method, and the hook must come last.
 */
#include "content/populate_initial_setup_data.hpp"

#include <memory>
#include <string>

#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

namespace {

using Pool = std::shared_ptr<PoolData>;

// Returns a separate object on each call, so pools with equal numbers are still not shared. The
// three arguments are plain integers in a row, and a swapped pair would compile without complaint.
Pool MakePool(int32_t capacity, int32_t initial, int32_t growth) {
    return std::make_shared<PoolData>(capacity, initial, growth);
}

// Adds a value under a new key and reports a failure if the key exists, so a duplicate row is not
// silently dropped. The map name goes into the message, as in: [InitialSetupDefinition] -
// SpawnRanges: key "minion_flyer" is already present.
void AddOnce(platform::base::OrderedMap<std::string, float>& map, const char* mapName, const std::string& key,
             float value) {
    if (!map.add(key, value)) {
        detail::FailContent(std::string("[InitialSetupDefinition] - ") + mapName + ": key \"" + key +
                            "\" is already present");
    }
}

// The position and the target have the same type, so only their order separates them. Tracking
// stays off unless the caller asks for it.
std::shared_ptr<CameraRigFreeDefinition> FreeRig(float verticalFOV, JsonVector3 position, JsonVector3 target,
                                                 bool trackTargetVirtualX = false) {
    auto rig = std::make_shared<CameraRigFreeDefinition>();
    rig->VerticalFOV = verticalFOV;
    rig->VirtualPosition = position;
    rig->TargetVirtualOffset = target;
    rig->TrackTargetVirtualX = trackTargetVirtualX;
    return rig;
}

// Describes the camera by pitch, focus line width and a pivot point, where FreeRig takes an
// explicit position and target.
std::shared_ptr<CameraRigPivotDefinition> PivotRig(float verticalFOV, float pitch, float focusLineWidth,
                                                   JsonVector3 pivot, float targetVirtualZOffset) {
    auto rig = std::make_shared<CameraRigPivotDefinition>();
    rig->VerticalFOV = verticalFOV;
    rig->Pitch = pitch;
    rig->FocusLineWidth = focusLineWidth;
    rig->Pivot = pivot;
    rig->TargetVirtualZOffset = targetVirtualZOffset;
    return rig;
}

}  // namespace

// Writes straight into the caller's record, so a failure partway leaves the values set so far in
// place.
void PopulateInitialSetupData::Populate(InitialSetupDefinition& vo) {
    vo.StartingInk = 10;
    vo.VuzezEdirToInkConversionRate = 0.008f;
    vo.InitialInkReviveCost = 10;
    vo.ReviveTimeLimit = 6;

    // The lanes lie evenly around zero, with left on the positive side and right on the negative.
    vo.INITIALSETUP_SetLaneOffset(Lane::LEFT, 1.5f);
    vo.INITIALSETUP_SetLaneOffset(Lane::MIDDLE, 0);
    vo.INITIALSETUP_SetLaneOffset(Lane::RIGHT, -1.5f);

    vo.InitialBossVirtualZ = 50;
    vo.DeltaTimeModifierNormal = 1;
    vo.DeltaTimeModifierGameOver = 0.1f;
    vo.DeltaTimeModifierPaused = 0;
    vo.SplineVirtualZLengthPerPart = 2.5f;
    // A whole multiple of the part length above: 190 / 2.5 = 76 parts.
    vo.TotalSplineVirtualZLength = 190;
    vo.PickupHeight = 0.9f;
    vo.PickupBobHeight = 0.12f;
    vo.BonusRoundTimerDelay = 5;
    vo.BonusRoundSeconds = 20;
    vo.BossGroundCollisionHeight = 0;
    vo.BossAirCollisionHeight = 2.7f;
    vo.CharacterJumpDuration = 0.8f;
    vo.CharacterJumpHeight = 2.5f;
    vo.SecondsBetweenGridDepths = 0.25f;
    vo.CharacterChangeLaneSpeed = 0.25f;
    vo.CharacterStompSpeedMultiplier = 8;
    vo.InitialCharacterSpeed = 7;
    vo.InitialCharacterVirtualZ = 113;

    // This rig leaves tracking at its default of false; the death rig below is the one that turns
    // it on.
    vo.CameraRigEpisodeIntroDefinition = FreeRig(60, {0, 4, -1}, {0, 3, -4});
    vo.CameraRigBossFightDefinition = PivotRig(60, 15, 4, {0, -1, 7}, 0);
    vo.CameraRigObstacleDefinition = PivotRig(60, 25, 4, {0, 1.75f, 9}, 0);
    // The target is the up vector times 1.2.
    vo.CameraRigCharacterDeathByObstacleDefinition = FreeRig(75, {0, 2.5f, 3}, {0, 1.2f, 0}, true);
    vo.CameraRigTransitionTime = 2;

    vo.WeaponThrowStartHeight = 1;
    vo.WeaponThrowPitchSpeed = -540;
    vo.WeaponThrowSpeed = -15;
    vo.MinionCullRange = 10;
    vo.CharacterInvincibleTimeDueToHit = 1;
    vo.CharacterInvincibleTimeDueToStomp = 0.5f;
    vo.CharacterInvincibleTimeDueToSecondChance = 2.5f;

    // The numbers are capacity, initial size and growth. Here 20 plus eight steps of 10 comes to
    // 100, while a pool of 1, 1, 1 starts at its capacity. No row has an initial size above its
    // capacity, and each growth is at least 1.
    vo.PoolDataPickups = MakePool(100, 20, 10);
    vo.PoolDataPickupVisuals = MakePool(30, 10, 5);
    vo.PoolDataObstacles = MakePool(100, 20, 10);
    vo.PoolDataObstacleVisuals = MakePool(30, 10, 5);
    vo.PoolDataPlatforms = MakePool(100, 20, 10);
    vo.PoolDataPlatformVisuals = MakePool(30, 10, 5);
    vo.PoolDataDangers = MakePool(100, 20, 10);
    vo.PoolDataDangerVisuals = MakePool(30, 10, 5);
    vo.PoolDataWeapons = MakePool(5, 5, 1);
    vo.PoolDataWeaponVisuals = MakePool(5, 1, 1);
    vo.PoolDataBombs = MakePool(1, 1, 1);
    vo.PoolDataBombVisuals = MakePool(1, 1, 1);
    vo.PoolDataBosses = MakePool(1, 1, 1);
    vo.PoolDataBossVisuals = MakePool(1, 1, 1);
    vo.PoolDataMinions = MakePool(10, 10, 1);
    vo.PoolDataMinionVisuals = MakePool(5, 5, 1);
    vo.PoolDataCharacters = MakePool(1, 1, 1);
    vo.PoolDataCharacterVisuals = MakePool(1, 1, 1);
    vo.PoolDataSegments = MakePool(10, 10, 1);
    vo.PoolDataSegmentVisuals = MakePool(20, 2, 1);
    vo.PoolDataEffects = MakePool(20, 10, 1);
    vo.PoolDataEffectVisuals = MakePool(1, 1, 1);
    vo.PoolDataBeamWeaponParts = MakePool(4, 1, 1);
    vo.PoolDataBeamWeaponPartVisuals = MakePool(40, 2, 2);
    vo.PoolDataProjectileWeapons = MakePool(10, 1, 1);
    vo.PoolDataProjectileWeaponVisuals = MakePool(10, 1, 1);
    vo.PoolDataGameActor = MakePool(100, 10, 5);
    vo.PoolDataProjectile = MakePool(100, 10, 5);
    vo.PoolDataProjectileVisuals = MakePool(100, 10, 5);
    vo.PoolDataDecorativeVisuals = MakePool(20, 5, 1);
    vo.PoolDataTertiaryVisuals = MakePool(20, 1, 1);

    vo.BossProjectileRange = 20;
    vo.BossMeleeRange = 6.5f;

    // Read after BossProjectileRange is set, so the rows that use it follow that value, now 20.
    // The tentacle wave also has 20, but as its own literal, and would not follow a change.
    const float boss = vo.BossProjectileRange;
    const std::pair<const char*, float> spawnRanges[] = {
        {"projectile_tentacle_wave", 20},
        {"projectile_gold_shot", boss},
        {"projectile_pirate_barrel", 15},
        {"projectile_engine", boss},
        {"projectile_tire", boss},
        {"projectile_city_barrel", 15},
        {"projectile_spoon", boss},
        {"projectile_fork", boss},
        {"projectile_knife", boss},
        {"projectile_held_spoon", boss},
        {"projectile_held_fork", boss},
        {"projectile_held_knife", boss},
        {"projectile_smash_wave", 15},
        {"projectile_junkyard_barrel", 15},
        {"projectile_pen_wave", 15},
        {"projectile_quill_bullet", boss},
        {"projectile_library_barrel", 15},
        {"projectile_flyer_minion_shot", 9},
        {"minion_goomba", 12},
        {"minion_flyer", 8},
        {"minion_jumper", 15},
    };
    // IDs must be unique within this table. The minion IDs appear again in MinionScaling, which is
    // allowed because that is a separate map.
    for (const auto& [id, range] : spawnRanges) AddOnce(vo.SpawnRanges, "SpawnRanges", id, range);
    AddOnce(vo.MinionScaling, "MinionScaling", "minion_goomba", 1);
    AddOnce(vo.MinionScaling, "MinionScaling", "minion_flyer", 1.5f);
    AddOnce(vo.MinionScaling, "MinionScaling", "minion_jumper", 1.1f);

    vo.MinionVirtualZBuffer = 1.5f;
    vo.AbilitySlotCosts = {500, 5000, 10000};
    vo.AbilityCostInitial = 500;
    vo.AbilityCostStepScale = 2;
    vo.AbilityCostStepInterval = 4;
    vo.MagnetZRange = 2.5f;
    vo.AbilityMaxLevel = 10;
    vo.HealDuration = 2;
    vo.BombRadius = 2.5f;
    vo.BombDuration = 3.5f;
    vo.BombSplashDamage = 2;
    vo.HealthPickupHealAmount = 2;
    vo.TraitDamagePenalty = 1;
    vo.NewPlayerBossHealthMultiplier = 0.5f;
    vo.ObstacleModeExploitDeterrentThreshold = 30;
    vo.ObstacleModeExploitDeterrentInterval = 5;
    vo.CharacterSecondChanceHealthPercent = 0.5f;

    // Runs once all values and tables are in place, so the hook works on the full record.
    vo.HandleAfterJSONDecode();
}

}  // namespace kvo::zeph
