#include "framework/audio/legacy/legacy_audio_manager.hpp"

#include <algorithm>

#include "framework/assets/asset_manager.hpp"
#include "framework/audio/cue_definition.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace velmo::audio {

namespace {
// The placeholder element returned once a manager has been disposed.
platform::Ref<AudioElement> s_FakeAudioElement;

constexpr const char* PLAY_WARNING =
    "Play {0}. This method has been deprecated. Update to use AudioManager Update all Play calls to use the "
    "new "
    "Cue system.\nSee: AudioTest.scene for example usages\nCreating generic AudioCue and Source to play "
    "from...";
constexpr const char* SET_GROUP_VOLUME_WARNING =
    "SetGroupVolume {0}. This method has been deprecated. Update to use AudioManager and update all "
    "SetGroupVolume calls to use GetGroup(groupID).AudioTransform.LocalVolume";
constexpr const char* STOP_ALL_AUDIO_IN_GROUP_WARNING =
    "StopAllAudioInGroup {0}. This method has been deprecated. Update to use AudioManager and update all "
    "StopAllAudioInGroup calls to use GetGroup(groupID).StopAll()";
constexpr const char* SET_GROUP_IS_MUTED_WARNING =
    "SetGroupIsMuted {0}. This method has been deprecated. Update to use AudioManager and update all "
    "SetGroupIsMuted calls to use GetGroup(groupID).AudioTransform.LocalIsMuted";

void Warn(const char* format, const std::string& argument) {
    platform::log::warning(platform::base::format(format, argument));
}
}  // namespace

PLATFORM_RESET_HOOK(velmoLegacyAudioManager) {
    s_FakeAudioElement.reset();
}

LegacyAudioManager::LegacyAudioManager() = default;
LegacyAudioManager::~LegacyAudioManager() = default;

LegacyAudioManager* LegacyAudioManager::Create() {
    return CreateUnmanagedSceneObject(SCENE_OBJECT_NAME, nullptr)->add<LegacyAudioManager>();
}

platform::Object* LegacyAudioManager::CreateUnmanagedSceneObject(const std::string& name,
                                                                 platform::Transform* parent) {
    platform::Object* object = platform::createObject(name, parent);
    platform::markSurvivesSceneSwitch(object);
    return object;
}

AudioElement* LegacyAudioManager::FakeAudioElement() {
    return s_FakeAudioElement.get();
}

void LegacyAudioManager::onCreate() {
    m_Pool = std::make_shared<engine_audio::EngineAudioSourceAdapterPool>();
    m_NewManager = AudioManager::Instance();
    if (!s_FakeAudioElement) {
        engine_audio::EngineAudioSourceAdapter* adapter =
            m_Pool->AcquirePermanent(nullptr, AudioGroup::UNGROUPED_GROUP_ID);
        s_FakeAudioElement = adapter->object().add<AudioElement>();
    }
    m_ActiveHolder = &CreateUnmanagedSceneObject(ACTIVE_HOLDER_NAME, &transform())->transform();
}

AudioManager& LegacyAudioManager::NewManager() {
    if (!m_NewManager) m_NewManager = AudioManager::Instance();
    if (!m_NewManager) throw std::logic_error("[LegacyAudioManager] - There is no AudioManager.");
    return *m_NewManager.get();
}

// ---- master values ----

float LegacyAudioManager::MasterVolume() const {
    return const_cast<LegacyAudioManager*>(this)->NewManager().AudioTransform().LocalVolume();
}

void LegacyAudioManager::SetMasterVolume(float value) {
    NewManager().AudioTransform().SetLocalVolume(value);
}

bool LegacyAudioManager::IsMuted() const {
    return const_cast<LegacyAudioManager*>(this)->NewManager().AudioTransform().LocalIsMuted();
}

void LegacyAudioManager::SetIsMuted(bool value) {
    NewManager().AudioTransform().SetLocalIsMuted(value);
}

// ---- playing ----

AudioElement* LegacyAudioManager::Play(const std::string& clipKey, int32_t groupKey, int32_t loops,
                                       float startTimeSeconds, platform::Transform* parent) {
    Warn(PLAY_WARNING, clipKey);
    if (IsDisposed()) return s_FakeAudioElement.get();
    // An unknown key gives no element rather than the asset manager's exception.
    const std::shared_ptr<AssetManager> assets = AssetManager::Instance();
    if (!assets->HasAssetVO(clipKey)) return nullptr;
    std::shared_ptr<platform::audio::AudioClip> clip =
        assets->GetManagedAsset<platform::audio::AudioClip>(clipKey);
    if (!clip) return nullptr;
    AudioElement* element = Play(clip, groupKey, loops, startTimeSeconds, parent);
    if (element) element->SetClipKey(clipKey);
    return element;
}

