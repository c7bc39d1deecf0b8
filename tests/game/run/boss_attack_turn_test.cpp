// A boss's attack turns: the stage chance picks a secondary attack before the primary.
#include "tests/game/run/boss_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- Attack turns ------------------------------------------------------------------------------

// The stage's secondary list and chance (its frequency times the tier's 0.5) and whether a
// minion can spawn, with the secondary the turn runs before its primary (if any) and the draws it
// makes: the chance only when a secondary is valid, the secondary's index over the valid ones.
struct TurnCase {
    const char* Name;
    std::vector<std::string> Secondaries;
    float Frequency;
    bool MinionsCanSpawn;
    bool DrawsChance;
    int ValidSecondaries;
    std::string Secondary;
};

class BossTurnTest : public BossTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(BossTurnTest, TheStageChanceDecidesASecondaryBeforeThePrimary) {
    StartWithBoss();
    const TurnCase& turn = GetParam();
    for (const char* id : {"attack_primary", "attack_secondary", Boss::SPAWN_MINIONS_ATTACK_ID})
        if (std::find(ids.Attacks.begin(), ids.Attacks.end(), id) == ids.Attacks.end())
            ids.Attacks.push_back(id);
    boss->InitFromPool(EditedSession([&turn](BossBehaviourPatternStageDefinition& stage) {
        stage.SecondaryAttacksFirstLeg = Patterns(turn.Secondaries);
        stage.PrimaryAttacksFirstLeg = Patterns({"attack_primary"});
        stage.SecondaryAttackFrequency = turn.Frequency;
    }));
    InPlay();
    SpawnMinionManager& spawner = *SpawnMinionManager::Instance();
    if (!turn.MinionsCanSpawn) spawner.ConsumeSpawnMinionFlag();
    ASSERT_EQ(spawner.IsReadyToSpawnMinion() && !spawner.HasSpawnedMaximumMinions(), turn.MinionsCanSpawn);
    journal.clear();

    platform::RandomGenerator expected;
    expected.setState(platform::random().state());
    if (turn.DrawsChance) expected.value();
    if (!turn.Secondary.empty()) expected.range(0, turn.ValidSecondaries);
    expected.range(0, 1);
    boss->Attack();
    const std::string medium = " " + std::to_string(int(AttackIntensity::MEDIUM));
    const std::string primary = "execute attack attack_primary" + medium;
    if (!turn.Secondary.empty()) {
        const std::string secondary = "attack " + turn.Secondary + medium;
        EXPECT_EQ(journal, Journal{"execute " + secondary});
        FinishAttack();
        EXPECT_EQ(journal, (Journal{"execute " + secondary, primary, "dispose " + secondary}));
        EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::ATTACKING);
    } else {
        EXPECT_EQ(journal, Journal{primary});
    }
    EXPECT_EQ(platform::random().state(), expected.state());
    FinishAttack();
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossTurnTest,
    ::testing::Values(
        TurnCase{"NoSecondaryList", {}, 4.0f, true, false, 0, ""},
        TurnCase{
            "OnlySpawnMinionsWhileNoneCanSpawn", {Boss::SPAWN_MINIONS_ATTACK_ID}, 4.0f, false, false, 0, ""},
        TurnCase{"SpawnMinionsWhileOneCan",
                 {Boss::SPAWN_MINIONS_ATTACK_ID},
                 4.0f,
                 true,
                 true,
                 1,
                 Boss::SPAWN_MINIONS_ATTACK_ID},
        TurnCase{"ChanceZero", {"attack_secondary"}, 0.0f, true, true, 0, ""},
        TurnCase{"ChanceAboveOneLeavesOutSpawnMinions",
                 {Boss::SPAWN_MINIONS_ATTACK_ID, "attack_secondary"},
                 4.0f,
                 false,
                 true,
                 1,
                 "attack_secondary"}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kvo::zeph::test
