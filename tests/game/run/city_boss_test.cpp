// The City boss: its store, the three attacks with their records and controllers, and its death
// and victory, with the animation events played in the order the clips raise them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "actors/camera_rig.hpp"
#include "actors/effect.hpp"
#include "bosses/city/city_attack_engine_command.hpp"
#include "bosses/city/city_attack_engine_intensity_vo.hpp"
#include "bosses/city/city_attack_eye_beam_command.hpp"
#include "bosses/city/city_attack_eye_beam_intensity_vo.hpp"
#include "bosses/city/city_attack_tire_command.hpp"
#include "bosses/city/city_attack_tire_intensity_vo.hpp"
#include "bosses/city/city_boss_behaviour_store.hpp"
#include "bosses/city/city_boss_event_actions.hpp"
#include "bosses/city/city_death_command.hpp"
#include "bosses/city/city_engine_shot_controller.hpp"
#include "bosses/city/city_entrance_command.hpp"
#include "bosses/city/city_eye_beam_controller.hpp"
#include "bosses/city/city_tire_shot_controller.hpp"
#include "bosses/city/city_victory_from_kill_command.hpp"
#include "bosses/common/basic_boss_behaviour_store.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "effects/star_particles.hpp"
#include "platform/render/particle_system.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "tests/game/run/world_boss_test.hpp"

