// The Junkyard boss: its store, the roll, smash and throw with their records and controllers, and
// its death and victory, with the animation events played in the order the clips raise them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actors/actor_visual.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character_event_actions.hpp"
#include "actors/effect.hpp"
#include "bosses/common/basic_boss_behaviour_store.hpp"
#include "bosses/junkyard/junkyard_attack_roll_command.hpp"
#include "bosses/junkyard/junkyard_attack_roll_intensity_vo.hpp"
#include "bosses/junkyard/junkyard_attack_smash_utensil_command.hpp"
#include "bosses/junkyard/junkyard_attack_throw_utensil_command.hpp"
#include "bosses/junkyard/junkyard_attack_utensil_smash_intensity_vo.hpp"
#include "bosses/junkyard/junkyard_attack_utensil_throw_intensity_vo.hpp"
#include "bosses/junkyard/junkyard_boss_behaviour_store.hpp"
#include "bosses/junkyard/junkyard_boss_event_actions.hpp"
#include "bosses/junkyard/junkyard_death_command.hpp"
#include "bosses/junkyard/junkyard_entrance_command.hpp"
#include "bosses/junkyard/junkyard_utensil_smash_wave_controller.hpp"
#include "bosses/junkyard/junkyard_utensil_throw_controller.hpp"
#include "bosses/junkyard/junkyard_victory_from_kill_command.hpp"
#include "effects/star_particles.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/particle_system.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "tests/game/run/world_boss_test.hpp"

