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
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/collision_volume.hpp"
#include "actors/effect.hpp"
#include "actors/projectile.hpp"
#include "app/app_data.hpp"
#include "bosses/common/basic_boss_behaviour_store.hpp"
#include "bosses/common/boss_attack_support.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "bosses/common/boss_resurrection_command.hpp"
#include "bosses/common/boss_runaway_command.hpp"
#include "bosses/library/library_attack_artillery_command.hpp"
#include "bosses/library/library_attack_gun_command.hpp"
#include "bosses/library/library_attack_gun_intensity_vo.hpp"
#include "bosses/library/library_attack_pen_command.hpp"
#include "bosses/library/library_attack_pen_intensity_vo.hpp"
#include "bosses/library/library_boss_behaviour_store.hpp"
#include "bosses/library/library_death_command.hpp"
#include "bosses/library/library_entrance_command.hpp"
#include "bosses/library/library_pen_wave_controller.hpp"
#include "bosses/library/library_victory_from_kill_command.hpp"
#include "bosses/library/outro_library_artillery_beam_weapon_controller.hpp"
#include "content/populate_app_data.hpp"
#include "effects/boss_telegraph_target_effect.hpp"
#include "effects/wave_effect.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/transform.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/effect_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/templates/boss_templates.hpp"
#include "tests/game/run/boss_world_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- The records -------------------------------------------------------------------------------

struct AimedRecordCase {
    const char* Name;
    AttackIntensity Intensity;
    float TelegraphLoop;
    float LockTiming;
    float Speed;
    float LocationDuration;
    float BlinkThreshold;
    float AdjustTiming;
};

class LibraryGunRecordTest : public ::testing::TestWithParam<AimedRecordCase> {};

TEST_P(LibraryGunRecordTest, HoldsItsIntensitysValuesAndDerivesTheTargetsTimings) {
    const AimedRecordCase& c = GetParam();
    LibraryAttackGunIntensityVO record(c.Intensity);
    EXPECT_FLOAT_EQ(record.AttackLoopDuration, 0.5f);
    EXPECT_FLOAT_EQ(record.TelegraphLoopDuration, c.TelegraphLoop);
    EXPECT_FLOAT_EQ(record.TelegraphTargetLockTiming, c.LockTiming);
    EXPECT_FLOAT_EQ(record.ProjectileModifierVO->DamageModifier, 1.0f);
    EXPECT_FLOAT_EQ(record.ProjectileModifierVO->SpeedModifier, c.Speed);
    EXPECT_NEAR(record.TelegraphTargetLocationDuration, c.LocationDuration, 5e-4f);
    EXPECT_NEAR(record.TelegraphTargetBlinkThreshold, c.BlinkThreshold, 5e-4f);
    EXPECT_NEAR(record.TelegraphTargetAdjustTiming(), c.AdjustTiming, 1e-5f);
}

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

struct ArtilleryRecordCase {
    const char* Name;
    AttackIntensity Intensity;
    float TelegraphLoop;
    float TargetDuration;
    float BeamSpeed;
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
    EXPECT_FLOAT_EQ(record.AttackLoopDuration(), 1.0f);
}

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
    AppData content;
    PopulateAppData::Populate(content);
    const BossDefinition& definition = *content.GameDefinition->GetBossDefinitionByID("boss_inkwell");
    std::shared_ptr<AbstractBossBehaviourStore> store = Boss::CreateBehaviourStore(definition);
    ASSERT_NE(dynamic_cast<LibraryBossBehaviourStore*>(store.get()), nullptr);
    for (const std::string& id : BasicBossBehaviourStore::AttackIDsOf(definition))
        for (AttackIntensity intensity : {AttackIntensity::EASY, AttackIntensity::NIGHTMARE})
            EXPECT_NE(store->GetAttackByID(id, intensity), nullptr) << id;
    EXPECT_NE(dynamic_cast<LibraryEntranceCommand*>(store->GetEntranceByID(definition.Entrance->ID).get()),
              nullptr);
    std::shared_ptr<BossExitCommand> exit = store->GetExitByID(definition.Exit->ID);
    ASSERT_NE(exit, nullptr);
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
    EXPECT_FLOAT_EQ(gun->TelegraphLoopDuration, 1.25f);
    EXPECT_NE(store->GetAttackByID(LibraryBossBehaviourStore::ATTACK_GUN_ID, AttackIntensity::NIGHTMARE),
              gun);
    for (const char* other :
         {"boss_pirate_attack_shooting", "boss_city_attack_tire", "boss_junkyard_attack_roll"})
        EXPECT_THROW(store->GetAttackByID(other, AttackIntensity::EASY), std::out_of_range) << other;
    EXPECT_EQ(store->GetExitByID("boss_pirate_exit"), nullptr);
    EXPECT_THROW(
        store->GetAttackByID(LibraryBossBehaviourStore::ATTACK_PEN_ID, static_cast<AttackIntensity>(4)),
        std::invalid_argument);
}