namespace kvo::zeph::test {

namespace {

using Anim = BossAnimationConstants;

class CityBossTest : public WorldBossTest {
protected:
    // The base set-up has to run first; the world is then started on the City episode, which gives
    // the tests their boss.
    void SetUp() override {
        WorldBossTest::SetUp();
        StartWorld(EpisodeType::CITY);
    }
};

// ---- The store ---------------------------------------------------------------------------------

TEST_F(CityBossTest, EveryIdOfTheContentResolvesAndOtherWorldsIdsAreRefused) {
    const BossDefinition& definition = *boss->BossSession()->Definition();
    const AbstractBossBehaviourStore& store = *boss->BehaviourDataStore();
    ASSERT_NE(dynamic_cast<const CityBossBehaviourStore*>(&store), nullptr);
    // The IDs are taken from the boss's own definition, so an attack listed in the content but
    // unknown to the store fails here with its ID in the message.
    for (const std::string& id : BasicBossBehaviourStore::AttackIDsOf(definition)) {
        std::shared_ptr<BossBaseAttackCommand> attack = store.GetAttackByID(id, AttackIntensity::MEDIUM);
        ASSERT_NE(attack, nullptr) << id;
        // These commands are not started or finished by the test, so it disposes of them itself.
        attack->Dispose();
    }
    EXPECT_NE(std::dynamic_pointer_cast<CityEntranceCommand>(store.GetEntranceByID(definition.Entrance->ID)),
              nullptr);
    EXPECT_NE(store.GetExitByID(definition.Exit->ID), nullptr);
    EXPECT_EQ(definition.Entrance->ID, CityBossBehaviourStore::ENTRANCE_ID);
    EXPECT_EQ(definition.Exit->ID, CityBossBehaviourStore::EXIT_ID);
    EXPECT_NE(std::dynamic_pointer_cast<CityDeathCommand>(store.GetDeath()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CityVictoryFromKillCommand>(store.GetVictoryFromKill()), nullptr);
    EXPECT_NE(store.GetRunaway(), nullptr);
    EXPECT_NE(store.GetResurrection(), nullptr);
    EXPECT_NE(store.GetObstacleMode(), nullptr);

    // Asks for a second intensity to show that the argument reaches the attack's record: 1.33 s is
    // the HARD telegraph time in the table below.
    auto hard = std::dynamic_pointer_cast<CityAttackEngineCommand>(
        store.GetAttackByID("boss_city_attack_engine", AttackIntensity::HARD));
    ASSERT_NE(hard, nullptr);
    EXPECT_FLOAT_EQ(hard->IntensityVO().TelegraphLoopDuration, 1.33f);
    hard->Dispose();

    // An ID from another world is a failed lookup and throws out_of_range, whereas a bad intensity
    // for a known ID throws invalid_argument.
    EXPECT_THROW(store.GetAttackByID("boss_junkyard_attack_roll", AttackIntensity::EASY), std::out_of_range);
    // A try block replaces EXPECT_THROW because the message is checked too: it has to name both
    // the attack and the refused number.
    try {
        store.GetAttackByID("boss_city_attack_tire", AttackIntensity(7));
        ADD_FAILURE() << "an intensity outside 0-3 was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("boss_city_attack_tire"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find('7'), std::string::npos);
    }
}

// ---- The records -------------------------------------------------------------------------------

struct ShotCase {
    AttackIntensity intensity;
    // Lock is the time into the telegraph at which the target lane is fixed. It lies below the
    // telegraph time in each row, and adjust is the difference: 2.0 − 1.5 = 0.5 at EASY.
    float telegraph, lock, speed;
    // Location is the telegraph time plus the flight time, which is a base time divided by speed:
    // 1 s for the engine and 1.55 s for the tire. Blink is lock divided by location. At NIGHTMARE
    // the engine gets 1.0 + 1 / 1.5 = 1.66667 and 0.5 / 1.66667 = 0.3.
    float engineLocation, engineBlink, tireLocation, tireBlink, adjust;
};

class CityShotRecordTest : public ::testing::TestWithParam<ShotCase> {};

// The timings common to both shots are checked through their base type; the location and blink
// values depend on the flight time and differ, so they are compared one by one.
TEST_P(CityShotRecordTest, DerivesTheTargetTimingsFromTheFlightTime) {
    const ShotCase& c = GetParam();
    const CityAttackEngineIntensityVO engine(c.intensity);
    const CityAttackTireIntensityVO tire(c.intensity);
    // The casts give both list elements one pointer type, without which the braced list could not
    // be deduced.
    for (const CityShotIntensityVO* record :
         {static_cast<const CityShotIntensityVO*>(&engine), static_cast<const CityShotIntensityVO*>(&tire)}) {
        EXPECT_FLOAT_EQ(record->TelegraphLoopDuration, c.telegraph);
        EXPECT_FLOAT_EQ(record->TelegraphTargetLockTiming, c.lock);
        EXPECT_FLOAT_EQ(record->AttackLoopDuration, 1.0f);
        EXPECT_FLOAT_EQ(record->ProjectileModifierVO->DamageModifier, 1.0f);
        EXPECT_FLOAT_EQ(record->ProjectileModifierVO->SpeedModifier, c.speed);
        EXPECT_NEAR(record->TelegraphTargetAdjustTiming(), c.adjust, 1e-4f);
    }
    EXPECT_NEAR(engine.TelegraphTargetLocationDuration, c.engineLocation, 1e-4f);
    EXPECT_NEAR(engine.TelegraphTargetBlinkThreshold, c.engineBlink, 1e-4f);
    EXPECT_NEAR(tire.TelegraphTargetLocationDuration, c.tireLocation, 1e-4f);
    EXPECT_NEAR(tire.TelegraphTargetBlinkThreshold, c.tireBlink, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Intensities, CityShotRecordTest,
    ::testing::Values(
        ShotCase{AttackIntensity::EASY, 2.0f, 1.5f, 1.0f, 3.0f, 0.5f, 3.55f, 0.42254f, 0.5f},
        ShotCase{AttackIntensity::MEDIUM, 1.66f, 1.17f, 1.17f, 2.51470f, 0.46526f, 2.98479f, 0.39199f, 0.49f},
        ShotCase{AttackIntensity::HARD, 1.33f, 0.84f, 1.34f, 2.07627f, 0.40457f, 2.48672f, 0.33779f, 0.49f},
        ShotCase{AttackIntensity::NIGHTMARE, 1.0f, 0.5f, 1.5f, 1.66667f, 0.3f, 2.03333f, 0.24590f, 0.5f}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return EnumMemberName(info.param.intensity); });

struct EyeBeamCase {
    AttackIntensity intensity;
    // Target duration is two loops plus half a second: 2 × 1.25 + 0.5 = 3.0 at EASY. Hold is 0.7
    // of the loop: 0.7 × 1.25 = 0.875.
    float loop, targetDuration, hold;
};

class CityEyeBeamRecordTest : public ::testing::TestWithParam<EyeBeamCase> {};

// The flash threshold is the same 0.5 for the four intensities, so it is no column of the table.
TEST_P(CityEyeBeamRecordTest, BothLoopsLastAsLongAndTheTargetOutlastsThem) {
    const EyeBeamCase& c = GetParam();
    const CityAttackEyeBeamIntensityVO record(c.intensity);
    EXPECT_FLOAT_EQ(record.TelegraphLoopDuration, c.loop);
    EXPECT_FLOAT_EQ(record.AttackLoopDuration, c.loop);
    EXPECT_NEAR(record.TelegraphTargetDuration(), c.targetDuration, 1e-5f);
    EXPECT_FLOAT_EQ(record.RelativeTelegraphFlashThreshold(), 0.5f);
    EXPECT_NEAR(record.AttackLoopDuration * CityEyeBeamController::BEAM_ANIMATION_SHARE, c.hold, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Intensities, CityEyeBeamRecordTest,
                         ::testing::Values(EyeBeamCase{AttackIntensity::EASY, 1.25f, 3.0f, 0.875f},
                                           EyeBeamCase{AttackIntensity::MEDIUM, 1.1f, 2.7f, 0.77f},
                                           EyeBeamCase{AttackIntensity::HARD, 0.95f, 2.4f, 0.665f},
                                           EyeBeamCase{AttackIntensity::NIGHTMARE, 0.8f, 2.1f, 0.56f}),
                         [](const ::testing::TestParamInfo<EyeBeamCase>& info) {
                             return EnumMemberName(info.param.intensity);
                         });

TEST(CityRecordTest, AnIntensityOutsideTheFourIsRefusedNamingTheAttack) {
    // The values 4 and −1 lie directly outside the range at either end, so an off-by-one in the
    // check would show.
    EXPECT_THROW(CityAttackEngineIntensityVO(AttackIntensity(4)), std::invalid_argument);
    EXPECT_THROW(CityAttackTireIntensityVO(AttackIntensity(-1)), std::invalid_argument);
    try {
        CityAttackEyeBeamIntensityVO record(AttackIntensity(9));
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("boss_city_attack_eyebeam"), std::string::npos);
    }
}

// ---- The engine shot ---------------------------------------------------------------------------

TEST_F(CityBossTest, TheEngineFollowsTheLaneUntilTheLockFliesOutHoldsAndReturnsShrinkingToTheMiddle) {
    // Sets the boss up at its firing distance before the attack starts; the target and the flight
    // are then followed from there.
    AtArtilleryRange();
    auto attack = Attack<CityAttackEngineCommand>("boss_city_attack_engine", AttackIntensity::EASY);
    RunFor(0.05f);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_CITY_ENGINE_START));

    // The test plays the clip's part: the command sets a trigger, and the event that the clip
    // would raise in answer is fired by hand.
    Fire("OnTelegraphLoopStart");
    ASSERT_EQ(attack->TelegraphTargetCount(), 1u);
    EXPECT_EQ(attack->TargetLane(), Lane::MIDDLE);
    Effect* target = attack->TelegraphTarget(attack->ActiveTelegraphTargetID());
    ASSERT_NE(target, nullptr);
    EXPECT_FLOAT_EQ(target->VirtualPositionX(), LaneOffset(Lane::MIDDLE));

    // Before the lock (1.5 s at EASY) a lane change moves the target and the yaw.
    RunFor(0.5f);
    MoveCharacterTo(Lane::LEFT);
    EXPECT_EQ(attack->TargetLane(), Lane::LEFT);
    EXPECT_TRUE(attack->IsTelegraphTargetSliding(attack->ActiveTelegraphTargetID()));
    RunFor(0.8f);
    // The yaw is read as 0 to 360, so a left turn of 15° arrives as 345 and is folded back to −15
    // before the comparison.
    EXPECT_NEAR(Yaw() > 180.0f ? Yaw() - 360.0f : Yaw(), -15.0f, 0.5f);
    EXPECT_NEAR(target->VirtualPositionX(), LaneOffset(Lane::LEFT), 1e-3f);

    // After it, lane changes change nothing.
    RunFor(0.3f);
    // The waits now add up to 0.5 + 0.8 + 0.3 = 1.6 s, past the 1.5 s lock, so the target must
    // stay on the left lane.
    MoveCharacterTo(Lane::MIDDLE);
    EXPECT_EQ(attack->TargetLane(), Lane::LEFT);
    // Brings the waits to 2.05 s, just past the 2.0 s telegraph loop of EASY, which sends the
    // animation into the attack.
    RunFor(0.45f);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_CITY_ENGINE_ENTER_ATTACK));

