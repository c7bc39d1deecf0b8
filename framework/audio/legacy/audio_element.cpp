#include "framework/audio/legacy/audio_element.hpp"

#include "framework/app/v_application.hpp"
#include "framework/audio/legacy/legacy_audio_manager.hpp"
#include "platform/core/object.hpp"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace velmo::audio {

AudioElement::AudioElement() = default;
AudioElement::~AudioElement() = default;

void AudioElement::onCreate() {
    if (AbstractAudioSourceAdapter* adapter = SourceAdapter()) {
        adapter->AudioTransform().SetLocalIsMuted(false);
        adapter->AudioTransform().SetLocalVolume(1.0f);
    }
    sceneObject().setName(DEFAULT_NAME);
    platform::markSurvivesSceneSwitch(&sceneObject());
}

void AudioElement::SetManager(LegacyAudioManager* value) {
    m_Manager = value;
}

// ---- playback ----

void AudioElement::Play() {
    AbstractAudioSourceAdapter* adapter = SourceAdapter();
    if (!Manager() || !adapter) return;
    adapter->Play(m_Loops + 1, m_StartTimeSeconds);
    SubscribeToPlayback();
}

void AudioElement::Pause() {
    if (AbstractAudioSourceAdapter* adapter = SourceAdapter()) adapter->Pause();
}

void AudioElement::Resume() {
    if (AbstractAudioSourceAdapter* adapter = SourceAdapter()) adapter->Resume();
}

void AudioElement::Stop() {
    AbstractAudioSourceAdapter* adapter = SourceAdapter();
    // Unsubscribed first, so the stop of the adapter does not report the end a second time.
    UnsubscribeFromAdapter();
    UnsubscribeFromApplication();
    if (adapter && (adapter->IsPlaying() || adapter->IsPaused())) adapter->FadeOut();
    RaiseOnAudioComplete();
}

void AudioElement::SubscribeToPlayback() {
    AbstractAudioSourceAdapter* adapter = SourceAdapter();
    if (adapter && m_SubscribedAdapter.get() != adapter) {
        UnsubscribeFromAdapter();
        adapter->OnTrackComplete.add(this, &AudioElement::HandleAdapterTrackComplete);
        adapter->OnPlaybackStopped.add(this, &AudioElement::HandleAdapterPlaybackStopped);
        m_SubscribedAdapter = adapter;
    }
    // A replay while paused or waiting for the resume keeps the one application subscription.
    UnsubscribeFromApplication();
    VApplication::OnAppPaused.add(this, &AudioElement::HandleAppPaused);
}

void AudioElement::UnsubscribeFromAdapter() {
    if (AbstractAudioSourceAdapter* adapter = m_SubscribedAdapter.get()) {
        adapter->OnTrackComplete.remove(this, &AudioElement::HandleAdapterTrackComplete);
        adapter->OnPlaybackStopped.remove(this, &AudioElement::HandleAdapterPlaybackStopped);
    }
    m_SubscribedAdapter.reset();
}

void AudioElement::UnsubscribeFromApplication() {
    VApplication::OnAppPaused.remove(this, &AudioElement::HandleAppPaused);
    VApplication::OnAppResumed.remove(this, &AudioElement::HandleAppResumed);
}

void AudioElement::HandleAdapterTrackComplete() {
    const AudioElementEventArgs args(this);
    EventHandlerExtensions::Dispatch(OnTimePlayedIncreased, this, args);
}

void AudioElement::HandleAdapterPlaybackStopped() {
    // Every end of the sound counts, also a stop of its group; the adapter's completion follows
    // its stop, so the element leaves the adapter here and reports once.
    UnsubscribeFromAdapter();
    RaiseOnAudioComplete();
}

void AudioElement::RaiseOnAudioComplete() {
    const AudioElementEventArgs args(this);
    EventHandlerExtensions::Dispatch(OnAudioComplete, this, args);
}

void AudioElement::HandleAppPaused(void*, const EventArgs&) {
    VApplication::OnAppPaused.remove(this, &AudioElement::HandleAppPaused);
    VApplication::OnAppResumed.add(this, &AudioElement::HandleAppResumed);
}

void AudioElement::HandleAppResumed(void*, const EventArgs&) {
    VApplication::OnAppResumed.remove(this, &AudioElement::HandleAppResumed);
    VApplication::OnAppPaused.add(this, &AudioElement::HandleAppPaused);
}

// ---- properties ----

bool AudioElement::IsPlaying() const {
    AbstractAudioSourceAdapter* adapter = SourceAdapter();
    return adapter && adapter->IsPlaying();
}

bool AudioElement::IsMuted() const {
    AbstractAudioSourceAdapter* adapter = SourceAdapter();
    return adapter ? adapter->AudioTransform().LocalIsMuted() : AudioTransform::DEFAULT_IS_MUTED;
}

void AudioElement::SetIsMuted(bool value) {
    if (AbstractAudioSourceAdapter* adapter = SourceAdapter())
        adapter->AudioTransform().SetLocalIsMuted(value);
}

float AudioElement::Volume() const {
    AbstractAudioSourceAdapter* adapter = SourceAdapter();
    return adapter ? adapter->AudioTransform().LocalVolume() : AudioTransform::DEFAULT_VOLUME;
}

void AudioElement::SetVolume(float value) {
    if (AbstractAudioSourceAdapter* adapter = SourceAdapter())
        adapter->AudioTransform().SetLocalVolume(value);
}

platform::Vec3 AudioElement::WorldPosition() const {
    return transform().position();
}

void AudioElement::SetWorldPosition(platform::Vec3 value) {
    transform().setPosition(value);
}

platform::Vec3 AudioElement::LocalPosition() const {
    return transform().localPosition();
}

void AudioElement::SetLocalPosition(platform::Vec3 value) {
    transform().setLocalPosition(value);
}

platform::Transform* AudioElement::Parent() const {
    return transform().parent();
}

void AudioElement::SetParent(platform::Transform* value) {
    transform().setParent(value);
}

AudioGroup* AudioElement::Group() const {
    AbstractAudioSourceAdapter* adapter = SourceAdapter();
    AudioManager* manager = NewManager();
    if (!adapter || !manager) return nullptr;
    return &manager->GetGroup(adapter->AudioGroupID());
}

void AudioElement::SetGroup(AudioGroup& group) {
    if (AbstractAudioSourceAdapter* adapter = SourceAdapter()) adapter->SetAudioGroupID(group.ID());
}

std::shared_ptr<const platform::audio::AudioClip> AudioElement::Clip() const {
    AbstractAudioSourceAdapter* adapter = SourceAdapter();
    return adapter ? adapter->CurrentTrack() : nullptr;
}

// ---- disposal ----

void AudioElement::DisposeSelf() {
    if (SourceAdapter()) {
        UnsubscribeFromAdapter();
        m_SourceAdapter.reset();
    }
    m_Manager.reset();
    OnAudioComplete.clear();
    OnTimePlayedIncreased.clear();
    UnsubscribeFromApplication();
    VBehaviour::DisposeSelf();
}

}  // namespace velmo::audio
