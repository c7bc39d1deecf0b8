/*
 * Runs the approach and the aiming phase of an attack, leaving the strike to derived classes. The
 * boss moves to its range, the intro follows, and the telegraph loop tracks the character's lane
 * through an event subscription until the lock time. TargetLane then keeps the last accepted lane
 * for the strike. The subscription ends with the loop or, if the attack is cut short, on disposal.
 */
#include "bosses/common/aimed_boss_attack_command.hpp"

#include <utility>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "bosses/common/boss_attack_support.hpp"
#include "run/modules/lane_module.hpp"

namespace kvo::zeph {

float AimedBossAttackCommand::GetOrientationDegreesForLane(Lane lane) {
    switch (lane) {
        case Lane::LEFT:
            return -25.0f;
        case Lane::RIGHT:
            return 25.0f;
        // MIDDLE lands here together with a lane not listed above, so such a lane means facing
        // straight ahead.
        default:
            return 0.0f;
    }
}

AimedBossAttackCommand::AimedBossAttackCommand(AttackIntensity intensity,
                                               std::shared_ptr<AimedShotIntensityVO> record,
                                               bool turnsToTarget)
    : BossBaseAttackCommand(intensity),
      m_Record(std::move(record)),
      m_TurnsToTarget(turnsToTarget),
      m_Character(BossAttackSupport::RunCharacter()) {
    // Read through the member, since the parameter was moved into it. The record must not be null.
    TelegraphLoopDuration = m_Record->TelegraphLoopDuration;
}

void AimedBossAttackCommand::ExecuteActual() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    Move(boss->VirtualZDistanceProjectileRange() + RANGE_OFFSET, MOVE_SPEED, Ease::InOutQuad,
         [this] { BeginAttackIntro(); });
}

void AimedBossAttackCommand::HandleOnBossTelegraphLoopStart() {
    if (kvo::zeph::Character* character = m_Character.get(); character && !m_IsSubscribedToLaneChange) {
        character->OnCharacterLaneChange.add(this, &AimedBossAttackCommand::UpdateAimAtCharacterLane);
        m_IsSubscribedToLaneChange = true;
    }
    // Aims once at the current lane, since no event comes until the character changes lane.
    UpdateAimAtCharacterLane();
}

void AimedBossAttackCommand::UpdateAimAtCharacterLane() {
    // From the lock time on, lane changes still arrive but are ignored, which fixes the lane for
    // the strike.
    if (ElapsedTelegraphTime() >= m_Record->TelegraphTargetLockTiming) return;
    kvo::zeph::Character* character = m_Character.get();
    if (!character) return;
    // A character without a lane module counts as being in the middle, so a target still appears.
    m_TargetLane = character->LaneModule() ? character->LaneModule()->CurrentLane() : Lane::MIDDLE;
    if (!m_HasTelegraphTargetBeenSet) {
        m_ActiveTelegraphTargetID = SpawnTelegraphTarget(
            m_TargetLane, m_Record->TelegraphTargetLocationDuration, m_Record->TelegraphTargetBlinkThreshold);
        m_HasTelegraphTargetBeenSet = true;
    } else {
        MoveTelegraphTarget(m_ActiveTelegraphTargetID, m_TargetLane, m_Record->TelegraphTargetAdjustTiming());
    }
    // Attacks that don't turn keep their yaw; the target and the stored lane follow the character
    // all the same.
    if (m_TurnsToTarget) Orient(GetOrientationDegreesForLane(m_TargetLane), 1.0f, Ease::InOutQuad);
}

void AimedBossAttackCommand::HandleTelegraphLoopComplete() {
    UnsubscribeLaneChange();
}

void AimedBossAttackCommand::UnsubscribeLaneChange() {
    // Makes the second call harmless when the loop completes and the command is disposed later.
    if (!m_IsSubscribedToLaneChange) return;
    m_IsSubscribedToLaneChange = false;
    if (kvo::zeph::Character* character = m_Character.get())
        character->OnCharacterLaneChange.remove(this, &AimedBossAttackCommand::UpdateAimAtCharacterLane);
}

void AimedBossAttackCommand::DisposeSelf() {
    // Needs m_Character, so it runs before the reference is cleared.
    UnsubscribeLaneChange();
    m_Character = nullptr;
    BossBaseAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
