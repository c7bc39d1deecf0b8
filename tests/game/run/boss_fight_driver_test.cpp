// Whole fights of the built-in content played by the run driver: a player who cannot be hurt
// throws a weapon at the boss while it is in play and not yet leaving, and at every minion it
// sees, through the director's contact rules, until the fight has passed both obstacle phases and
// ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/minion.hpp"
#include "actors/weapon.hpp"
#include "bosses/common/boss_obstacle_mode_command.hpp"
#include "framework/content/abstract_content_controller.hpp"
#include "framework/content/content_group.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/weapon_session.hpp"
#include "tests/game/run/run_test.hpp"
#include "ui/run/prompt_game_over_controller.hpp"

namespace kvo::zeph::test {
namespace {

struct FightCase {
    EpisodeType Episode;
    EpisodeStageType Stage;
};

// What one fight went through.
struct FightRecord {
    // Phase labels in the order met, such as "fight 0" or "obstacle" with a mode name and 1. Note
    // adds one only when it differs from the last, so the length counts phases and not frames.
    std::vector<std::string> Phases;
    bool RanAway = false;
    bool CharacterStopped = false;
    // Counted from the session's nightmare reset notice. Fight also steers by it: while it is 0
    // the player is kept unhurt.
    int32_t Resurrections = 0;
    // Still false after a fight means that the loop ran out of frames or that the game data went
    // away before the cards were shown.
    bool CardsBegun = false;
    bool DidPlayerWin = false;
    // Keeps LIGHT if the run or its boss is gone when the loop ends.
    BossAngerState FinalAnger = BossAngerState::LIGHT;
    uint64_t LogHash = 0;
    std::string Summary;
};

class BossFightDriverTest : public RunTest, public ::testing::WithParamInterface<FightCase> {
protected:
    static constexpr int HIT_INTERVAL_FRAMES = 20;
    // 18000 steps, a bound that turns a fight that never ends into a failed check instead of a
    // hang.
    static constexpr int MAX_FRAMES = 60 * 300;
    // Written back before every step of the unhurt part, so only damage of this size within one
    // step could kill the character.
    static constexpr int32_t UNHURT_HIT_POINTS = 100000;

    GameplayDirector& Director() { return *world().Director(); }
    Boss& RunBoss() { return *registry().Boss; }

    // The prompt may be showing or still on its way in, so both controllers of the group are
    // tried. The result is null without a group or a prompt, and the plain pointer is not owned,
    // which is why Fight asks again on each frame.
    PromptGameOverController* Prompt() {
        velmo::ContentGroup* group = app().GetContentGroup(PromptGameOverController::CONTENT_GROUP_ID);
        if (!group) return nullptr;
        for (const auto& controller : {group->ActiveController(), group->PendingController()})
            if (auto* prompt = dynamic_cast<PromptGameOverController*>(controller.get())) return prompt;
        return nullptr;
    }

    // A weapon of the content made live beside the character, as a thrown one would be.
    Weapon* ThrownWeapon() {
        // Takes the first weapon of the content; at() throws if the list is empty.
        auto session =
            std::make_shared<WeaponSession>(registry().GameSession->Definition->WeaponDefinitions.at(0));
        Weapon* weapon = GameAssetManager::Instance()->GetWeapon(session);
        // If the pool gives no weapon, nothing is spawned and the null goes back to Hit, which
        // then skips that target.
        if (weapon) Director().SpawnActor(weapon, registry().Character->VirtualPosition());
        return weapon;
    }

    // The boss until it has been asked to leave play, and every minion.
    void Hit() {
        // Every target gets a weapon of its own. A boss already asked to leave is spared, so hits
        // do not interfere with its change of phase.
        if (RunBoss().IsBossInPlay() && !RunBoss().ShouldExitPlay())
            if (Weapon* weapon = ThrownWeapon()) Director().BossTakeHit(weapon);
        // The list may still hold minions that have died; these are passed over.
        for (Minion* minion : Director().ActiveMinions())
            if (!minion->IsMinionDead())
                if (Weapon* weapon = ThrownWeapon()) Director().MinionTakeHit(minion, weapon);
    }

