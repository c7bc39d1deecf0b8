#pragma once
// The audio source adapter on the engine's sound source component of the same scene object.
// All engine adapters share one update handle that polls their playback once per frame.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/audio/abstract_audio_source_adapter.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/ref.hpp"

namespace velmo {
class UpdateHandle;
}

namespace velmo::engine_audio {

class EngineAudioSourceAdapter : public audio::AbstractAudioSourceAdapter {
public:
    // Adds a sound source to its object when there is none.
    explicit EngineAudioSourceAdapter(int32_t audioGroupID = 0,
                                      std::shared_ptr<audio::CueDefinition> cue = nullptr);
    ~EngineAudioSourceAdapter() override;

    // The source's output mixer group; empty means none.
    const std::string& AudioMixerGroup() const;
    void SetAudioMixerGroup(std::string group);

protected:
    void onCreate() override;
    void DisposeSelf() override;

    void PlaySource() override;
    void StopSource() override;
    void PauseSource() override;
    void ResumeSource() override;
    void SeekSource(float seconds) override;
    void StartNextLoopOnSource() override;
    void UpdateTrack() override;
    void HandleTrackAudioTransformOnUpdated() override;

private:
    // The shared handle, made on first need (not while the application is quitting).
    static UpdateHandle* SharedUpdateHandle();
    // The play monitor, on every frame update while subscribed.
    void HandleUpdate();

    bool m_WasAddedToUpdateHandleInstanceCounter = false;
    platform::Ref<platform::audio::AudioSource> m_RawSource;
};

}  // namespace velmo::engine_audio
