// The boss clock and the endings of a run: the boss's death on a numbered and a nightmare stage,
// the character's death by each kind of causee, the killer's victory with its prompt, the revive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/obstacle.hpp"
#include "framework/content/abstract_content_controller.hpp"
#include "framework/content/content_group.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/spawning/spawn_pattern_manager.hpp"
#include "tests/game/run/run_test.hpp"
#include "ui/run/prompt_game_over_controller.hpp"

namespace kvo::zeph::test {
namespace {

// Runs a real stage and lets a test trigger a death directly, then follow the result through the
// director, the session's bindings and the prompt. Begin has to come first, as the accessors
// dereference objects of the started run.
class RunEndingsTest : public RunTest {
protected:
    void Begin(EpisodeStageType stage = EpisodeStageType::STAGE_1, EpisodeType world = EpisodeType::CITY) {
        ASSERT_TRUE(StartRun(world, stage));
        // Subscribed after the start, so bindings raised while the run is being set up are not in
        // the list.
        game().Bindings()->OnPropertyChanged.add(
            [this](void*, const velmo::BindingEventArgs& args) { bindings.push_back(args.PropertyName); });
    }
    // These accessors look their object up on each call and do not check for null.
    GameplayDirector& director() { return *world().Director(); }
    Boss& boss() { return *registry().Boss; }
    Character& character() { return *registry().Character; }
    GameSession& game() { return *registry().GameSession; }
    BossState bossState() { return boss().BossSession()->State(); }
    // Tells whether a binding was raised since Begin or the last clear, not how often.
    bool Raised(const char* binding) {
        return std::find(bindings.begin(), bindings.end(), binding) != bindings.end();
    }
    // Finds the prompt whether the group already shows it or still holds it as pending, which is
    // how a preloaded win is seen. The result is null when neither controller is a game-over
    // prompt. The pointer owns nothing, so the tests ask again instead of keeping it across
    // frames.
    PromptGameOverController* Prompt() {
        velmo::ContentGroup* group = app().GetContentGroup(PromptGameOverController::CONTENT_GROUP_ID);
        std::shared_ptr<velmo::AbstractContentController> active =
            group ? group->ActiveController() : nullptr;
        std::shared_ptr<velmo::AbstractContentController> pending =
            group ? group->PendingController() : nullptr;
        // A dynamic_cast of a null pointer gives null, so an empty group needs no branch of its
        // own.
        auto* prompt = dynamic_cast<PromptGameOverController*>(active.get());
        return prompt ? prompt : dynamic_cast<PromptGameOverController*>(pending.get());
    }
    // Waits for a condition for a limited number of frames.
    bool StepRunUntil(const std::function<bool()>& condition, int frames, const char* what) {
        return stepUntil(
            [&] {
                // Keeps the driver following the run during the wait; it comes before the
                // condition, so the condition sees the driver up to date.
                driver->AfterFrame();
                return condition();
            },
            frames, what);
    }
    // Kills the boss with its own damage.
    void KillBoss() { boss().ApplyDamage(boss().BossSession()->CurrentHitPoints()); }