// ---- The attacks on the Library's boss ---------------------------------------------------------

class LibraryBossTest : public BossWorldTest {
protected:
    void SetUp() override {
        BossWorldTest::SetUp();
        StartWorld(EpisodeType::LIBRARY);
    }
    Character& Hero() { return *registry().Character; }
    Lane HeroLane() { return Hero().LaneModule()->CurrentLane(); }
    std::vector<Projectile*> Projectiles() const { return Added<Projectile>(); }
    // The lane of a lateral offset in the run's set-up.
    static Lane LaneAt(float offset) {
        return offset > 0.5f ? Lane::LEFT : offset < -0.5f ? Lane::RIGHT : Lane::MIDDLE;
    }
};

TEST_F(LibraryBossTest, TheGunAimsUntilTheLockThenFiresThreeBulletsAQuarterSecondApartIntoTheLockedLane) {
    CueLog cues;
    auto gun = Run(std::make_shared<LibraryAttackGunCommand>(AttackIntensity::EASY));
    // It backs off to projectile range + 6 first.
    ASSERT_TRUE(RunUntil([&] { return Saw("telegraph loop"); }));
    EXPECT_NEAR(boss->VirtualZDistanceToCharacter(), boss->VirtualZDistanceProjectileRange() + 6.0f, 1e-3f);
    ASSERT_NE(gun->ActiveTelegraphTargetID(), 0u);
    EXPECT_EQ(gun->TargetLane(), HeroLane());
    Effect* target = gun->TelegraphTarget(gun->ActiveTelegraphTargetID());
    ASSERT_NE(target, nullptr);

    // A change before the lock moves the target; one after it changes nothing.
    Hero().ChangeLane(LaneChange::LEFT);
    const Lane aimed = HeroLane();
    EXPECT_EQ(gun->TargetLane(), aimed);
    EXPECT_TRUE(gun->IsTelegraphTargetSliding(gun->ActiveTelegraphTargetID()));
    RunFor(1.3f);
    Hero().ChangeLane(LaneChange::RIGHT);
    EXPECT_EQ(gun->TargetLane(), aimed);

    float firstShotAt = -1.0f;
    std::vector<float> shotTimes;
    ASSERT_TRUE(RunUntil([&] {
        while (shotTimes.size() < Projectiles().size()) shotTimes.push_back(runTime);
        return gun->IsAttackLogicComplete();
    }));
    firstShotAt = shotTimes.front();
    ASSERT_EQ(Projectiles().size(), 3u);
    EXPECT_TRUE(gun->HaveAllBulletsBeenGenerated());
    EXPECT_NEAR(shotTimes[1] - firstShotAt, 0.25f, 1.0f / 30.0f);
    EXPECT_NEAR(shotTimes[2] - firstShotAt, 0.5f, 1.0f / 30.0f);
    for (Projectile* bullet : Projectiles()) {
        EXPECT_EQ(bullet->LaneModule()->CurrentLane(), aimed);
        EXPECT_EQ(LaneAt(bullet->VirtualPositionX()), aimed);
        // It starts 2.5 above its height of 1 and sinks towards it.
        EXPECT_GE(bullet->VirtualPositionY(), 1.0f - 0.11f);
        EXPECT_LE(bullet->VirtualPositionY(), 3.5f + 0.11f);
    }
    EXPECT_EQ(cues.Count(LibraryAttackGunCommand::SHOT_SFX), 3);
    // The logic ended on the third shot, before any bullet landed; the animation ends the attack.
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(events, (std::vector<std::string>{"telegraph loop", "attack loop", "attack complete"}));
}

