#pragma once
// The City boss's engine in flight: it runs down its lane to the character, sinking to just above
// the ground, keeps pace there a moment, then flies back to the boss at five times the character's
// speed, drifting to the centre line and shrinking as it nears it.
#include <cstdint>

#include "actors/projectile_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/math/vector.hpp"

namespace kvo::zeph {

class Boss;
class Character;

class CityEngineShotController : public ProjectileController {
public:
    enum class EngineShotState : int32_t {
        MOVE_TO_TARGET = 0,
        HOLDING = 1,
        MOVING_BACK_TO_SOURCE = 2,
        COMPLETE = 3
    };

    static constexpr float ATTACK_HOLD_DELAY = 0.25f;
    static constexpr float ATTACK_RETURN_SPEED_MULTIPLIER = -5.0f;
    static constexpr float OFFSET_TO_GROUND_AT_PLAYER = 0.75f;

    CityEngineShotController(Projectile* projectile, Boss* boss, Character* character);

    // The engine starts back to the boss.
    platform::Event<> OnProjectileReturning;

    EngineShotState State() const { return m_State; }

protected:
    void InternalOnSelfUpdating(float deltaTime) override;
    bool IsProjectileControlComplete() const override { return m_State == EngineShotState::COMPLETE; }
    void DisposeSelf() override;

private:
    void AdjustHeight(Projectile& projectile, float relative) const;
    void AdjustReturningProjectilePositionAndScale(Projectile& projectile, float relative) const;

    float m_AttackHoldDelay = ATTACK_HOLD_DELAY;
    float m_AttackReturnSpeedMultiplier = ATTACK_RETURN_SPEED_MULTIPLIER;
    float m_OffsetToGroundAtPlayer = OFFSET_TO_GROUND_AT_PLAYER;
    EngineShotState m_State = EngineShotState::MOVE_TO_TARGET;
    float m_ElapsedHoldTime = 0.0f;
    float m_InitialXOffset = 0.0f;
    float m_InitialYOffset = 0.0f;
    platform::Vec3 m_InitialScale = platform::Vec3(1.0f);
};

}  // namespace kvo::zeph
