#include "framework/audio/abstract_audio_source_adapter.hpp"

#include <utility>

#include "framework/audio/audio_manager.hpp"
#include "framework/core/action_extensions.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"

namespace velmo::audio {

namespace tween = platform::tween;

AbstractAudioSourceAdapter::AbstractAudioSourceAdapter(int32_t audioGroupID,
                                                       std::shared_ptr<CueDefinition> cue)
    : m_AudioGroupID(audioGroupID), m_Cue(std::move(cue)) {}

AbstractAudioSourceAdapter::~AbstractAudioSourceAdapter() = default;

void AbstractAudioSourceAdapter::Warn(const char* format) const {
    platform::log::warning(platform::base::format(format, name(), m_Cue ? m_Cue->name() : std::string()),
                           &object());
}

// ---- nodes ----

audio::AudioTransform& AbstractAudioSourceAdapter::AudioTransform() {
    if (!m_AudioTransform) m_AudioTransform = std::make_unique<audio::AudioTransform>();
    return *m_AudioTransform;
}

audio::AudioTransform& AbstractAudioSourceAdapter::FadingAudioTransform() {
    if (!m_FadingAudioTransform) {
        m_FadingAudioTransform = std::make_unique<audio::AudioTransform>();
        m_FadingAudioTransform->SetParent(&AudioTransform());
    }
    return *m_FadingAudioTransform;
}

audio::AudioTransform& AbstractAudioSourceAdapter::VariationAudioTransform() {
    if (!m_VariationAudioTransform) {
        m_VariationAudioTransform = std::make_unique<audio::AudioTransform>();
        m_VariationAudioTransform->SetParent(&FadingAudioTransform());
    }
    return *m_VariationAudioTransform;
}

audio::AudioTransform& AbstractAudioSourceAdapter::TrackAudioTransform() {
    if (!m_TrackAudioTransform) {
        m_TrackAudioTransform = std::make_unique<audio::AudioTransform>();
        m_TrackAudioTransform->SetParent(&VariationAudioTransform());
        m_TrackAudioTransform->OnUpdated.add(this,
                                             &AbstractAudioSourceAdapter::HandleTrackAudioTransformOnUpdated);
    }
    return *m_TrackAudioTransform;
}

// ---- properties ----

void AbstractAudioSourceAdapter::SetAudioGroupID(int32_t audioGroupID) {
    UnregisterFromGroup();
    m_AudioGroupID = audioGroupID;
    RegisterWithGroup();
}

void AbstractAudioSourceAdapter::RegisterWithGroup() {
    if (AudioManager* manager = AudioManager::Instance())
        manager->GetOrCreateGroup(m_AudioGroupID).Add(*this);
}

void AbstractAudioSourceAdapter::UnregisterFromGroup() {
    // Without a live manager there is no registration to undo; do not make a manager for it.
    if (AudioManager::HasInstance()) AudioManager::Instance()->GetOrCreateGroup(m_AudioGroupID).Remove(*this);
}

void AbstractAudioSourceAdapter::SetCue(std::shared_ptr<CueDefinition> cue) {
    if (!cue) cue = CueDefinition::NULL_CUE();
    if (cue == m_Cue) return;
    StopPlayback();
    m_Cue = std::move(cue);
    UpdateCue();
}

std::shared_ptr<const platform::audio::AudioClip> AbstractAudioSourceAdapter::CurrentTrack() const {
    return m_Cue ? m_Cue->GetTrack(m_CurrentTrackIndex) : nullptr;
}

void AbstractAudioSourceAdapter::RemoveAllListeners() {
    OnTrackComplete.clear();
    OnPlaybackStopped.clear();
    OnPlaybackComplete.clear();
}

// ---- lifecycle ----

void AbstractAudioSourceAdapter::onCreate() {
    if (!m_IsInitialized) {
        m_CurrentTrackIndex = 0;
        m_LoopsRemaining = 0;
        if (!m_Cue) m_Cue = CueDefinition::NULL_CUE();
        HandleTrackAudioTransformOnUpdated();
        m_IsInitialized = true;
    }
    RegisterWithGroup();
}

void AbstractAudioSourceAdapter::onStart() {
    if (!m_IsPlaying) UpdateCue();
}

void AbstractAudioSourceAdapter::DisposeSelf() {
    RemoveAllListeners();
    StopPlayback();
    UnregisterFromGroup();
    if (m_AudioTransform) m_AudioTransform->SetParent(nullptr);
    KillFades();
    VBehaviour::DisposeSelf();
}

void AbstractAudioSourceAdapter::UpdateCue() {
    if (!m_IsInitialized || !m_Cue || !m_Cue->IsInitialized()) return;
    m_CurrentTrackIndex = m_Cue->GetFirstTrackIndex();
    TrackAudioTransform().SetLocalVolume(m_Cue->GetTrackVolume(m_CurrentTrackIndex));
    ChangeVariation();
    UpdateTrack();
}

// ---- playback ----

void AbstractAudioSourceAdapter::Play(int32_t playCount, float startTime) {
    if (playCount == 0) {
        Warn("Audio Source: {0}, Cue: {1} - playCount requested was 0. Request to play ignored.");
        return;
    }
    if (m_IsPlaying || m_IsPaused) {
        Warn(
            "Audio Source: {0}, Cue: {1} - Playback has already started. Restarting playback of track "
            "without "
            "changing track or variation");
        StopSource();
        StartPlayback(playCount, startTime);
        return;
    }
    AudioManager* manager = AudioManager::Instance();
    if (manager && !manager->TryRegisterActiveInstance(*this)) {
        ActionExtensions::Dispatch(OnPlaybackStopped);
        return;
    }
    StartPlayback(playCount, startTime);
}

void AbstractAudioSourceAdapter::StartPlayback(int32_t playCount, float startTime) {
    ++m_PlaybackSerial;
    SeekSource(startTime);
    m_IsPlaying = true;
    m_IsPaused = false;
    m_LoopsRemaining = playCount - 1;
    FadeIn();
    PlaySource();
}

void AbstractAudioSourceAdapter::FadeIn() {
    // A restart during a fade-out cancels it, so the old fade cannot stop the new playback.
    m_FadeOutTween.kill();
    m_FadeOutTween = tween::Tween();
    audio::AudioTransform& fading = FadingAudioTransform();
    if (m_Cue->FadeInDuration > 0.0f) {
        fading.SetLocalVolume(0.0f);
        m_FadeInTween.kill();
        m_FadeInTween =
            tween::to([&fading] { return fading.LocalVolume(); },
                      [&fading](float value) { fading.SetLocalVolume(value); }, 1.0f, m_Cue->FadeInDuration)
                .target(this)
                .update(tween::UpdateType::Normal, m_Cue->FadeInTimeScaleIndependent)
                .ease(m_Cue->FadeInEaseType);
    } else {
        fading.SetLocalVolume(1.0f);
    }
}

void AbstractAudioSourceAdapter::Stop() {
    if (m_IsPlaying || m_IsPaused) FadeOut();
}

void AbstractAudioSourceAdapter::FadeOut() {
    if (m_Cue->FadeOutDuration > 0.0f) {
        KillFades();
        audio::AudioTransform& fading = FadingAudioTransform();
        m_FadeOutTween =
            tween::to([&fading] { return fading.LocalVolume(); },
                      [&fading](float value) { fading.SetLocalVolume(value); }, 0.0f, m_Cue->FadeOutDuration)
                .target(this)
                .update(tween::UpdateType::Normal, m_Cue->FadeOutTimeScaleIndependent)
                .ease(m_Cue->FadeOutEasyType)
                .onComplete([this] { StopPlayback(); });
    } else {
        StopImmediate();
    }
}

void AbstractAudioSourceAdapter::StopImmediate() {
    if (!m_IsPlaying && !m_IsPaused) return;
    if (!StopPlayback()) return;
    ChangeTrack();
    ChangeVariation();
}

bool AbstractAudioSourceAdapter::StopPlayback() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->UnRegisterInstance(*this);
    StopSource();
    m_IsPlaying = false;
    m_IsPaused = false;
    const uint32_t serial = m_PlaybackSerial;
    ActionExtensions::Dispatch(OnPlaybackStopped);
    // A listener that played again owns the adapter now: leave its playback alone.
    if (serial != m_PlaybackSerial) return false;
    SeekSource(0.0f);
    m_LoopsRemaining = 0;
    FadingAudioTransform().SetLocalVolume(1.0f);
    KillFades();
    return true;
}

