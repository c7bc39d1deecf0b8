#pragma once
// A thrown barrel rolling along a ground lane: it turns forward twice a second with a small
// wobble, its held roll loop louder the nearer it is to the character, until it is one and a half
// times the boss's distance to the character ahead of the boss.
#include <string>

#include "actors/projectile_controller.hpp"

namespace velmo::engine_audio {
class EngineAudioSourceAdapter;
}

namespace kvo::zeph {

class Boss;
class Character;

class RollingObstacleController : public ProjectileController {
public:
    static constexpr float PROJECTILE_TRAVEL_DISTANCE_MULTIPLIER = 1.5f;

    // A barrel id outside the table throws std::invalid_argument naming it, before the
    // controller takes the barrel.
    RollingObstacleController(Projectile* projectile, Boss* boss, Character* character);
    ~RollingObstacleController() override;

    velmo::engine_audio::EngineAudioSourceAdapter* RollingAudio() const { return m_RollingAudio; }

protected:
    void InternalOnSelfUpdating(float deltaTime) override;
    void DisposeSelf() override;

private:
    float m_AccumulatedDeltaTime = 0.0f;
    velmo::engine_audio::EngineAudioSourceAdapter* m_RollingAudio = nullptr;
};

}  // namespace kvo::zeph
