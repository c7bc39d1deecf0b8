#include "framework/audio/audio_group.hpp"

#include <algorithm>

#include "framework/audio/abstract_audio_source_adapter.hpp"
#include "platform/core/ref.hpp"

namespace velmo::audio {

AudioGroup::AudioGroup(int32_t id, audio::AudioTransform* parent)
    : m_AudioTransform(std::make_unique<audio::AudioTransform>()), m_ID(id) {
    m_AudioTransform->SetParent(parent);
}

void AudioGroup::Add(AbstractAudioSourceAdapter& adapter) {
    adapter.AudioTransform().SetParent(m_AudioTransform.get());
    m_AudioAdapters.push_back(&adapter);
}

void AudioGroup::Remove(AbstractAudioSourceAdapter& adapter) {
    adapter.AudioTransform().SetParent(nullptr);
    auto it = std::find(m_AudioAdapters.begin(), m_AudioAdapters.end(), &adapter);
    if (it != m_AudioAdapters.end()) m_AudioAdapters.erase(it);
}

// Adapters leave the group (one-shots return to the pool) or are destroyed while these calls run:
// each walks a copy and skips adapters destroyed meanwhile.
void AudioGroup::StopAll() {
    std::vector<platform::Ref<AbstractAudioSourceAdapter>> active;
    for (AbstractAudioSourceAdapter* adapter : m_AudioAdapters) {
        if (adapter->IsPlaying() || adapter->IsPaused()) active.emplace_back(adapter);
    }
    for (const auto& adapter : active) {
        if (adapter) adapter->Stop();
    }
}

void AudioGroup::PauseAll() {
    std::vector<platform::Ref<AbstractAudioSourceAdapter>> adapters;
    for (AbstractAudioSourceAdapter* adapter : m_AudioAdapters) adapters.emplace_back(adapter);
    for (const auto& adapter : adapters) {
        if (adapter && adapter->IsPlaying() && !adapter->IsPaused()) adapter->Pause();
    }
}

void AudioGroup::ResumeAll() {
    std::vector<platform::Ref<AbstractAudioSourceAdapter>> adapters;
    for (AbstractAudioSourceAdapter* adapter : m_AudioAdapters) adapters.emplace_back(adapter);
    for (const auto& adapter : adapters) {
        if (adapter) adapter->Resume();
    }
}

}  // namespace velmo::audio
