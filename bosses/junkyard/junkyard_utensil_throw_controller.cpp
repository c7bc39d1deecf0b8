/*
 * Drives one projectile through a state machine held in m_State. The constructor ties it to the
 * boss's hand and speed, and BeginThrow puts it on a lane and gives back its own speed. Each
 * update then acts on the current state: follow the hand, fly the arc, wobble, or wait for a
 * reason to be knocked away. The collision handler can switch the state between updates, and the
 * knock-away tween sets COMPLETE, which IsProjectileControlComplete reports.
 */
#include "bosses/junkyard/junkyard_utensil_throw_controller.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/rotation.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

JunkyardUtensilThrowController::JunkyardUtensilThrowController(Projectile* projectile, Boss* boss,
                                                               Character* character)
    : ProjectileController(projectile, boss, character) {
    Projectile* utensil = ControlledProjectile();
    if (!utensil) return;
    if (ProjectileSession* session = utensil->ProjectileSession()) {
        // Saved before the boss's speed overwrites it, because BeginThrow needs it for the flight.
        m_ProjectileSpeed = session->Speed;
        if (const BossSession* pace = boss->BossSession()) session->Speed = pace->Speed;
    }
    utensil->OnNonDamagingCollisionDetected.add(
        this, &JunkyardUtensilThrowController::HandleOnNonDamagingCollisionDetected);
    m_IsListeningToCollisions = true;
    m_SpawnTransform = boss->GetWeaponSpawnTransformByID(SPAWN_SLOT_ID);
    m_State = ThrowState::SPAWNED;
}

void JunkyardUtensilThrowController::BeginThrow(Lane lane) {
    Projectile* utensil = ControlledProjectile();
    const Character* character = dynamic_cast<Character*>(TargetActor());
    const GameDataManager* registry = GameDataManager::Instance();
    if (!utensil || !character || !registry || !registry->GameSession || !registry->GameSession->Definition)
        return;
    // Set only after the checks, so a call that cannot find what it needs leaves the utensil in
    // the hand.
    m_State = ThrowState::THROWN;
    const InitialSetupDefinition& setup = *registry->GameSession->Definition->InitialSetup;
    const float* offset = setup.LaneOffsets.find(lane);
    const std::string id = utensil->ProjectileSession() && utensil->ProjectileSession()->Definition()
                               ? utensil->ProjectileSession()->Definition()->ID
                               : std::string();
    // An id without a spawn range starts the throw at the character's own Z.
    const float* range = setup.SpawnRanges.find(id);
    utensil->SetVirtualPosition(offset ? *offset : 0.0f, THROW_HEIGHT,
                                character->VirtualPositionZ() - (range ? *range : 0.0f));
    if (LaneModule* lanes = utensil->LaneModule()) lanes->SetCurrentLane(lane);
    if (ProjectileSession* session = utensil->ProjectileSession()) session->Speed = m_ProjectileSpeed;
    m_StartHeight = utensil->VirtualPositionY();
    // The rise is measured from the actual start height: from 2 it is 6 - 2 = 4.
    m_StartToApex = APEX_HEIGHT - m_StartHeight;
    // In the hand these transforms were given world positions and rotations. The local offsets
    // that left behind must be cleared, or the utensil would fly beside its virtual position and
    // tilted.
    if (platform::Transform* position = utensil->Position.get())
        position->setLocalPosition(platform::Vec3(0.0f));
    if (platform::Transform* orientation = utensil->Orientation.get())
        orientation->setLocalRotation(platform::identityQuat());
    if (platform::Transform* visual = utensil->Visual.get())
        visual->setLocalRotation(platform::identityQuat());
}