    // Counted before the spawn and compared as a difference, since other shakes may be active
    // already.
    const int shakes = int(registry().CameraRig->ActiveShakeCount());
    Fire("OnSpawnProjectile");
    EXPECT_GT(int(registry().CameraRig->ActiveShakeCount()), shakes);
    auto* engine = AddedOf<Projectile>("projectile_engine");
    ASSERT_NE(engine, nullptr);
    // The engine leaves on the locked lane, although the character has moved back to the middle by
    // now.
    EXPECT_FLOAT_EQ(engine->VirtualPositionX(), LaneOffset(Lane::LEFT));
    EXPECT_FLOAT_EQ(engine->VirtualPositionY(),
                    boss->GetWeaponSpawnTransformByID("spawn_car_engine")->position().y);
    EXPECT_EQ(engine->LaneModule()->CurrentLane(), Lane::LEFT);
    CityEngineShotController* flight = attack->EngineShotController();
    ASSERT_NE(flight, nullptr);
    // The full size at launch has to be kept here, as the engine shrinks on its way back.
    const platform::Vec3 scale = engine->transform().localScale();

    ASSERT_TRUE(stepUntil(
        [&] { return flight->State() != CityEngineShotController::EngineShotState::MOVE_TO_TARGET; }, 600,
        "engine reaches the character"));
    EXPECT_NEAR(engine->VirtualPositionY(), CityEngineShotController::OFFSET_TO_GROUND_AT_PLAYER, 0.05f);
    // Matching the character's speed holds the engine at a fixed distance in front of the
    // character until it turns back.
    EXPECT_FLOAT_EQ(engine->ProjectileSession()->Speed, character->CharacterSession()->Speed);
    ASSERT_TRUE(stepUntil(
        [&] { return flight->State() == CityEngineShotController::EngineShotState::MOVING_BACK_TO_SOURCE; },
        60, "engine starts back"));
    // The negative sign reverses the direction, and the factor makes the return five times as fast
    // as the character runs.
    EXPECT_FLOAT_EQ(engine->ProjectileSession()->Speed, character->CharacterSession()->Speed * -5.0f);

