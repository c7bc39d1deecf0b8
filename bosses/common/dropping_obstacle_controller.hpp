#pragma once
// A barrel of the obstacle mode: it falls from its start height onto the ground at the character
// and bounces up once more as it flies on, 10 units past the character, wobbling as it goes. It
// flies from a pacing actor that keeps the character's speed, at three times that speed.
#include <string>

#include "actors/projectile_controller.hpp"

namespace kvo::zeph {

class AbstractActor;
class Character;

class DroppingObstacleController : public ProjectileController {
public:
    static constexpr float BOUNCE_HEIGHT_FACTOR = 0.625f;

    DroppingObstacleController(Projectile* projectile, AbstractActor* gameActor, Character* character);

    // The barrel's bounce cue; an id outside the four barrels throws std::invalid_argument
    // naming it.
    static const char* BounceAudioClipNameFor(const std::string& projectileID);

    float StartHeight() const { return m_StartHeight; }
    bool HasBounced() const { return m_HasBounced; }

protected:
    void InternalOnSelfUpdating(float deltaTime) override;

private:
    // The projectile, once its barrel is known to have a bounce cue.
    static Projectile* RequireBarrel(Projectile* projectile);

    float m_StartHeight = 0.0f;
    float m_AccumulatedDeltaTime = 0.0f;
    std::string m_BounceAudioClipName;
    bool m_HasBounced = false;
};

}  // namespace kvo::zeph
