// The Library boss's artillery: the upward beam, the falling beams on each lane and the rig's lane counts.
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
#include "bosses/common/boss_attack_support.hpp"
#include "bosses/library/library_attack_artillery_command.hpp"
#include "bosses/library/outro_library_artillery_beam_weapon_controller.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/templates/boss_templates.hpp"
#include "tests/game/run/library_boss_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- The artillery ------------------------------------------------------------------------------

class LibraryArtilleryTest : public LibraryBossTest {
protected:
    // Dereferences the rig pointer unchecked, so the fixture must have spawned a boss with a rig
    // before a test calls this or Volume.
    BossCollisionRig& Rig() { return *boss->BossCollisionRig(); }
    CollisionVolume& Volume(LaneTarget target) { return *Rig().Volume(target); }
    // Tells falling beams from the upward one by their session's culling length. The comparison is
    // exact, which works because 60 has an exact float form and is assigned, not computed. A
    // change to that length in the attack must be made here too, or the list comes back empty.
    std::vector<BeamWeapon*> FallingBeams() const {
        return Added<BeamWeapon, BeamWeaponSession>(
            [](const BeamWeaponSession& session) { return session.CullingLengthTarget == 60.0f; });
    }
    // The definition is tested for null first, so an effect without one is left out instead of
    // being dereferenced.
    std::vector<Effect*> TelegraphTargets() const {
        return Added<Effect, EffectSession>([](const EffectSession& session) {
            return session.Definition() && session.Definition()->ID == Effect::BOSS_TELEGRAPH_TARGET_ID;
        });
    }
    // Builds a falling beam's session by hand, so a test can start a controller without running
    // the whole attack. Every call returns a new session, which lets two beams fall side by side
    // without sharing state.
    std::shared_ptr<BeamWeaponSession> FallingSession() {
        auto session = std::make_shared<BeamWeaponSession>(
            registry().GameSession->Definition->GetBeamWeaponDefinitionByID(
                LibraryAttackArtilleryCommand::BEAM_ID),
            BeamWeaponSession::DEFAULT_GET_SPAWNPOINT, BeamWeaponSession::DEFAULT_GET_TARGETPOINT,
            BeamWeaponSession::DEFAULT_GET_VIRTUAL_Z);
        // The same speed as the EASY artillery record holds.
        session->BeamSpeed = 30.0f;
        session->LifetimeLengthTarget = 8.0f;
        session->VisibleLengthTarget = 60.0f;
        // Matches the length FallingBeams filters on, so a beam built from this session counts as
        // a falling one.
        session->CullingLengthTarget = 60.0f;
        session->WeaponSpawnID = LibraryAttackArtilleryCommand::WEAPON_SPAWN_ID;
        return session;
    }
};

