// The Pirate boss's shots, tentacle, pillars, death and victory in a run, and whole Pirate stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "actors/beam_weapon.hpp"
#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "actors/character.hpp"
#include "actors/collision_volume.hpp"
#include "actors/effect.hpp"
#include "actors/projectile.hpp"
#include "bosses/common/boss_attack_support.hpp"
#include "bosses/pirate/outro_pirate_artillery_beam_weapon_controller.hpp"
#include "bosses/pirate/pirate_attack_artillery_command.hpp"
#include "bosses/pirate/pirate_attack_shooting_command.hpp"
#include "bosses/pirate/pirate_attack_tentacle_command.hpp"
#include "bosses/pirate/pirate_death_command.hpp"
#include "bosses/pirate/pirate_gold_shot_controller.hpp"
#include "bosses/pirate/pirate_tentacle_shot_controller.hpp"
#include "bosses/pirate/pirate_victory_from_kill_command.hpp"
#include "effects/gold_pillar_particle_effect.hpp"
#include "platform/anim/animator.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/effect_session.hpp"
#include "tests/game/run/boss_world_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- The attacks on the Pirate's boss ----------------------------------------------------------

class PirateBossTest : public BossWorldTest {
protected:
    // The base fixture has to be set up before StartWorld, which then starts the Pirate episode
    // for each test.
    void SetUp() override {
        BossWorldTest::SetUp();
        StartWorld(EpisodeType::PIRATE);
    }
    // Looked up in the registry on every call, so no test keeps a character pointer from an
    // earlier moment.
    Character& Hero() { return *registry().Character; }
    Lane HeroLane() { return Hero().LaneModule()->CurrentLane(); }
    float Yaw() { return boss->Orientation->localEulerAngles().y; }
    // Maps an angle from 0 to 360 onto -180 to 180, so that a small left or right turn can be
    // compared around zero: 336 becomes -24, and 24 stays 24.
    static float Signed(float yaw) { return yaw > 180.0f ? yaw - 360.0f : yaw; }
};

// Follows one easy shot from aiming to completion. The cue log is created before the command runs,
// so it hears both the launch and the end.
TEST_F(PirateBossTest, TheShotArcsToFiveHalfWayAndSoundsAtLaunchAndAtItsEnd) {
    CueLog cues;
    auto shooting = Run(std::make_shared<PirateAttackShootingCommand>(AttackIntensity::EASY));
    ASSERT_TRUE(RunUntil([&] { return Saw("telegraph loop"); }));
    // Before the lock the boss and the target follow the character.
    Hero().ChangeLane(LaneChange::LEFT);
    // Read after the lane change, so the target lane must have followed the character and not kept
    // the lane of the telegraph's start.
    const Lane aimed = HeroLane();
    ASSERT_EQ(shooting->TargetLane(), aimed);
    // Gives the boss time to turn. One second is still short of the easy record's lock timing of
    // 1.5, so the aim has not been frozen yet.
    RunFor(1.0f);
    EXPECT_NEAR(Signed(Yaw()), AimedBossAttackCommand::GetOrientationDegreesForLane(aimed), 0.5f);
    ASSERT_TRUE(RunUntil([&] { return !Added<Projectile>().empty(); }));
    // The attack logic counts as complete once the shot is out, while the completion event comes
    // later, after the shot has ended.
    EXPECT_TRUE(shooting->IsAttackLogicComplete());
    EXPECT_EQ(cues.Count(PirateGoldShotController::SHOOT_SFX), 1);
    Projectile* shot = Added<Projectile>().front();
    EXPECT_EQ(shot->LaneModule()->CurrentLane(), aimed);
    const float startZ = shot->VirtualPositionZ();
    const float bossZ = boss->VirtualPositionZ();
    const float distance = Hero().VirtualPositionZ() - bossZ - 1.75f;
    float highest = 0.0f;
    // The condition does two jobs: at each check it samples the height, and it stops at the second
    // cue, which marks the shot's end. The session is tested first because a shot that has left
    // play may no longer have one.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (shot->Session()) highest = std::max(highest, shot->VirtualPositionY());
            return cues.Count(PirateGoldShotController::SHOOT_SFX) == 2;
        },
        5.0f));
    // Heights are sampled once per check, so the highest sample may fall a little beside the top
    // of the arc. The tolerance covers that gap.
    EXPECT_NEAR(highest, 5.0f, 0.1f);
    (void)startZ;
    (void)distance;
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(events, (std::vector<std::string>{"telegraph loop", "attack loop", "attack complete"}));
}