    // The last position and scale are sampled while the shot is live, because the values are
    // wanted from the moment just before it ends.
    float lastX = engine->VirtualPositionX(), lastScale = scale.x;
    ASSERT_TRUE(stepUntil(
        [&] {
            // Disposal is tested before the engine is touched, so no sample is taken from a
            // projectile whose flight has ended.
            if (flight->IsDisposed()) return true;
            lastX = engine->VirtualPositionX();
            lastScale = engine->transform().localScale().x;
            return false;
        },
        600, "engine back at the boss"));
    EXPECT_NEAR(lastX, 0.0f, 0.2f);
    // The return ends at 60% of the launch size. The tolerance covers the last sample being taken
    // a frame before the end.
    EXPECT_NEAR(lastScale, scale.x * 0.6f, scale.x * 0.05f);
    // The shot's end ends the attack loop.
    EXPECT_TRUE(IsSet(Anim::TRIGGER_ATTACK_FINISH));
    // The end of the shot alone does not complete the attack; the clip's completion event is
    // needed as well.
    EXPECT_EQ(completions, 0);
    Fire("OnAttackComplete");
    EXPECT_EQ(completions, 1);
}

// ---- The tire shot -----------------------------------------------------------------------------

TEST_F(CityBossTest, TheTireTouchesDownAtTheThrowDistanceAndIsCulledAtTheApexPastTheCharacter) {
    AtArtilleryRange();
    auto attack = Attack<CityAttackTireCommand>("boss_city_attack_tire", AttackIntensity::NIGHTMARE);
    RunFor(0.05f);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_CITY_TIRE_START));
    Fire("OnTelegraphLoopStart");
    // Just past the 1.0 s telegraph loop of NIGHTMARE.
    RunFor(1.05f);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_ATTACK_FINISH));
    probe->resetTrigger(Anim::TRIGGER_ATTACK_FINISH);
    Fire("OnAttackLoopStart");
    Fire("OnSpawnProjectile");
    auto* tire = AddedOf<Projectile>("projectile_tire");
    ASSERT_NE(tire, nullptr);
    CityTireShotController* flight = attack->TireShotController();
    ASSERT_NE(flight, nullptr);
    const float start = flight->StartHeight();
    // Measured right after the spawn, with no frame in between, so it is the same distance the
    // controller started with.
    const float throwDistance = character->VirtualPositionZ() - boss->VirtualPositionZ();
    // The flight goes half a throw beyond the character: a throw of 30 gives a path of 45.
    EXPECT_NEAR(flight->DistanceToTravel(), throwDistance * 1.5f, 1e-3f);

    float touchdown = -1.0f, lastY = 0.0f;
    ASSERT_TRUE(stepUntil(
        [&] {
            if (flight->IsDisposed()) return true;
            lastY = tire->VirtualPositionY();
            // Two thirds of a path 1.5 throws long is one throw: 45 × 2/3 = 30. The negative start
            // value makes sure the height is stored once, at the first frame past that point.
            if (touchdown < 0.0f && flight->RelativeDistanceCovered() >= 2.0f / 3.0f) touchdown = lastY;
            return false;
        },
        1200, "tire culled"));
    // The expected height lies two thirds of the way along a straight line from the start height
    // to 1. Starting at 4, that is 4 + (1 − 4) × 2/3 = 2.
    EXPECT_NEAR(touchdown, start + (1.0f - start) * 2.0f / 3.0f, 0.3f);
    // The last height seen before disposal is the apex, so the tire is removed at the top of its
    // bounce and not on the ground.
    EXPECT_NEAR(lastY, CityTireShotController::PROJECTILE_APEX_HEIGHT, 0.3f);
    // The turn back to the middle ends the logic; the finish clip the animation.
    Fire("OnAttackComplete");
    EXPECT_EQ(completions, 1);
}

