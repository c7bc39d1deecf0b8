/*
 * Drives the roll as a chain of constant-speed moves along the boss's distance to the character,
 * where the end of each move starts the next. The constructor starts the approach; collisions then
 * go on at the edge of the collision range and off at its far side, and the boss travels on to the
 * camera. There it jumps to its projectile range, high above the ground, and falls, which raises
 * the completion event. One distance tween and one height sequence hold the state, and both must
 * end before the controller does.
 */
#include "bosses/junkyard/junkyard_roll_controller.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "actors/actor_visual.hpp"
#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/tween/tween.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace {

// A missing collider counts as zero depth, so the range shrinks instead of failing.
float SizeZ(const platform::physics::BoxCollider* collider) {
    return collider ? collider->size().z : 0.0f;
}

void DisposeSequence(platform::tween::Sequence& sequence) {
    if (sequence.isActive()) DeltaTimeManager::DisposeSequence(sequence);
    sequence = {};
}

}  // namespace

JunkyardRollController::JunkyardRollController(Boss* boss, float attackSpeed, const TargetLanes& targetLanes)
    : m_Boss(boss), m_AttackSpeed(attackSpeed), m_TargetLanes(targetLanes) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative speeds;
    // the second test stops infinity. MoveTo divides by this value.
    if (!(attackSpeed > 0.0f) || !std::isfinite(attackSpeed))
        throw std::invalid_argument("[JunkyardRollController] - The roll needs a positive speed, got " +
                                    std::to_string(attackSpeed));
    // Without a boss both distances stay 0 and no move starts.
    if (!boss) return;
    const ActorVisual* visual = boss->ObjectVisual();
    const platform::physics::BoxCollider* own =
        visual ? visual->object().getInChildren<platform::physics::BoxCollider>(true) : nullptr;
    const kvo::zeph::BossCollisionRig* rig = boss->BossCollisionRig();
    // Half the summed depths is the centre distance at which the two boxes touch: depths of 4 and
    // 2 give 3, so collisions are on from 3 to -3.
    m_CollisionRange =
        (SizeZ(own) + SizeZ(rig ? rig->GetCollider(LaneTarget::MIDDLE_GROUND) : nullptr)) * 0.5f;
    const CameraRig* camera = BossCommandActions::RunCameraRig();
    // Measured once, before the boss moves; later stages use this stored value even if the camera
    // moves. A missing camera counts as Z 0.
    m_FarTarget = boss->VirtualPositionZ() - (camera ? camera->VirtualPositionZ() : 0.0f);
    MoveTo(m_CollisionRange, [this] { EnterCollisionRange(); });
}

// False if the boss, the registry or the character is missing. With the character at Z 10 it turns
// true once the boss is above 7.5.
bool JunkyardRollController::HasMovedBeyondPlayer() const {
    const kvo::zeph::Boss* boss = m_Boss.get();
    const GameDataManager* registry = GameDataManager::Instance();
    const Character* character = registry ? registry->Character.get() : nullptr;
    return boss && character &&
           boss->VirtualPositionZ() > character->VirtualPositionZ() - BEYOND_PLAYER_DISTANCE;
}

void JunkyardRollController::MoveTo(float target, std::function<void()> next) {
    namespace tw = platform::tween;
    DisposeDistanceTween();
    kvo::zeph::Boss* boss = m_Boss.get();
    if (!boss) return;
    platform::Ref<kvo::zeph::Boss> ref = m_Boss;
    // The time follows from the distance left, which keeps the speed the same in each stage: from
    // 30 to 3 at speed 15 takes 27 / 15 = 1.8 s.
    const float duration = std::fabs(boss->VirtualZDistanceToCharacter() - target) / m_AttackSpeed;
    m_DistanceTween = tw::to([ref] { return ref ? ref->VirtualZDistanceToCharacter() : 0.0f; },
                             [ref](float distance) {
                                 if (kvo::zeph::Boss* b = ref.get())
                                     b->SetVirtualZDistanceToCharacter(distance);
                             },
                             target, duration)
                          .ease(tw::Ease::Linear)
                          .target(this);
    // The finished handle is cleared before the next stage runs, because that stage may store a
    // new tween in the same member; clearing afterwards would lose it.
    m_DistanceTween.onComplete([this, next = std::move(next)] {
        m_DistanceTween = {};
        next();
    });
    DeltaTimeManager::RegisterTweener(m_DistanceTween);
}

