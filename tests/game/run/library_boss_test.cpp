// The Library boss's gun, pen wave, death and victory in a run, and whole Library stages.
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
#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "actors/projectile.hpp"
#include "bosses/library/library_attack_gun_command.hpp"
#include "bosses/library/library_attack_pen_command.hpp"
#include "bosses/library/library_death_command.hpp"
#include "bosses/library/library_pen_wave_controller.hpp"
#include "bosses/library/library_victory_from_kill_command.hpp"
#include "effects/wave_effect.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/transform.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/boss_session.hpp"
#include "tests/game/run/library_boss_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- The attacks on the Library's boss ---------------------------------------------------------

TEST_F(LibraryBossTest, TheGunAimsUntilTheLockThenFiresThreeBulletsAQuarterSecondApartIntoTheLockedLane) {
    CueLog cues;
    // EASY locks the aim 1.25 s into a telegraph loop of 1.75 s; the waits below are chosen to fit
    // those two numbers.
    auto gun = Run(std::make_shared<LibraryAttackGunCommand>(AttackIntensity::EASY));
    // It backs off to projectile range + 6 first.
    ASSERT_TRUE(RunUntil([&] { return Saw("telegraph loop"); }));
    EXPECT_NEAR(boss->VirtualZDistanceToCharacter(), boss->VirtualZDistanceProjectileRange() + 6.0f, 1e-3f);
    // An id of 0 stands for no target, so this must hold before the id is used to look one up.
    ASSERT_NE(gun->ActiveTelegraphTargetID(), 0u);
    EXPECT_EQ(gun->TargetLane(), HeroLane());
    Effect* target = gun->TelegraphTarget(gun->ActiveTelegraphTargetID());
    ASSERT_NE(target, nullptr);

    // A change before the lock moves the target; one after it changes nothing.
    Hero().ChangeLane(LaneChange::LEFT);
    // Read back after the change and not assumed to be the left lane, so the test holds wherever
    // the character started.
    const Lane aimed = HeroLane();
    EXPECT_EQ(gun->TargetLane(), aimed);
    // The target slides to the new lane over time, while the command's target lane has already
    // changed.
    EXPECT_TRUE(gun->IsTelegraphTargetSliding(gun->ActiveTelegraphTargetID()));
    // Lands between the lock at 1.25 s and the end of the loop at 1.75 s. A shorter wait would let
    // the next change still move the aim; a much longer one would come after the firing began.
    RunFor(1.3f);
    Hero().ChangeLane(LaneChange::RIGHT);
    EXPECT_EQ(gun->TargetLane(), aimed);

    float firstShotAt = -1.0f;
    // Filled at every poll up to the number of projectiles, so each shot gets the time it was
    // first seen, accurate to one poll.
    std::vector<float> shotTimes;
    ASSERT_TRUE(RunUntil([&] {
        while (shotTimes.size() < Projectiles().size()) shotTimes.push_back(runTime);
        return gun->IsAttackLogicComplete();
    }));
    firstShotAt = shotTimes.front();
    ASSERT_EQ(Projectiles().size(), 3u);
    EXPECT_TRUE(gun->HaveAllBulletsBeenGenerated());
    EXPECT_NEAR(shotTimes[1] - firstShotAt, 0.25f, 1.0f / 30.0f);
    // Counted from the first shot, so it spans both gaps: 2 x 0.25 = 0.5.
    EXPECT_NEAR(shotTimes[2] - firstShotAt, 0.5f, 1.0f / 30.0f);
    for (Projectile* bullet : Projectiles()) {
        // Checks the lane the bullet believes it is in and then the lane its position falls in, as
        // one could be right without the other.
        EXPECT_EQ(bullet->LaneModule()->CurrentLane(), aimed);
        EXPECT_EQ(LaneAt(bullet->VirtualPositionX()), aimed);
        // It starts 2.5 above its height of 1 and sinks towards it.
        EXPECT_GE(bullet->VirtualPositionY(), 1.0f - 0.11f);
        // The top of the range is 1 + 2.5 = 3.5, with 0.11 of slack. The bullets left up to 0.5 s
        // apart and so are at different heights when this runs, which is why a range is checked
        // and not a value.
        EXPECT_LE(bullet->VirtualPositionY(), 3.5f + 0.11f);
    }
    // One cue for each bullet, not one for the burst.
    EXPECT_EQ(cues.Count(LibraryAttackGunCommand::SHOT_SFX), 3);
    // The logic ended on the third shot, before any bullet landed; the animation ends the attack.
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    // Telegraph, attack and completion must each be announced once and in this order.
    EXPECT_EQ(events, (std::vector<std::string>{"telegraph loop", "attack loop", "attack complete"}));
}

