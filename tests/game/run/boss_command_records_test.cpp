// Pure measures and records of the boss commands: the orientation measure and the attack
// intensity record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "actors/boss.hpp"
#include "bosses/common/attack_intensity_vo.hpp"
#include "bosses/common/basic_boss_behaviour_store.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/common/boss_base_command.hpp"
#include "bosses/minion_modifier_vo.hpp"
#include "bosses/projectile_modifier_vo.hpp"
#include "platform/core/object.hpp"
#include "run/constants/minion_type.hpp"
#include "run/definitions/boss_definition.hpp"
#include "tests/game/run/message_of.hpp"

namespace kvo::zeph::test {
namespace {

// ---- Pure measures and records -----------------------------------------------------------------

struct OrientMeasureCase {
    const char* Name;
    float Current;
    float Target;
    float Measure;
};

class OrientMeasureTest : public ::testing::TestWithParam<OrientMeasureCase> {};

// The expected numbers come from lowering an angle above 180 by 360 and then taking the absolute
// difference. So 350 becomes -10 and lies 10 from 0, while 190 becomes -170 and lies 340 from 170,
// not 20. The measure is therefore not the shortest turn between the two angles.
TEST_P(OrientMeasureTest, MapsAbove180BeforeTakingTheDifference) {
    EXPECT_FLOAT_EQ(BossBaseCommand::DetermineOrientDegreeDifference(GetParam().Current, GetParam().Target),
                    GetParam().Measure);
}

// The 180 and 181 rows stand on either side of the mapping: 181 becomes -179 and measures 179 to
// 0. The last row has a negative target, which is used as it is: 20 to -20 gives 40.
INSTANTIATE_TEST_SUITE_P(Cases, OrientMeasureTest,
                         ::testing::Values(OrientMeasureCase{"From350To0", 350.0f, 0.0f, 10.0f},
                                           OrientMeasureCase{"From170To190CountsTheLongWay", 170.0f, 190.0f,
                                                             340.0f},
                                           OrientMeasureCase{"From180StaysAt180", 180.0f, 0.0f, 180.0f},
                                           OrientMeasureCase{"From181MapsToMinus179", 181.0f, 0.0f, 179.0f},
                                           OrientMeasureCase{"From0To90", 0.0f, 90.0f, 90.0f},
                                           OrientMeasureCase{"From20ToMinus20", 20.0f, -20.0f, 40.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A record in the built-in records' form: literal values per intensity, a shared derivation step,
// the projectile modifier made by its factory and a minion modifier per kind.
class SampleIntensityVO : public AttackIntensityVO {
public:
    // The map has to exist before the setters run, because Set writes the walker's entry through
    // the pointer. The step is called from this constructor's body, where virtual calls already
    // reach the overrides below; a call from the base's constructor would not reach them.
    explicit SampleIntensityVO(AttackIntensity intensity) : AttackIntensityVO(intensity) {
        MinionModifiers = std::make_shared<std::map<MinionType, std::shared_ptr<MinionModifierVO>>>();
        SetValuesPerIntensity();
    }

    float TelegraphLoopDuration = 0.0f;
    float AttackLoopDuration = 0.0f;
    float ApproximateShotTime = 0.0f;
    // Counts the runs of Set, so a test can tell a step that did nothing from one that wrote the
    // same values again.
    int32_t SetterRuns = 0;
    std::shared_ptr<ProjectileModifierVO> ProjectileModifier;
    std::shared_ptr<std::map<MinionType, std::shared_ptr<MinionModifierVO>>> MinionModifiers;

    using AttackIntensityVO::SetValuesPerIntensity;

protected:
    // The arguments are telegraph, attack, damage, speed and walker speed, in that order. All five
    // are plain floats, so the compiler does not notice two that are swapped.
    void SetEasyIntensityValues() override { Set(2.0f, 1.0f, 1.0f, 1.0f, 1.0f); }
    void SetMediumIntensityValues() override { Set(1.5f, 1.0f, 1.0f, 1.25f, 1.1f); }
    void SetHardIntensityValues() override { Set(1.2f, 1.5f, 1.5f, 1.5f, 1.2f); }
    void SetNightmareIntensityValues() override { Set(1.0f, 2.0f, 2.0f, 2.0f, 1.5f); }

private:
    void Set(float telegraph, float attack, float damage, float speed, float walkerSpeed) {
        ++SetterRuns;
        TelegraphLoopDuration = telegraph;
        AttackLoopDuration = attack;
        // A new modifier replaces the old one here, and it must be made before
        // CommonVariableValues, which reads its speed.
        GenerateProjectileModifierVO(damage, speed);
        (*MinionModifiers)[MinionType::WALKER] = std::make_shared<MinionModifierVO>(walkerSpeed);
        // Runs last, since the derived time depends on the modifier made above; run first on a new
        // record, it would dereference a null pointer.
        CommonVariableValues();
    }
    void GenerateProjectileModifierVO(float damage, float speed) {
        ProjectileModifier = std::make_shared<ProjectileModifierVO>(damage, speed);
    }
    // A faster shot arrives sooner, so the time is divided by the speed: 1.55 at speed 1, 1.24 at
    // the medium 1.25 and 0.775 at the nightmare 2.
    void CommonVariableValues() { ApproximateShotTime = 1.55f / ProjectileModifier->SpeedModifier; }
};

// The columns after the intensity follow the argument order of SampleIntensityVO::Set. A change to
// a literal there needs the same change in the rows of this table.
struct IntensityCase {
    const char* Name;
    AttackIntensity Intensity;
    float Telegraph;
    float Attack;
    float Damage;
    float Speed;
    float WalkerSpeed;
};

class AttackIntensityRecordTest : public ::testing::TestWithParam<IntensityCase> {};

TEST_P(AttackIntensityRecordTest, FillsEveryMemberOnceFromItsOwnIntensity) {
    const IntensityCase& c = GetParam();
    SampleIntensityVO record(c.Intensity);
    EXPECT_EQ(record.Intensity(), c.Intensity);
    // One run means that a single setter was chosen; a fall through into the next intensity would
    // count two.
    EXPECT_EQ(record.SetterRuns, 1);
    EXPECT_FLOAT_EQ(record.TelegraphLoopDuration, c.Telegraph);
    EXPECT_FLOAT_EQ(record.AttackLoopDuration, c.Attack);
    ASSERT_NE(record.ProjectileModifier, nullptr);
    EXPECT_FLOAT_EQ(record.ProjectileModifier->DamageModifier, c.Damage);
    EXPECT_FLOAT_EQ(record.ProjectileModifier->SpeedModifier, c.Speed);
    // The derived value comes from the same intensity's speed.
    EXPECT_FLOAT_EQ(record.ApproximateShotTime, 1.55f / c.Speed);
    // Asserted rather than expected, because at() in the next check would throw on a missing key.
    ASSERT_EQ(record.MinionModifiers->count(MinionType::WALKER), 1u);
    EXPECT_FLOAT_EQ(record.MinionModifiers->at(MinionType::WALKER)->SpeedModifier, c.WalkerSpeed);

    // The record is filled once: running the step again changes nothing.
    record.SetValuesPerIntensity();
    EXPECT_EQ(record.SetterRuns, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Intensities, AttackIntensityRecordTest,
    ::testing::Values(IntensityCase{"Easy", AttackIntensity::EASY, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f},
                      IntensityCase{"Medium", AttackIntensity::MEDIUM, 1.5f, 1.0f, 1.0f, 1.25f, 1.1f},
                      IntensityCase{"Hard", AttackIntensity::HARD, 1.2f, 1.5f, 1.5f, 1.5f, 1.2f},
                      IntensityCase{"Nightmare", AttackIntensity::NIGHTMARE, 1.0f, 2.0f, 2.0f, 2.0f, 1.5f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AttackIntensityRecordTest, AValueOutsideTheFourSetsNothingAndIsRefusedWhenTheAttackIsBuilt) {
    // No setter matches 7, so Set never runs. The modifier stays null, while the map is there but
    // empty, since the constructor makes it before choosing a setter.
    SampleIntensityVO record(static_cast<AttackIntensity>(7));
    EXPECT_EQ(record.SetterRuns, 0);
    EXPECT_EQ(record.ProjectileModifier, nullptr);
    EXPECT_TRUE(record.MinionModifiers->empty());

    // A negative value is tried beside the larger ones, so a check of the upper bound alone would
    // not be enough.
    for (int32_t value : {-1, 4, 7}) {
        EXPECT_FALSE(AttackIntensityVO::IsKnownIntensity(static_cast<AttackIntensity>(value)));
    }
    // The store refuses the intensity before the attack's factory runs.
    class OneAttackStore : public BasicBossBehaviourStore {
    public:
        using BasicBossBehaviourStore::BasicBossBehaviourStore;
        // Counts the factory's runs, which shows whether a refusal came before or after the attack
        // was built.
        int32_t Built = 0;

    protected:
        void RegisterAttacks() override {
            // The factory holds the store as a raw pointer, so it may run only while the store
            // lives.
            RegisterAttack("boss_attack_sample", [this](AttackIntensity intensity) {
                ++Built;
                return std::make_shared<BossBaseAttackCommand>(intensity);
            });
        }
    };
    auto store = std::make_shared<OneAttackStore>(BossDefinition{});
    store->Create();
    const std::string message =
        MessageOf([&] { store->GetAttackByID("boss_attack_sample", static_cast<AttackIntensity>(7)); });
    // The message has to carry both the attack's ID and the number, so that a bad pattern can be
    // found in the content.
    EXPECT_NE(message.find("boss_attack_sample"), std::string::npos) << message;
    EXPECT_NE(message.find("7"), std::string::npos) << message;
    EXPECT_THROW(store->GetAttackByID("boss_attack_sample", static_cast<AttackIntensity>(-1)),
                 std::invalid_argument);
    // Both refused requests must have left the factory untouched. The request with a valid
    // intensity then succeeds under the same ID, which shows that the intensity was refused and
    // not the ID.
    EXPECT_EQ(store->Built, 0);
    EXPECT_NE(store->GetAttackByID("boss_attack_sample", AttackIntensity::NIGHTMARE), nullptr);
    EXPECT_EQ(store->Built, 1);
}

}  // namespace
}  // namespace kvo::zeph::test
