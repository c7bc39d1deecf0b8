#pragma once
// The root of the audio layer: the root node of the mixing tree, the numbered audio groups and
// the register of active instances per cue that enforces each cue's instance limit.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/audio/audio_group.hpp"
#include "framework/audio/audio_transform.hpp"
#include "framework/audio/cue_definition.hpp"
#include "framework/core/v_behaviour.hpp"

namespace velmo::audio {

class AbstractAudioSourceAdapter;

class AudioManager : public VBehaviour {
public:
    static constexpr const char* SCENE_OBJECT_NAME = "[AUDIO MANAGER]";
    // The answer for a cue without active instances.
    static const std::vector<AbstractAudioSourceAdapter*> NULL_INSTANCES_LIST;

    AudioManager();
    ~AudioManager() override;

    // The singleton, made by Create() when there is none (or it was destroyed); null while the
    // application is quitting without one.
    static AudioManager* Instance();
    // True while a live singleton exists; reading it never makes one.
    static bool HasInstance();
    // A new scene object "[AUDIO MANAGER]", kept across scene loads, with a manager on it.
    static AudioManager* Create();

    // The root node (no parent).
    audio::AudioTransform& AudioTransform() const { return *m_AudioTransform; }

    AudioGroup& GetGroup(int32_t groupID) { return GetOrCreateGroup(groupID); }
    // Created on first request, under the root node.
    AudioGroup& GetOrCreateGroup(int32_t groupID);

    // On every group in creation order.
    void StopAllAudio();
    void PauseAllAudio();
    void ResumeAllAudio();

    // Admits the adapter as an active instance of its cue under the cue's limit (culling an
    // older instance where the cue's rule says so); a refusal logs a warning.
    bool TryRegisterActiveInstance(AbstractAudioSourceAdapter& adapter);
    void UnRegisterInstance(AbstractAudioSourceAdapter& adapter);
    // Oldest first; NULL_INSTANCES_LIST when the cue has no list.
    const std::vector<AbstractAudioSourceAdapter*>& GetActiveInstancesOf(const CueDefinition* cue) const;

protected:
    void onCreate() override;
    void DisposeSelf() override;

private:
    void CullInstanceAtIndex(std::vector<AbstractAudioSourceAdapter*>& activeAdapters, int32_t index);

    std::unique_ptr<audio::AudioTransform> m_AudioTransform;
    // In creation order.
    std::vector<std::unique_ptr<AudioGroup>> m_Groups;
    // Their ids, in the same order: a lookup reads no group but the one it finds.
    std::vector<int32_t> m_GroupIDs;
    // Keyed by cue identity; a list once made stays, possibly empty. Never iterated.
    std::map<const CueDefinition*, std::vector<AbstractAudioSourceAdapter*>> m_ActiveInstances;
};

}  // namespace velmo::audio