AudioElement* LegacyAudioManager::Play(const std::shared_ptr<const platform::audio::AudioClip>& clip,
                                       int32_t groupKey, int32_t loops, float startTimeSeconds,
                                       platform::Transform* parent) {
    Warn(PLAY_WARNING, clip ? clip->name() : std::string());
    if (IsDisposed()) return s_FakeAudioElement.get();
    if (!clip) return nullptr;

    engine_audio::EngineAudioSourceAdapter* adapter = m_Pool->AcquirePermanent(groupKey);
    auto cue = std::make_shared<CueDefinition>();
    cue->Loop = LoopStrategy::MaintainTrack;
    cue->Tracks.push_back({clip, 1.0f, 0.0f});
    cue->onEnable();
    adapter->SetCue(cue);

    adapter->transform().setParent(parent ? parent : m_ActiveHolder.get());

    if (loops < 0) loops = -2;
    adapter->Play(loops + 1, startTimeSeconds);

    AudioElement* element = adapter->object().add<AudioElement>();
    element->SetStartTimeSeconds(startTimeSeconds);
    element->SetLoops(loops);
    element->SetSourceAdapter(adapter);
    // Without these the element could never be replayed nor report the end of its sound.
    element->SetManager(this);
    element->SetNewManager(&NewManager());
    element->SubscribeToPlayback();
    return element;
}

AudioElement* LegacyAudioManager::UniqueElement(const std::string& clipKey) {
    auto it = m_CurrentlyPlayingUniqueElements.find(clipKey);
    if (it == m_CurrentlyPlayingUniqueElements.end()) return nullptr;
    if (AudioElement* element = it->second.get()) return element;
    // Destroyed without completing: it no longer plays.
    m_CurrentlyPlayingUniqueElements.erase(it);
    return nullptr;
}

AudioElement* LegacyAudioManager::PlayUnique(const std::string& clipKey, int32_t groupKey, int32_t loops,
                                             float startTimeSeconds, platform::Transform* parent,
                                             const std::vector<std::string>* priorityOverrides) {
    if (IsDisposed()) return s_FakeAudioElement.get();
    if (UniqueElement(clipKey)) return nullptr;

    if (priorityOverrides) {
        bool passedClipKey = false;
        for (const std::string& key : *priorityOverrides) {
            if (key == clipKey) passedClipKey = true;
            AudioElement* playing = UniqueElement(key);
            if (!playing) continue;
            if (passedClipKey) return nullptr;
            playing->Stop();
        }
    }

    AudioElement* element = Play(clipKey, groupKey, loops, startTimeSeconds, parent);
    // No clip under the key: nothing to hold as playing.
    if (!element) return nullptr;
    m_CurrentlyPlayingUniqueElements[clipKey] = element;
    element->OnAudioComplete.add(this, &LegacyAudioManager::HandleOnUniqueAudioComplete);
    return element;
}

void LegacyAudioManager::HandleOnUniqueAudioComplete(void*, const AudioElementEventArgs& e) {
    AudioElement* element = e.Element;
    if (!element) return;
    element->OnAudioComplete.remove(this, &LegacyAudioManager::HandleOnUniqueAudioComplete);
    m_CurrentlyPlayingUniqueElements.erase(element->ClipKey());
}

// ---- groups ----

void LegacyAudioManager::SetGroupVolume(int32_t groupKey, float newVolume) {
    Warn(SET_GROUP_VOLUME_WARNING, std::to_string(groupKey));
    NewManager().GetOrCreateGroup(groupKey).AudioTransform().SetLocalVolume(newVolume);
}

void LegacyAudioManager::StopAllAudioInGroup(int32_t groupKey) {
    Warn(STOP_ALL_AUDIO_IN_GROUP_WARNING, std::to_string(groupKey));
    NewManager().GetOrCreateGroup(groupKey).StopAll();
}

void LegacyAudioManager::SetGroupIsMuted(int32_t groupKey, bool isMuted) {
    Warn(SET_GROUP_IS_MUTED_WARNING, std::to_string(groupKey));
    NewManager().GetOrCreateGroup(groupKey).AudioTransform().SetLocalIsMuted(isMuted);
}

}  // namespace velmo::audio