    // Names of the raised bindings in order. Tests clear it to look only at what a later step
    // raises.
    std::vector<std::string> bindings;
};

// The attack clock starts full, with elapsed time equal to the interval, so the first idle frame
// in play attacks at once instead of waiting a whole interval.
TEST_F(RunEndingsTest, TheFirstAttackComesOnTheFirstIdleFrameInPlayAndThenEveryInterval) {
    Begin();
    EXPECT_FLOAT_EQ(director().ElapsedBossAttackTime(), director().BossAttackInterval());
    ASSERT_GT(director().BossAttackInterval(), 0.0f);
    ASSERT_TRUE(StepRunUntil([this] { return bossState() == BossState::IN_PLAY; }, 900, "boss in play"));
    // A limit of two frames is what proves that the boss did not wait.
    ASSERT_TRUE(StepRunUntil([this] { return boss().BehaviourState() == BossBehaviourState::ATTACKING; }, 2,
                             "first attack"));
    // The attack sets the clock back: 0.05 seconds is three frames at 60 a second.
    EXPECT_LT(director().ElapsedBossAttackTime(), 0.05f);
    ASSERT_TRUE(StepRunUntil([this] { return boss().BehaviourState() == BossBehaviourState::NONE; }, 1800,
                             "attack over"));
    // The clock only runs while the boss is idle in play.
    const float idleStart = director().ElapsedBossAttackTime();
    EXPECT_LT(idleStart, director().BossAttackInterval());
    // One interval in frames plus five to spare: an interval of 4 seconds would allow 245. The
    // clock may already be partly run, so this is an upper limit.
    ASSERT_TRUE(StepRunUntil([this] { return boss().BehaviourState() == BossBehaviourState::ATTACKING; },
                             int(director().BossAttackInterval() * 60.0f) + 5, "second attack"));
}

// The type picks the causee and bossState is the state expected right after the death.
struct DeathCase {
    const char* name;
    ActorType causee;
    bool bossInPlay;
    BossState bossState;
};

class CharacterDeathTest : public RunEndingsTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(CharacterDeathTest, TheCauseeAndTheBossDecideWhoWinsAndTheFirstDeathOnly) {
    const DeathCase& c = GetParam();
    Begin();
    if (c.bossInPlay) {
        ASSERT_TRUE(StepRunUntil([this] { return bossState() == BossState::IN_PLAY; }, 900, "boss in play"));
    }
    // Stays null for any type other than BOSS and OBSTACLE, which is how the CHARACTER row tests a
    // death without a causee.
    AbstractActor* causee = nullptr;
    std::vector<AbstractActor*> kind = world().GetActorsOfType(c.causee);
    if (c.causee == ActorType::BOSS) causee = &boss();
    if (c.causee == ActorType::OBSTACLE) {
        // Spawned 20 units ahead through the director. The obstacle is in the world when the call
        // returns, so it can be fetched without a frame.
        director().HandleOnSpawnObstacle({0.0f, 0.0f, character().VirtualPositionZ() + 20.0f},
                                         ObstacleSize::SMALL);
        causee = world().GetActorsOfType(ActorType::OBSTACLE).back();
    }
    // Read before the death, as the row that expects no change compares against it.
    const BossState before = bossState();
    director().CharacterDeathTriggered(causee);
    EXPECT_TRUE(director().IsCharacterDead());
    EXPECT_TRUE(Raised(GameSession::BINDING_GAME_OVER));
    EXPECT_EQ(bossState(), c.bossState == BossState::BENCHED ? before : c.bossState);
    // A second death changes nothing.
    bindings.clear();
    director().CharacterDeathTriggered(causee);
    EXPECT_FALSE(Raised(GameSession::BINDING_GAME_OVER));
}

// The two obstacle rows differ only in whether the boss is in play, and both expect the same
// victory: the causee decides, not the boss's state.
INSTANTIATE_TEST_SUITE_P(
    Causees, CharacterDeathTest,
    ::testing::Values(DeathCase{"BossIsTheBossVictory", ActorType::BOSS, true, BossState::VICTORYFROMKILL},
                      DeathCase{"ObstacleIsTheKillersVictory", ActorType::OBSTACLE, false,
                                BossState::VICTORYFROMOBSTACLE},
                      DeathCase{"ObstacleWhileTheBossIsInPlayIsStillTheKillers", ActorType::OBSTACLE, true,
                                BossState::VICTORYFROMOBSTACLE},
                      // BENCHED here stands for "the boss's state is left alone".
                      DeathCase{"NoCauseeIsNeither", ActorType::CHARACTER, false, BossState::BENCHED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunEndingsTest, TheKillersVictoryOpensTheLossPromptAndStartsItsCards) {
    Begin();
    director().HandleOnSpawnObstacle({0.0f, 0.0f, character().VirtualPositionZ() + 20.0f},
                                     ObstacleSize::SMALL);
    AbstractActor* obstacle = world().GetActorsOfType(ActorType::OBSTACLE).back();
    director().CharacterDeathTriggered(obstacle);
    // The prompt is tested for null first because it takes some frames to appear.
    ASSERT_TRUE(StepRunUntil([this] { return Prompt() && Prompt()->HasBegunShowingCards(); }, 600, "cards"));
    EXPECT_FALSE(Prompt()->PromptData().DidPlayerWin);
    EXPECT_TRUE(character().IsDying());
    EXPECT_TRUE(world().IsPaused()) << "the cards pause the run";
}

// The revive is accepted while the loss prompt offers it, before its cards begin.
TEST_F(RunEndingsTest, AReviveAcceptedOnTheLossPromptClosesItAndThePlayGoesOn) {
    Begin();
    director().HandleOnSpawnObstacle({0.0f, 0.0f, character().VirtualPositionZ() + 20.0f},
                                     ObstacleSize::SMALL);
    AbstractActor* obstacle = world().GetActorsOfType(ActorType::OBSTACLE).back();
    director().CharacterDeathTriggered(obstacle);
    // Stops as soon as the prompt exists, even if only pending, since the revive must be taken
    // before the cards begin.
    ASSERT_TRUE(StepRunUntil([this] { return Prompt() != nullptr; }, 600, "loss prompt"));
    ASSERT_FALSE(Prompt()->HasBegunShowingCards());

    // The death was triggered directly, without damage. Emptying the hit points here makes the
    // later check for at least 1 show that the revive gave some back.
    character().CharacterSession()->SetCurrentHitPoints(0);
    Prompt()->HandleOnRevive();
    StepRun(2);
    // The flag has to be cleared, because while it is set a further death is ignored.
    EXPECT_FALSE(director().IsCharacterDead());
    EXPECT_TRUE(game().IsRevive);
    EXPECT_TRUE(Raised(GameSession::BINDING_REVIVE));
    EXPECT_GE(character().CharacterSession()->CurrentHitPoints(), 1);
    // The spawner goes into a break, so the revived character does not run straight into a
    // pattern.
    EXPECT_EQ(director().PatternSpawner()->CurrentState(), SpawnPatternManager::State::BREAK);
    EXPECT_TRUE(StepRunUntil([this] { return Prompt() == nullptr; }, 300, "the prompt closed"));
}

TEST_F(RunEndingsTest, ABossDeathOnANumberedStagePreloadsTheWinAndStartsItsCardsAfterTheEnding) {
    Begin();
    ASSERT_TRUE(StepRunUntil([this] { return bossState() == BossState::IN_PLAY; }, 900, "boss in play"));
    KillBoss();
    EXPECT_TRUE(director().IsBossDead);
    EXPECT_TRUE(Raised(GameSession::BINDING_GAME_OVER));
    EXPECT_EQ(game().BossKillCounter(), 1);
    // Checked without stepping a frame: the win prompt is created inside the killing call, and the
    // director holds it until its cards begin.
    ASSERT_NE(director().GameOverController(), nullptr);
    ASSERT_NE(Prompt(), nullptr);
    EXPECT_TRUE(Prompt()->PromptData().DidPlayerWin);
    ASSERT_TRUE(StepRunUntil([this] { return Prompt() && Prompt()->HasBegunShowingCards(); }, 1200, "cards"));
    EXPECT_EQ(director().GameOverController(), nullptr) << "forgotten once shown";
    // The character's death after the boss's changes nothing.
    director().CharacterDeathTriggered(&boss());
    EXPECT_FALSE(director().IsCharacterDead());
}

TEST_F(RunEndingsTest, ANightmareBossResurrectsAndTheRunGoesOnWithoutAPrompt) {
    Begin(EpisodeStageType::NIGHTMARE);
    // Only a boss in play can die: its death starts from where it stands behind the character.
    ASSERT_TRUE(StepRunUntil([this] { return bossState() == BossState::IN_PLAY; }, 900, "boss in play"));
    // Taken before the kill, so the resurrected boss is measured against its first life.
    const int32_t total = boss().BossSession()->TotalHitPoints();
    KillBoss();
    // On a nightmare stage the kill preloads no prompt, unlike on a numbered stage.
    EXPECT_EQ(director().GameOverController(), nullptr);
    ASSERT_TRUE(StepRunUntil([this] { return Raised(GameSession::BINDING_NIGHTMARE_RESET); }, 1800, "reset"));
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_FALSE(director().IsBossDead);
    // At least the old total, so a boss that comes back stronger passes too.
    EXPECT_GE(boss().BossSession()->CurrentHitPoints(), total);
    EXPECT_EQ(director().PatternSpawner()->CurrentState(), SpawnPatternManager::State::BREAK);
    // The reset clears the dead flag but keeps the kill count.
    EXPECT_EQ(game().BossKillCounter(), 1);
}

// A boss killed before it is in play, or one its ending carries out of the camera's sight, still
// ends the run the way its ending would: the win's cards, or a nightmare boss's reset.
struct EarlyKillCase {
    // An owning string, since the name is joined from three parts at run time and no literal
    // exists for it.
    std::string name;
    EpisodeType world;
    EpisodeStageType stage;
    BossState killedIn;
};

class EarlyBossKillTest : public RunEndingsTest, public ::testing::WithParamInterface<EarlyKillCase> {};

TEST_P(EarlyBossKillTest, TheRunStillEndsAsTheBossEndingWould) {
    const EarlyKillCase& c = GetParam();
    Begin(c.stage, c.world);
    // BENCHED needs no wait: the boss is killed right after the start, before any frame of the
    // test.
    if (c.killedIn != BossState::BENCHED) {
        ASSERT_TRUE(StepRunUntil([&] { return bossState() == c.killedIn; }, 900, "the boss's state"));
    }
    KillBoss();
    ASSERT_TRUE(director().IsBossDead);
    // The two endings leave different traces: a nightmare raises its reset and clears the dead
    // flag, a numbered stage shows the win's cards.
    if (c.stage == EpisodeStageType::NIGHTMARE) {
        ASSERT_TRUE(
            StepRunUntil([this] { return Raised(GameSession::BINDING_NIGHTMARE_RESET); }, 2400, "reset"));
        EXPECT_FALSE(director().IsBossDead);
    } else {
        EXPECT_TRUE(
            StepRunUntil([this] { return Prompt() && Prompt()->HasBegunShowingCards(); }, 1800, "cards"));
    }
    // Being carried out of sight must not get the boss culled, as its ending still has to run on
    // it.
    EXPECT_FALSE(boss().HasBeenFlaggedForCulling());
}

// Crosses four worlds, three moments of the kill and two stages into 4 * 3 * 2 = 24 cases.
std::vector<EarlyKillCase> EarlyKillCases() {
    const std::pair<const char*, EpisodeType> worlds[] = {{"City", EpisodeType::CITY},
                                                          {"Junkyard", EpisodeType::JUNKYARD},
                                                          {"Library", EpisodeType::LIBRARY},
                                                          {"Pirate", EpisodeType::PIRATE}};
    std::vector<EarlyKillCase> cases;
    for (const auto& [world, type] : worlds) {
        for (const auto& [when, state] : {std::pair{"Benched", BossState::BENCHED},
                                          std::pair{"Entering", BossState::TRANSITION_INTO_PLAY},
                                          std::pair{"InPlay", BossState::IN_PLAY}}) {
            for (const auto& [stage, stageType] : {std::pair{"Stage1", EpisodeStageType::STAGE_1},
                                                   std::pair{"Nightmare", EpisodeStageType::NIGHTMARE}}) {
                // The first part is made a string because two character pointers cannot be added.
                // The names, such as CityBenchedStage1, must stay unique and free of spaces to
                // serve as test names.
                cases.push_back({std::string(world) + when + stage, type, stageType, state});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Worlds, EarlyBossKillTest, ::testing::ValuesIn(EarlyKillCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kvo::zeph::test