TEST_F(LibraryBossTest, APenWaveGrowsWithItsFlightAndTheBossTurnsBackOnceItsEffectIsAdded) {
    auto pen = Run(std::make_shared<LibraryAttackPenCommand>(AttackIntensity::NIGHTMARE));
    ASSERT_TRUE(RunUntil([&] { return Saw("telegraph loop"); }));
    // Taken as the loop starts, before the lock, to compare with the lane the command keeps.
    const Lane aimed = HeroLane();
    const float yaw = AimedBossAttackCommand::GetOrientationDegreesForLane(aimed);
    // At NIGHTMARE the aim locks 0.125 s into the loop: a change after that is ignored.
    RunFor(0.2f);
    // By now 0.2 s have passed, beyond the lock at 0.125 s but well inside the 0.5 s loop.
    Hero().ChangeLane(LaneChange::LEFT);
    EXPECT_EQ(pen->TargetLane(), aimed);
    (void)yaw;

    ASSERT_TRUE(RunUntil([&] { return Saw("attack loop"); }));
    // The pen throws a single wave, and it already exists when the attack loop is announced.
    ASSERT_EQ(Projectiles().size(), 1u);
    Projectile* wave = Projectiles().front();
    EXPECT_EQ(wave->LaneModule()->CurrentLane(), aimed);
    // The command hands out the controller by its base type; the cast reaches the Library's own
    // effect and distance.
    auto* controller = dynamic_cast<LibraryPenWaveController*>(pen->WaveController());
    ASSERT_NE(controller, nullptr);
    Effect* smash = controller->SmashEffect();
    ASSERT_NE(smash, nullptr);
    // The smash effect is the newest actor at this moment, so nothing was added after it.
    EXPECT_EQ(added.back().Actor, smash);
    // The wave flies half as far again as the gap to the character, so it passes through: a gap of
    // 20 gives a flight of 30. The margin allows for the gap being measured here and not at the
    // launch.
    EXPECT_NEAR(controller->DistanceToTravel(), 1.5f * (Hero().VirtualPositionZ() - boss->VirtualPositionZ()),
                0.5f);
    WaveEffect* effect = controller->WaveEffect();
    ASSERT_NE(effect, nullptr);

    // The effect jumps to the wave at each new frame, scaled by the flight covered.
    int changes = 0;
    // The checks run inside the callback because the effect is meant to match the wave at a frame
    // change, not between two. The scale runs from 0.3 at the start through 0.9 halfway to 1.5 at
    // the end, and the clamp holds it there if the wave goes further.
    effect->OnSpriteChange.add([&] {
        ++changes;
        const float p =
            std::clamp((wave->VirtualPositionZ() - boss->VirtualPositionZ()) / controller->DistanceToTravel(),
                       0.0f, 1.0f);
        EXPECT_FLOAT_EQ(smash->VirtualPositionZ(), wave->VirtualPositionZ());
        EXPECT_NEAR(effect->transform().localScale().x, 0.3f + 1.2f * p, 1e-3f);
    });
    ASSERT_TRUE(RunUntil([&] { return pen->IsAttackLogicComplete(); }, 3.0f));
    // A yaw of 0 means the boss faces straight ahead again, and it must do so by the time the
    // logic ends.
    EXPECT_NEAR(boss->Orientation->localEulerAngles().y, 0.0f, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(events, (std::vector<std::string>{"telegraph loop", "attack loop", "attack complete"}));
    (void)changes;
}

TEST_F(LibraryBossTest, TheDeathWaitsForBothHalvesOfItsIntroThenDiesWithItsSoundAndStopsTheRun) {
    CueLog cues;
    auto death = Run(std::make_shared<LibraryDeathCommand>());
    // Set by the start of the command itself, before another step of the run.
    EXPECT_EQ(boss->BossSession()->State(), BossState::PRE_DYING);
    // Stops at whichever half finishes first, so the test does not depend on which of the two is
    // shorter.
    ASSERT_TRUE(RunUntil([&] { return death->IsAngryComplete() || death->IsMoveComplete(); }));
    // One half alone does not kill it.
    EXPECT_NE(boss->BossSession()->State(), BossState::DYING);
    // An id of 0 means no sound is pending; it becomes non-zero when the dying starts and returns
    // to 0 once the delay has run out.
    EXPECT_EQ(death->DeathAudioDelayID(), 0u);
    ASSERT_TRUE(RunUntil([&] { return death->IsAngryComplete() && death->IsMoveComplete(); }));
    EXPECT_EQ(boss->BossSession()->State(), BossState::DYING);
    EXPECT_NE(death->DeathAudioDelayID(), 0u);
    // The move half has brought the boss to its place, 15 from the character.
    EXPECT_NEAR(boss->VirtualZDistanceToCharacter(), 15.0f, 1e-3f);
    const float dyingAt = runTime;
    // The first entry in the held log marks the sound being acquired, which is due 0.6 s after the
    // dying starts.
    ASSERT_TRUE(RunUntil([&] { return !cues.Held.empty(); }));
    EXPECT_NEAR(runTime - dyingAt, 0.6f, 1.0f / 30.0f);
    EXPECT_EQ(death->DeathAudioDelayID(), 0u);
    EXPECT_TRUE(death->HasDeathAudio());
    EXPECT_EQ(cues.Held.front(), std::string("acquire ") + LibraryDeathCommand::DEATH_SFX);

    // Below zero means not seen yet, so each time is stored once. If the stop were missed, the
    // difference checked below could not come to 2.5, and the test would fail.
    float slowDownAt = -1.0f;
    float stoppedAt = -1.0f;
    ASSERT_TRUE(RunUntil([&] {
        if (slowDownAt < 0.0f && Saw("death slow down")) slowDownAt = runTime;
        if (stoppedAt < 0.0f && Hero().Session()->Speed == 0.0f) stoppedAt = runTime;
        return Saw("death complete");
    }));
    EXPECT_EQ(boss->BossSession()->State(), BossState::DEAD);
    EXPECT_FLOAT_EQ(boss->BossSession()->Speed, 0.0f);
    // The character stops 2.5 s after the slow-down, though the boss took 0.5 s.
    EXPECT_NEAR(stoppedAt - slowDownAt, 2.5f, 1.0f / 15.0f);
    const float deadAt = runTime;
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    // The command stays active for 2 s after the death is complete, which keeps its completion
    // apart from the event.
    EXPECT_NEAR(runTime - deadAt, 2.0f, 1.0f / 15.0f);
    // The death sound is held and not fired once, so it must be given back by the end.
    EXPECT_EQ(cues.Held.back(), "release");
}

TEST_F(LibraryBossTest, ADeathDisposedBeforeItsSoundCancelsItAndRestoresTheAnimationSpeed) {
    CueLog cues;
    auto death = Run(std::make_shared<LibraryDeathCommand>());
    // A non-zero id means the sound is scheduled but has not started, which is the 0.6 s window
    // this test is about.
    ASSERT_TRUE(RunUntil([&] { return death->DeathAudioDelayID() != 0; }));
    death->Dispose();
    // Longer than the 0.6 s delay, so a sound that survived the disposal would have been acquired
    // by now.
    RunFor(1.0f);
    EXPECT_TRUE(cues.Held.empty());
    // A speed left changed would carry over to whatever this animator plays next.
    EXPECT_FLOAT_EQ(boss->AnimationModule()->Animator()->speed(), 1.0f);
}

TEST_F(LibraryBossTest, TheVictorySlidesTheCharacterToTheMiddleThenWaitsForBothKillAnimations) {
    // Moves the character off the middle, so the slide has a distance to cover.
    Hero().ChangeLane(LaneChange::LEFT);
    RunFor(0.5f);
    // Without this the later check for 0 could pass with a character that had not moved at all.
    ASSERT_GT(std::fabs(Hero().VirtualPositionX()), 1.0f)
        << Hero().VirtualPositionX() << " " << EnumMemberName(HeroLane());
    boss->CharacterPreDeathByBoss();
    auto victory = Run(std::make_shared<LibraryVictoryFromKillCommand>());
    RunFor(1.0f);
    EXPECT_FALSE(victory->IsBossComplete());
    // Waits for the first of the two kill animations, whichever it is.
    ASSERT_TRUE(RunUntil([&] { return victory->IsBossComplete() || victory->IsCharacterComplete(); }, 3.0f));
    EXPECT_NEAR(Hero().VirtualPositionX(), 0.0f, 1e-4f);
    // One finished animation must not complete the command.
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_TRUE(victory->IsBossComplete());
    EXPECT_TRUE(victory->IsCharacterComplete());
    // The boss ends 3.5 from the character.
    EXPECT_NEAR(boss->VirtualZDistanceToCharacter(), 3.5f, 1e-3f);
}

// ---- Whole stages ------------------------------------------------------------------------------

TEST_F(BossDriverRunTest, LibraryFirstStageIsWonToTheRunaway) {
    // Ends the stage at PRE_DYING, because on this stage the boss runs away and does not go on to
    // die.
    const auto ranAway = [](const Outcome& o) { return Took(o, {BossState::IN_PLAY, BossState::PRE_DYING}); };
    const Outcome first = Play(EpisodeType::LIBRARY, EpisodeStageType::STAGE_1, 5, 240.0f, ranAway);
    EXPECT_EQ(driver->RunOutcome(), RunDriver::Outcome::WIN) << first.Summary;
    // In, out to an obstacle phase, back in, and away when its hit points are gone.
    EXPECT_TRUE(Took(first, {BossState::TRANSITION_INTO_PLAY, BossState::IN_PLAY, BossState::BENCHED,
                             BossState::TRANSITION_INTO_PLAY, BossState::IN_PLAY, BossState::PRE_DYING}))
        << first.Summary;
    // The run is won without the boss reaching DEAD, so a win must not be read as a death.
    EXPECT_NE(registry().Boss->BossSession()->State(), BossState::DEAD);
}

TEST_F(BossDriverRunTest, LibraryNightmareDiesResurrectsAndFightsAgain) {
    // Plays on past the death until the boss is fighting again. The reset count is tested first,
    // so the last state is not read while there has been no reset.
    const Outcome run =
        Play(EpisodeType::LIBRARY, EpisodeStageType::NIGHTMARE, 7, 240.0f,
             [](const Outcome& o) { return o.Resets > 0 && o.States.back() == BossState::IN_PLAY; });
    EXPECT_TRUE(Took(run, {BossState::IN_PLAY, BossState::PRE_DYING, BossState::DYING, BossState::DEAD,
                           BossState::RESSURECT_BACK_INTO_PLAY, BossState::IN_PLAY}))
        << run.Summary;
    // The wait accepts any number of resets above zero; this requires exactly one.
    EXPECT_EQ(run.Resets, 1);
    const BossSession& session = *registry().Boss->BossSession();
    // The boss returns with full hit points, not with what it had when it died.
    EXPECT_EQ(session.CurrentHitPoints(), session.TotalHitPoints());
    // One resurrection leaves the run in phase 1.
    EXPECT_EQ(registry().GameSession->GamePhase, 1);
}

}  // namespace
}  // namespace kvo::zeph::test
