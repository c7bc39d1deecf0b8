#pragma once
// A numbered audio group: a node of the mixing tree and the adapters that belong to it.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/audio/audio_transform.hpp"

namespace velmo::audio {

class AbstractAudioSourceAdapter;

class AudioGroup {
public:
    // The group of the adapters resting in the adapter pool.
    static constexpr int32_t UNGROUPED_GROUP_ID = -1;

    AudioGroup(int32_t id, audio::AudioTransform* parent);
    AudioGroup(const AudioGroup&) = delete;
    AudioGroup& operator=(const AudioGroup&) = delete;

    audio::AudioTransform& AudioTransform() const { return *m_AudioTransform; }
    int32_t ID() const { return m_ID; }

    // Attaches the adapter's own node under the group node and appends it (no duplicate check).
    void Add(AbstractAudioSourceAdapter& adapter);
    // Detaches the adapter's own node and removes the adapter from the list.
    void Remove(AbstractAudioSourceAdapter& adapter);

    // Stops, as by Stop, every adapter playing or paused when the call starts.
    void StopAll();
    // Pauses every adapter that is playing and not paused.
    void PauseAll();
    // Resume on every adapter, in list order.
    void ResumeAll();

private:
    std::unique_ptr<audio::AudioTransform> m_AudioTransform;
    int32_t m_ID;
    std::vector<AbstractAudioSourceAdapter*> m_AudioAdapters;
};

}  // namespace velmo::audio
