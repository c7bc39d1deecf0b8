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

    float StartHeight() const { return m_StartHeight; }
    bool HasBounced() const { return m_HasBounced; }

protected:
    void InternalOnSelfUpdating(float deltaTime) override;

private:
    float m_StartHeight = 0.0f;
    float m_AccumulatedDeltaTime = 0.0f;
    std::string m_BounceAudioClipName;
    bool m_HasBounced = false;
};

}  // namespace kvo::zeph