void AbstractAudioSourceAdapter::KillFades() {
    m_FadeInTween.kill();
    m_FadeOutTween.kill();
    m_FadeInTween = tween::Tween();
    m_FadeOutTween = tween::Tween();
}

void AbstractAudioSourceAdapter::StopOnNextLoop() {
    if (m_IsPlaying || m_IsPaused) {
        m_LoopsRemaining = 0;
    } else {
        Warn("Audio Source: {0}, Cue: {1} - Isn't currently playing or paused. Ignoring request.");
    }
}

void AbstractAudioSourceAdapter::Pause() {
    if (!m_IsPlaying || m_IsPaused) return;
    m_IsPlaying = false;
    m_IsPaused = true;
    PauseSource();
}

void AbstractAudioSourceAdapter::Resume() {
    if (!m_IsPaused) {
        Warn("Audio Source: {0}, Cue: {1} - Isn't paused. Ignoring request.");
        return;
    }
    ResumeSource();
    m_IsPlaying = true;
    m_IsPaused = false;
}

void AbstractAudioSourceAdapter::Seek(float seconds) {
    SeekSource(seconds);
}

void AbstractAudioSourceAdapter::HandleTrackComplete() {
    const uint32_t serial = m_PlaybackSerial;
    ActionExtensions::Dispatch(OnTrackComplete);
    // A listener stopped or restarted the playback: that call decided what happens next.
    if (serial != m_PlaybackSerial || (!m_IsPlaying && !m_IsPaused)) return;
    if (m_LoopsRemaining == 0) {
        HandlePlaybackComplete();
        return;
    }
    if (m_Cue->WillChangeTrackOnLoop()) ChangeTrack();
    if (m_Cue->WillChangeVariationOnLoop) ChangeVariation();
    // Endless plays stay negative.
    if (m_LoopsRemaining > 0) --m_LoopsRemaining;
    StartNextLoopOnSource();
}

void AbstractAudioSourceAdapter::HandlePlaybackComplete() {
    if (!StopPlayback()) return;
    const uint32_t serial = m_PlaybackSerial;
    ActionExtensions::Dispatch(OnPlaybackComplete);
    if (serial != m_PlaybackSerial) return;
    ChangeTrack();
    ChangeVariation();
}

void AbstractAudioSourceAdapter::ChangeTrack() {
    m_CurrentTrackIndex = m_Cue->GetNextTrackIndex(m_CurrentTrackIndex);
    TrackAudioTransform().SetLocalVolume(m_Cue->GetTrackVolume(m_CurrentTrackIndex));
    UpdateTrack();
}

void AbstractAudioSourceAdapter::ChangeVariation() {
    VariationAudioTransform().SetLocalVolume(m_Cue->GetNewVolumeVariant());
    VariationAudioTransform().SetLocalPitch(m_Cue->GetNewPitchVariant());
}

}  // namespace velmo::audio