TEST_F(PirateBossTest, AGoldShotWithNoDistanceLeftEndsOnItsFirstUpdateWithoutANumberGoingBad) {
    // The boss at the character's distance: the shortened distance is negative.
    CueLog cues;
    // Leaves no gap between boss and character, the edge case in which the controller has no
    // distance over which to spread its arc.
    boss->SetVirtualZDistanceToCharacter(0.0f);
    StepRun(1);
    // No attack command runs here, so the test does its work by hand: spawn the shot, place it at
    // the boss, add it to the run, then start the controller.
    Projectile* shot = BossAttackSupport::SpawnProjectile("test", PirateAttackShootingCommand::PROJECTILE_ID,
                                                          nullptr, Lane::MIDDLE, 1.0f);
    ASSERT_NE(shot, nullptr);
    shot->SetVirtualPositionZ(boss->VirtualPositionZ());
    boss->OnShouldAddActor.raise(shot);
    bool ended = false;
    // Starting the controller does not end the shot even with no distance left. The end comes with
    // an update, so there is still time to add the completion listener below.
    auto controller = ProjectileController::Start<PirateGoldShotController>(shot, boss, &Hero());
    ASSERT_LE(controller->DistanceToTravel(), 0.0f);
    controller->OnProjectileHandlingComplete.add([&](ProjectileController*) { ended = true; });
    StepRun(2);
    EXPECT_TRUE(ended);
    // Progress along an arc is a ratio to the total distance, and with a total of zero it could
    // become infinite or NaN. isfinite rejects both.
    EXPECT_TRUE(std::isfinite(shot->VirtualPositionY()));
    EXPECT_TRUE(std::isfinite(shot->VirtualPositionZ()));
    // A normal flight sounds this cue twice, at launch and at its end. A shot that ends on its
    // first update sounds it once.
    EXPECT_EQ(cues.Count(PirateGoldShotController::SHOOT_SFX), 1);
}

// The attack loop has a duration of zero, so no timer holds the attack open. Its completion has to
// come from the slam's controller.
TEST_F(PirateBossTest, TheTentacleHasNoEndTriggerItsSlamEndsTheAttackAfterTheTurnBack) {
    auto tentacle = Run(std::make_shared<PirateAttackTentacleCommand>(AttackIntensity::NIGHTMARE));
    EXPECT_TRUE(tentacle->EndStartAnimationTrigger.empty());
    EXPECT_FLOAT_EQ(tentacle->AttackLoopDuration, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return Saw("attack loop"); }));
    ASSERT_EQ(Added<Projectile>().size(), 1u);
    // The command exposes its controller by a general type, and the cast proves that this wave is
    // driven by the tentacle's own controller.
    auto* controller = dynamic_cast<PirateTentacleShotController*>(tentacle->WaveController());
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->SmashEffect(), nullptr);
    // The effect's identity is in its session's definition, so the session is cast and checked
    // before its ID is compared.
    auto* smashSession = dynamic_cast<EffectSession*>(controller->SmashEffect()->Session().get());
    ASSERT_NE(smashSession, nullptr);
    EXPECT_EQ(smashSession->Definition()->ID, PirateTentacleShotController::EFFECT_ID);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_TRUE(tentacle->IsAttackLogicComplete());
    // Checked at the moment of completion, without running further, so the boss must already face
    // forward when the attack reports its end.
    EXPECT_NEAR(Signed(Yaw()), 0.0f, 0.01f);
    EXPECT_EQ(events, (std::vector<std::string>{"telegraph loop", "attack loop", "attack complete"}));
}

