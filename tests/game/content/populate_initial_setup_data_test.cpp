/*
 * Builds an InitialSetupDefinition with PopulateInitialSetupData::Populate and compares it with
 * literal tables for numbers, lanes, spawn ranges, object pools and camera rigs. The fixture
 * populates a fresh record before each test, so the tests share no state and can run in any order.
 * Scalar fields are walked through row tables, while keyed containers are copied into vectors so
 * that their iteration order is checked too. Two tests go past plain values: one reruns the decode
 * hook and expects identical JSON, the other populates the same record again and expects an
 * exception.
 */
#include "content/populate_initial_setup_data.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/codec/json/json.hpp"

namespace kvo::zeph::test {
namespace {

using I = InitialSetupDefinition;

// The pointer to member lets one loop read any float field of the record; a field of another type
// would not compile here. The name is carried along because the pointer itself says nothing useful
// in a failure message.
struct FloatRow {
    const char* name;
    float I::*field;
    float value;
};
// Holds the field's value instead of a pointer to member, so integer fields of different widths
// can share one table once widened to int64_t. Expected comes before actual, and as both have the
// same type a swap would still compile.
struct IntRow {
    const char* name;
    int64_t value;
    int64_t actual;
};
struct PoolRow {
    const char* name;
    // The pool is reached in two steps, the record's shared_ptr and then the object behind it, so
    // a row can also detect a pool that was never created.
    std::shared_ptr<PoolData> I::*field;
    // Rows fill these by position, so two swapped numbers would still compile.
    int32_t capacity, initial, growth;
};

class PopulateInitialSetupDataTest : public ::testing::Test {
protected:
    // GoogleTest constructs a new fixture for each test, so this is the first Populate on a
    // default-built vo. That matters because a second call on the same record throws, as the last
    // test shows.
    void SetUp() override { PopulateInitialSetupData::Populate(vo); }
    I vo;
};

TEST_F(PopulateInitialSetupDataTest, FloatValuesMatchTheTables) {
    // Whole numbers such as 6 or -540 may stand in the float column because they are constants
    // that float holds exactly. A non-constant int would be rejected as narrowing inside the
    // braces.
    const FloatRow rows[] = {
        {"VuzezEdirToInkConversionRate", &I::VuzezEdirToInkConversionRate, 0.008f},
        {"ReviveTimeLimit", &I::ReviveTimeLimit, 6},
        {"CharacterSecondChanceHealthPercent", &I::CharacterSecondChanceHealthPercent, 0.5f},
        {"CharacterInvincibleTimeDueToSecondChance", &I::CharacterInvincibleTimeDueToSecondChance, 2.5f},
        {"CharacterJumpDuration", &I::CharacterJumpDuration, 0.8f},
        {"CharacterJumpHeight", &I::CharacterJumpHeight, 2.5f},
        {"CharacterChangeLaneSpeed", &I::CharacterChangeLaneSpeed, 0.25f},
        {"CharacterStompSpeedMultiplier", &I::CharacterStompSpeedMultiplier, 8},
        {"InitialCharacterSpeed", &I::InitialCharacterSpeed, 7},
        {"InitialCharacterVirtualZ", &I::InitialCharacterVirtualZ, 113},
        {"InitialBossVirtualZ", &I::InitialBossVirtualZ, 50},
        {"SecondsBetweenGridDepths", &I::SecondsBetweenGridDepths, 0.25f},
        {"SplineVirtualZLengthPerPart", &I::SplineVirtualZLengthPerPart, 2.5f},
        {"TotalSplineVirtualZLength", &I::TotalSplineVirtualZLength, 190},
        {"BossGroundCollisionHeight", &I::BossGroundCollisionHeight, 0},
        {"BossAirCollisionHeight", &I::BossAirCollisionHeight, 2.7f},
        {"DeltaTimeModifierNormal", &I::DeltaTimeModifierNormal, 1},
        {"DeltaTimeModifierGameOver", &I::DeltaTimeModifierGameOver, 0.1f},
        {"DeltaTimeModifierPaused", &I::DeltaTimeModifierPaused, 0},
        {"CharacterInvincibleTimeDueToHit", &I::CharacterInvincibleTimeDueToHit, 1},
        {"CharacterInvincibleTimeDueToStomp", &I::CharacterInvincibleTimeDueToStomp, 0.5f},
        {"WeaponThrowStartHeight", &I::WeaponThrowStartHeight, 1},
        {"WeaponThrowPitchSpeed", &I::WeaponThrowPitchSpeed, -540},
        {"WeaponThrowSpeed", &I::WeaponThrowSpeed, -15},
        {"PickupHeight", &I::PickupHeight, 0.9f},
        {"PickupBobHeight", &I::PickupBobHeight, 0.12f},
        {"MagnetZRange", &I::MagnetZRange, 2.5f},
        {"HealDuration", &I::HealDuration, 2},
        {"BossProjectileRange", &I::BossProjectileRange, 20},
        {"BossMeleeRange", &I::BossMeleeRange, 6.5f},
        {"MinionCullRange", &I::MinionCullRange, 10},
        {"MinionVirtualZBuffer", &I::MinionVirtualZBuffer, 1.5f},
        {"NewPlayerBossHealthMultiplier", &I::NewPlayerBossHealthMultiplier, 0.5f},
        {"ObstacleModeExploitDeterrentThreshold", &I::ObstacleModeExploitDeterrentThreshold, 30},
        {"ObstacleModeExploitDeterrentInterval", &I::ObstacleModeExploitDeterrentInterval, 5},
        {"BonusRoundTimerDelay", &I::BonusRoundTimerDelay, 5},
        {"BonusRoundSeconds", &I::BonusRoundSeconds, 20},
        {"AbilityCostInitial", &I::AbilityCostInitial, 500},
        {"AbilityCostStepScale", &I::AbilityCostStepScale, 2},
        {"AbilityCostStepInterval", &I::AbilityCostStepInterval, 4},
        {"BombRadius", &I::BombRadius, 2.5f},
        {"BombDuration", &I::BombDuration, 3.5f},
        {"CameraRigTransitionTime", &I::CameraRigTransitionTime, 2},
    };
    // EXPECT_FLOAT_EQ accepts a gap of up to 4 units in the last place. A mismatch is recorded and
    // the loop goes on, so one run names each wrong field.
    for (const FloatRow& row : rows) EXPECT_FLOAT_EQ(vo.*row.field, row.value) << row.name;
}

TEST_F(PopulateInitialSetupDataTest, WholeNumbersMatchTheTables) {
    const IntRow rows[] = {
        {"StartingInk", 10, vo.StartingInk},
        {"InitialInkReviveCost", 10, vo.InitialInkReviveCost},
        {"HealthPickupHealAmount", 2, vo.HealthPickupHealAmount},
        {"TraitDamagePenalty", 1, vo.TraitDamagePenalty},
        {"AbilityMaxLevel", 10, vo.AbilityMaxLevel},
        {"BombSplashDamage", 2, vo.BombSplashDamage},
    };
    for (const IntRow& row : rows) EXPECT_EQ(row.actual, row.value) << row.name;
    // The slot costs are a list, so they are compared as a whole: length and order count as well
    // as the three amounts.
    EXPECT_EQ(vo.AbilitySlotCosts, (std::vector<int32_t>{500, 5000, 10000}));
}

TEST_F(PopulateInitialSetupDataTest, LanesAndGravityAreDerivedOnce) {
    // Copied into a vector of pairs so that the iteration order, left to middle to right, is
    // compared along with the values.
    std::vector<std::pair<Lane, float>> offsets(vo.LaneOffsets.begin(), vo.LaneOffsets.end());
    EXPECT_EQ(offsets, (std::vector<std::pair<Lane, float>>{
                           {Lane::LEFT, 1.5f}, {Lane::MIDDLE, 0}, {Lane::RIGHT, -1.5f}}));
    std::vector<std::pair<Lane, float>> distances(vo.LaneDistances.begin(), vo.LaneDistances.end());
    // Distances are the sizes of the side offsets without their sign, so 1.5 and -1.5 both give
    // 1.5. The middle lane has no entry, so iterating this map yields two lanes, not three.
    EXPECT_EQ(distances, (std::vector<std::pair<Lane, float>>{{Lane::LEFT, 1.5f}, {Lane::RIGHT, 1.5f}}));
    // A jump that peaks at height h halfway through its duration t needs a gravity of -8h/t². With
    // h = 2.5 and t = 0.8 that is -20 / 0.64, about -31.25. The comparison is exact, so the float
    // literals and the order of the operations matter down to the last bit.
    EXPECT_EQ(vo.GravityAcceleration(), 2.5f * -8.0f / (0.8f * 0.8f));
    EXPECT_FLOAT_EQ(vo.GravityAcceleration(), -31.249998f);

    // The build runs the hook a second time; nothing changes.
    const std::string before = platform::codec::json::encode(vo);
    // The JSON text has to be taken before this call, since it is the baseline that the rerun is
    // measured against.
    vo.HandleAfterJSONDecode();
    EXPECT_EQ(platform::codec::json::encode(vo), before);
    // The map is checked directly as well. A rerun that appended the lanes again instead of
    // leaving them alone would change this size.
    EXPECT_EQ(vo.LaneOffsets.size(), 3u);
    // These two searches tie the test to the encoder's exact text: no space after the colon, and
    // the shortest form of the number.
    EXPECT_NE(before.find(R"("LaneOffsetLeft":1.5)"), std::string::npos);
    EXPECT_NE(before.find(R"("LaneOffsetRight":-1.5)"), std::string::npos);
}

TEST_F(PopulateInitialSetupDataTest, SpawnRangesAndMinionScalingInInsertionOrder) {
    std::vector<std::pair<std::string, float>> ranges(vo.SpawnRanges.begin(), vo.SpawnRanges.end());
    // The order is part of the expectation. An entry added in the middle of the content needs the
    // same place in this list, or the comparison fails even with correct values.
    const std::vector<std::pair<std::string, float>> expected = {{"projectile_tentacle_wave", 20},
                                                                 {"projectile_gold_shot", 20},
                                                                 {"projectile_pirate_barrel", 15},
                                                                 {"projectile_engine", 20},
                                                                 {"projectile_tire", 20},
                                                                 {"projectile_city_barrel", 15},
                                                                 {"projectile_spoon", 20},
                                                                 {"projectile_fork", 20},
                                                                 {"projectile_knife", 20},
                                                                 {"projectile_held_spoon", 20},
                                                                 {"projectile_held_fork", 20},
                                                                 {"projectile_held_knife", 20},
                                                                 {"projectile_smash_wave", 15},
                                                                 {"projectile_junkyard_barrel", 15},
                                                                 {"projectile_pen_wave", 15},
                                                                 {"projectile_quill_bullet", 20},
                                                                 {"projectile_library_barrel", 15},
                                                                 {"projectile_flyer_minion_shot", 9},
                                                                 {"minion_goomba", 12},
                                                                 {"minion_flyer", 8},
                                                                 {"minion_jumper", 15}};
    EXPECT_EQ(ranges, expected);
    // Its three keys are the minion ids that also close the spawn range list above, in the same
    // order.
    std::vector<std::pair<std::string, float>> scaling(vo.MinionScaling.begin(), vo.MinionScaling.end());
    EXPECT_EQ(scaling, (std::vector<std::pair<std::string, float>>{
                           {"minion_goomba", 1}, {"minion_flyer", 1.5f}, {"minion_jumper", 1.1f}}));
}

TEST_F(PopulateInitialSetupDataTest, ThirtyOnePoolsWithTheirSizes) {
    // A pool and its visual counterpart are often sized apart, such as 100 for Pickups and 30 for
    // PickupVisuals, so a row cannot simply be copied for its partner.
    const PoolRow rows[] = {
        {"Pickups", &I::PoolDataPickups, 100, 20, 10},
        {"PickupVisuals", &I::PoolDataPickupVisuals, 30, 10, 5},
        {"Obstacles", &I::PoolDataObstacles, 100, 20, 10},
        {"ObstacleVisuals", &I::PoolDataObstacleVisuals, 30, 10, 5},
        {"Platforms", &I::PoolDataPlatforms, 100, 20, 10},
        {"PlatformVisuals", &I::PoolDataPlatformVisuals, 30, 10, 5},
        {"Dangers", &I::PoolDataDangers, 100, 20, 10},
        {"DangerVisuals", &I::PoolDataDangerVisuals, 30, 10, 5},
        {"Weapons", &I::PoolDataWeapons, 5, 5, 1},
        {"WeaponVisuals", &I::PoolDataWeaponVisuals, 5, 1, 1},
        {"Bombs", &I::PoolDataBombs, 1, 1, 1},
        {"BombVisuals", &I::PoolDataBombVisuals, 1, 1, 1},
        {"Bosses", &I::PoolDataBosses, 1, 1, 1},
        {"BossVisuals", &I::PoolDataBossVisuals, 1, 1, 1},
        {"Minions", &I::PoolDataMinions, 10, 10, 1},
        {"MinionVisuals", &I::PoolDataMinionVisuals, 5, 5, 1},
        {"Characters", &I::PoolDataCharacters, 1, 1, 1},
        {"CharacterVisuals", &I::PoolDataCharacterVisuals, 1, 1, 1},
        {"Segments", &I::PoolDataSegments, 10, 10, 1},
        {"SegmentVisuals", &I::PoolDataSegmentVisuals, 20, 2, 1},
        {"Effects", &I::PoolDataEffects, 20, 10, 1},
        {"EffectVisuals", &I::PoolDataEffectVisuals, 1, 1, 1},
        {"BeamWeaponParts", &I::PoolDataBeamWeaponParts, 4, 1, 1},
        {"BeamWeaponPartVisuals", &I::PoolDataBeamWeaponPartVisuals, 40, 2, 2},
        {"ProjectileWeapons", &I::PoolDataProjectileWeapons, 10, 1, 1},
        {"ProjectileWeaponVisuals", &I::PoolDataProjectileWeaponVisuals, 10, 1, 1},
        {"GameActor", &I::PoolDataGameActor, 100, 10, 5},
        {"Projectile", &I::PoolDataProjectile, 100, 10, 5},
        {"ProjectileVisuals", &I::PoolDataProjectileVisuals, 100, 10, 5},
        {"DecorativeVisuals", &I::PoolDataDecorativeVisuals, 20, 5, 1},
        {"TertiaryVisuals", &I::PoolDataTertiaryVisuals, 20, 1, 1},
    };
    // Counts the rows of the table above, so dropping one by accident fails the test. A new pool
    // needs both a row and a new number here.
    EXPECT_EQ(std::size(rows), 31u);
    for (const PoolRow& row : rows) {
        const auto& pool = vo.*row.field;
        // Ends the test at a missing pool, because the next lines dereference it. The size checks
        // after it are non-fatal and let the loop reach the remaining rows.
        ASSERT_NE(pool, nullptr) << row.name;
        EXPECT_EQ(pool->Capacity, row.capacity) << row.name;
        EXPECT_EQ(pool->Initial, row.initial) << row.name;
        EXPECT_EQ(pool->Growth, row.growth) << row.name;
    }
}

TEST_F(PopulateInitialSetupDataTest, FourCameraRigs) {
    // The fatal check has to come before the reference below, which would otherwise dereference a
    // null pointer.
    ASSERT_NE(vo.CameraRigEpisodeIntroDefinition, nullptr);
    const auto& intro = *vo.CameraRigEpisodeIntroDefinition;
    EXPECT_FLOAT_EQ(intro.VerticalFOV, 60);
    EXPECT_FLOAT_EQ(intro.TransitionSpeed, 1);
    // The explicit conversion gives both sides the type platform::Vec3, so that type's own
    // equality decides.
    EXPECT_EQ(platform::Vec3(intro.VirtualPosition), platform::Vec3(0, 4, -1));
    EXPECT_EQ(platform::Vec3(intro.TargetVirtualOffset), platform::Vec3(0, 3, -4));
    EXPECT_FALSE(intro.TrackTargetVirtualX);

    // The two pivot rigs share one definition type and differ in pitch and pivot alone, so only
    // those are columns. The values they have in common, such as the field of view of 60, are
    // written once in the loop.
    struct PivotRow {
        const char* name;
        std::shared_ptr<CameraRigPivotDefinition> I::*field;
        float pitch;
        platform::Vec3 pivot;
    };
    // PivotRow is spelled out for each element because a range-for over bare nested braces gives
    // the compiler no type to deduce.
    for (const PivotRow& row : {PivotRow{"BossFight", &I::CameraRigBossFightDefinition, 15, {0, -1, 7}},
                                PivotRow{"Obstacle", &I::CameraRigObstacleDefinition, 25, {0, 1.75f, 9}}}) {
        const auto& rig = vo.*row.field;
        ASSERT_NE(rig, nullptr) << row.name;
        EXPECT_FLOAT_EQ(rig->VerticalFOV, 60) << row.name;
        EXPECT_FLOAT_EQ(rig->Pitch, row.pitch) << row.name;
        EXPECT_FLOAT_EQ(rig->FocusLineWidth, 4) << row.name;
        EXPECT_EQ(platform::Vec3(rig->Pivot), row.pivot) << row.name;
        EXPECT_FLOAT_EQ(rig->TargetVirtualZOffset, 0) << row.name;
    }

    ASSERT_NE(vo.CameraRigCharacterDeathByObstacleDefinition, nullptr);
    const auto& death = *vo.CameraRigCharacterDeathByObstacleDefinition;
    EXPECT_FLOAT_EQ(death.VerticalFOV, 75);
    EXPECT_EQ(platform::Vec3(death.VirtualPosition), platform::Vec3(0, 2.5f, 3));
    // The up vector scaled by 1.2f gives (0, 1.2, 0).
    EXPECT_EQ(platform::Vec3(death.TargetVirtualOffset), platform::Vec3(0, 1, 0) * 1.2f);
    EXPECT_TRUE(death.TrackTargetVirtualX);
    EXPECT_FALSE(death.HoldCameraPosition);
}

TEST_F(PopulateInitialSetupDataTest, ASecondPopulateOnTheSameRecordFailsAtTheFirstLane) {
    // A try block stands in for EXPECT_THROW because the message is checked too. An exception of
    // another type escapes the handler and GoogleTest reports it as a failure.
    try {
        // SetUp has already populated vo, so LEFT is present in LaneOffsets and adding it again is
        // refused.
        PopulateInitialSetupData::Populate(vo);
        FAIL() << "a second Populate succeeded";
    } catch (const std::invalid_argument& error) {
        // The text must name both the container and the key, which shows that the call stopped at
        // the first lane and not at a later entry.
        EXPECT_NE(std::string(error.what()).find("LaneOffsets: lane LEFT"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace kvo::zeph::test