namespace kvo::zeph::test {

namespace {

using Anim = BossAnimationConstants;

// Starts the Junkyard world and plays the boss's commands against it. No clip runs the show: Fire
// raises the animation events by hand, in clip order, while RunFor and stepUntil move the clock
// and IsSet reads the triggers the command has set in reply. A command thus advances by two
// inputs, events and time, and the completions counter tells when it has reported its end.
class JunkyardBossTest : public WorldBossTest {
protected:
    void SetUp() override {
        // An override replaces the base SetUp, so it has to be called explicitly, and before the
        // world is started.
        WorldBossTest::SetUp();
        StartWorld(EpisodeType::JUNKYARD);
    }
};

// ---- The store ---------------------------------------------------------------------------------

TEST_F(JunkyardBossTest, EveryIdOfTheContentResolvesAndOtherWorldsIdsAreRefused) {
    const BossDefinition& definition = *boss->BossSession()->Definition();
    const AbstractBossBehaviourStore& store = *boss->BehaviourDataStore();
    ASSERT_NE(dynamic_cast<const JunkyardBossBehaviourStore*>(&store), nullptr);
    // The ids come from the content's definition and not from a list here, so an attack added to
    // the content without a match in the store fails with its id.
    for (const std::string& id : BasicBossBehaviourStore::AttackIDsOf(definition)) {
        std::shared_ptr<BossBaseAttackCommand> attack = store.GetAttackByID(id, AttackIntensity::MEDIUM);
        ASSERT_NE(attack, nullptr) << id;
        // These commands are made just for the lookup and are not run to an end, so they are
        // disposed by hand.
        attack->Dispose();
    }
    EXPECT_NE(
        std::dynamic_pointer_cast<JunkyardEntranceCommand>(store.GetEntranceByID(definition.Entrance->ID)),
        nullptr);
    EXPECT_NE(store.GetExitByID(definition.Exit->ID), nullptr);
    EXPECT_EQ(definition.Entrance->ID, JunkyardBossBehaviourStore::ENTRANCE_ID);
    EXPECT_EQ(definition.Exit->ID, JunkyardBossBehaviourStore::EXIT_ID);
    // An unknown exit id gives null, while an unknown attack id throws, as checked below.
    EXPECT_EQ(store.GetExitByID("boss_city_exit"), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<JunkyardDeathCommand>(store.GetDeath()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<JunkyardVictoryFromKillCommand>(store.GetVictoryFromKill()), nullptr);

    auto first = store.GetAttackByID("boss_junkyard_attack_roll", AttackIntensity::NIGHTMARE);
    auto second = store.GetAttackByID("boss_junkyard_attack_roll", AttackIntensity::NIGHTMARE);
    // Each request makes a new command, so disposing one leaves the other usable.
    EXPECT_NE(first, second);
    auto roll = std::dynamic_pointer_cast<JunkyardAttackRollCommand>(first);
    ASSERT_NE(roll, nullptr);
    // These are the roll values of the NIGHTMARE row below, which shows that the requested
    // intensity reaches the command.
    EXPECT_FLOAT_EQ(roll->RollSpeed(), 35.0f);
    EXPECT_FLOAT_EQ(roll->TelegraphLoopDuration, 0.25f);
    first->Dispose();
    second->Dispose();

    EXPECT_THROW(store.GetAttackByID("boss_city_attack_engine", AttackIntensity::EASY), std::out_of_range);
    // The id is valid here, so it is the intensity outside the four levels that is refused, with a
    // different exception than a foreign id.
    EXPECT_THROW(store.GetAttackByID("boss_junkyard_attack_smash", AttackIntensity(4)),
                 std::invalid_argument);
}

// ---- The records -------------------------------------------------------------------------------

struct UtensilCase {
    AttackIntensity intensity;
    float roll, rollTelegraph;
    // The adjust time is what remains of the telegraph after the lock: for EASY 2.0 - 1.5 = 0.5,
    // for NIGHTMARE 0.5 - 0.125 = 0.375.
    float telegraph, lock, speed, adjust;
    // Locations last the telegraph plus a travel time divided by the speed: for the smash 1.45, so
    // MEDIUM gives 1.5 + 1.45 / 1.125 = 2.78889; for the throw 1.55 plus the 0.3 attack loop, so
    // MEDIUM gives 1.5 + 0.3 + 1.55 / 1.125 = 3.17778. The blink threshold is the lock as a share
    // of that: 1.1 / 2.78889 = 0.39442.
    float smashLocation, smashBlink, throwLocation, throwBlink;
};

// One row per intensity, checked on the plain records without a world or a boss.
class JunkyardRecordTest : public ::testing::TestWithParam<UtensilCase> {};

TEST_P(JunkyardRecordTest, FillsItsIntensityAndDerivesTheTargetTimings) {
    const UtensilCase& c = GetParam();
    const JunkyardAttackRollIntensityVO roll(c.intensity);
    EXPECT_FLOAT_EQ(roll.RollSpeed, c.roll);
    EXPECT_FLOAT_EQ(roll.TelegraphLoopDuration, c.rollTelegraph);
    const JunkyardAttackUtensilSmashIntensityVO smash(c.intensity);
    const JunkyardAttackUtensilThrowIntensityVO thrown(c.intensity);
    // Smash and throw share these base values and differ in their target durations. The casts give
    // the braced list a single element type.
    for (const JunkyardUtensilIntensityVO* record :
         {static_cast<const JunkyardUtensilIntensityVO*>(&smash),
          static_cast<const JunkyardUtensilIntensityVO*>(&thrown)}) {
        EXPECT_FLOAT_EQ(record->TelegraphLoopDuration, c.telegraph);
        EXPECT_FLOAT_EQ(record->TelegraphTargetLockTiming, c.lock);
        // Damage is the same at each intensity; what rises is the speed.
        EXPECT_FLOAT_EQ(record->ProjectileModifierVO->DamageModifier, 1.0f);
        EXPECT_FLOAT_EQ(record->ProjectileModifierVO->SpeedModifier, c.speed);
        EXPECT_NEAR(record->TelegraphTargetAdjustTiming(), c.adjust, 1e-4f);
    }
    EXPECT_NEAR(smash.TelegraphTargetLocationDuration, c.smashLocation, 1e-4f);
    EXPECT_NEAR(smash.TelegraphTargetBlinkThreshold, c.smashBlink, 1e-4f);
    EXPECT_NEAR(thrown.TelegraphTargetLocationDuration, c.throwLocation, 1e-4f);
    EXPECT_NEAR(thrown.TelegraphTargetBlinkThreshold, c.throwBlink, 1e-4f);
    EXPECT_FLOAT_EQ(thrown.AttackLoopDuration(), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Intensities, JunkyardRecordTest,
                         ::testing::Values(UtensilCase{AttackIntensity::EASY, 15.0f, 1.0f, 2.0f, 1.5f, 1.0f,
                                                       0.5f, 3.45f, 0.43478f, 3.85f, 0.38961f},
                                           UtensilCase{AttackIntensity::MEDIUM, 22.5f, 0.75f, 1.5f, 1.1f,
                                                       1.125f, 0.4f, 2.78889f, 0.39442f, 3.17778f, 0.34615f},
                                           UtensilCase{AttackIntensity::HARD, 30.0f, 0.5f, 1.0f, 0.66f, 1.25f,
                                                       0.34f, 2.16f, 0.30556f, 2.54f, 0.25984f},
                                           UtensilCase{AttackIntensity::NIGHTMARE, 35.0f, 0.25f, 0.5f, 0.125f,
                                                       1.5f, 0.375f, 1.46667f, 0.08523f, 1.83333f, 0.06818f}),
                         [](const ::testing::TestParamInfo<UtensilCase>& info) {
                             // The test is named after the intensity, so a failing row can be told
                             // from its name.
                             return EnumMemberName(info.param.intensity);
                         });

// ---- The roll ----------------------------------------------------------------------------------

TEST_F(JunkyardBossTest, TheRollHitsOnlyTheMiddleAndItsSideWhilePassingAndDropsBackIn) {
    AtArtilleryRange();
    boss->Orientation->setLocalEulerAngles(platform::Vec3(0.0f));
    auto attack = Attack<JunkyardAttackRollCommand>("boss_junkyard_attack_roll", AttackIntensity::NIGHTMARE);
    RunFor(0.05f);
    ASSERT_TRUE(IsSet(Anim::TRIGGER_RANGE_CHANGE));
    // The roll may not start until the boss stands in the side lane, so at this point just the
    // range change has been triggered.
    EXPECT_FALSE(IsSet(Anim::TRIGGER_JUNKYARD_ROLLER_START));
    Fire("OnRangeChangeStart");
    const auto lanes = attack->TargetLanes();
    // The middle is fixed and the second lane can be either side, so the test reads the choice and
    // works out the side and the opposite lane from it.
    ASSERT_EQ(lanes[0], LaneTarget::MIDDLE_GROUND);
    ASSERT_TRUE(lanes[1] == LaneTarget::LEFT_GROUND || lanes[1] == LaneTarget::RIGHT_GROUND);
    const Lane side = lanes[1] == LaneTarget::LEFT_GROUND ? Lane::LEFT : Lane::RIGHT;
    const LaneTarget opposite = side == Lane::LEFT ? LaneTarget::RIGHT_GROUND : LaneTarget::LEFT_GROUND;
    ASSERT_TRUE(
        stepUntil([&] { return IsSet(Anim::TRIGGER_JUNKYARD_ROLLER_START); }, 120, "at the side lane"));
    EXPECT_FLOAT_EQ(boss->VirtualPositionX(), LaneOffset(side));

    platform::physics::BoxCollider* body =
        boss->ObjectVisual()->object().getInChildren<platform::physics::BoxCollider>(true);
    ASSERT_NE(body, nullptr);
    // Copies taken before the telegraph reshapes the collider; the end of the test compares
    // against them.
    const platform::Vec3 centre = body->center(), size = body->size();
    Fire("OnTelegraphLoopStart");
    EXPECT_FLOAT_EQ(body->center().y, 3.5f);
    // Just past the 0.25 second telegraph of NIGHTMARE.
    RunFor(0.3f);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_JUNKYARD_ROLLER_ENTER_ATTACK));
    Fire("OnAttackLoopStart");
    // The telegraph had raised the box to 3.5. For the roll a centre of 1 and a height of 2 make
    // it reach from 0 to 2 above its origin, with the depth unchanged.
    EXPECT_FLOAT_EQ(body->center().y, 1.0f);
    EXPECT_FLOAT_EQ(body->size().y, 2.0f);
    EXPECT_FLOAT_EQ(body->size().z, size.z);
    JunkyardRollController* roll = attack->RollController();
    ASSERT_NE(roll, nullptr);
    const float range = roll->CollisionRange();
    EXPECT_GT(range, 0.0f);

    // sawEnabled keeps the window check from passing on a volume that was not switched on at any
    // time.
    bool sawEnabled = false, outOfWindow = false, sawImmune = false;
    ASSERT_TRUE(stepUntil(
        [&] {
            const float d = boss->VirtualZDistanceToCharacter();
            const bool on = VolumeEnabled(LaneTarget::MIDDLE_GROUND);
            // Checked on each frame: the middle and the chosen side switch together, and the
            // opposite lane stays off throughout.
            EXPECT_EQ(on, VolumeEnabled(lanes[1]));
            EXPECT_FALSE(VolumeEnabled(opposite));
            if (on) sawEnabled = true;
            // The distance is signed, so the window runs from range ahead of the character to
            // range behind it, with a small slack for rounding.
            if (on && (d > range + 1e-3f || d < -range - 1e-3f)) outOfWindow = true;
            if (attack->IsBossImmuneToDaze()) sawImmune = true;
            return IsSet(Anim::TRIGGER_ATTACK_FINISH);
        },
        600, "roll back on the ground"));
    EXPECT_TRUE(sawEnabled);
    EXPECT_FALSE(outOfWindow);
    // Immunity to the daze has to show up at some point of the roll, not during the whole of it.
    EXPECT_TRUE(sawImmune);
    // After passing the character the boss is back in the middle lane, on the ground and at
    // projectile range, the place from which a next attack can start.
    EXPECT_FLOAT_EQ(boss->VirtualPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(boss->VirtualPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), boss->VirtualZDistanceProjectileRange());
    Fire("OnAttackComplete");
    EXPECT_EQ(completions, 1);
    // The collider is compared exactly, as it should get its stored values back and not recomputed
    // ones.
    EXPECT_EQ(body->center(), centre);
    EXPECT_EQ(body->size(), size);
}

TEST_F(JunkyardBossTest, ARollDisposedMidwayLeavesNoVolumeOnAndTheBodyColliderRestored) {
    AtArtilleryRange();
    auto attack = Attack<JunkyardAttackRollCommand>("boss_junkyard_attack_roll", AttackIntensity::EASY);
    RunFor(0.3f);
    Fire("OnRangeChangeStart");
    ASSERT_TRUE(
        stepUntil([&] { return IsSet(Anim::TRIGGER_JUNKYARD_ROLLER_START); }, 120, "at the side lane"));
    platform::physics::BoxCollider* body =
        boss->ObjectVisual()->object().getInChildren<platform::physics::BoxCollider>(true);
    const platform::Vec3 centre = body->center();
    // Both events are raised without time between them, which skips the telegraph and goes
    // straight to the roll.
    Fire("OnTelegraphLoopStart");
    Fire("OnAttackLoopStart");
    const LaneTarget side = attack->TargetLanes()[1];
    // The disposal has to hit while the volumes are on, or there would be nothing for it to switch
    // off.
    ASSERT_TRUE(stepUntil([&] { return VolumeEnabled(LaneTarget::MIDDLE_GROUND); }, 600, "in the window"));
    attack->Dispose();
    EXPECT_FALSE(VolumeEnabled(LaneTarget::MIDDLE_GROUND));
    EXPECT_FALSE(VolumeEnabled(side));
    EXPECT_EQ(body->center(), centre);
    // No count was left behind: the next enable switches the volume on.
    registry().BossCollisionRig->EnableAttackCollision(side);
    EXPECT_TRUE(VolumeEnabled(side));
    // Balances the enable above, so the test leaves the rig's count as it found it.
    registry().BossCollisionRig->DisableAttackCollision(side);
}

// ---- The smash ---------------------------------------------------------------------------------

TEST_F(JunkyardBossTest, TheSmashHoldsItsUtensilAndSendsAGrowingWaveDownTheLockedLane) {
    AtArtilleryRange();
    auto attack =
        Attack<JunkyardAttackSmashUtensilCommand>("boss_junkyard_attack_smash", AttackIntensity::NIGHTMARE);
    RunFor(0.05f);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_JUNKYARD_SMASH_START));
    // The clip brings the utensil out before the telegraph loop starts.
    Fire("OnSpawnProjectile");
    Projectile* held = attack->HeldUtensil();
    ASSERT_NE(held, nullptr);
    // rfind with position 0 can match only at the start, so this tests for the prefix.
    EXPECT_EQ(held->Session()->Definition()->ID.rfind("projectile_held_", 0), 0u);
    StepRun(2);
    // Raised by hand with a zero delta, so the utensil takes up the hand's present pose before the
    // two are compared, without time passing.
    held->OnSelfUpdating.raise(0.0f);
    const platform::Vec3 hand = boss->GetWeaponSpawnTransformByID("spawn_utensil_smash")->position();
    const platform::Vec3 at = held->Position->position();
    EXPECT_NEAR(at.x, hand.x, 0.2f);
    EXPECT_NEAR(at.y, hand.y, 0.2f);