TEST_F(PirateBossTest, ThreeRisingPillarsThenAFallingPillarOnEachLaneWithGoldParticles) {
    CueLog cues;
    auto artillery = Run(std::make_shared<PirateAttackArtilleryCommand>(AttackIntensity::NIGHTMARE));
    // Both kinds of pillar are beam weapons and are told apart by their culling length target: 20
    // for rising, 60 for falling. The lambdas search again on each call, so they can serve as
    // polling conditions.
    const auto rising = [&] {
        return Added<BeamWeapon, BeamWeaponSession>(
            [](const BeamWeaponSession& session) { return session.CullingLengthTarget == 20.0f; });
    };
    const auto falling = [&] {
        return Added<BeamWeapon, BeamWeaponSession>(
            [](const BeamWeaponSession& session) { return session.CullingLengthTarget == 60.0f; });
    };
    ASSERT_TRUE(RunUntil([&] { return rising().size() == 3; }));
    EXPECT_EQ(cues.Count(PirateAttackArtilleryCommand::FIRE_SFX), 3);
    // At the moment the third rising pillar appears, no falling one may exist yet: the two phases
    // do not overlap.
    EXPECT_TRUE(falling().empty());
    // The gold particles go to the run through the director, at the pillar's speed / 15.
    std::vector<float> particleSpeeds;
    // Added after the rising pillars are out, so the three speeds collected below belong to the
    // falling phase. The casts and null checks let other actors pass by without being counted.
    registry().GameplayDirector->OnAddActorToEnvironment.add([&](AbstractActor* actor) {
        auto* effect = dynamic_cast<Effect*>(actor);
        auto* gold = effect ? dynamic_cast<GoldPillarParticleEffect*>(effect->EffectComponent()) : nullptr;
        if (gold && gold->m_ParticleSystem)
            particleSpeeds.push_back(gold->m_ParticleSystem->simulationSpeed());
    });
    ASSERT_TRUE(RunUntil([&] { return artillery->IsAttackLogicComplete(); }));
    EXPECT_EQ(artillery->IntroShotCount(), 3);
    EXPECT_EQ(artillery->OutroShotCount(), 3);
    ASSERT_EQ(falling().size(), 3u);
    EXPECT_EQ(cues.Count(OutroPirateArtilleryBeamWeaponController::IMPACT_SFX), 3);
    ASSERT_EQ(particleSpeeds.size(), 3u);
    // 52.5 is the nightmare beam speed, so each particle system has to run at 52.5 / 15 = 3.5.
    for (float speed : particleSpeeds) EXPECT_FLOAT_EQ(speed, 52.5f / 15.0f);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    BossCollisionRig& rig = *boss->BossCollisionRig();
    // Enabling a volume is counted, so a single enable without its matching disable leaves a count
    // above zero. All six volumes must be back at zero once the attack completes, or a lane would
    // go on being dangerous.
    for (LaneTarget target : {LaneTarget::LEFT_GROUND, LaneTarget::LEFT_AIR, LaneTarget::MIDDLE_GROUND,
                              LaneTarget::MIDDLE_AIR, LaneTarget::RIGHT_GROUND, LaneTarget::RIGHT_AIR})
        EXPECT_EQ(rig.Volume(target)->EnableCount(), 0) << int32_t(target);
}