void JunkyardUtensilThrowController::InternalOnSelfUpdating(float deltaTime) {
    Projectile* utensil = ControlledProjectile();
    if (!utensil) return;
    const float progress = RelativeDistanceCovered();
    switch (m_State) {
        case ThrowState::SPAWNED:
            if (const platform::Transform* hand = m_SpawnTransform.get()) {
                if (platform::Transform* position = utensil->Position.get())
                    position->setPosition(hand->position());
                if (platform::Transform* orientation = utensil->Orientation.get())
                    orientation->setRotation(hand->rotation());
            }
            break;
        case ThrowState::THROWN:
            UpdateThrown(*utensil, progress);
            break;
        case ThrowState::LANDED:
            UpdateLanded(*utensil, deltaTime);
            break;
        case ThrowState::WAITING:
            // Progress is high when the utensil lands and comes down as the boss closes in, so
            // this fires at a tenth of the distance or less. A minion hit skips that wait.
            if (progress <= BOSS_REACH || m_HitByMinion) KnockAway(*utensil);
            break;
        case ThrowState::DISCARDING:
        case ThrowState::COMPLETE:
            break;
    }
}

void JunkyardUtensilThrowController::UpdateThrown(Projectile& utensil, float progress) {
    const float pi = std::numbers::pi_v<float>;
    // The first half is a plain sine arc; in the second the amplitude also shrinks, to 2.5 percent
    // at the end, so the fall is steeper than the rise. From height 2, progress 0.25 gives about
    // 4.83, 0.5 gives 6, 0.75 gives about 3.45 and 1 is back at 2.
    const float apex =
        progress <= 0.5f ? m_StartToApex : m_StartToApex * (1.0f - 0.975f * 2.0f * (progress - 0.5f));
    utensil.SetVirtualPositionY(m_StartHeight + apex * std::sin(pi * progress));
    if (platform::Transform* orientation = utensil.Orientation.get()) {
        // rotate adds to the current rotation, so each frame starts from identity; otherwise the
        // angles would pile up. The pitch goes from 45 degrees through 90 at mid-flight to 135 at
        // the end.
        orientation->setLocalRotation(platform::identityQuat());
        orientation->rotate(platform::Vec3(90.0f + 45.0f * 2.0f * (progress - 0.5f), 0.0f, 0.0f));
    }
    if (platform::Transform* visual = utensil.Visual.get()) {
        visual->setLocalRotation(platform::identityQuat());
        // One full turn over the flight, kept on a separate transform so that it does not disturb
        // the pitch.
        visual->rotate(platform::Vec3(0.0f, 360.0f * progress, 0.0f));
    }
    // Checked after the pose is set, so EnterLanded lowers the utensil from its final height in
    // the arc.
    if (DistanceCovered() >= m_DistanceToTravel) EnterLanded(utensil);
}

void JunkyardUtensilThrowController::EnterLanded(Projectile& utensil) {
    m_State = ThrowState::LANDED;
    if (ProjectileSession* session = utensil.ProjectileSession()) {
        session->Speed = 0.0f;
        session->SetWillCauseDamage(false);
    }
    utensil.SetVirtualPositionY(utensil.VirtualPositionY() - LANDED_DROP);
    BossCommandActions::PlayOneShot(LAND_SFX, AudioGroup::SFX);
    // Raised last, so listeners find the utensil already stopped, harmless and in LANDED.
    OnProjectileHandlingComplete.raise(this);
}

void JunkyardUtensilThrowController::UpdateLanded(Projectile& utensil, float deltaTime) {
    m_TimeSinceLanding += deltaTime;
    if (platform::Transform* orientation = utensil.Orientation.get()) {
        // The swing fades along a smoothstep curve: at 0 it can reach 25 degrees, at 0.5 the fade
        // is 0.5 and it reaches 12.5, and at 1 it is gone. The fade is fixed to one second, so a
        // different WOBBLE_DURATION needs a matching change here.
        const float u = std::clamp(1.0f - m_TimeSinceLanding, 0.0f, 1.0f);
        const float fade = 3.0f * u * u - 2.0f * u * u * u;
        const platform::Vec3 angles = orientation->localEulerAngles();
        // Only X is rewritten, so the utensil keeps the Y and Z angles it landed with. The sine
        // takes radians, which makes about 16 swings a second.
        orientation->setLocalEulerAngles(
            platform::Vec3(fade * 25.0f * std::sin(100.0f * m_TimeSinceLanding), angles.y, angles.z));
    }
    if (m_TimeSinceLanding >= WOBBLE_DURATION) m_State = ThrowState::WAITING;
}

