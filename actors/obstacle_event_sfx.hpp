#pragma once
// The sounds of an obstacle's visuals, played from their animation events: the City obstacle's
// loop (held until stopped) and the Pirate obstacle's one-shot.
#include <string>

#include "framework/core/v_behaviour.hpp"

namespace velmo::engine_audio {
class EngineAudioSourceAdapter;
}

namespace kvo::zeph {

class ObstacleEventSFX : public velmo::VBehaviour {
public:
    static constexpr const char* CITY_OBSTACLE_SFX = "CityObstacle.asset";
    static constexpr const char* PIRATE_OBSTACLE_SFX = "PirateObstacle.asset";

    // The held loop, or null.
    velmo::engine_audio::EngineAudioSourceAdapter* m_ObstacleAudioLoop = nullptr;

    void PlaySFXCityObstacle();
    void PlaySFXPirateObstacle();
    // Gives the held loop back; nothing without one.
    void StopAudio();

    void onAnimationEvent(const platform::anim::AnimationEvent& event) override;

protected:
    void DisposeSelf() override;
};

}  // namespace kvo::zeph