void JunkyardRollController::DisposeDistanceTween() {
    if (m_DistanceTween.isActive()) DeltaTimeManager::DisposeTweener(m_DistanceTween);
    m_DistanceTween = {};
}

// The flag makes repeated calls harmless, so each target lane is switched once per change.
void JunkyardRollController::SetCollisions(bool enabled) {
    kvo::zeph::BossCollisionRig* rig = m_Boss ? m_Boss->BossCollisionRig() : nullptr;
    if (!rig || m_AreCollisionsEnabled == enabled) return;
    m_AreCollisionsEnabled = enabled;
    for (LaneTarget target : m_TargetLanes) {
        if (enabled)
            rig->EnableAttackCollision(target);
        else
            rig->DisableAttackCollision(target);
    }
}

void JunkyardRollController::EnterCollisionRange() {
    SetCollisions(true);
    // The negative target takes the boss through the character and out on the other side.
    MoveTo(-m_CollisionRange, [this] { LeaveCollisionRange(); });
}

void JunkyardRollController::LeaveCollisionRange() {
    SetCollisions(false);
    // Stops 5 short of the far target so the shake can begin before the boss gets there: with a
    // far target of -20 it begins at -15.
    MoveTo(m_FarTarget + PAST_CAMERA_MARGIN, [this] { ApproachCamera(); });
}

void JunkyardRollController::ApproachCamera() {
    if (CameraRig* camera = BossCommandActions::RunCameraRig())
        camera->ShakeForDuration(CameraRig::ShakeIntensity::MODERATE, CAMERA_SHAKE_DURATION, 1.0f);
    MoveTo(m_FarTarget, [this] { PastCamera(); });
}

void JunkyardRollController::PastCamera() {
    namespace tw = platform::tween;
    kvo::zeph::Boss* boss = m_Boss.get();
    if (!boss) return;
    // The jump back happens in one step, with the boss centred and 10 up, before the fall begins.
    boss->SetVirtualZDistanceToCharacter(boss->VirtualZDistanceProjectileRange());
    boss->SetVirtualPositionX(0.0f);
    boss->SetVirtualPositionY(DROP_HEIGHT);
    DisposeSequence(m_HeightSequence);
    platform::Ref<kvo::zeph::Boss> ref = m_Boss;
    tw::Sequence sequence = tw::sequence();
    // As the first step of the sequence, the sound plays when the fall starts.
    sequence.appendCallback([] { BossCommandActions::PlayOneShot(DROP_SFX, AudioGroup::SFX); });
    // Falling from 10 at speed 50 takes 0.2 s.
    sequence.append(tw::to([ref] { return ref ? ref->VirtualPositionY() : 0.0f; },
                           [ref](float y) {
                               if (kvo::zeph::Boss* b = ref.get()) b->SetVirtualPositionY(y);
                           },
                           0.0f, std::fabs(boss->VirtualPositionY()) / DROP_SPEED)
                        .ease(tw::Ease::Linear));
    sequence.target(this).onComplete([this] { OnAttackComplete.raise(); });
    m_HeightSequence = sequence;
    DeltaTimeManager::RegisterSequence(m_HeightSequence);
}

// Collisions still on are switched off while the boss can be reached, so an interrupted roll does
// not leave its lanes active. The tween and the sequence have callbacks into this object and are
// ended before the base is disposed; an interrupted roll does not raise the completion event.
void JunkyardRollController::DisposeSelf() {
    if (kvo::zeph::BossCollisionRig* rig = m_Boss ? m_Boss->BossCollisionRig() : nullptr) {
        if (m_AreCollisionsEnabled)
            for (LaneTarget target : m_TargetLanes) rig->DisableAttackCollision(target);
    }
    m_AreCollisionsEnabled = false;
    m_Boss = nullptr;
    DisposeDistanceTween();
    DisposeSequence(m_HeightSequence);
    OnAttackComplete.clear();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