TEST_F(LibraryBossTest, APenWaveGrowsWithItsFlightAndTheBossTurnsBackOnceItsEffectIsAdded) {
    auto pen = Run(std::make_shared<LibraryAttackPenCommand>(AttackIntensity::NIGHTMARE));
    ASSERT_TRUE(RunUntil([&] { return Saw("telegraph loop"); }));
    const Lane aimed = HeroLane();
    const float yaw = AimedBossAttackCommand::GetOrientationDegreesForLane(aimed);
    // At NIGHTMARE the aim locks 0.125 s into the loop: a change after that is ignored.
    RunFor(0.2f);
    Hero().ChangeLane(LaneChange::LEFT);
    EXPECT_EQ(pen->TargetLane(), aimed);
    (void)yaw;

    ASSERT_TRUE(RunUntil([&] { return Saw("attack loop"); }));
    ASSERT_EQ(Projectiles().size(), 1u);
    Projectile* wave = Projectiles().front();
    EXPECT_EQ(wave->LaneModule()->CurrentLane(), aimed);
    auto* controller = dynamic_cast<LibraryPenWaveController*>(pen->WaveController());
    ASSERT_NE(controller, nullptr);
    Effect* smash = controller->SmashEffect();
    ASSERT_NE(smash, nullptr);
    EXPECT_EQ(added.back().Actor, smash);
    EXPECT_NEAR(controller->DistanceToTravel(), 1.5f * (Hero().VirtualPositionZ() - boss->VirtualPositionZ()),
                0.5f);
    WaveEffect* effect = controller->WaveEffect();
    ASSERT_NE(effect, nullptr);

    // The effect jumps to the wave at each new frame, scaled by the flight covered.
    int changes = 0;
    effect->OnSpriteChange.add([&] {
        ++changes;
        const float p =
            std::clamp((wave->VirtualPositionZ() - boss->VirtualPositionZ()) / controller->DistanceToTravel(),
                       0.0f, 1.0f);
        EXPECT_FLOAT_EQ(smash->VirtualPositionZ(), wave->VirtualPositionZ());
        EXPECT_NEAR(effect->transform().localScale().x, 0.3f + 1.2f * p, 1e-3f);
    });
    ASSERT_TRUE(RunUntil([&] { return pen->IsAttackLogicComplete(); }, 3.0f));
    EXPECT_NEAR(boss->Orientation->localEulerAngles().y, 0.0f, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(events, (std::vector<std::string>{"telegraph loop", "attack loop", "attack complete"}));
    (void)changes;
}

TEST_F(LibraryBossTest, TheDeathWaitsForBothHalvesOfItsIntroThenDiesWithItsSoundAndStopsTheRun) {
    CueLog cues;
    auto death = Run(std::make_shared<LibraryDeathCommand>());
    EXPECT_EQ(boss->BossSession()->State(), BossState::PRE_DYING);
    ASSERT_TRUE(RunUntil([&] { return death->IsAngryComplete() || death->IsMoveComplete(); }));
    // One half alone does not kill it.
    EXPECT_NE(boss->BossSession()->State(), BossState::DYING);
    EXPECT_EQ(death->DeathAudioDelayID(), 0u);
    ASSERT_TRUE(RunUntil([&] { return death->IsAngryComplete() && death->IsMoveComplete(); }));
    EXPECT_EQ(boss->BossSession()->State(), BossState::DYING);
    EXPECT_NE(death->DeathAudioDelayID(), 0u);
    EXPECT_NEAR(boss->VirtualZDistanceToCharacter(), 15.0f, 1e-3f);
    const float dyingAt = runTime;
    ASSERT_TRUE(RunUntil([&] { return !cues.Held.empty(); }));
    EXPECT_NEAR(runTime - dyingAt, 0.6f, 1.0f / 30.0f);
    EXPECT_EQ(death->DeathAudioDelayID(), 0u);
    EXPECT_TRUE(death->HasDeathAudio());
    EXPECT_EQ(cues.Held.front(), std::string("acquire ") + LibraryDeathCommand::DEATH_SFX);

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
    EXPECT_NEAR(runTime - deadAt, 2.0f, 1.0f / 15.0f);
    EXPECT_EQ(cues.Held.back(), "release");
}

TEST_F(LibraryBossTest, ADeathDisposedBeforeItsSoundCancelsItAndRestoresTheAnimationSpeed) {
    CueLog cues;
    auto death = Run(std::make_shared<LibraryDeathCommand>());
    ASSERT_TRUE(RunUntil([&] { return death->DeathAudioDelayID() != 0; }));
    death->Dispose();
    RunFor(1.0f);
    EXPECT_TRUE(cues.Held.empty());
    EXPECT_FLOAT_EQ(boss->AnimationModule()->Animator()->speed(), 1.0f);
}

TEST_F(LibraryBossTest, TheVictorySlidesTheCharacterToTheMiddleThenWaitsForBothKillAnimations) {
    Hero().ChangeLane(LaneChange::LEFT);
    RunFor(0.5f);
    ASSERT_GT(std::fabs(Hero().VirtualPositionX()), 1.0f)
        << Hero().VirtualPositionX() << " " << EnumMemberName(HeroLane());
    boss->CharacterPreDeathByBoss();
    auto victory = Run(std::make_shared<LibraryVictoryFromKillCommand>());
    RunFor(1.0f);
    EXPECT_FALSE(victory->IsBossComplete());
    ASSERT_TRUE(RunUntil([&] { return victory->IsBossComplete() || victory->IsCharacterComplete(); }, 3.0f));
    EXPECT_NEAR(Hero().VirtualPositionX(), 0.0f, 1e-4f);
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_TRUE(victory->IsBossComplete());
    EXPECT_TRUE(victory->IsCharacterComplete());
    EXPECT_NEAR(boss->VirtualZDistanceToCharacter(), 3.5f, 1e-3f);
}

// ---- The artillery ------------------------------------------------------------------------------

class LibraryArtilleryTest : public LibraryBossTest {
protected:
    BossCollisionRig& Rig() { return *boss->BossCollisionRig(); }
    CollisionVolume& Volume(LaneTarget target) { return *Rig().Volume(target); }
    std::vector<BeamWeapon*> FallingBeams() const {
        return Added<BeamWeapon, BeamWeaponSession>(
            [](const BeamWeaponSession& session) { return session.CullingLengthTarget == 60.0f; });
    }
    std::vector<Effect*> TelegraphTargets() const {
        return Added<Effect, EffectSession>([](const EffectSession& session) {
            return session.Definition() && session.Definition()->ID == Effect::BOSS_TELEGRAPH_TARGET_ID;
        });
    }
    std::shared_ptr<BeamWeaponSession> FallingSession() {
        auto session = std::make_shared<BeamWeaponSession>(
            registry().GameSession->Definition->GetBeamWeaponDefinitionByID(
                LibraryAttackArtilleryCommand::BEAM_ID),
            BeamWeaponSession::DEFAULT_GET_SPAWNPOINT, BeamWeaponSession::DEFAULT_GET_TARGETPOINT,
            BeamWeaponSession::DEFAULT_GET_VIRTUAL_Z);
        session->BeamSpeed = 30.0f;
        session->LifetimeLengthTarget = 8.0f;
        session->VisibleLengthTarget = 60.0f;
        session->CullingLengthTarget = 60.0f;
        session->WeaponSpawnID = LibraryAttackArtilleryCommand::WEAPON_SPAWN_ID;
        return session;
    }
};

TEST_F(LibraryArtilleryTest, OneUpwardBeamThenAFallingBeamOnEachLaneEachAnnouncedAndSounded) {
    CueLog cues;
    auto artillery = Run(std::make_shared<LibraryAttackArtilleryCommand>(AttackIntensity::NIGHTMARE));
    std::set<LaneTarget> grounds(artillery->GroundLaneOrder().begin(), artillery->GroundLaneOrder().end());
    EXPECT_EQ(grounds.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(BossAttackSupport::LaneOf(artillery->GroundLaneOrder()[i]),
                  BossAttackSupport::LaneOf(artillery->AirLaneOrder()[i]));

    ASSERT_TRUE(RunUntil([&] { return Saw("attack loop"); }));
    EXPECT_NEAR(boss->VirtualZDistanceToCharacter(), boss->VirtualZDistanceProjectileRange() + 6.0f, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return !Added<BeamWeapon>().empty(); }, 1.0f));
    BeamWeapon* upward = Added<BeamWeapon>().front();
    EXPECT_FLOAT_EQ(upward->BeamWeaponSession()->LifetimeLengthTarget, 24.0f);
    EXPECT_EQ(upward->BeamWeaponSession()->WeaponSpawnID, LibraryAttackArtilleryCommand::WEAPON_SPAWN_ID);
    EXPECT_TRUE(FallingBeams().empty());

    // Each falling beam's target shows on its lane when the beam spawns; they come 0.33 s apart.
    std::vector<float> spawnedAt;
    std::vector<float> fallingCueAt;
    ASSERT_TRUE(RunUntil([&] {
        while (spawnedAt.size() < FallingBeams().size()) spawnedAt.push_back(runTime);
        while (fallingCueAt.size() < size_t(cues.Count(LibraryAttackArtilleryCommand::INK_FALLING_SFX)))
            fallingCueAt.push_back(runTime);
        return artillery->IsAttackLogicComplete() && fallingCueAt.size() == 3;
    }));
    ASSERT_EQ(spawnedAt.size(), 3u);
    EXPECT_NEAR(spawnedAt[1] - spawnedAt[0], 0.33f, 1.0f / 30.0f);
    EXPECT_NEAR(spawnedAt[2] - spawnedAt[0], 0.66f, 1.0f / 30.0f);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(fallingCueAt[i] - spawnedAt[i], 1.0f, 1.0f / 15.0f);
    std::vector<Effect*> targets = TelegraphTargets();
    ASSERT_EQ(targets.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(LaneAt(targets[i]->VirtualPositionX()),
                  BossAttackSupport::LaneOf(artillery->GroundLaneOrder()[i]));
    EXPECT_EQ(cues.Count(OutroLibraryArtilleryBeamWeaponController::INK_IMPACT_SFX), 3);
    EXPECT_EQ(artillery->OutroShotCount(), 3);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(events, (std::vector<std::string>{"telegraph loop", "attack loop", "attack complete"}));
    for (LaneTarget target : {LaneTarget::LEFT_GROUND, LaneTarget::LEFT_AIR, LaneTarget::MIDDLE_GROUND,
                              LaneTarget::MIDDLE_AIR, LaneTarget::RIGHT_GROUND, LaneTarget::RIGHT_AIR})
        EXPECT_EQ(Volume(target).EnableCount(), 0) << int32_t(target);
}

TEST_F(LibraryArtilleryTest, AFallingBeamArmsAirThenGroundAndStandsStillWithItsVolumesWhilePaused) {
    auto controller = BaseArtilleryBeamWeaponController::Start<OutroLibraryArtilleryBeamWeaponController>(
        OutroLibraryArtilleryBeamWeaponVO(LaneTarget::MIDDLE_AIR, LaneTarget::MIDDLE_GROUND,
                                          CameraRig::ShakeIntensity::MODERATE, 1.25f),
        FallingSession(), boss, 0.0f);
    std::vector<std::string> order;
    bool ended = false;
    controller->OnBeamComplete.add([&](BaseArtilleryBeamWeaponController*) { ended = true; });
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Volume(LaneTarget::MIDDLE_AIR).IsEnabled() && (order.empty() || order.back() != "air"))
                order.push_back("air");
            if (Volume(LaneTarget::MIDDLE_GROUND).IsEnabled() && (order.empty() || order.back() != "ground"))
                order.push_back("ground");
            return controller->Impact().FirstGroundHit();
        },
        5.0f));
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "air");
    EXPECT_EQ(order.back(), "ground");
    EXPECT_TRUE(controller->Impact().IsCollidingWithGroundCollider());
    BeamWeapon* beam = controller->SpawnedBeam();
    ASSERT_NE(beam, nullptr);

    // Paused mid-fall it keeps its place and its volume.
    SetPaused(true);
    const float distance = controller->Impact().DistSinceFirstGroundHit();
    step(30);
    EXPECT_FLOAT_EQ(controller->Impact().DistSinceFirstGroundHit(), distance);
    EXPECT_TRUE(Volume(LaneTarget::MIDDLE_GROUND).IsEnabled());
    SetPaused(false);

    // Left behind by half the ground volume's depth it hurts no more, but still shakes the floor.
    ASSERT_TRUE(RunUntil([&] { return controller->Impact().SkipCollisions() || ended; }, 5.0f));
    EXPECT_FALSE(ended);
    EXPECT_GE(controller->Impact().DistSinceFirstGroundHit(), BossTemplates::VOLUME_SIZE.z * 0.5f);
    EXPECT_EQ(Volume(LaneTarget::MIDDLE_GROUND).EnableCount(), 0);
    EXPECT_EQ(Volume(LaneTarget::MIDDLE_AIR).EnableCount(), 0);
    EXPECT_NE(controller->CameraShakeID(), -1);
    ASSERT_TRUE(RunUntil([&] { return ended; }, 10.0f));
    EXPECT_EQ(controller->CameraShakeID(), -1);
}

