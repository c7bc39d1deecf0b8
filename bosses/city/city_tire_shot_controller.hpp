#pragma once
// The City boss's tire in flight: a high arc that touches down at the boss-to-character distance
// of the throw, then a second bounce to the apex height, where it is culled; it rolls over along
// the path, spins about its own axis and wobbles.
#include "actors/projectile_controller.hpp"

namespace kvo::zeph {

class Boss;
class Character;

class CityTireShotController : public ProjectileController {
public:
    static constexpr float PROJECTILE_Z_ROTATION_AT_TARGET = 90.0f;
    static constexpr float PROJECTILE_APEX_HEIGHT = 5.0f;
    static constexpr float PROJECTILE_TARGET_HEIGHT = 1.0f;
    static constexpr float PROJECTILE_TRAVEL_DISTANCE_MULTIPLIER = 1.5f;
    // Degrees per second of the spin, and the wobble's amplitude and pace.
    static constexpr float SPIN_DEGREES_PER_SECOND = -720.0f;
    static constexpr float WOBBLE_DEGREES = 5.0f;
    static constexpr float WOBBLE_PACE = 5.0f;

    CityTireShotController(Projectile* projectile, Boss* boss, Character* character);

    float StartHeight() const { return m_StartHeight; }

protected:
    void InternalOnSelfUpdating(float deltaTime) override;

private:
    float m_ElapsedTime = 0.0f;
    float m_StartHeight = 0.0f;
    float m_StartToApexDelta = 0.0f;
};

}  // namespace kvo::zeph