    void KeepUnhurt() {
        CharacterSession& session = *registry().Character->CharacterSession();
        session.SetTotalHitPoints(UNHURT_HIT_POINTS);
        session.SetCurrentHitPoints(UNHURT_HIT_POINTS);
    }

    // Sorts one frame into the record. An obstacle command outranks being in play, and a frame
    // with neither, as during an entrance, gives no label and adds nothing.
    void Note(FightRecord& record) {
        Boss& boss = RunBoss();
        std::string phase;
        if (boss.ObstacleModeCommand())
            phase = "obstacle " + EnumMemberName(*boss.ActiveObstacleMode()) + " " +
                    std::to_string(int(boss.AngerState()));
        else if (boss.IsBossInPlay())
            phase = "fight " + std::to_string(int(boss.AngerState()));
        // Only the last label is compared, so a phase met again later is recorded again, such as
        // "fight 0" after a nightmare boss has come back.
        if (!phase.empty() && (record.Phases.empty() || record.Phases.back() != phase))
            record.Phases.push_back(phase);
        // Set once and never cleared: a boss that is about to die counts as having run away when
        // it gets more than 99 from the character.
        if (boss.BossSession()->State() == BossState::PRE_DYING && boss.VirtualZDistanceToCharacter() > 99.0f)
            record.RanAway = true;
        if (registry().Character->Session()->Speed == 0.0f) record.CharacterStopped = true;
    }

    // Plays the fight to its end. On a nightmare stage the player stops dodging once the boss
    // has come back, and the boss's hits end the run.
    FightRecord Fight(uint32_t seed) {
        FightRecord record;
        const bool nightmare = StageConstants::IsNightmareStage(GetParam().Stage);
        EXPECT_TRUE(StartRun(GetParam().Episode, GetParam().Stage, seed));
        // The record is captured by reference, so the loop below sees the count change in the very
        // step that raises the notice.
        registry().GameSession->Bindings()->OnPropertyChanged.add(
            [&record](void*, const velmo::BindingEventArgs& args) {
                if (args.PropertyName == GameSession::BINDING_NIGHTMARE_RESET) ++record.Resurrections;
            });
        const CharacterSession& hitPoints = *registry().Character->CharacterSession();
        // The real total has to be read before the first KeepUnhurt overwrites it; it is put back
        // when the player stops being protected.
        const int32_t total = hitPoints.TotalHitPoints();
        // Makes the restore happen once. Repeating it each frame would refill the hit points, and
        // the boss's hits could never end the run.
        bool exposed = false;
        for (int frame = 0; frame < MAX_FRAMES; ++frame) {
            const bool unhurt = record.Resurrections == 0;
            if (unhurt) {
                KeepUnhurt();
            } else if (!exposed) {
                exposed = true;
                registry().Character->CharacterSession()->SetTotalHitPoints(total);
                registry().Character->CharacterSession()->SetCurrentHitPoints(total);
            }
            if (frame % HIT_INTERVAL_FRAMES == 0) {
                // A hit falls on frames 0, 20, 40 and so on. Once a nightmare boss has come back
                // the direction turns round: the boss hits the character until the character is
                // dead.
                if (unhurt || !nightmare)
                    Hit();
                else if (!Director().IsCharacterDead())
                    Director().CharacterTakeHitFromBoss();
            }
            StepRun(1);
            // The step may have torn the run down. Note reaches the boss and character through the
            // registry, so the loop must leave before calling it.
            if (!GameDataManager::Instance()) break;
            Note(record);
            if (PromptGameOverController* prompt = Prompt(); prompt && prompt->HasBegunShowingCards()) {
                record.CardsBegun = true;
                record.DidPlayerWin = prompt->PromptData().DidPlayerWin;
                break;
            }
        }
        // The loop can end with the run already gone, so the boss is asked for its anger only if
        // both still exist.
        if (GameDataManager::Instance() && registry().Boss) record.FinalAnger = RunBoss().AngerState();
        record.LogHash = driver->LogHash();
        record.Summary = driver->Summary();
        return record;
    }

