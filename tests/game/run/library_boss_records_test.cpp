// The Library boss's attack records by intensity, and its behaviour store over the built-in content.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "actors/boss.hpp"
#include "app/app_data.hpp"
#include "bosses/common/basic_boss_behaviour_store.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "bosses/common/boss_resurrection_command.hpp"
#include "bosses/common/boss_runaway_command.hpp"
#include "bosses/library/library_attack_artillery_intensity_vo.hpp"
#include "bosses/library/library_attack_gun_command.hpp"
#include "bosses/library/library_attack_gun_intensity_vo.hpp"
#include "bosses/library/library_attack_pen_intensity_vo.hpp"
#include "bosses/library/library_boss_behaviour_store.hpp"
#include "bosses/library/library_death_command.hpp"
#include "bosses/library/library_entrance_command.hpp"
#include "bosses/library/library_victory_from_kill_command.hpp"
#include "content/populate_app_data.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/game_definition.hpp"

namespace kvo::zeph::test {
namespace {

// ---- The records -------------------------------------------------------------------------------

struct AimedRecordCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits or underscores.
    const char* Name;
    AttackIntensity Intensity;
    float TelegraphLoop;
    // Seconds into the telegraph loop after which the aim no longer follows the character.
    float LockTiming;
    float Speed;
    // In both tables this equals the telegraph loop plus a fixed time divided by the speed: 1.8 s
    // for the gun, 1.7 s for the pen. The gun at NIGHTMARE gives 1.25 + 1.8 / 1.5 = 2.45. A change
    // to the loop or the speed therefore moves this value too.
    float LocationDuration;
    // A fraction and not a time: the lock timing divided by the location duration. The gun at EASY
    // gives 1.25 / 3.55 = 0.352.
    float BlinkThreshold;
    // What is left of the telegraph loop after the lock, as in 1.4 - 0.95 = 0.45 for the gun at
    // HARD.
    float AdjustTiming;
};

// Empty, but needed as a type of its own: a table is bound to its suite by this name, so the gun's
// rows cannot run against the pen's record.
class LibraryGunRecordTest : public ::testing::TestWithParam<AimedRecordCase> {};

TEST_P(LibraryGunRecordTest, HoldsItsIntensitysValuesAndDerivesTheTargetsTimings) {
    const AimedRecordCase& c = GetParam();
    LibraryAttackGunIntensityVO record(c.Intensity);
    // The gun's attack loop is the same at each intensity, so it has no column in the table.
    EXPECT_FLOAT_EQ(record.AttackLoopDuration, 0.5f);
    EXPECT_FLOAT_EQ(record.TelegraphLoopDuration, c.TelegraphLoop);
    EXPECT_FLOAT_EQ(record.TelegraphTargetLockTiming, c.LockTiming);
    // Intensity makes the bullets faster and not more harmful.
    EXPECT_FLOAT_EQ(record.ProjectileModifierVO->DamageModifier, 1.0f);
    EXPECT_FLOAT_EQ(record.ProjectileModifierVO->SpeedModifier, c.Speed);
    // The table rounds its derived values to three or four decimals, so they need a wider margin.
    // The gun at MEDIUM works out at 3.13846 against 3.138 and uses up nearly all of it.
    EXPECT_NEAR(record.TelegraphTargetLocationDuration, c.LocationDuration, 5e-4f);
    EXPECT_NEAR(record.TelegraphTargetBlinkThreshold, c.BlinkThreshold, 5e-4f);
    // A difference of two floats, such as 1.4 - 0.95, need not land exactly on the written value,
    // hence the small margin.
    EXPECT_NEAR(record.TelegraphTargetAdjustTiming(), c.AdjustTiming, 1e-5f);
}

// Four rows make four tests, named by the lambda at the end. When a loop, lock or speed changes,
// recompute the last three numbers of its row by the relations noted on the fields.
INSTANTIATE_TEST_SUITE_P(
    Intensities, LibraryGunRecordTest,
    ::testing::Values(
        AimedRecordCase{"Easy", AttackIntensity::EASY, 1.75f, 1.25f, 1.0f, 3.55f, 0.352f, 0.5f},
        AimedRecordCase{"Medium", AttackIntensity::MEDIUM, 1.6f, 1.1f, 1.17f, 3.138f, 0.3505f, 0.5f},
        AimedRecordCase{"Hard", AttackIntensity::HARD, 1.4f, 0.95f, 1.34f, 2.743f, 0.3463f, 0.45f},
        AimedRecordCase{"Nightmare", AttackIntensity::NIGHTMARE, 1.25f, 0.75f, 1.5f, 2.45f, 0.3061f, 0.5f}),
    [](const auto& info) { return std::string(info.param.Name); });

class LibraryPenRecordTest : public ::testing::TestWithParam<AimedRecordCase> {};

TEST_P(LibraryPenRecordTest, HoldsItsIntensitysValuesAndLoopsAsLongAsItTelegraphs) {
    const AimedRecordCase& c = GetParam();
    LibraryAttackPenIntensityVO record(c.Intensity);
    EXPECT_FLOAT_EQ(record.TelegraphLoopDuration, c.TelegraphLoop);
    // Compared with the telegraph column on purpose: the pen has no separate attack duration, so
    // changing one changes both.
    EXPECT_FLOAT_EQ(record.AttackLoopDuration(), c.TelegraphLoop);
    EXPECT_FLOAT_EQ(record.TelegraphTargetLockTiming, c.LockTiming);
    EXPECT_FLOAT_EQ(record.ProjectileModifierVO->SpeedModifier, c.Speed);
    EXPECT_NEAR(record.TelegraphTargetLocationDuration, c.LocationDuration, 5e-4f);
    EXPECT_NEAR(record.TelegraphTargetBlinkThreshold, c.BlinkThreshold, 5e-4f);
    EXPECT_NEAR(record.TelegraphTargetAdjustTiming(), c.AdjustTiming, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Intensities, LibraryPenRecordTest,
                         ::testing::Values(AimedRecordCase{"Easy", AttackIntensity::EASY, 2.0f, 1.5f, 1.0f,
                                                           3.7f, 0.4054f, 0.5f},
                                           AimedRecordCase{"Medium", AttackIntensity::MEDIUM, 1.5f, 1.1f,
                                                           1.125f, 3.0111f, 0.3653f, 0.4f},
                                           AimedRecordCase{"Hard", AttackIntensity::HARD, 1.0f, 0.66f, 1.25f,
                                                           2.36f, 0.2797f, 0.34f},
                                           AimedRecordCase{"Nightmare", AttackIntensity::NIGHTMARE, 0.5f,
                                                           0.125f, 1.5f, 1.6333f, 0.0765f, 0.375f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Has no lock, blink or adjust columns, unlike the aimed attacks: the artillery's lanes come from
// the command's lane order and not from following the character.
struct ArtilleryRecordCase {
    const char* Name;
    AttackIntensity Intensity;
    float TelegraphLoop;
    float TargetDuration;
    float BeamSpeed;
    // The gap between one falling beam and the next. The 0.33 of NIGHTMARE is what the artillery
    // test measures in a run.
    float OutroSpawnDelay;
};

class LibraryArtilleryRecordTest : public ::testing::TestWithParam<ArtilleryRecordCase> {};

TEST_P(LibraryArtilleryRecordTest, HoldsItsIntensitysValues) {
    const ArtilleryRecordCase& c = GetParam();
    LibraryAttackArtilleryIntensityVO record(c.Intensity);
    EXPECT_FLOAT_EQ(record.TelegraphLoopDuration, c.TelegraphLoop);
    EXPECT_FLOAT_EQ(record.TelegraphTargetLocationDuration, c.TargetDuration);
    EXPECT_FLOAT_EQ(record.BeamSpeed, c.BeamSpeed);
    EXPECT_FLOAT_EQ(record.OutroSpawnDelay, c.OutroSpawnDelay);
    // The same at each intensity, so it is checked against a constant.
    EXPECT_FLOAT_EQ(record.AttackLoopDuration(), 1.0f);
}

// The steps are even for the beam's speed, 7.5 from row to row, and for the target's duration,
// 0.25 down. The other two columns follow no single step.
INSTANTIATE_TEST_SUITE_P(
    Intensities, LibraryArtilleryRecordTest,
    ::testing::Values(ArtilleryRecordCase{"Easy", AttackIntensity::EASY, 1.5f, 2.0f, 30.0f, 1.0f},
                      ArtilleryRecordCase{"Medium", AttackIntensity::MEDIUM, 1.25f, 1.75f, 37.5f, 0.75f},
                      ArtilleryRecordCase{"Hard", AttackIntensity::HARD, 1.0f, 1.5f, 45.0f, 0.5f},
                      ArtilleryRecordCase{"Nightmare", AttackIntensity::NIGHTMARE, 0.5f, 1.25f, 52.5f,
                                          0.33f}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- The store --------------------------------------------------------------------------------

TEST(LibraryBossBehaviourStoreTest, EveryIdOfTheLibraryContentResolvesAndOtherWorldsAttacksFail) {
    // Must outlive the definition and the store, since the definition is a reference reached
    // through this object.
    AppData content;
    PopulateAppData::Populate(content);
    const BossDefinition& definition = *content.GameDefinition->GetBossDefinitionByID("boss_inkwell");
    std::shared_ptr<AbstractBossBehaviourStore> store = Boss::CreateBehaviourStore(definition);
    // The factory returns the abstract type, so the cast is what proves that this boss's
    // definition selects the Library store.
    ASSERT_NE(dynamic_cast<LibraryBossBehaviourStore*>(store.get()), nullptr);
    // The ids are read from the content, so an attack added there without a matching case in the
    // store fails here. The easiest and hardest intensities stand for the range.
    for (const std::string& id : BasicBossBehaviourStore::AttackIDsOf(definition))
        for (AttackIntensity intensity : {AttackIntensity::EASY, AttackIntensity::NIGHTMARE})
            EXPECT_NE(store->GetAttackByID(id, intensity), nullptr) << id;
    EXPECT_NE(dynamic_cast<LibraryEntranceCommand*>(store->GetEntranceByID(definition.Entrance->ID).get()),
              nullptr);
    std::shared_ptr<BossExitCommand> exit = store->GetExitByID(definition.Exit->ID);
    // Must come before the typeid check, which throws when given a dereferenced null pointer.
    ASSERT_NE(exit, nullptr);
    // Compares the exact type, because a dynamic_cast would also accept a class derived from the
    // common exit.
    EXPECT_EQ(typeid(*exit), typeid(BossExitCommand));
    EXPECT_NE(dynamic_cast<LibraryDeathCommand*>(store->GetDeath().get()), nullptr);
    EXPECT_NE(dynamic_cast<LibraryVictoryFromKillCommand*>(store->GetVictoryFromKill().get()), nullptr);
    EXPECT_NE(dynamic_cast<BossRunawayCommand*>(store->GetRunaway().get()), nullptr);
    EXPECT_NE(dynamic_cast<BossResurrectionCommand*>(store->GetResurrection().get()), nullptr);
    EXPECT_NE(store->GetObstacleMode(), nullptr);

    auto gun = std::dynamic_pointer_cast<LibraryAttackGunCommand>(
        store->GetAttackByID(LibraryBossBehaviourStore::ATTACK_GUN_ID, AttackIntensity::NIGHTMARE));
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->IntensityVO().TelegraphLoopDuration, 1.25f);
    // The command carries its own copy of the loop duration, which must agree with its record:
    // 1.25 is the gun's NIGHTMARE row.
    EXPECT_FLOAT_EQ(gun->TelegraphLoopDuration, 1.25f);
    // Each request must build a new command, since a command holds the state of one run of the
    // attack. The first is still held here, so the second cannot reuse its address and the
    // pointers compare reliably.
    EXPECT_NE(store->GetAttackByID(LibraryBossBehaviourStore::ATTACK_GUN_ID, AttackIntensity::NIGHTMARE),
              gun);
    // An attack id from another world throws and does not return null, so a wrong id in the
    // content stops at the lookup.
    for (const char* other :
         {"boss_pirate_attack_shooting", "boss_city_attack_tire", "boss_junkyard_attack_roll"})
        EXPECT_THROW(store->GetAttackByID(other, AttackIntensity::EASY), std::out_of_range) << other;
    // Exits differ from attacks: an unknown id gives null, which the caller has to check.
    EXPECT_EQ(store->GetExitByID("boss_pirate_exit"), nullptr);
    // The id is a valid one, so the exception can come only from the intensity, cast from a number
    // the record does not accept.
    EXPECT_THROW(
        store->GetAttackByID(LibraryBossBehaviourStore::ATTACK_PEN_ID, static_cast<AttackIntensity>(4)),
        std::invalid_argument);
}

}  // namespace
}  // namespace kvo::zeph::test