    Fire("OnTelegraphLoopStart");
    EXPECT_EQ(attack->TargetLane(), Lane::MIDDLE);
    RunFor(0.2f);  // past the 0.125 s lock
    // The character leaves after the lock, so the target has to stay on the lane it was in and not
    // follow.
    MoveCharacterTo(Lane::RIGHT);
    EXPECT_EQ(attack->TargetLane(), Lane::MIDDLE);
    // Together with the 0.2 seconds above this is 0.55, past the 0.5 second telegraph of
    // NIGHTMARE.
    RunFor(0.35f);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_ATTACK_FINISH));
    probe->resetTrigger(Anim::TRIGGER_ATTACK_FINISH);

    Fire("OnAttackLoopStart");
    JunkyardUtensilSmashWaveController* wave = attack->WaveController();
    ASSERT_NE(wave, nullptr);
    Projectile* waveProjectile = wave->ControlledProjectile();
    ASSERT_NE(waveProjectile, nullptr);
    // The wave goes down the locked lane although the character now stands in the right one.
    EXPECT_FLOAT_EQ(waveProjectile->VirtualPositionX(), LaneOffset(Lane::MIDDLE));
    Effect* effect = wave->GroundHitEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Session()->Definition()->ID, "effect_junkyard_smash_wave");
    // Both start beyond the expected range of 0.3 to 1.5, so the first sample replaces them.
    float smallest = 10.0f, largest = 0.0f;
    ASSERT_TRUE(stepUntil(
        [&] {
            // Comes before the sampling, because the effect must not be read once its controller
            // is disposed.
            if (wave->IsDisposed()) return true;
            const float s = effect->transform().localScale().x;
            smallest = std::min(smallest, s);
            largest = std::max(largest, s);
            EXPECT_NEAR(effect->VirtualPositionX(), LaneOffset(Lane::MIDDLE), 1e-4f);
            return false;
        },
        900, "wave run out"));
    EXPECT_GE(smallest, 0.3f - 1e-4f);
    EXPECT_LE(largest, 1.5f + 1e-4f);
    // Without this a wave of constant size would pass the two limits above.
    EXPECT_GT(largest, smallest);
    Fire("OnAttackComplete");
    RunFor(0.5f);
    EXPECT_EQ(completions, 1);
    // Depending on how far the cleanup has come, the utensil is still flagged or has already lost
    // its session; either one means it was let go.
    EXPECT_TRUE(held->HasBeenFlaggedForCulling() || !held->Session());
}