TEST_F(LibraryArtilleryTest, TwoUsersOfOneLaneKeepTheRigsCountsBalanced) {
    // Another user (the next beam, a thrown obstacle) holds the middle lane throughout.
    Rig().EnableAttackCollision(LaneTarget::MIDDLE_GROUND);
    Rig().EnableAttackCollision(LaneTarget::MIDDLE_AIR);
    bool ended = false;
    auto first = BaseArtilleryBeamWeaponController::Start<OutroLibraryArtilleryBeamWeaponController>(
        OutroLibraryArtilleryBeamWeaponVO(LaneTarget::MIDDLE_AIR, LaneTarget::MIDDLE_GROUND,
                                          CameraRig::ShakeIntensity::MODERATE, 1.25f),
        FallingSession(), boss, 0.0f);
    first->OnBeamComplete.add([&](BaseArtilleryBeamWeaponController*) { ended = true; });
    auto second = BaseArtilleryBeamWeaponController::Start<OutroLibraryArtilleryBeamWeaponController>(
        OutroLibraryArtilleryBeamWeaponVO(LaneTarget::MIDDLE_AIR, LaneTarget::MIDDLE_GROUND,
                                          CameraRig::ShakeIntensity::MODERATE, 1.25f),
        FallingSession(), boss, 0.1f);
    int32_t lowest = 1;
    ASSERT_TRUE(RunUntil(
        [&] {
            lowest = std::min({lowest, Volume(LaneTarget::MIDDLE_GROUND).EnableCount(),
                               Volume(LaneTarget::MIDDLE_AIR).EnableCount()});
            return ended;
        },
        10.0f));
    // Ended mid-way by a game over, the second gives back only what it held.
    second->Dispose();
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(Volume(LaneTarget::MIDDLE_GROUND).EnableCount(), 1);
    EXPECT_EQ(Volume(LaneTarget::MIDDLE_AIR).EnableCount(), 1);
    EXPECT_TRUE(Volume(LaneTarget::MIDDLE_GROUND).IsEnabled());
}