    // The next fight in a new process on the same data folder: sounds, pools and clocks start
    // as they did for the first.
    void NewProcess() {
        // The driver belongs to the old process and has to go before that process is restarted.
        driver.reset();
        restartProcess();
        ASSERT_TRUE(
            stepUntil([] { return ZEPHApplication::Instance() != nullptr; }, 600, "application Init"));
        // New user data, so that nothing the first fight changed in it can alter the second.
        app().SetUserData(std::make_shared<UserData>());
        app().IsConnectedToNetwork = true;
    }
};

TEST_P(BossFightDriverTest, PassesBothObstaclePhasesToItsEndingAndASeedPlaysTheSameFight) {
    const bool nightmare = StageConstants::IsNightmareStage(GetParam().Stage);
    const FightRecord first = Fight(5);

    // An assertion and not an expectation, because the entries 0 to 4 are indexed right after it.
    // A nightmare fight may have more.
    ASSERT_GE(first.Phases.size(), 5u) << ::testing::PrintToString(first.Phases) << first.Summary;
    EXPECT_EQ(first.Phases[0], "fight 0");
    // rfind from position 0 tests for a prefix. The mode name in the middle is chosen by the run
    // and left open; the last character is the anger, 1 in the first obstacle phase and 2 in the
    // second.
    EXPECT_EQ(first.Phases[1].rfind("obstacle ", 0), 0u);
    EXPECT_EQ(first.Phases[1].back(), '1');
    EXPECT_EQ(first.Phases[2], "fight 1");
    EXPECT_EQ(first.Phases[3].rfind("obstacle ", 0), 0u);
    EXPECT_EQ(first.Phases[3].back(), '2');
    EXPECT_EQ(first.Phases[4], "fight 2");
    ASSERT_TRUE(first.CardsBegun) << first.Summary;
    if (nightmare) {
        EXPECT_EQ(first.Resurrections, 1);
        EXPECT_FALSE(first.DidPlayerWin) << "the boss's hits end the run after it came back";
        EXPECT_EQ(first.FinalAnger, BossAngerState::LIGHT) << "back in its first leg";
    } else {
        EXPECT_TRUE(first.RanAway);
        EXPECT_TRUE(first.CharacterStopped);
        EXPECT_TRUE(first.DidPlayerWin);
    }

    NewProcess();
    // The same seed as the first fight. Equal phases, log hash and summary show that the seed
    // alone decides the fight; state left over from the first one would show up here.
    const FightRecord second = Fight(5);
    EXPECT_EQ(second.Phases, first.Phases);
    EXPECT_EQ(second.LogHash, first.LogHash);
    EXPECT_EQ(second.Summary, first.Summary);
}

std::vector<FightCase> AllFights() {
    std::vector<FightCase> cases;
    // Four episodes by two stages give eight fights, each episode once with the ordinary ending
    // and once with the nightmare one.
    for (EpisodeType episode :
         {EpisodeType::CITY, EpisodeType::JUNKYARD, EpisodeType::LIBRARY, EpisodeType::PIRATE})
        for (EpisodeStageType stage : {EpisodeStageType::STAGE_1, EpisodeStageType::NIGHTMARE})
            cases.push_back({episode, stage});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Worlds, BossFightDriverTest, ::testing::ValuesIn(AllFights()),
                         [](const ::testing::TestParamInfo<FightCase>& info) {
                             return EnumMemberName(info.param.Episode) + "_" +
                                    EnumMemberName(info.param.Stage);
                         });

}  // namespace
}  // namespace kvo::zeph::test
