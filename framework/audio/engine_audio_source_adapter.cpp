#include "framework/audio/engine_audio_source_adapter.hpp"

#include <utility>

#include "framework/delayed/update_handle.hpp"
#include "framework/util/janitor.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"

namespace velmo::engine_audio {

namespace {
std::shared_ptr<UpdateHandle> s_UpdateHandle;
// Live engine adapters.
int32_t s_UpdateHandleInstanceCounter = 0;
const std::string NO_MIXER_GROUP;
}  // namespace

PLATFORM_RESET_HOOK(velmoEngineAudioSourceAdapter) {
    s_UpdateHandle.reset();
    s_UpdateHandleInstanceCounter = 0;
}

EngineAudioSourceAdapter::EngineAudioSourceAdapter(int32_t audioGroupID,
                                                   std::shared_ptr<audio::CueDefinition> cue)
    : AbstractAudioSourceAdapter(audioGroupID, std::move(cue)) {}

EngineAudioSourceAdapter::~EngineAudioSourceAdapter() = default;

UpdateHandle* EngineAudioSourceAdapter::SharedUpdateHandle() {
    if ((!s_UpdateHandle || s_UpdateHandle->IsDisposed()) && !VBehaviour::IsAppQuitting())
        s_UpdateHandle = UpdateHandle::Create("EngineAudioSourceAdapter");
    return s_UpdateHandle && !s_UpdateHandle->IsDisposed() ? s_UpdateHandle.get() : nullptr;
}

void EngineAudioSourceAdapter::onCreate() {
    m_RawSource = object().getOrAdd<platform::audio::AudioSource>();
    m_RawSource->setLoop(false);
    m_WasAddedToUpdateHandleInstanceCounter = true;
    ++s_UpdateHandleInstanceCounter;
    AbstractAudioSourceAdapter::onCreate();
}

void EngineAudioSourceAdapter::DisposeSelf() {
    AbstractAudioSourceAdapter::DisposeSelf();
    if (platform::audio::AudioSource* source = m_RawSource.get()) source->setOutputGroup(std::string());
    if (s_UpdateHandle) s_UpdateHandle->OnUpdate.remove(this, &EngineAudioSourceAdapter::HandleUpdate);
    if (m_WasAddedToUpdateHandleInstanceCounter) {
        m_WasAddedToUpdateHandleInstanceCounter = false;
        --s_UpdateHandleInstanceCounter;
        if (s_UpdateHandleInstanceCounter <= 0) {
            std::shared_ptr<UpdateHandle> handle = std::move(s_UpdateHandle);
            s_UpdateHandle.reset();
            util::Janitor::SafeDispose(handle);
            // This may run inside the handle's own update: free it only at the end of the frame.
            if (handle) {
                if (platform::Engine* engine = platform::Engine::currentOrNull())
                    engine->atEndOfFrame([held = std::move(handle)] {});
            }
        }
    }
}

const std::string& EngineAudioSourceAdapter::AudioMixerGroup() const {
    platform::audio::AudioSource* source = m_RawSource.get();
    return source ? source->outputGroup() : NO_MIXER_GROUP;
}

void EngineAudioSourceAdapter::SetAudioMixerGroup(std::string group) {
    if (platform::audio::AudioSource* source = m_RawSource.get()) source->setOutputGroup(std::move(group));
}

void EngineAudioSourceAdapter::PlaySource() {
    if (UpdateHandle* handle = SharedUpdateHandle()) {
        handle->OnUpdate.remove(this, &EngineAudioSourceAdapter::HandleUpdate);
        handle->OnUpdate.add(this, &EngineAudioSourceAdapter::HandleUpdate);
    }
    if (platform::audio::AudioSource* source = m_RawSource.get()) source->play();
}

void EngineAudioSourceAdapter::StopSource() {
    if (s_UpdateHandle) s_UpdateHandle->OnUpdate.remove(this, &EngineAudioSourceAdapter::HandleUpdate);
    if (platform::audio::AudioSource* source = m_RawSource.get()) source->stop();
}

void EngineAudioSourceAdapter::PauseSource() {
    if (platform::audio::AudioSource* source = m_RawSource.get()) source->pause();
}

void EngineAudioSourceAdapter::ResumeSource() {
    if (platform::audio::AudioSource* source = m_RawSource.get()) source->resume();
}

void EngineAudioSourceAdapter::SeekSource(float seconds) {
    platform::audio::AudioSource* source = m_RawSource.get();
    if (source && source->clip()) source->setTime(seconds);
}

void EngineAudioSourceAdapter::StartNextLoopOnSource() {
    SeekSource(0.0f);
    if (platform::audio::AudioSource* source = m_RawSource.get()) source->play();
}

void EngineAudioSourceAdapter::UpdateTrack() {
    if (platform::audio::AudioSource* source = m_RawSource.get()) source->setClip(CurrentTrack());
}

void EngineAudioSourceAdapter::HandleTrackAudioTransformOnUpdated() {
    platform::audio::AudioSource* source = m_RawSource.get();
    if (!source) return;
    const audio::AudioTransform::EffectiveValues values = TrackAudioTransform().Effective();
    source->setVolume(values.volume);
    source->setMute(values.isMuted);
    source->setPitch(values.pitch);
}

void EngineAudioSourceAdapter::HandleUpdate() {
    if (IsPaused()) return;
    if (IsPlaying()) {
        platform::audio::AudioSource* source = m_RawSource.get();
        if (!source || !source->isPlaying()) HandleTrackComplete();
    } else {
        StopSource();
    }
}

}  // namespace velmo::engine_audio
