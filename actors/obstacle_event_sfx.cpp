/*
 * Plays the sounds an obstacle's animation events ask for, through the current run host. The loop
 * keeps an adapter borrowed from the host, so a stop event, a second start and disposal all go
 * through StopAudio to give it back, while the one-shot holds nothing.
 */
#include "actors/obstacle_event_sfx.hpp"

#include "actors/run_host.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/anim/animation_event.hpp"

namespace kvo::zeph {

void ObstacleEventSFX::PlaySFXCityObstacle() {
    RunHost* host = RunHost::Current();
    if (!host) return;
    // A second start gives the first loop back rather than losing it.
    StopAudio();
    m_ObstacleAudioLoop = host->AcquireAudioAdapter(CITY_OBSTACLE_SFX, AudioGroup::SFX);
    if (m_ObstacleAudioLoop) m_ObstacleAudioLoop->Play(-1, 0.0f);
}

void ObstacleEventSFX::PlaySFXPirateObstacle() {
    if (RunHost* host = RunHost::Current())
        host->PlayAudioCueOneShot(PIRATE_OBSTACLE_SFX, AudioGroup::SFX, 1.0f);
}

void ObstacleEventSFX::StopAudio() {
    if (!m_ObstacleAudioLoop) return;
    // Without a current host there is nobody to return the adapter to, and the pointer is just
    // dropped.
    if (RunHost* host = RunHost::Current()) host->ReleaseAudioAdapter(m_ObstacleAudioLoop);
    m_ObstacleAudioLoop = nullptr;
}

void ObstacleEventSFX::onAnimationEvent(const platform::anim::AnimationEvent& event) {
    if (event.name == "PlaySFXCityObstacle")
        PlaySFXCityObstacle();
    else if (event.name == "PlaySFXPirateObstacle")
        PlaySFXPirateObstacle();
    else if (event.name == "StopAudio")
        StopAudio();
}

void ObstacleEventSFX::DisposeSelf() {
    StopAudio();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
