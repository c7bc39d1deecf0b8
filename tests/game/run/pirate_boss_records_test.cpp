// The Pirate boss's attack records by intensity, and its behaviour store over the built-in content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "actors/boss.hpp"
#include "actors/projectile.hpp"
#include "app/app_data.hpp"
#include "bosses/common/basic_boss_behaviour_store.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "bosses/pirate/pirate_attack_artillery_command.hpp"
#include "bosses/pirate/pirate_attack_shooting_intensity_vo.hpp"
#include "bosses/pirate/pirate_attack_tentacle_intensity_vo.hpp"
#include "bosses/pirate/pirate_boss_behaviour_store.hpp"
#include "bosses/pirate/pirate_death_command.hpp"
#include "bosses/pirate/pirate_entrance_command.hpp"
#include "bosses/pirate/pirate_victory_from_kill_command.hpp"
#include "content/populate_app_data.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/game_definition.hpp"

namespace kvo::zeph::test {
namespace {

// ---- The records -------------------------------------------------------------------------------

struct AimedRecordCase {
    // Doubles as the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* Name;
    AttackIntensity Intensity;
    float TelegraphLoop;
    float LockTiming;
    float Speed;
    // Whole run of the target marker. The expected values fit loop + 0.3 + 0.7 / speed, where 0.3
    // is the shooting attack loop; for Hard that is 1.0 + 0.3 + 0.7 / 1.25 = 1.86.
    float ShootingLocation;
    // A fraction of the marker's run, not a time: lock timing / location duration. For Easy, 1.5 /
    // 3.0 = 0.5.
    float ShootingBlink;
    // The tentacle has no attack loop term, and its values fit loop + 1.25 / speed. For Nightmare,
    // 0.5 + 1.25 / 1.5 = 1.3333.
    float TentacleLocation;
    float TentacleBlink;
    // What remains of the telegraph loop after the lock, loop - lock timing: for Medium, 1.5 - 1.1
    // = 0.4.
    float AdjustTiming;
};

class PirateAimedRecordTest : public ::testing::TestWithParam<AimedRecordCase> {};

// Both records are built from one intensity and read through their common base, so a timing
// changed in just one of them fails here. The durations that differ by attack are checked after
// the loop.
TEST_P(PirateAimedRecordTest, ShootingAndTentacleShareTheirTimingsAndDeriveTheirTargetsOwnDurations) {
    const AimedRecordCase& c = GetParam();
    PirateAttackShootingIntensityVO shooting(c.Intensity);
    PirateAttackTentacleIntensityVO tentacle(c.Intensity);
    // The casts give both entries one pointer type, which the braced list needs for its element
    // type to be deduced.
    for (const AimedShotIntensityVO* record : {static_cast<const AimedShotIntensityVO*>(&shooting),
                                               static_cast<const AimedShotIntensityVO*>(&tentacle)}) {
        EXPECT_FLOAT_EQ(record->TelegraphLoopDuration, c.TelegraphLoop);
        EXPECT_FLOAT_EQ(record->TelegraphTargetLockTiming, c.LockTiming);
        // Intensity raises the projectile's speed but leaves its damage at 1 in all four cases.
        EXPECT_FLOAT_EQ(record->ProjectileModifierVO->DamageModifier, 1.0f);
        EXPECT_FLOAT_EQ(record->ProjectileModifierVO->SpeedModifier, c.Speed);
        // The value comes from a subtraction, so it gets a small tolerance: 1.0 - 0.66 need not
        // give the nearest float to 0.34.
        EXPECT_NEAR(record->TelegraphTargetAdjustTiming(), c.AdjustTiming, 1e-5f);
    }
    EXPECT_FLOAT_EQ(shooting.AttackLoopDuration(), 0.3f);
    // The table holds these durations and thresholds rounded to at most four decimals, such as
    // 2.4222 for 2.42222, so the tolerance has to be wider than the rounding.
    EXPECT_NEAR(shooting.TelegraphTargetLocationDuration, c.ShootingLocation, 5e-4f);
    EXPECT_NEAR(shooting.TelegraphTargetBlinkThreshold, c.ShootingBlink, 5e-4f);
    EXPECT_NEAR(tentacle.TelegraphTargetLocationDuration, c.TentacleLocation, 5e-4f);
    EXPECT_NEAR(tentacle.TelegraphTargetBlinkThreshold, c.TentacleBlink, 5e-4f);
}

// When a loop, lock or speed value changes, recompute that row's location, blink and adjust
// numbers too, since they follow from those three.
INSTANTIATE_TEST_SUITE_P(Intensities, PirateAimedRecordTest,
                         ::testing::Values(AimedRecordCase{"Easy", AttackIntensity::EASY, 2.0f, 1.5f, 1.0f,
                                                           3.0f, 0.5f, 3.25f, 0.4615f, 0.5f},
                                           AimedRecordCase{"Medium", AttackIntensity::MEDIUM, 1.5f, 1.1f,
                                                           1.125f, 2.4222f, 0.4541f, 2.6111f, 0.4213f, 0.4f},
                                           AimedRecordCase{"Hard", AttackIntensity::HARD, 1.0f, 0.66f, 1.25f,
                                                           1.86f, 0.3548f, 2.0f, 0.33f, 0.34f},
                                           AimedRecordCase{"Nightmare", AttackIntensity::NIGHTMARE, 0.5f,
                                                           0.125f, 1.5f, 1.2667f, 0.0987f, 1.3333f, 0.0938f,
                                                           0.375f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- The store --------------------------------------------------------------------------------

TEST(PirateBossBehaviourStoreTest, EveryIdOfThePirateContentResolvesAndOtherWorldsAttacksFail) {
    AppData content;
    PopulateAppData::Populate(content);
    const BossDefinition& definition = *content.GameDefinition->GetBossDefinitionByID("boss_treasure_chest");
    // The store is created through the boss's own factory, so this also covers the choice of store
    // for this definition. The cast below is an ASSERT because the later checks only mean
    // something on the Pirate store.
    std::shared_ptr<AbstractBossBehaviourStore> store = Boss::CreateBehaviourStore(definition);
    ASSERT_NE(dynamic_cast<PirateBossBehaviourStore*>(store.get()), nullptr);
    // The IDs are read from the definition instead of being listed here, so an attack added to the
    // content without a matching command in the store fails the test.
    for (const std::string& id : BasicBossBehaviourStore::AttackIDsOf(definition))
        EXPECT_NE(store->GetAttackByID(id, AttackIntensity::HARD), nullptr) << id;
    EXPECT_NE(dynamic_cast<PirateEntranceCommand*>(store->GetEntranceByID(definition.Entrance->ID).get()),
              nullptr);
    std::shared_ptr<BossExitCommand> exit = store->GetExitByID(definition.Exit->ID);
    ASSERT_NE(exit, nullptr);
    // Compares the exact dynamic type, because a dynamic_cast would also accept a class derived
    // from BossExitCommand. The null assertion has to come first, since the pointer is
    // dereferenced here.
    EXPECT_EQ(typeid(*exit), typeid(BossExitCommand));
    EXPECT_NE(dynamic_cast<PirateDeathCommand*>(store->GetDeath().get()), nullptr);
    EXPECT_NE(dynamic_cast<PirateVictoryFromKillCommand*>(store->GetVictoryFromKill().get()), nullptr);
    EXPECT_NE(store->GetRunaway(), nullptr);
    EXPECT_NE(store->GetResurrection(), nullptr);
    EXPECT_NE(store->GetObstacleMode(), nullptr);

    // This pointer stays held until the end of the test, which keeps the first command alive for
    // the identity check below.
    auto artillery = std::dynamic_pointer_cast<PirateAttackArtilleryCommand>(
        store->GetAttackByID(PirateBossBehaviourStore::ATTACK_ARTILLERY_ID, AttackIntensity::NIGHTMARE));
    ASSERT_NE(artillery, nullptr);
    EXPECT_FLOAT_EQ(artillery->IntensityVO().OutroSpawnDelay, 0.33f);
    EXPECT_FLOAT_EQ(artillery->IntensityVO().BeamSpeed, 52.5f);
    // A second request must build a new command and not share the first. With the first still
    // alive, the two cannot have the same address by chance.
    EXPECT_NE(store->GetAttackByID(PirateBossBehaviourStore::ATTACK_ARTILLERY_ID, AttackIntensity::NIGHTMARE),
              artillery);
    // An unknown attack ID throws, while an unknown exit ID, checked next, gives null. Callers
    // have to handle the two lookups differently.
    for (const char* other :
         {"boss_library_attack_gun", "boss_city_attack_tire", "boss_junkyard_attack_roll"})
        EXPECT_THROW(store->GetAttackByID(other, AttackIntensity::EASY), std::out_of_range) << other;
    EXPECT_EQ(store->GetExitByID("boss_library_exit"), nullptr);
    // The ID is valid and only the intensity is outside the enum. The exception types are
    // siblings, so an out_of_range for a failed ID lookup would not satisfy this check.
    EXPECT_THROW(
        store->GetAttackByID(PirateBossBehaviourStore::ATTACK_SHOOTING_ID, static_cast<AttackIntensity>(-1)),
        std::invalid_argument);
}

}  // namespace
}  // namespace kvo::zeph::test