// ---- The eye beam ------------------------------------------------------------------------------

TEST_F(CityBossTest, TheEyeBeamsHurtOnlyTheTargetGroundLaneForTheirWindowAndHoldStillWhilePaused) {
    AtArtilleryRange();
    auto attack = Attack<CityAttackEyeBeamCommand>("boss_city_attack_eyebeam", AttackIntensity::EASY);
    // Both beams exist from the start of the attack, but stay inactive until the attack loop
    // begins.
    ASSERT_NE(attack->EyeBeam(0), nullptr);
    ASSERT_NE(attack->EyeBeam(1), nullptr);
    EXPECT_FALSE(attack->EyeBeam(0)->object().activeSelf());
    RunFor(1.5f);
    ASSERT_TRUE(IsSet(Anim::TRIGGER_CITY_EYEBEAM_START));
    // Read after the start trigger is set; the lane checks below follow whichever lane the attack
    // picked.
    const Lane lane = attack->AttackTarget();
    const LaneTarget ground = lane == Lane::LEFT    ? LaneTarget::LEFT_GROUND
                              : lane == Lane::RIGHT ? LaneTarget::RIGHT_GROUND
                                                    : LaneTarget::MIDDLE_GROUND;
    // Relies on the enum order, in which the air target of a lane comes three values after its
    // ground target.
    const LaneTarget air = LaneTarget(int32_t(ground) + 3);

    Fire("OnTelegraphLoopStart");
    Effect* target = attack->TelegraphTarget(1) ? attack->TelegraphTarget(1) : nullptr;
    EXPECT_EQ(attack->TelegraphTargetCount(), 1u);
    (void)target;
    // Just past the 1.25 s telegraph loop of EASY.
    RunFor(1.3f);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_CITY_EYEBEAM_ENTER_ATTACK));

    Fire("OnAttackLoopStart");
    EXPECT_TRUE(attack->EyeBeam(0)->object().activeSelf());
    // The beam is visible at once, but the damage volume opens 0.2 s into the loop: still off at
    // 0.1 s, on at 0.3 s.
    RunFor(0.1f);
    EXPECT_FALSE(VolumeEnabled(ground));
    RunFor(0.2f);
    EXPECT_TRUE(VolumeEnabled(ground));
    // The air volume of the same lane stays off, so a character in the air above the beam is not
    // hit.
    EXPECT_FALSE(VolumeEnabled(air));
    EXPECT_GT(attack->EyeBeam(0)->localScale().z, 1.0f);

    // Paused, the window stands still.
    SetPaused(true);
    // If frames counted instead of run time, 120 of them would outlast the window and the volume
    // would be off.
    StepRun(120);
    EXPECT_TRUE(VolumeEnabled(ground));
    SetPaused(false);

    // With the 0.3 s from before the pause this makes 1.1 s of run time, past the window's end at
    // 1.075 s.
    RunFor(0.8f);  // past 0.2 + 0.875
    EXPECT_FALSE(VolumeEnabled(ground));
    EXPECT_FALSE(VolumeEnabled(air));
    for (LaneTarget other : {LaneTarget::LEFT_GROUND, LaneTarget::MIDDLE_GROUND, LaneTarget::RIGHT_GROUND})
        EXPECT_FALSE(VolumeEnabled(other));
    Fire("OnAttackComplete");
    // Extra time after the completion event shows that the attack completes exactly once.
    RunFor(1.0f);
    EXPECT_EQ(completions, 1);
    // A later attack on the same lane switches the volume on again: no count was left behind.
    registry().BossCollisionRig->EnableAttackCollision(ground);
    EXPECT_TRUE(VolumeEnabled(ground));
    // Balances the enable above, so the test leaves the volume's count as it found it.
    registry().BossCollisionRig->DisableAttackCollision(ground);
}

