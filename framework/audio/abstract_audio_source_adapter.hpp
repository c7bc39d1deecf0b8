#pragma once
// A scene component that plays one cue on one sound source: playing and paused state, the current
// track, the passes still to play, fades, its audio group and its registration as an active
// instance of its cue. Subclasses implement the source operations.
#include <cstdint>
#include <memory>

#include "framework/audio/audio_transform.hpp"
#include "framework/audio/cue_definition.hpp"
#include "framework/core/v_behaviour.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/event.hpp"
#include "platform/tween/tween.hpp"

namespace velmo::audio {

class AbstractAudioSourceAdapter : public VBehaviour {
public:
    // A play count meaning endless.
    static constexpr int32_t LOOP_INFINITE = -1;

    // A pass of the current track has ended.
    platform::Event<> OnTrackComplete;
    // Playback stopped for any reason, or a play was refused.
    platform::Event<> OnPlaybackStopped;
    // The last requested pass has ended.
    platform::Event<> OnPlaybackComplete;

    ~AbstractAudioSourceAdapter() override;

    // playCount 1 = once, n = n passes, negative = endless; startTime in seconds.
    void Play(int32_t playCount, float startTime);
    // Fades out (or stops at once) when playing or paused.
    void Stop();
    void StopImmediate();
    // Lets the current pass be the last.
    void StopOnNextLoop();
    void Pause();
    void Resume();
    void Seek(float seconds);
    // A fade where the cue has a fade-out, else StopImmediate. Callers check the state first.
    void FadeOut();
    void RemoveAllListeners();

    // The adapter's own node (made on first read), child of its group's node.
    audio::AudioTransform& AudioTransform();
    int32_t AudioGroupID() const { return m_AudioGroupID; }
    // Leaves the current group and joins the new one.
    void SetAudioGroupID(int32_t audioGroupID);
    // Never null once created (the null cue instead).
    const std::shared_ptr<CueDefinition>& Cue() const { return m_Cue; }
    // Null means the null cue; a new cue stops any playback at once.
    void SetCue(std::shared_ptr<CueDefinition> cue);
    std::shared_ptr<const platform::audio::AudioClip> CurrentTrack() const;
    // True while passes remain.
    bool WillLoop() const { return m_LoopsRemaining != 0; }
    // Also true while fading out.
    bool IsPlaying() const { return m_IsPlaying; }
    bool IsPaused() const { return m_IsPaused; }

protected:
    // The stored group id and cue, as an adapter placed in an object template has them.
    explicit AbstractAudioSourceAdapter(int32_t audioGroupID = 0,
                                        std::shared_ptr<CueDefinition> cue = nullptr);

    void onCreate() override;
    void onStart() override;
    void DisposeSelf() override;

    virtual void PlaySource() = 0;
    virtual void StopSource() = 0;
    virtual void PauseSource() = 0;
    virtual void ResumeSource() = 0;
    virtual void SeekSource(float seconds) = 0;
    virtual void StartNextLoopOnSource() = 0;
    virtual void UpdateTrack() = 0;
    virtual void HandleTrackAudioTransformOnUpdated() = 0;

    // The source finished a pass.
    void HandleTrackComplete();

    audio::AudioTransform& FadingAudioTransform();
    audio::AudioTransform& VariationAudioTransform();
    audio::AudioTransform& TrackAudioTransform();

private:
    void UpdateCue();
    void StartPlayback(int32_t playCount, float startTime);
    void FadeIn();
    // Returns false when a listener of OnPlaybackStopped started a new playback.
    bool StopPlayback();
    void HandlePlaybackComplete();
    void ChangeTrack();
    void ChangeVariation();
    void RegisterWithGroup();
    void UnregisterFromGroup();
    void KillFades();
    void Warn(const char* format) const;

    // Serialised; an audio group id (AudioGroupAttribute).
    int32_t m_AudioGroupID = 0;
    std::shared_ptr<CueDefinition> m_Cue;
    int32_t m_CurrentTrackIndex = 0;
    // Passes after the current one; negative means endless.
    int32_t m_LoopsRemaining = 0;
    std::unique_ptr<audio::AudioTransform> m_AudioTransform;
    std::unique_ptr<audio::AudioTransform> m_FadingAudioTransform;
    std::unique_ptr<audio::AudioTransform> m_VariationAudioTransform;
    std::unique_ptr<audio::AudioTransform> m_TrackAudioTransform;
    bool m_IsInitialized = false;
    platform::tween::Tween m_FadeInTween;
    platform::tween::Tween m_FadeOutTween;
    bool m_IsPlaying = false;
    bool m_IsPaused = false;
    // Counts started playbacks, so a stop can tell that a listener restarted it.
    uint32_t m_PlaybackSerial = 0;
};

}  // namespace velmo::audio
