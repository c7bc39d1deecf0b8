#pragma once
// The legacy handle of one playing clip: controls the source adapter it sits on and reports the
// end of each pass and of the whole sound.
#include <cstdint>
#include <string>

#include "framework/audio/abstract_audio_source_adapter.hpp"
#include "framework/audio/audio_group.hpp"
#include "framework/audio/audio_manager.hpp"
#include "framework/audio/legacy/audio_element_event_args.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/vector.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace velmo::audio {

class LegacyAudioManager;

class [[deprecated("Use the cue system (AudioManager, CueDefinition)")]] AudioElement : public VBehaviour {
public:
    static constexpr const char* DEFAULT_NAME = "[POOLED AUDIO ELEMENT]";

    // The sound ended or was stopped.
    TypedEventHandler<AudioElementEventArgs> OnAudioComplete;
    // A pass ended.
    TypedEventHandler<AudioElementEventArgs> OnTimePlayedIncreased;

    AudioElement();
    ~AudioElement() override;

    // Nothing unless both Manager and SourceAdapter are set.
    void Play();
    void Pause();
    void Resume();
    void Stop();

    bool IsPlaying() const;
    bool IsMuted() const;
    void SetIsMuted(bool value);
    float Volume() const;
    void SetVolume(float value);
    platform::Vec3 WorldPosition() const;
    void SetWorldPosition(platform::Vec3 value);
    platform::Vec3 LocalPosition() const;
    void SetLocalPosition(platform::Vec3 value);
    platform::Transform* Parent() const;
    void SetParent(platform::Transform * value);
    // Null without a source adapter or a manager.
    AudioGroup* Group() const;
    void SetGroup(AudioGroup & group);

    int32_t Loops() const {
        return m_Loops;
    }
    void SetLoops(int32_t value) {
        m_Loops = value;
    }
    float StartTimeSeconds() const {
        return m_StartTimeSeconds;
    }
    void SetStartTimeSeconds(float value) {
        m_StartTimeSeconds = value;
    }
    std::shared_ptr<const platform::audio::AudioClip> Clip() const;

    AbstractAudioSourceAdapter* SourceAdapter() const {
        return m_SourceAdapter.get();
    }
    void SetSourceAdapter(AbstractAudioSourceAdapter * value) {
        m_SourceAdapter = value;
    }
    const std::string& ClipKey() const {
        return m_ClipKey;
    }
    void SetClipKey(std::string value) {
        m_ClipKey = std::move(value);
    }
    LegacyAudioManager* Manager() const {
        return m_Manager.get();
    }
    void SetManager(LegacyAudioManager * value);
    AudioManager* NewManager() const {
        return m_NewManager.get();
    }
    void SetNewManager(AudioManager * value) {
        m_NewManager = value;
    }

protected:
    void onCreate() override;
    void DisposeSelf() override;

private:
    friend class LegacyAudioManager;

    // The adapter and application subscriptions of a started sound, each made at most once.
    void SubscribeToPlayback();
    void UnsubscribeFromAdapter();
    void UnsubscribeFromApplication();
    void HandleAdapterTrackComplete();
    void HandleAdapterPlaybackStopped();
    void HandleAppPaused(void* sender, const EventArgs& e);
    void HandleAppResumed(void* sender, const EventArgs& e);
    void RaiseOnAudioComplete();

    float m_StartTimeSeconds = 0.0f;
    // Extra passes after the first; negative means endless.
    int32_t m_Loops = 0;
    platform::Ref<AbstractAudioSourceAdapter> m_SourceAdapter;
    std::string m_ClipKey;
    platform::Ref<LegacyAudioManager> m_Manager;
    platform::Ref<AudioManager> m_NewManager;
    // The adapter the two handlers are subscribed to, if any.
    platform::Ref<AbstractAudioSourceAdapter> m_SubscribedAdapter;
};

}  // namespace velmo::audio

#pragma GCC diagnostic pop