TEST_F(LibraryArtilleryTest, AnAttackDisposedBeforeItsUpwardBeamEndsFiresNoFallingBeams) {
    auto artillery = Run(std::make_shared<LibraryAttackArtilleryCommand>(AttackIntensity::HARD));
    ASSERT_TRUE(RunUntil([&] { return !Added<BeamWeapon>().empty(); }));
    artillery->Dispose();
    RunFor(4.0f);
    EXPECT_TRUE(FallingBeams().empty());
    EXPECT_TRUE(TelegraphTargets().empty());
}

}  // namespace
}  // namespace kvo::zeph::test

namespace kvo::zeph::test {
namespace {

// ---- Whole stages ------------------------------------------------------------------------------

TEST_F(BossDriverRunTest, LibraryFirstStageIsWonToTheRunaway) {
    const auto ranAway = [](const Outcome& o) { return Took(o, {BossState::IN_PLAY, BossState::PRE_DYING}); };
    const Outcome first = Play(EpisodeType::LIBRARY, EpisodeStageType::STAGE_1, 5, 240.0f, ranAway);
    EXPECT_EQ(driver->RunOutcome(), RunDriver::Outcome::WIN) << first.Summary;
    // In, out to an obstacle phase, back in, and away when its hit points are gone.
    EXPECT_TRUE(Took(first, {BossState::TRANSITION_INTO_PLAY, BossState::IN_PLAY, BossState::BENCHED,
                             BossState::TRANSITION_INTO_PLAY, BossState::IN_PLAY, BossState::PRE_DYING}))
        << first.Summary;
    EXPECT_NE(registry().Boss->BossSession()->State(), BossState::DEAD);
}

TEST_F(BossDriverRunTest, LibraryNightmareDiesResurrectsAndFightsAgain) {
    const Outcome run =
        Play(EpisodeType::LIBRARY, EpisodeStageType::NIGHTMARE, 7, 240.0f,
             [](const Outcome& o) { return o.Resets > 0 && o.States.back() == BossState::IN_PLAY; });
    EXPECT_TRUE(Took(run, {BossState::IN_PLAY, BossState::PRE_DYING, BossState::DYING, BossState::DEAD,
                           BossState::RESSURECT_BACK_INTO_PLAY, BossState::IN_PLAY}))
        << run.Summary;
    EXPECT_EQ(run.Resets, 1);
    const BossSession& session = *registry().Boss->BossSession();
    EXPECT_EQ(session.CurrentHitPoints(), session.TotalHitPoints());
    EXPECT_EQ(registry().GameSession->GamePhase, 1);
}

}  // namespace
}  // namespace kvo::zeph::test