// An unknown lane gives no ground volume at all while the target falls back to the middle, so a
// bad value cannot switch on a lane. A valid lane set afterwards works as usual.
TEST_F(CityBossTest, TheEyeBeamControllerRefusesALaneOutsideTheThree) {
    CityEyeBeamController controller(Lane(5), boss);
    EXPECT_EQ(controller.GroundTarget(), LaneTarget::NONE);
    EXPECT_EQ(controller.Target(), Lane::MIDDLE);
    controller.SetTarget(Lane::RIGHT);
    EXPECT_EQ(controller.GroundTarget(), LaneTarget::RIGHT_GROUND);
    EXPECT_EQ(controller.AirTarget(), LaneTarget::RIGHT_AIR);
    controller.Dispose();
}

// ---- Zero distance -----------------------------------------------------------------------------

TEST_F(CityBossTest, ShotsFromABossAtTheCharactersDistanceStayFinite) {
    // With the boss at the character's own distance, the length of the flight is zero, and a
    // division by it would give infinity or NaN in the position or scale.
    boss->SetVirtualZDistanceToCharacter(0.0f);
    StepRun(2);
    for (const char* id : {"boss_city_attack_engine", "boss_city_attack_tire"}) {
        // Emptied for each shot, so the lookup below cannot find the projectile of the previous
        // attack.
        added.clear();
        // The telegraph starts from the normal range; the distance goes back to zero just before
        // the spawn, which is the moment the flight is worked out.
        AtArtilleryRange();
        auto attack = Attack<CityShotAttackCommand>(id, AttackIntensity::EASY);
        RunFor(0.05f);
        Fire("OnTelegraphLoopStart");
        boss->SetVirtualZDistanceToCharacter(0.0f);
        StepRun(1);
        Fire("OnSpawnProjectile");
        // Both projectile IDs share this beginning, so one lookup serves the engine and the tire.
        auto* shot = AddedOf<Projectile>("projectile_");
        ASSERT_NE(shot, nullptr) << id;
        // Stops early when the shot loses its session, since a zero-length flight may end within a
        // few frames.
        for (int i = 0; i < 30 && shot->Session(); ++i) {
            StepRun(1);
            EXPECT_TRUE(Finite(shot->VirtualPosition())) << id;
            EXPECT_TRUE(Finite(shot->transform().localScale())) << id;
        }
        // The attack is cut off in the middle, so it has to be disposed of before the next one
        // starts.
        attack->Dispose();
    }
}

// ---- Death and victory -------------------------------------------------------------------------