// ---- The throw ---------------------------------------------------------------------------------

class JunkyardThrowTest : public JunkyardBossTest {
protected:
    // Plays the attack up to the throw at NIGHTMARE; the utensil then flies on its own.
    std::shared_ptr<JunkyardAttackThrowUtensilCommand> Thrown(Lane lane) {
        // The character has to be settled in the lane before the attack starts, since that is the
        // lane the telegraph locks.
        MoveCharacterTo(lane);
        RunFor(0.5f);
        AtArtilleryRange();
        auto attack = Attack<JunkyardAttackThrowUtensilCommand>("boss_junkyard_attack_throw",
                                                                AttackIntensity::NIGHTMARE);
        RunFor(0.05f);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(IsSet(Anim::TRIGGER_JUNKYARD_JAVELIN_START));
        Fire("OnSpawnProjectile");
        Fire("OnTelegraphLoopStart");
        RunFor(0.2f);  // past the lock: the character leaves the lane the utensil lands on
        // Any lane but the one aimed at will do: from the middle to the right, from either side to
        // the middle.
        MoveCharacterTo(lane == Lane::MIDDLE ? Lane::RIGHT : Lane::MIDDLE);
        RunFor(0.35f);
        EXPECT_TRUE(IsSet(Anim::TRIGGER_ATTACK_FINISH));
        // Raised only after the finish trigger, when the telegraph has run out; from here the
        // flight belongs to the throw controller.
        Fire("OnThrowProjectile");
        return attack;
    }
};

