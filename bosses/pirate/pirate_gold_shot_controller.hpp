#pragma once
// The Pirate's gold shot: it arcs from its start height up to 5 half way and back down, pitching
// from −45° to +45° and spinning, and ends 1.75 short of the character's distance at launch.
#include "actors/projectile_controller.hpp"

namespace kvo::zeph {

class Boss;
class Character;

class PirateGoldShotController : public ProjectileController {
public:
    static constexpr float PROJECTILE_APEX_HEIGHT = 5.0f;
    static constexpr float PROJECTILE_MAX_X_ANGLE = 45.0f;
    static constexpr float PROJECTILE_ROTATION_Z_SPEED = 360.0f;
    static constexpr float REDUCED_OFFSET_TO_CHARACTER = -1.75f;
    static constexpr const char* SHOOT_SFX = "MorvathAttackShoot.asset";

    PirateGoldShotController(Projectile* projectile, Boss* boss, Character* character);

protected:
    void InternalOnSelfUpdating(float deltaTime) override;
    void InternalOnHandleProjectileControlComplete() override;

private:
    float m_StartHeight = 0.0f;
    float m_StartToApexDelta = 0.0f;
};

}  // namespace kvo::zeph
