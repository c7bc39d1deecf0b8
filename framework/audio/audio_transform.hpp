#pragma once
// A node of the audio mixing tree. It keeps only its own volume, pitch and mute; the effective
// values are read by walking up to the root, and a change is pushed down its subtree as OnUpdated.
#include <vector>

#include "platform/core/event.hpp"

namespace velmo::audio {

class AudioTransform {
public:
    static constexpr float DEFAULT_PITCH = 1.0f;
    static constexpr float DEFAULT_VOLUME = 1.0f;
    static constexpr bool DEFAULT_IS_MUTED = false;

private:
    // A walk down the tree (children, then the event's list) or up it (parent, local values) reads
    // only the first 64 bytes of a node.
    std::vector<AudioTransform*> m_Children;
    AudioTransform* m_Parent = nullptr;
    bool m_LocalIsMuted = DEFAULT_IS_MUTED;
    float m_LocalPitch = DEFAULT_PITCH;
    float m_LocalVolume = DEFAULT_VOLUME;

public:
    // Raised whenever this node's effective values may have changed.
    platform::Event<> OnUpdated;

    AudioTransform();
    // Leaves its parent and detaches its children, so no node keeps a link to a freed one.
    ~AudioTransform();
    AudioTransform(const AudioTransform&) = delete;
    AudioTransform& operator=(const AudioTransform&) = delete;

    AudioTransform* Parent() const { return m_Parent; }
    // The same parent again does nothing; otherwise the subtree is notified.
    void SetParent(AudioTransform* parent);

    // Values approximately equal to the current one are ignored. Non-finite values throw
    // std::invalid_argument.
    float LocalVolume() const { return m_LocalVolume; }
    void SetLocalVolume(float value);
    float LocalPitch() const { return m_LocalPitch; }
    void SetLocalPitch(float value);
    bool LocalIsMuted() const { return m_LocalIsMuted; }
    void SetLocalIsMuted(bool value);

    // In the order the children were attached.
    const std::vector<AudioTransform*>& Children() const { return m_Children; }

    // Volumes multiply down the tree, pitches add as offsets from 1.0, a mute anywhere above mutes.
    float Volume() const;
    float Pitch() const;
    bool IsMuted() const;
    // The three in one walk, bit for bit the same as the calls above.
    struct EffectiveValues {
        float volume = DEFAULT_VOLUME;
        float pitch = DEFAULT_PITCH;
        bool isMuted = DEFAULT_IS_MUTED;
    };
    EffectiveValues Effective() const;

    // Neutral values without comparing, then one notification.
    void ResetLocalAudioValues();
    // Raises OnUpdated here, then on every node below, depth first.
    void NotifyUpdate();

private:
    void AddChild(AudioTransform* child);
    void RemoveChild(AudioTransform* child);
    bool HasChild(const AudioTransform* child) const;
};

}  // namespace velmo::audio