TEST_F(JunkyardThrowTest, TheUtensilPeaksLandsHarmlessAndIsKnockedAwayByAMinion) {
    auto attack = Thrown(Lane::LEFT);
    // Holding a shared pointer keeps the controller readable after the attack has completed and
    // the utensil is gone.
    std::shared_ptr<JunkyardUtensilThrowController> flight = attack->ThrowController();
    ASSERT_NE(flight, nullptr);
    Projectile* utensil = flight->ControlledProjectile();
    ASSERT_NE(utensil, nullptr);
    // The utensil hurts while it flies and stops doing so on landing, which is checked again
    // below.
    EXPECT_TRUE(utensil->ProjectileSession()->WillCauseDamage());
    float peak = 0.0f;
    ASSERT_TRUE(stepUntil(
        [&] {
            peak = std::max(peak, utensil->VirtualPositionY());
            return flight->State() == JunkyardUtensilThrowController::ThrowState::LANDED;
        },
        900, "landed"));
    // The peak is taken from whole frames, which can miss the exact top, hence the tolerance.
    EXPECT_NEAR(peak, JunkyardUtensilThrowController::APEX_HEIGHT, 0.1f);
    EXPECT_NEAR(utensil->VirtualPositionY(), 1.7f, 0.1f);
    EXPECT_FALSE(utensil->ProjectileSession()->WillCauseDamage());
    EXPECT_FLOAT_EQ(utensil->ProjectileSession()->Speed, 0.0f);
    Fire("OnAttackComplete");
    RunFor(0.4f);
    // The attack completes while the utensil still lies on the track, so the boss doesn't wait for
    // it to be cleared.
    EXPECT_EQ(completions, 1);

    const platform::Vec3 rest = utensil->Position->localPosition();
    // Stands in for a minion running into the utensil; the controller hears of it through this
    // call and reacts on the following steps.
    utensil->NonDamagingCollisionDetected();
    StepRun(2);
    EXPECT_EQ(flight->State(), JunkyardUtensilThrowController::ThrowState::DISCARDING);
    RunFor(0.5f);
    // Measured from the copied resting place, so that only the knock-away counts and not the
    // flight before it.
    const platform::Vec3 away = utensil->Position->localPosition() - rest;
    // The LEFT lane's utensil goes up and to the negative side.
    EXPECT_LT(away.x, 0.0f);
    EXPECT_GT(away.y, 0.0f);
    ASSERT_TRUE(stepUntil([&] { return flight->IsDisposed(); }, 120, "knocked away"));
    EXPECT_TRUE(utensil->HasBeenFlaggedForCulling() || !utensil->Session());
}

