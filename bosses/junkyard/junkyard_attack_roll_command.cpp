/*
 * Runs a boss roll as a chain of callbacks. ExecuteActual moves the boss, turns it and triggers
 * the range change clip; that clip's event picks a side and slides the boss there, and arrival
 * begins the intro. The telegraph and attack loop hooks then reshape the boss's collider, and the
 * attack loop creates the roll controller, whose completion sets the finish trigger.
 * HandleAttackComplete restores the collider and reports the end. DisposeSelf can undo the
 * collider change, subscriptions and tween from whichever step was reached.
 */
#include "bosses/junkyard/junkyard_attack_roll_command.hpp"

#include <cmath>

#include "actors/actor_visual.hpp"
#include "actors/boss.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/box_collider.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace {

using Ease = platform::tween::Ease;

}  // namespace

JunkyardAttackRollCommand::JunkyardAttackRollCommand(AttackIntensity intensity)
    : BossBaseAttackCommand(intensity),
      m_IntensityVO(std::make_shared<JunkyardAttackRollIntensityVO>(intensity)) {
    m_RollSpeed = m_IntensityVO->RollSpeed;
    TelegraphLoopDuration = m_IntensityVO->TelegraphLoopDuration;
    AttackLoopDuration = ATTACK_LOOP_DURATION;
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_JUNKYARD_ROLLER_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_JUNKYARD_ROLLER_ENTER_ATTACK;
    EndStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
    const kvo::zeph::Boss* boss = Boss();
    const ActorVisual* visual = boss ? boss->ObjectVisual() : nullptr;
    // The original centre and size are captured here, before a phase changes them, so
    // RestoreCollider can put them back. With no boss, visual or box collider the reference stays
    // empty and the collider steps do nothing.
    m_Collider = visual ? visual->object().getInChildren<platform::physics::BoxCollider>(true) : nullptr;
    if (const platform::physics::BoxCollider* collider = m_Collider.get()) {
        m_ColliderCentre = collider->center();
        m_ColliderSize = collider->size();
    }
}

// False until the attack loop has created the roll controller, so the back-off, the jump and the
// telegraph give no immunity.
bool JunkyardAttackRollCommand::IsBossImmuneToDaze() const {
    return m_RollController && m_RollController->HasMovedBeyondPlayer();
}

void JunkyardAttackRollCommand::ExecuteActual() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    // Each step starts in the completion callback of the one before: the turn waits for the move,
    // and the trigger waits for the turn. The innermost callback fetches the boss again instead of
    // keeping the pointer from the start.
    Move(boss->VirtualZDistanceProjectileRange() + ARTILLERY_RANGE_EXTRA, ARTILLERY_RANGE_SPEED,
         Ease::InOutQuad, [this] {
             Orient(0.0f, FACE_DOWN_TRACK_SPEED_MULTIPLIER, Ease::InOutQuad, [this] {
                 kvo::zeph::Boss* jumping = Boss();
                 BossEventActions* relay = jumping ? jumping->AnimationEvents() : nullptr;
                 // The subscription comes before the trigger, so the clip's event cannot be
                 // missed. The flag prevents a second subscription, which would run the handler
                 // twice.
                 if (relay && !m_IsListeningToRangeChange) {
                     relay->OnBossRangeChangeStart.add(this,
                                                       &JunkyardAttackRollCommand::HandleOnRangeChangeStart);
                     m_IsListeningToRangeChange = true;
                 }
                 BossCommandActions::SetTrigger(jumping, BossAnimationConstants::TRIGGER_RANGE_CHANGE);
             });
         });
}

void JunkyardAttackRollCommand::HandleOnRangeChangeStart() {
    // Values below 0.5 pick the left lane; 0.5 itself picks the right.
    const Lane side = platform::random().value() < LEFT_SIDE_BELOW ? Lane::LEFT : Lane::RIGHT;
    // The middle lane is in both cases a target, so the lane on the side not chosen is the one
    // left out.
    m_TargetLanes = {LaneTarget::MIDDLE_GROUND,
                     side == Lane::LEFT ? LaneTarget::LEFT_GROUND : LaneTarget::RIGHT_GROUND};
    kvo::zeph::Boss* boss = Boss();
    const GameDataManager* registry = GameDataManager::Instance();
    if (!boss || !registry || !registry->GameSession || !registry->GameSession->Definition) return;
    const float* offset = registry->GameSession->Definition->InitialSetup->LaneOffsets.find(side);
    // A side with no entry in LaneOffsets falls back to X 0.
    const float targetX = offset ? *offset : 0.0f;
    // Already in place: arrival is handled directly instead of through a tween of zero duration.
    if (boss->VirtualPositionX() == targetX) {
        HandleLaneReached();
        return;
    }
    // A repeated event would otherwise leave two tweens writing the boss's X at once.
    DisposeSidewaysTween();
    platform::Ref<kvo::zeph::Boss> ref = boss;
    // Duration is distance over SIDEWAYS_SPEED, so a shift of 2.5 takes 0.25 seconds; with the
    // easing, 10 is the average speed and not a constant one. The lambdas test the reference on
    // each call, so an empty one is skipped.
    m_SidewaysTween =
        platform::tween::to([ref] { return ref ? ref->VirtualPositionX() : 0.0f; },
                            [ref](float x) {
                                if (kvo::zeph::Boss* b = ref.get()) b->SetVirtualPositionX(x);
                            },
                            targetX, std::fabs(boss->VirtualPositionX() - targetX) / SIDEWAYS_SPEED)
            .ease(Ease::InOutQuad)
            .target(this);
    m_SidewaysTween.onComplete([this] { HandleLaneReached(); });
    // Registered here, so it has to be ended through DeltaTimeManager::DisposeTweener, as
    // DisposeSidewaysTween does.
    DeltaTimeManager::RegisterTweener(m_SidewaysTween);
}

