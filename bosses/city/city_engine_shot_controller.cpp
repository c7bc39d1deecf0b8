/*
 * Steers the engine through a state machine that runs one state per update, so a change of state
 * takes effect on the next update. Outbound and return motion come from the projectile session's
 * speed, while height, sideways offset and scale are computed from the relative distance covered.
 * Those values are blended from the pose captured at construction, so they do not build up error
 * from frame to frame.
 */
#include "bosses/city/city_engine_shot_controller.hpp"

#include <algorithm>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "platform/core/transform.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/projectile_session.hpp"

namespace kvo::zeph {

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

CityEngineShotController::CityEngineShotController(Projectile* projectile, Boss* boss, Character* character)
    : ProjectileController(projectile, boss, character) {
    if (Projectile* shot = ControlledProjectile()) {
        m_InitialXOffset = shot->VirtualPositionX();
        m_InitialYOffset = shot->VirtualPositionY();
        m_InitialScale = shot->transform().localScale();
    }
}

// Blends linearly from the starting height to the height at the player: from 2.75 to 0.75, a
// relative distance of 0.5 gives 1.75. Clamping stops the engine from sinking further after an
// overshoot.
void CityEngineShotController::AdjustHeight(Projectile& projectile, float relative) const {
    projectile.SetVirtualPositionY(m_InitialYOffset +
                                   (m_OffsetToGroundAtPlayer - m_InitialYOffset) * Clamp01(relative));
}

void CityEngineShotController::AdjustReturningProjectilePositionAndScale(Projectile& projectile,
                                                                         float relative) const {
    projectile.SetVirtualPositionX(m_InitialXOffset * Clamp01(relative));
    AdjustHeight(projectile, relative);
    // Full size until the last fifth of the way back, then shrinking to 0.6 of it: at 0.1 the
    // factor is 0.6 + 0.4 * 0.5 = 0.8.
    projectile.transform().setLocalScale(m_InitialScale * (0.6f + 0.4f * Clamp01(5.0f * relative)));
}

void CityEngineShotController::InternalOnSelfUpdating(float deltaTime) {
    Projectile* projectile = ControlledProjectile();
    ProjectileSession* session = projectile ? projectile->ProjectileSession() : nullptr;
    if (!session) return;
    const float relative = RelativeDistanceCovered();
    switch (m_State) {
        case EngineShotState::MOVE_TO_TARGET:
            AdjustHeight(*projectile, relative);
            if (DistanceCovered() >= m_DistanceToTravel) {
                m_State = EngineShotState::HOLDING;
                auto* character = dynamic_cast<Character*>(TargetActor());
                // Matching the character's speed keeps the gap steady during the hold; without a
                // character session the engine keeps its outbound speed.
                if (CharacterSession* pace = character ? character->CharacterSession() : nullptr)
                    session->Speed = pace->Speed;
            }
            break;
        case EngineShotState::HOLDING:
            m_ElapsedHoldTime += deltaTime;
            if (m_ElapsedHoldTime > m_AttackHoldDelay) {
                m_State = EngineShotState::MOVING_BACK_TO_SOURCE;
                // The negative multiplier reverses the speed set on arrival, so a pace of 10
                // becomes -50 and the covered distance starts to fall.
                session->Speed *= m_AttackReturnSpeedMultiplier;
                OnProjectileReturning.raise();
            }
            break;
        case EngineShotState::MOVING_BACK_TO_SOURCE:
            AdjustReturningProjectilePositionAndScale(*projectile, relative);
            // Behind the boss: covered distance below zero (a relative measure would not tell
            // with no distance to travel).
            if (DistanceCovered() < 0.0f) m_State = EngineShotState::COMPLETE;
            break;
        case EngineShotState::COMPLETE:
            break;
    }
}

void CityEngineShotController::DisposeSelf() {
    OnProjectileReturning.clear();
    ProjectileController::DisposeSelf();
}

}  // namespace kvo::zeph
