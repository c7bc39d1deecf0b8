#include "framework/audio/audio_manager.hpp"

#include <algorithm>
#include <string>

#include "framework/audio/abstract_audio_source_adapter.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/reset.hpp"

namespace velmo::audio {

namespace {
platform::Ref<AudioManager> m_Instance;
}  // namespace

PLATFORM_RESET_HOOK(velmoAudioManager) {
    m_Instance.reset();
}

const std::vector<AbstractAudioSourceAdapter*> AudioManager::NULL_INSTANCES_LIST;

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

AudioManager* AudioManager::Instance() {
    if (AudioManager* instance = m_Instance.get()) return instance;
    if (VBehaviour::IsAppQuitting()) return nullptr;
    m_Instance = Create();
    return m_Instance.get();
}

bool AudioManager::HasInstance() {
    return m_Instance.get() != nullptr;
}

AudioManager* AudioManager::Create() {
    platform::Object* object = platform::createObject(SCENE_OBJECT_NAME);
    platform::markSurvivesSceneSwitch(object);
    return object->add<AudioManager>();
}

void AudioManager::onCreate() {
    m_AudioTransform = std::make_unique<audio::AudioTransform>();
    m_Groups.clear();
    m_GroupIDs.clear();
    m_ActiveInstances.clear();
}

void AudioManager::DisposeSelf() {
    if (!VBehaviour::IsAppQuitting() && (!m_Instance || m_Instance.get() == this)) m_Instance.reset();
    VBehaviour::DisposeSelf();
}

AudioGroup& AudioManager::GetOrCreateGroup(int32_t groupID) {
    for (size_t i = 0; i < m_GroupIDs.size(); ++i) {
        if (m_GroupIDs[i] == groupID) return *m_Groups[i];
    }
    m_Groups.push_back(std::make_unique<AudioGroup>(groupID, m_AudioTransform.get()));
    m_GroupIDs.push_back(groupID);
    return *m_Groups.back();
}

void AudioManager::StopAllAudio() {
    for (size_t i = 0; i < m_Groups.size(); ++i) m_Groups[i]->StopAll();
}

void AudioManager::PauseAllAudio() {
    for (size_t i = 0; i < m_Groups.size(); ++i) m_Groups[i]->PauseAll();
}

void AudioManager::ResumeAllAudio() {
    for (size_t i = 0; i < m_Groups.size(); ++i) m_Groups[i]->ResumeAll();
}

bool AudioManager::TryRegisterActiveInstance(AbstractAudioSourceAdapter& adapter) {
    const std::shared_ptr<CueDefinition> cue = adapter.Cue();
    const int32_t count = static_cast<int32_t>(GetActiveInstancesOf(cue.get()).size());
    const bool admitted = cue->TryAccomodateNewInstance(count, [this, &cue](int32_t index) {
        auto it = m_ActiveInstances.find(cue.get());
        if (it != m_ActiveInstances.end()) CullInstanceAtIndex(it->second, index);
    });
    if (admitted) {
        m_ActiveInstances[cue.get()].push_back(&adapter);
        return true;
    }
    platform::log::warning("[AudioManager] Audio Source: " + adapter.name() + ", Cue: " + cue->name() +
                               " - Maximum Cue instances reached. Request to play dismissed.",
                           &sceneObject());
    return false;
}

void AudioManager::UnRegisterInstance(AbstractAudioSourceAdapter& adapter) {
    auto it = m_ActiveInstances.find(adapter.Cue().get());
    if (it == m_ActiveInstances.end()) return;
    auto& list = it->second;
    auto at = std::find(list.begin(), list.end(), &adapter);
    if (at != list.end()) list.erase(at);
}

const std::vector<AbstractAudioSourceAdapter*>& AudioManager::GetActiveInstancesOf(
    const CueDefinition* cue) const {
    auto it = m_ActiveInstances.find(cue);
    return it == m_ActiveInstances.end() ? NULL_INSTANCES_LIST : it->second;
}

void AudioManager::CullInstanceAtIndex(std::vector<AbstractAudioSourceAdapter*>& activeAdapters,
                                       int32_t index) {
    // A limit below 1 asks for a position the list does not have: nothing to cull.
    if (index < 0 || static_cast<size_t>(index) >= activeAdapters.size()) return;
    AbstractAudioSourceAdapter* adapter = activeAdapters[static_cast<size_t>(index)];
    platform::log::warning("[AudioManager] Audio Source: " + adapter->name() +
                           ", Cue: " + adapter->Cue()->name() +
                           " - Maximum Cue instances reached. Stopping this instance.");
    // The adapter leaves the list only when its playback actually stops.
    if (adapter->IsPlaying() || adapter->IsPaused()) adapter->FadeOut();
}

}  // namespace velmo::audio
