#pragma once
// A thrown barrel bouncing down an air lane: five arches between its start height and 2.5 over
// its distance (with an even chance of starting at the top of one), a bounce cue at each touch
// down, spinning forward once a second with a small wobble; it flies 2.5 units further than a
// rolling barrel.
#include <cstdint>
#include <string>

#include "actors/projectile_controller.hpp"

namespace kvo::zeph {

class Boss;
class Character;

class BouncingObstacleController : public ProjectileController {
public:
    static constexpr float PROJECTILE_TRAVEL_DISTANCE_MULTIPLIER = 1.5f;
    static constexpr float ADDITIONAL_BOUNCE_OFFSET_TO_CHARACTER = 2.5f;
    static constexpr float PROJECTILE_APEX_HEIGHT = 2.5f;
    static constexpr int32_t PROJECTILE_BOUNCES = 5;

    // A barrel id outside the table throws std::invalid_argument naming it, before the
    // controller takes the barrel.
    BouncingObstacleController(Projectile* projectile, Boss* boss, Character* character);

    float BounceOffset() const { return m_BounceOffset; }
    int32_t BounceNumber() const;

protected:
    void InternalOnSelfUpdating(float deltaTime) override;

private:
    float Progress() const;

    float m_StartHeight = 0.0f;
    float m_StartToApexDelta = 0.0f;
    float m_BounceOffset = 0.0f;
    float m_AccumulatedDeltaTime = 0.0f;
    std::string m_BounceAudioClipName;
    int32_t m_LastBounceNumber = 0;
};

}  // namespace kvo::zeph