TEST_F(LibraryArtilleryTest, OneUpwardBeamThenAFallingBeamOnEachLaneEachAnnouncedAndSounded) {
    // Opened before the attack starts, so no cue can sound ahead of the log.
    CueLog cues;
    // NIGHTMARE sets the 0.33 s spacing checked below, through its record's OutroSpawnDelay.
    auto artillery = Run(std::make_shared<LibraryAttackArtilleryCommand>(AttackIntensity::NIGHTMARE));
    // The set drops duplicates, so a size of 3 means no ground target comes twice. The order
    // itself is not pinned down, and later checks read it from the command.
    std::set<LaneTarget> grounds(artillery->GroundLaneOrder().begin(), artillery->GroundLaneOrder().end());
    EXPECT_EQ(grounds.size(), 3u);
    // LEFT_GROUND and LEFT_AIR are different targets on one lane, so both are reduced to their
    // lane before comparing. A mismatch would arm the air volume of one lane and the ground volume
    // of another for the same beam.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(BossAttackSupport::LaneOf(artillery->GroundLaneOrder()[i]),
                  BossAttackSupport::LaneOf(artillery->AirLaneOrder()[i]));

    ASSERT_TRUE(RunUntil([&] { return Saw("attack loop"); }));
    // The attack loop may begin only once the boss has backed off to its range plus 6.
    EXPECT_NEAR(boss->VirtualZDistanceToCharacter(), boss->VirtualZDistanceProjectileRange() + 6.0f, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return !Added<BeamWeapon>().empty(); }, 1.0f));
    BeamWeapon* upward = Added<BeamWeapon>().front();
    EXPECT_FLOAT_EQ(upward->BeamWeaponSession()->LifetimeLengthTarget, 24.0f);
    EXPECT_EQ(upward->BeamWeaponSession()->WeaponSpawnID, LibraryAttackArtilleryCommand::WEAPON_SPAWN_ID);
    // The upward beam is up alone at this point; the falling ones must not share its start.
    EXPECT_TRUE(FallingBeams().empty());

    // Each falling beam's target shows on its lane when the beam spawns; they come 0.33 s apart.
    std::vector<float> spawnedAt;
    // Both lists catch up with the current count at every poll, so entry i is the time beam or cue
    // i was first seen, accurate to one poll. If two arrive in the same poll, the inner loops
    // stamp both with the same time.
    std::vector<float> fallingCueAt;
    ASSERT_TRUE(RunUntil([&] {
        while (spawnedAt.size() < FallingBeams().size()) spawnedAt.push_back(runTime);
        while (fallingCueAt.size() < size_t(cues.Count(LibraryAttackArtilleryCommand::INK_FALLING_SFX)))
            fallingCueAt.push_back(runTime);
        // Waits for the third cue as well as the logic, so the list has three entries to index
        // whichever comes last.
        return artillery->IsAttackLogicComplete() && fallingCueAt.size() == 3;
    }));
    ASSERT_EQ(spawnedAt.size(), 3u);
    EXPECT_NEAR(spawnedAt[1] - spawnedAt[0], 0.33f, 1.0f / 30.0f);
    // Measured from the first beam and not the second, so the rounding of two gaps does not add
    // up.
    EXPECT_NEAR(spawnedAt[2] - spawnedAt[0], 0.66f, 1.0f / 30.0f);
    // A cue follows its own beam by 1 s. With beams at 0, 0.33 and 0.66 the cues come near 1, 1.33
    // and 1.66, so all three beams are out before the first cue sounds.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(fallingCueAt[i] - spawnedAt[i], 1.0f, 1.0f / 15.0f);
    std::vector<Effect*> targets = TelegraphTargets();
    ASSERT_EQ(targets.size(), 3u);
    // Targets are listed in the order they were added, so the i-th must stand on the i-th lane of
    // the command's order.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(LaneAt(targets[i]->VirtualPositionX()),
                  BossAttackSupport::LaneOf(artillery->GroundLaneOrder()[i]));
    EXPECT_EQ(cues.Count(OutroLibraryArtilleryBeamWeaponController::INK_IMPACT_SFX), 3);
    EXPECT_EQ(artillery->OutroShotCount(), 3);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    // Compares the whole list, so a repeated or extra event fails as well as a missing one.
    EXPECT_EQ(events, (std::vector<std::string>{"telegraph loop", "attack loop", "attack complete"}));
    // Every enable must have been matched by a disable, in the air and on the ground. A count left
    // above zero would keep that lane's volume on after the attack. The target is printed as a
    // number to identify the one that failed.
    for (LaneTarget target : {LaneTarget::LEFT_GROUND, LaneTarget::LEFT_AIR, LaneTarget::MIDDLE_GROUND,
                              LaneTarget::MIDDLE_AIR, LaneTarget::RIGHT_GROUND, LaneTarget::RIGHT_AIR})
        EXPECT_EQ(Volume(target).EnableCount(), 0) << int32_t(target);
}