TEST_F(JunkyardThrowTest, ASecondKnockAwayReplacesTheFirstAndNoneOutlivesTheController) {
    auto attack = Thrown(Lane::MIDDLE);
    std::shared_ptr<JunkyardUtensilThrowController> flight = attack->ThrowController();
    ASSERT_NE(flight, nullptr);
    Projectile* utensil = flight->ControlledProjectile();
    ASSERT_TRUE(
        stepUntil([&] { return flight->State() == JunkyardUtensilThrowController::ThrowState::WAITING; }, 900,
                  "waiting"));
    // The boss comes up to the utensil: the first knock-away starts.
    utensil->SetVirtualPositionZ(boss->VirtualPositionZ());
    StepRun(1);
    ASSERT_EQ(flight->State(), JunkyardUtensilThrowController::ThrowState::DISCARDING);
    // This handle is kept apart from the controller's own, so the first sequence can still be
    // asked for its state after the second has taken its place.
    const platform::tween::Sequence first = flight->KnockAwaySequence();
    ASSERT_TRUE(first.isActive());
    // A minion runs into it mid-flight: a second one from where it is, the first one stopped.
    utensil->NonDamagingCollisionDetected();
    StepRun(2);
    const platform::tween::Sequence second = flight->KnockAwaySequence();
    EXPECT_TRUE(second.isActive());
    // Two running sequences would both move the same utensil, so the older one must have been
    // stopped.
    EXPECT_FALSE(first.isActive());
    ASSERT_TRUE(stepUntil([&] { return flight->IsDisposed(); }, 180, "knocked away"));
    // Once the controller is disposed no sequence may go on moving a utensil it has given up.
    EXPECT_FALSE(second.isActive());
}

// ---- Death and victory -------------------------------------------------------------------------