TEST_F(CityBossTest, TheDeathShakesItselfInThreeTurnsLosesAndBrakesTheCharacterLater) {
    auto death = Started(std::static_pointer_cast<CityDeathCommand>(boss->GetDeathCommand()));
    // The boss passes through PRE_DYING while it gets angry, DYING from its first turn and DEAD at
    // the completion event. The events must be fired in this order to take it through.
    EXPECT_EQ(boss->BossSession()->State(), BossState::PRE_DYING);
    EXPECT_TRUE(IsSet(Anim::TRIGGER_ANGRY_LARGE));
    EXPECT_TRUE(boss->StarParticles()->object().get<platform::render::ParticleSystem>()->isPlaying());
    Fire("OnGetAngryComplete");
    ASSERT_TRUE(
        stepUntil([&] { return boss->BossSession()->State() == BossState::DYING; }, 600, "first turn"));
    // The lose animation is triggered later than the switch to DYING, once the remaining turns are
    // done, and it plays at its own speed.
    ASSERT_TRUE(stepUntil([&] { return IsSet(Anim::TRIGGER_LOSE); }, 600, "three turns"));
    EXPECT_FLOAT_EQ(probe->speed(), CityDeathCommand::LOSE_ANIMATION_SPEED);

    Fire("OnDeathEyes");
    EXPECT_FALSE(boss->StarParticles()->object().get<platform::render::ParticleSystem>()->isPlaying());
    // Taken before the slow-down, to show that the character keeps its full speed while the boss
    // brakes.
    const float characterSpeed = character->CharacterSession()->Speed;
    Fire("OnDeathSlowDown");
    RunFor(2.3f);
    EXPECT_FLOAT_EQ(boss->BossSession()->Speed, 0.0f);
    EXPECT_FLOAT_EQ(character->CharacterSession()->Speed, characterSpeed);
    // Separates the two brakes: after 2.3 s the boss stands still and the character is untouched;
    // by 2.7 s the character has stopped as well.
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(character->CharacterSession()->Speed, 0.0f);

    Fire("OnDeathComplete");
    EXPECT_EQ(boss->BossSession()->State(), BossState::DEAD);
    // The slower or faster pace of the lose clip must not outlive it, so the animator is back at
    // normal speed.
    EXPECT_FLOAT_EQ(probe->speed(), 1.0f);
    SetPaused(true);
    // The wait after death counts run time, so 300 paused frames must not bring completion any
    // closer.
    StepRun(300);
    EXPECT_EQ(completions, 0);
    SetPaused(false);
    RunFor(2.9f);
    EXPECT_EQ(completions, 0);
    // Brackets the wait: not complete after 2.9 s of run time, complete by 3.1 s.
    RunFor(0.2f);
    EXPECT_EQ(completions, 1);
}

TEST_F(CityBossTest, TheVictoryShakesOncePerPunchAndShowsTheCardsHalfASecondAfterTheCharacter) {
    boss->CharacterPreDeathByBoss();
    // Placed off centre, so that reaching x = 0 below shows the command moved the character.
    character->SetVirtualPositionX(LaneOffset(Lane::RIGHT));
    auto victory =
        Started(std::static_pointer_cast<CityVictoryFromKillCommand>(boss->GetVictoryFromKillCommand()));
    RunFor(0.6f);
    EXPECT_NEAR(character->VirtualPositionX(), 0.0f, 1e-4f);
    auto* relay = dynamic_cast<CityBossEventActions*>(boss->AnimationEvents());
    ASSERT_NE(relay, nullptr);
    const size_t before = registry().CameraRig->ActiveShakeCount();
    Fire("OnPunchLeft");
    Fire("OnPunchRight");
    // No frame runs between the punches, so no earlier shake can expire and the count rises by
    // exactly two.
    EXPECT_EQ(registry().CameraRig->ActiveShakeCount(), before + 2);
    EXPECT_EQ(completions, 0);
    // The delay is measured from the character's own completion event, which is what the cards
    // wait for, and in run time.
    const float start = runTime;
    character->OnDeathByBossComplete.raise();
    // The cards stop the run clock once shown.
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 120, "cards"));
    // The tolerance allows for the delay ending in the middle of a frame.
    EXPECT_NEAR(runTime - start, CityVictoryFromKillCommand::CARDS_DELAY, 0.02f);
}

}  // namespace

}  // namespace kvo::zeph::test
