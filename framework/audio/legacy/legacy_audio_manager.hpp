#pragma once
// The earlier clip-based audio interface, a thin layer over the cue system: each played clip gets
// a cue made on the spot and a permanent adapter of the manager's own pool, and the caller keeps
// control of the sound through the returned AudioElement. Every entry point logs a deprecation
// warning that names its replacement.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/audio_manager.hpp"
#include "framework/audio/engine_audio_source_adapter_pool.hpp"
#include "framework/audio/legacy/audio_element.hpp"
#include "framework/core/v_behaviour.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace velmo::audio {

class [[deprecated("Use the cue system (AudioManager, CueDefinition)")]] LegacyAudioManager
    : public VBehaviour {
public:
    static constexpr const char* SCENE_OBJECT_NAME = "[LegacyAudioManager]";
    static constexpr const char* ACTIVE_HOLDER_NAME = "Active Audio Instance Holder";

    LegacyAudioManager();
    ~LegacyAudioManager() override;

    // A new root object "[LegacyAudioManager]" with a manager on it.
    static LegacyAudioManager* Create();
    // A new scene object under parent, kept across scene loads.
    static platform::Object* CreateUnmanagedSceneObject(const std::string& name, platform::Transform* parent);

    // The root node of the cue system's mixing tree.
    float MasterVolume() const;
    void SetMasterVolume(float value);
    bool IsMuted() const;
    void SetIsMuted(bool value);

    // loops: extra passes after the first, negative for endless. A key without an asset gives
    // null; a disposed manager gives the placeholder element.
    [[deprecated("Use AudioManager and CueDefinition")]] AudioElement* Play(
        const std::string& clipKey, int32_t groupKey, int32_t loops = 0, float startTimeSeconds = 0.0f,
        platform::Transform* parent = nullptr);
    [[deprecated("Use AudioManager and CueDefinition")]] AudioElement* Play(
        const std::shared_ptr<const platform::audio::AudioClip>& clip, int32_t groupKey, int32_t loops = 0,
        float startTimeSeconds = 0.0f, platform::Transform* parent = nullptr);
    // Null when the key is already playing uniquely or a later key of priorityOverrides is;
    // listed keys before clipKey (all of them when clipKey is not listed) are stopped.
    [[deprecated("Use AudioManager and CueDefinition")]] AudioElement* PlayUnique(
        const std::string& clipKey, int32_t groupKey, int32_t loops = 0, float startTimeSeconds = 0.0f,
        platform::Transform* parent = nullptr, const std::vector<std::string>* priorityOverrides = nullptr);

    [[deprecated("Use GetGroup(groupID).AudioTransform().SetLocalVolume")]] void SetGroupVolume(
        int32_t groupKey, float newVolume);
    [[deprecated("Use GetGroup(groupID).StopAll()")]] void StopAllAudioInGroup(int32_t groupKey);
    [[deprecated("Use GetGroup(groupID).AudioTransform().SetLocalIsMuted")]] void SetGroupIsMuted(
        int32_t groupKey, bool isMuted);

    // The element returned once the manager has been disposed.
    static AudioElement* FakeAudioElement();

protected:
    void onCreate() override;

private:
    // The cue system's manager; a destroyed one is replaced by the current instance.
    AudioManager& NewManager();
    // The live element playing uniquely under the key, dropping a destroyed one.
    AudioElement* UniqueElement(const std::string& clipKey);
    void HandleOnUniqueAudioComplete(void* sender, const AudioElementEventArgs& e);

    std::shared_ptr<engine_audio::EngineAudioSourceAdapterPool> m_Pool;
    platform::Ref<platform::Transform> m_ActiveHolder;
    platform::Ref<AudioManager> m_NewManager;
    std::map<std::string, platform::Ref<AudioElement>> m_CurrentlyPlayingUniqueElements;
};

}  // namespace velmo::audio

#pragma GCC diagnostic pop