void JunkyardUtensilThrowController::KnockAway(Projectile& utensil) {
    // Leaving WAITING at once keeps the next update from starting another knock-away.
    m_State = ThrowState::DISCARDING;
    platform::Transform* position = utensil.Position.get();
    if (!position) {
        m_State = ThrowState::COMPLETE;
        return;
    }
    // The middle lane, or a utensil without a lane module, goes the same way as the right lane.
    const bool left = utensil.LaneModule() && utensil.LaneModule()->CurrentLane() == Lane::LEFT;
    // Tilts straight up by 45 degrees, toward negative X for the left lane and positive X
    // otherwise. Over a distance of 20 that is about 14.1 sideways and 14.1 up.
    const platform::Vec3 direction =
        platform::angleAxis(left ? 45.0f : -45.0f, platform::Vec3(0.0f, 0.0f, 1.0f)) *
        platform::Vec3(0.0f, 1.0f, 0.0f);
    // A second knock-away replaces the first: the running one is stopped before the next starts.
    DisposeKnockAway();
    namespace tw = platform::tween;
    tw::Sequence sequence = tw::sequence();
    sequence.appendCallback([] { BossCommandActions::PlayOneShot(KNOCK_AWAY_SFX, AudioGroup::SFX); });
    sequence.append(tw::localMove(position, direction * KNOCK_AWAY_DISTANCE, KNOCK_AWAY_DURATION)
                        .relative(true)
                        .onComplete([this] { m_State = ThrowState::COMPLETE; }));
    // Two incremental loops of 0.5 fill the move's 1.0, each adding 180 degrees on X and Y.
    // Changing one duration without the other would put spin and move out of step.
    sequence.join(tw::localRotate(position, platform::Vec3(180.0f, 180.0f, 0.0f), KNOCK_AWAY_SPIN_PERIOD,
                                  tw::RotateMode::Beyond360)
                      .relative(true)
                      .loops(SPIN_TURNS, tw::LoopType::Incremental));
    sequence.target(this);
    // Kept in a member so that DisposeKnockAway can stop it.
    m_KnockAwaySequence = sequence;
    DeltaTimeManager::RegisterSequence(m_KnockAwaySequence);
}

// Unhooks first so that one hit counts once, then leaves the knock-away itself to the next update.
// After landing this cuts the wobble short; during a running knock-away it leads to a second one.
void JunkyardUtensilThrowController::HandleOnNonDamagingCollisionDetected() {
    StopListeningToCollisions();
    m_HitByMinion = true;
    m_State = ThrowState::WAITING;
}

void JunkyardUtensilThrowController::StopListeningToCollisions() {
    if (!m_IsListeningToCollisions) return;
    m_IsListeningToCollisions = false;
    if (Projectile* utensil = ControlledProjectile())
        utensil->OnNonDamagingCollisionDetected.remove(
            this, &JunkyardUtensilThrowController::HandleOnNonDamagingCollisionDetected);
}

// The sequence's completion callback writes to this controller, so it has to be stopped before the
// controller goes away.
void JunkyardUtensilThrowController::DisposeKnockAway() {
    if (m_KnockAwaySequence.isActive()) DeltaTimeManager::DisposeSequence(m_KnockAwaySequence);
    m_KnockAwaySequence = {};
}

void JunkyardUtensilThrowController::DisposeSelf() {
    StopListeningToCollisions();
    DisposeKnockAway();
    m_SpawnTransform = nullptr;
    ProjectileController::DisposeSelf();
}

}  // namespace kvo::zeph
