// A boss's commands that end inside their own calls, the obstacle mode's fallback, and bad input
// refused.
#include "tests/game/run/boss_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- Lifetimes and bad input -------------------------------------------------------------------

TEST_F(BossTest, CommandsThatEndInsideTheirOwnCallsLeaveTheBossSound) {
    StartWithBoss();
    // The hook finishes the entrance while EnterIntoPlay is still starting it, so completion runs
    // before that call returns. The boss must be in play straight after it and hold no finished
    // pattern.
    store->OnEntrance = [](RecordingCommand& entrance) { entrance.Finish(); };
    boss->EnterIntoPlay();
    EXPECT_EQ(State(), BossState::IN_PLAY);
    EXPECT_EQ(boss->EntrancePattern(), nullptr);

    // An attack that clears the boss's commands from inside its own execution.
    store->OnAttack = [this](RecordingAttack&) { boss->ClearPatterns(); };
    boss->Attack();
    EXPECT_EQ(boss->AttackPattern(), nullptr);
    // The attack is still remembered as the last active command although its pattern was cleared
    // during execution.
    EXPECT_EQ(boss->LastActive(), Boss::LastActiveCommand::Attack);
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);
}

TEST_F(BossTest, ObstacleModeChoiceFallsBackToWalkersWithoutChangingTheContent) {
    StartWithBoss();
    // The content's options are shared by every run: an empty list stays empty.
    std::vector<ObstacleModeType>& options = Session().FirstObstacleModeData()->TypeOptions;
    // A copy to put back below, because the list being emptied belongs to the content and not to
    // this test's session.
    const std::vector<ObstacleModeType> kept = options;
    options.clear();
    // The new session reads the same content, so the boss makes its choice of mode from the
    // emptied list here.
    boss->InitFromPool(NewSession());
    EXPECT_EQ(boss->FirstTransitionObstacleMode(), ObstacleModeType::WALKERS);
    // WALKERS must come from the fallback alone; writing it into the list would change the content
    // for later runs.
    EXPECT_TRUE(options.empty());
    EXPECT_TRUE(logs().contains(Boss::NO_OBSTACLE_MODE_OPTIONS));
    options = kept;
    // With one option the choice has a single possible result, so it can be checked exactly.
    const std::vector<ObstacleModeType> one = {ObstacleModeType::JUMPERS};
    EXPECT_EQ(Boss::SelectObstacleMode(one), ObstacleModeType::JUMPERS);

    // Minions come from the current options only.
    EXPECT_FALSE(boss->SelectMinionToSpawn().has_value());
    // There was no minion to choose before this. Once the boss has come in and left play again it
    // has options, and the first of them is chosen.
    boss->EnterIntoPlay();
    FinishEntrance();
    boss->ExitFromPlay();
    EXPECT_EQ(boss->SelectMinionToSpawn(), boss->MinionOptions().front());

    // The set a run may need is the union of the kinds valid for the two chosen modes and the
    // lists of the three legs. Being a set, it holds a kind found in several of them once.
    std::set<MinionType> expected;
    for (ObstacleModeType mode : {boss->FirstTransitionObstacleMode(), boss->SecondTransitionObstacleMode()})
        for (MinionType type : ObstacleModeMinions::ValidMinionOptionsFor(mode)) expected.insert(type);
    for (const auto* list : {&Session().MinionOptionsFirstLeg(), &Session().MinionOptionsSecondLeg(),
                             &Session().MinionOptionsThirdLeg()})
        expected.insert(list->begin(), list->end());
    EXPECT_EQ(boss->UseableMinionsForGameSession(), expected);
}

struct BadInputCase {
    const char* Name;
    std::function<void(BossTest&)> Act;
    // A fragment that the error message must contain, so that the message names the offending
    // value.
    const char* Named;
};

class BossBadInputTest : public BossTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BossBadInputTest, IsRefusedNamingTheValueAndTheBossStaysAsItWas) {
    StartWithBoss();
    boss->EnterIntoPlay();
    FinishEntrance();
    // Holding the old session keeps it alive, so the comparison below cannot be met by a new
    // session at the same address.
    const std::shared_ptr<AbstractActorSession> session = boss->Session();
    // Any standard exception will do; the message is what tells the cases apart. FAIL returns from
    // the test if the input is accepted.
    try {
        GetParam().Act(*this);
        FAIL() << "accepted";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().Named), std::string::npos) << error.what();
    }
    // A refused InitFromPool must fail before it replaces anything: session, state and behaviour
    // store are those from before the call.
    EXPECT_EQ(boss->Session(), session);
    EXPECT_EQ(State(), BossState::IN_PLAY);
    EXPECT_EQ(boss->BehaviourDataStore(), store);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossBadInputTest,
    ::testing::Values(
        BadInputCase{"UnknownBossId",
                     [](BossTest& t) {
                         // The definition is copied before its ID is changed, so the run's own
                         // boss definition keeps its ID.
                         auto definition = std::make_shared<BossDefinition>(*t.RunBossSession().Definition());
                         definition->ID = "boss_unknown";
                         t.boss->InitFromPool(std::make_shared<BossSession>(
                             definition, t.registry().GameSession->EpisodeSession->StageDefinition));
                     },
                     "'boss_unknown'"},
        BadInputCase{"StoreWithoutObstacleMode",
                     [](BossTest& t) {
                         t.ids.HasObstacleMode = false;
                         t.boss->InitFromPool(t.NewSession());
                     },
                     "has no obstacle mode"},
        BadInputCase{"TwoSlotsOfOneName",
                     [](BossTest& t) {
                         // The boss already has a slot of this name, as the last test here shows.
                         // The second one is refused when InitFromPool looks at the slots again.
                         platform::Object* slot =
                             platform::createObject(BossConstants::SPAWN_ID_THROWABLE, &t.boss->transform());
                         slot->add<BossWeaponSpawnSlot>();
                         t.boss->InitFromPool(t.NewSession());
                     },
                     BossConstants::SPAWN_ID_THROWABLE},
        BadInputCase{"MissingSlot", [](BossTest& t) { t.boss->GetWeaponSpawnTransformByID("spawn_nowhere"); },
                     "'spawn_nowhere'"}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.Name); });

TEST_F(BossTest, EachWorldSlotIsFoundByName) {
    StartWithBoss();
    EXPECT_NE(boss->GetWeaponSpawnTransformByID(BossConstants::SPAWN_ID_TAXI_CAB_CAR_ENGINE), nullptr);
    EXPECT_NE(boss->GetWeaponSpawnTransformByID(BossConstants::SPAWN_ID_THROWABLE), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::test