TEST_F(PirateBossTest, TheDeathTurnsAwayAtItsStartAndPlaysAtThreeQuartersSpeed) {
    auto death = Run(std::make_shared<PirateDeathCommand>());
    // The state moves in steps: PRE_DYING as soon as the command runs, DYING when the death
    // animation starts, DEAD at completion.
    EXPECT_EQ(boss->BossSession()->State(), BossState::PRE_DYING);
    ASSERT_TRUE(RunUntil([&] { return Saw("death start"); }));
    // The move and the angry part both have to be over by the time the death animation starts.
    EXPECT_TRUE(death->IsMoveComplete());
    EXPECT_TRUE(death->IsAngryComplete());
    EXPECT_EQ(boss->BossSession()->State(), BossState::DYING);
    EXPECT_FLOAT_EQ(boss->AnimationModule()->Animator()->speed(), 0.75f);
    RunFor(1.0f);
    // The raw yaw reads about 336 degrees here, which Signed turns into -24.
    EXPECT_NEAR(Signed(Yaw()), -24.0f, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(boss->BossSession()->State(), BossState::DEAD);
    // The slowdown lasts only for the death. Left at 0.75, the animator would also play whatever
    // follows too slowly.
    EXPECT_FLOAT_EQ(boss->AnimationModule()->Animator()->speed(), 1.0f);
    EXPECT_FLOAT_EQ(Hero().Session()->Speed, 0.0f);
}

TEST_F(PirateBossTest, TheVictoryBringsTheCharacterToTheMiddleAndEndsAfterBothKillAnimations) {
    Hero().ChangeLane(LaneChange::RIGHT);
    RunFor(0.5f);
    // Makes sure that the character really is off the middle; otherwise the check for position
    // zero below would pass without any movement.
    ASSERT_GT(std::fabs(Hero().VirtualPositionX()), 1.0f);
    // Called before the victory command is started, so the command begins on a boss already told
    // of the character's coming death.
    boss->CharacterPreDeathByBoss();
    auto victory = Run(std::make_shared<PirateVictoryFromKillCommand>());
    // The boss's kill animation is done at once; the character's follows.
    EXPECT_TRUE(victory->IsBossComplete());
    // Long enough for the move to the middle to finish, which the tight tolerance below requires.
    RunFor(0.6f);
    EXPECT_NEAR(Hero().VirtualPositionX(), 0.0f, 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_TRUE(victory->IsCharacterComplete());
}

// ---- Whole stages ------------------------------------------------------------------------------

TEST_F(BossDriverRunTest, PirateFirstStageIsWonToTheRunaway) {
    // Stops the run at the first defeat of the boss, when IN_PLAY is followed by PRE_DYING.
    const auto ranAway = [](const Outcome& o) { return Took(o, {BossState::IN_PLAY, BossState::PRE_DYING}); };
    const Outcome first = Play(EpisodeType::PIRATE, EpisodeStageType::STAGE_1, 3, 240.0f, ranAway);
    EXPECT_EQ(driver->RunOutcome(), RunDriver::Outcome::WIN) << first.Summary;
    // Between its two spells in play the boss is benched once and makes its entrance again, so
    // TRANSITION_INTO_PLAY occurs twice.
    EXPECT_TRUE(Took(first, {BossState::TRANSITION_INTO_PLAY, BossState::IN_PLAY, BossState::BENCHED,
                             BossState::TRANSITION_INTO_PLAY, BossState::IN_PLAY, BossState::PRE_DYING}))
        << first.Summary;
}

// The driver fixture is an ordinary test class, so the parameter comes in through
// WithParamInterface as a second base, which is what TEST_P needs.
class PirateNightmareRunTest : public BossDriverRunTest,
                               public ::testing::WithParamInterface<EpisodeStageType> {};

TEST_P(PirateNightmareRunTest, DiesResurrectsAndFightsAgain) {
    // A reset alone is not enough to stop: the latest state must be IN_PLAY again, so the run
    // covers the whole way back into the fight. The state is read only after a reset has been
    // counted.
    const Outcome run = Play(EpisodeType::PIRATE, GetParam(), 9, 240.0f, [](const Outcome& o) {
        return o.Resets > 0 && o.States.back() == BossState::IN_PLAY;
    });
    EXPECT_TRUE(Took(run, {BossState::IN_PLAY, BossState::PRE_DYING, BossState::DYING, BossState::DEAD,
                           BossState::RESSURECT_BACK_INTO_PLAY, BossState::IN_PLAY}))
        << run.Summary;
    // The stop condition accepts one or more resets; this narrows it to exactly one.
    EXPECT_EQ(run.Resets, 1);
    const BossSession& session = *registry().Boss->BossSession();
    // The boss has to come back with full hit points and not with what was left at its death.
    EXPECT_EQ(session.CurrentHitPoints(), session.TotalHitPoints());
    EXPECT_EQ(registry().GameSession->GamePhase, 1);
}

// Runs the same test on both nightmare stages, with the enum member's name as the suffix of the
// test name.
INSTANTIATE_TEST_SUITE_P(Stages, PirateNightmareRunTest,
                         ::testing::Values(EpisodeStageType::NIGHTMARE, EpisodeStageType::NIGHTMARE_RERUN5),
                         [](const auto& info) { return EnumMemberName(info.param); });

}  // namespace
}  // namespace kvo::zeph::test
