#pragma once
// A flyer's shot: it drops in a quarter-cosine arc from its start height onto the ground, drifts
// to a lateral target near its lane and pitches down as it goes, landing about as far ahead of
// the flyer as the character was when it was fired.
#include "actors/projectile_controller.hpp"

namespace kvo::zeph {

class Character;
class Minion;

class FlyerProjectileController : public ProjectileController {
public:
    static constexpr float PROJECTILE_MAX_X_ANGLE = 45.0f;
    static constexpr float MIN_MAX_HIT_OFFSET_DELTA = 0.5f;

    FlyerProjectileController(Projectile* projectile, Minion* flyer, Character* character);

    float StartHeight() const { return m_StartHeight; }
    float GroundHeight() const { return m_GroundHeight; }
    float StartLateral() const { return m_StartLateral; }
    float TargetLateral() const { return m_TargetLateral; }

protected:
    void InternalOnSelfUpdating(float deltaTime) override;

private:
    void DesignateGroundHeight();
    void DesignateLateralTarget();
    void AdjustDistanceToTravel();

    float m_StartHeight = 0.0f;
    float m_GroundHeight = 0.0f;
    float m_StartLateral = 0.0f;
    float m_TargetLateral = 0.0f;
};

}  // namespace kvo::zeph