TEST_F(JunkyardBossTest, TheDeathEndsAtTheMiddleFifteenBehindWithBothStopped) {
    // Starting off-centre makes the later check on the middle lane mean something.
    boss->SetVirtualPositionX(LaneOffset(Lane::LEFT));
    auto death = Started(std::static_pointer_cast<JunkyardDeathCommand>(boss->GetDeathCommand()));
    // The death has two phases: PRE_DYING from the start, while the boss moves into place, and
    // DYING once the lose animation is triggered.
    EXPECT_EQ(boss->BossSession()->State(), BossState::PRE_DYING);
    ASSERT_TRUE(stepUntil([&] { return IsSet(Anim::TRIGGER_LOSE); }, 1200, "at fifteen"));
    EXPECT_EQ(boss->BossSession()->State(), BossState::DYING);
    EXPECT_FLOAT_EQ(probe->speed(), JunkyardDeathCommand::LOSE_ANIMATION_SPEED);
    EXPECT_FLOAT_EQ(boss->VirtualPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(boss->VirtualZDistanceToCharacter(), 15.0f);
    Fire("OnDeathStart");
    Fire("OnDeathEyes");
    // The stars around the boss have to stop by the time its eyes event has come.
    EXPECT_FALSE(boss->StarParticles()->object().get<platform::render::ParticleSystem>()->isPlaying());
    Fire("OnDeathSlowDown");
    RunFor(2.6f);
    // The slow-down takes the boss and the character to a stop together within 2.6 seconds.
    EXPECT_FLOAT_EQ(boss->BossSession()->Speed, 0.0f);
    EXPECT_FLOAT_EQ(character->CharacterSession()->Speed, 0.0f);
    Fire("OnDeathComplete");
    EXPECT_EQ(boss->BossSession()->State(), BossState::DEAD);
    // Completion follows the last event with a delay: none after 1.9 seconds and one after 2.1, so
    // it lies at about 2.
    RunFor(1.9f);
    EXPECT_EQ(completions, 0);
    RunFor(0.2f);
    EXPECT_EQ(completions, 1);
}

TEST_F(JunkyardBossTest, TheVictoryShowsTheSpoonOnlyBetweenItsEventsAndHidesEveryUtensilAtTheEnd) {
    boss->CharacterPreDeathByBoss();
    // The two start in opposite outer lanes, so both have to move for the checks on the middle to
    // hold.
    character->SetVirtualPositionX(LaneOffset(Lane::LEFT));
    boss->SetVirtualPositionX(LaneOffset(Lane::RIGHT));
    auto victory =
        Started(std::static_pointer_cast<JunkyardVictoryFromKillCommand>(boss->GetVictoryFromKillCommand()));
    RunFor(0.6f);
    EXPECT_NEAR(character->VirtualPositionX(), 0.0f, 1e-4f);
    EXPECT_NEAR(boss->VirtualPositionX(), 0.0f, 1e-4f);
    platform::Transform* spoonSlot = boss->GetWeaponSpawnTransformByID("spawn_utensil_smash");
    // Guards the access to the first child below.
    ASSERT_GT(spoonSlot->childCount(), 0);
    // The spoon is the first child of the smash slot. It is switched on and off in place, so this
    // reference stays good for the whole test.
    platform::Object& spoon = spoonSlot->child(0)->object();
    EXPECT_FALSE(spoon.activeSelf());
    Fire("OnSpawnSpoon");
    EXPECT_TRUE(spoon.activeSelf());
    Fire("OnHideSpoon");
    EXPECT_FALSE(spoon.activeSelf());
    // Shown once more, so that the check at the end proves the completion hides it and not the
    // earlier hide event.
    Fire("OnSpawnSpoon");
    // Compared as a difference, since other shakes may already be running; the throw has to add
    // exactly one.
    const size_t shakes = registry().CameraRig->ActiveShakeCount();
    character->AnimationEvents()->OnCharacterThrown.raise();
    EXPECT_EQ(registry().CameraRig->ActiveShakeCount(), shakes + 1);

    const float start = runTime;
    character->OnDeathByBossComplete.raise();
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 120, "cards"));
    // Completion is noticed on whole frames, so the measured time can differ slightly from the
    // delay.
    EXPECT_NEAR(runTime - start, JunkyardVictoryFromKillCommand::CARDS_DELAY, 0.02f);
    EXPECT_FALSE(spoon.activeSelf());
}

}  // namespace

}  // namespace kvo::zeph::test