TEST_F(LibraryArtilleryTest, AFallingBeamArmsAirThenGroundAndStandsStillWithItsVolumesWhilePaused) {
    // Started without the attack command, so the counts read below come from this one beam.
    auto controller = BaseArtilleryBeamWeaponController::Start<OutroLibraryArtilleryBeamWeaponController>(
        OutroLibraryArtilleryBeamWeaponVO(LaneTarget::MIDDLE_AIR, LaneTarget::MIDDLE_GROUND,
                                          CameraRig::ShakeIntensity::MODERATE, 1.25f),
        FallingSession(), boss, 0.0f);
    std::vector<std::string> order;
    bool ended = false;
    controller->OnBeamComplete.add([&](BaseArtilleryBeamWeaponController*) { ended = true; });
    ASSERT_TRUE(RunUntil(
        [&] {
            // Adds an entry only when the volume differs from the last one noted, so air, air,
            // ground, ground becomes air, ground. While both are on the entries alternate, so the
            // first and last carry the order.
            if (Volume(LaneTarget::MIDDLE_AIR).IsEnabled() && (order.empty() || order.back() != "air"))
                order.push_back("air");
            if (Volume(LaneTarget::MIDDLE_GROUND).IsEnabled() && (order.empty() || order.back() != "ground"))
                order.push_back("ground");
            return controller->Impact().FirstGroundHit();
        },
        5.0f));
    // Stops the test here if no volume was seen, since front and back on an empty vector are
    // undefined.
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "air");
    EXPECT_EQ(order.back(), "ground");
    EXPECT_TRUE(controller->Impact().IsCollidingWithGroundCollider());
    BeamWeapon* beam = controller->SpawnedBeam();
    ASSERT_NE(beam, nullptr);

    // Paused mid-fall it keeps its place and its volume.
    SetPaused(true);
    // Read after the pause takes hold, so movement from the last running step is already in it.
    const float distance = controller->Impact().DistSinceFirstGroundHit();
    step(30);
    EXPECT_FLOAT_EQ(controller->Impact().DistSinceFirstGroundHit(), distance);
    EXPECT_TRUE(Volume(LaneTarget::MIDDLE_GROUND).IsEnabled());
    // The waits below need the beam to move again.
    SetPaused(false);

    // Left behind by half the ground volume's depth it hurts no more, but still shakes the floor.
    ASSERT_TRUE(RunUntil([&] { return controller->Impact().SkipCollisions() || ended; }, 5.0f));
    // The wait also stops when the beam ends; this tells the two cases apart and proves the
    // volumes went off while the beam was still running.
    EXPECT_FALSE(ended);
    // Half the depth is the distance from the volume's centre to its far edge.
    EXPECT_GE(controller->Impact().DistSinceFirstGroundHit(), BossTemplates::VOLUME_SIZE.z * 0.5f);
    EXPECT_EQ(Volume(LaneTarget::MIDDLE_GROUND).EnableCount(), 0);
    EXPECT_EQ(Volume(LaneTarget::MIDDLE_AIR).EnableCount(), 0);
    // The id is -1 when no shake is held, so the shake outlasts the volumes and is released when
    // the beam completes.
    EXPECT_NE(controller->CameraShakeID(), -1);
    ASSERT_TRUE(RunUntil([&] { return ended; }, 10.0f));
    EXPECT_EQ(controller->CameraShakeID(), -1);
}

TEST_F(LibraryArtilleryTest, TwoUsersOfOneLaneKeepTheRigsCountsBalanced) {
    // Another user (the next beam, a thrown obstacle) holds the middle lane throughout.
    Rig().EnableAttackCollision(LaneTarget::MIDDLE_GROUND);
    // These two calls put both counts at 1 before any beam starts. Each beam may raise them and
    // must take back the same amount, so they can never fall below 1.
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
    // Sampled at every poll because the final counts cannot show a dip: one disable too many
    // followed by one enable too many ends balanced, yet leaves the lane harmless for a while.
    int32_t lowest = 1;
    ASSERT_TRUE(RunUntil(
        [&] {
            lowest = std::min({lowest, Volume(LaneTarget::MIDDLE_GROUND).EnableCount(),
                               Volume(LaneTarget::MIDDLE_AIR).EnableCount()});
            // Waits for the first beam alone, so the second can still be holding volumes when it
            // is disposed.
            return ended;
        },
        10.0f));
    // Ended mid-way by a game over, the second gives back only what it held.
    second->Dispose();
    // Covers the time up to the first beam's end; the counts below cover the second's disposal.
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(Volume(LaneTarget::MIDDLE_GROUND).EnableCount(), 1);
    EXPECT_EQ(Volume(LaneTarget::MIDDLE_AIR).EnableCount(), 1);
    EXPECT_TRUE(Volume(LaneTarget::MIDDLE_GROUND).IsEnabled());
}

TEST_F(LibraryArtilleryTest, AnAttackDisposedBeforeItsUpwardBeamEndsFiresNoFallingBeams) {
    auto artillery = Run(std::make_shared<LibraryAttackArtilleryCommand>(AttackIntensity::HARD));
    ASSERT_TRUE(RunUntil([&] { return !Added<BeamWeapon>().empty(); }));
    artillery->Dispose();
    // Without this wait the checks would pass even with a spawn still pending. At HARD the three
    // falling beams would span 1 s, from two gaps of 0.5 s.
    RunFor(4.0f);
    EXPECT_TRUE(FallingBeams().empty());
    EXPECT_TRUE(TelegraphTargets().empty());
}

}  // namespace
}  // namespace kvo::zeph::test
