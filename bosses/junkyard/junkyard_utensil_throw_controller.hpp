#pragma once
// A utensil the Junkyard boss throws: it sits in the boss's hand until thrown, flies in a high arc
// onto its lane, sticks in the ground wobbling and harmless, and is knocked off the track once the
// boss comes up to it or a minion runs into it.
#include <cstdint>

#include "actors/projectile_controller.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/lane.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class Boss;
class Character;

class JunkyardUtensilThrowController : public ProjectileController {
public:
    enum class ThrowState : int32_t {
        SPAWNED = 0,
        THROWN = 1,
        LANDED = 2,
        WAITING = 3,
        DISCARDING = 4,
        COMPLETE = 5
    };

    static constexpr const char* SPAWN_SLOT_ID = "spawn_utensil_throw";
    static constexpr const char* LAND_SFX = "WhirrikUtensilLand.asset";
    static constexpr const char* KNOCK_AWAY_SFX = "PickUpKnockAway.asset";
    static constexpr float THROW_HEIGHT = 2.0f;
    static constexpr float APEX_HEIGHT = 6.0f;
    static constexpr float LANDED_DROP = 0.3f;
    static constexpr float WOBBLE_DURATION = 1.0f;
    static constexpr float BOSS_REACH = 0.1f;
    static constexpr float KNOCK_AWAY_DISTANCE = 20.0f;
    static constexpr float KNOCK_AWAY_DURATION = 1.0f;
    static constexpr float KNOCK_AWAY_SPIN_PERIOD = 0.5f;
    // A sequence runs a looping child once only: the spin repeats for as long as the move lasts.
    static constexpr int SPIN_TURNS = 2;

    // The utensil takes the boss's speed until thrown.
    JunkyardUtensilThrowController(Projectile* projectile, Boss* boss, Character* character);

    void BeginThrow(Lane lane);
    ThrowState State() const { return m_State; }
    bool IsKnockingAway() const { return m_KnockAwaySequence.isActive(); }
    const platform::tween::Sequence& KnockAwaySequence() const { return m_KnockAwaySequence; }

protected:
    void InternalOnSelfUpdating(float deltaTime) override;
    bool IsProjectileControlComplete() const override { return m_State == ThrowState::COMPLETE; }
    void DisposeSelf() override;

private:
    void UpdateThrown(Projectile& projectile, float progress);
    void EnterLanded(Projectile& projectile);
    void UpdateLanded(Projectile& projectile, float deltaTime);
    void KnockAway(Projectile& projectile);
    void DisposeKnockAway();
    void HandleOnNonDamagingCollisionDetected();
    void StopListeningToCollisions();

    ThrowState m_State = ThrowState::SPAWNED;
    platform::Ref<platform::Transform> m_SpawnTransform;
    float m_ProjectileSpeed = 0.0f;
    float m_StartHeight = 0.0f;
    float m_StartToApex = 0.0f;
    float m_TimeSinceLanding = 0.0f;
    bool m_HitByMinion = false;
    bool m_IsListeningToCollisions = false;
    platform::tween::Sequence m_KnockAwaySequence;
};

}  // namespace kvo::zeph