// Reached from the tween's completion or straight from the event handler. It stops listening
// before the intro begins, so a further range change event cannot pick another lane during the
// attack.
void JunkyardAttackRollCommand::HandleLaneReached() {
    DisposeSidewaysTween();
    StopListeningToRangeChange();
    HandleMoveToTargetLaneComplete();
}

void JunkyardAttackRollCommand::HandleMoveToTargetLaneComplete() {
    BeginAttackIntro();
}

// Only the height changes; X and Z come from the captured shape, so repeated calls do not add up.
void JunkyardAttackRollCommand::SetColliderHeight(float centreY, float sizeY) {
    if (platform::physics::BoxCollider* collider = m_Collider.get()) {
        collider->setCenter(platform::Vec3(m_ColliderCentre.x, centreY, m_ColliderCentre.z));
        collider->setSize(platform::Vec3(m_ColliderSize.x, sizeY, m_ColliderSize.z));
    }
}

void JunkyardAttackRollCommand::RestoreCollider() {
    if (platform::physics::BoxCollider* collider = m_Collider.get()) {
        collider->setCenter(m_ColliderCentre);
        collider->setSize(m_ColliderSize);
    }
}

void JunkyardAttackRollCommand::HandleOnBossTelegraphLoopStart() {
    // In the collider's own space, centre 3.5 with height 2 spans 2.5 to 4.5. The attack loop's
    // centre of 1 brings it down to 0 to 2.
    SetColliderHeight(TELEGRAPH_COLLIDER_CENTRE_Y, ROLL_COLLIDER_SIZE_Y);
}

void JunkyardAttackRollCommand::HandleOnBossAttackLoopStart() {
    SetColliderHeight(ROLL_COLLIDER_CENTRE_Y, ROLL_COLLIDER_SIZE_Y);
    // A controller left from an earlier loop start is unhooked and disposed before its replacement
    // is made, so two never drive the boss together.
    DisposeRollController();
    m_RollController = std::make_shared<JunkyardRollController>(Boss(), m_RollSpeed, m_TargetLanes);
    m_RollController->OnAttackComplete.add(this, &JunkyardAttackRollCommand::HandleRollComplete);
}

// Only asks the animator to finish. The logic is reported complete later, in HandleAttackComplete.
void JunkyardAttackRollCommand::HandleRollComplete() {
    BossCommandActions::SetTrigger(Boss(), EndStartAnimationTrigger);
}

void JunkyardAttackRollCommand::HandleAttackComplete() {
    // Restored before completion is reported, so whatever reacts to the report finds the original
    // collider.
    RestoreCollider();
    OnBossAttackLogicComplete();
}

void JunkyardAttackRollCommand::StopListeningToRangeChange() {
    if (!m_IsListeningToRangeChange) return;
    m_IsListeningToRangeChange = false;
    if (BossEventActions* relay = Boss() ? Boss()->AnimationEvents() : nullptr)
        relay->OnBossRangeChangeStart.remove(this, &JunkyardAttackRollCommand::HandleOnRangeChangeStart);
}

void JunkyardAttackRollCommand::DisposeSidewaysTween() {
    if (m_SidewaysTween.isActive()) DeltaTimeManager::DisposeTweener(m_SidewaysTween);
    m_SidewaysTween = {};
}

void JunkyardAttackRollCommand::DisposeRollController() {
    if (!m_RollController) return;
    // Unhooked before Dispose, so disposal cannot come back as a completed roll and set the finish
    // trigger.
    m_RollController->OnAttackComplete.remove(this, &JunkyardAttackRollCommand::HandleRollComplete);
    m_RollController->Dispose();
    m_RollController = nullptr;
}

void JunkyardAttackRollCommand::DisposeSelf() {
    // Needs m_Collider, so it runs before that reference is cleared. The base class goes last
    // because StopListeningToRangeChange still asks for the boss. The helpers check their own
    // state, so steps not reached cost nothing.
    RestoreCollider();
    StopListeningToRangeChange();
    DisposeRollController();
    DisposeSidewaysTween();
    m_Collider = nullptr;
    BossBaseAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
