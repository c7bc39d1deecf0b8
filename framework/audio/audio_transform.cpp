#include "framework/audio/audio_transform.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <stdexcept>
#include <string>

#include "framework/core/action_extensions.hpp"

namespace velmo::audio {

namespace {

bool Approximately(float a, float b) {
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

void RequireFinite(float value, const char* what) {
    if (!std::isfinite(value))
        throw std::invalid_argument(std::string("[AudioTransform] - The local ") + what + " must be finite");
}

}  // namespace

AudioTransform::AudioTransform() {
    NotifyUpdate();
}

AudioTransform::~AudioTransform() {
    if (m_Parent) m_Parent->RemoveChild(this);
    for (AudioTransform* child : m_Children) child->m_Parent = nullptr;
}

void AudioTransform::SetParent(AudioTransform* parent) {
    if (parent == m_Parent) return;
    if (m_Parent) m_Parent->RemoveChild(this);
    m_Parent = parent;
    if (m_Parent) m_Parent->AddChild(this);
    NotifyUpdate();
}

void AudioTransform::SetLocalVolume(float value) {
    RequireFinite(value, "volume");
    if (Approximately(m_LocalVolume, value)) return;
    m_LocalVolume = value;
    NotifyUpdate();
}

void AudioTransform::SetLocalPitch(float value) {
    RequireFinite(value, "pitch");
    if (Approximately(m_LocalPitch, value)) return;
    m_LocalPitch = value;
    NotifyUpdate();
}

void AudioTransform::SetLocalIsMuted(bool value) {
    if (value == m_LocalIsMuted) return;
    m_LocalIsMuted = value;
    NotifyUpdate();
}

float AudioTransform::Volume() const {
    return m_Parent ? m_Parent->Volume() * m_LocalVolume : m_LocalVolume;
}

float AudioTransform::Pitch() const {
    return m_Parent ? m_Parent->Pitch() + (m_LocalPitch - DEFAULT_PITCH) : m_LocalPitch;
}

bool AudioTransform::IsMuted() const {
    return m_Parent ? (m_Parent->IsMuted() || m_LocalIsMuted) : m_LocalIsMuted;
}

AudioTransform::EffectiveValues AudioTransform::Effective() const {
    // Folded from the root down, in the order the recursive calls apply the levels.
    constexpr size_t FEW = 16;
    std::array<const AudioTransform*, FEW> chain;
    size_t depth = 0;
    for (const AudioTransform* t = this; t; t = t->m_Parent) {
        if (depth == FEW) return {Volume(), Pitch(), IsMuted()};
        chain[depth++] = t;
    }
    const AudioTransform* root = chain[depth - 1];
    EffectiveValues values{root->m_LocalVolume, root->m_LocalPitch, root->m_LocalIsMuted};
    for (size_t i = depth - 1; i-- > 0;) {
        const AudioTransform* t = chain[i];
        values.volume = values.volume * t->m_LocalVolume;
        values.pitch = values.pitch + (t->m_LocalPitch - DEFAULT_PITCH);
        values.isMuted = values.isMuted || t->m_LocalIsMuted;
    }
    return values;
}

void AudioTransform::ResetLocalAudioValues() {
    m_LocalIsMuted = DEFAULT_IS_MUTED;
    m_LocalPitch = DEFAULT_PITCH;
    m_LocalVolume = DEFAULT_VOLUME;
    NotifyUpdate();
}

void AudioTransform::NotifyUpdate() {
    ActionExtensions::Dispatch(OnUpdated);
    // Most nodes are sources without children: their walk below is empty.
    if (m_Children.empty()) return;
    // A single child is still attached when its turn comes: nothing ran in between.
    if (m_Children.size() == 1) {
        m_Children.front()->NotifyUpdate();
        return;
    }
    // A listener may re-parent or free nodes: walk a copy and skip those that have left. A few
    // children are copied onto the stack; larger lists use copies kept per depth of the walk, so a
    // notification allocates nothing once warm.
    constexpr size_t FEW = 8;
    const size_t count = m_Children.size();
    if (count <= FEW) {
        std::array<AudioTransform*, FEW> few;
        std::copy(m_Children.begin(), m_Children.end(), few.begin());
        for (size_t i = 0; i < count; ++i)
            if (HasChild(few[i])) few[i]->NotifyUpdate();
        return;
    }
    thread_local std::deque<std::vector<AudioTransform*>> copies;
    thread_local size_t depth = 0;
    if (copies.size() <= depth) copies.emplace_back();
    std::vector<AudioTransform*>& children = copies[depth];
    children.assign(m_Children.begin(), m_Children.end());
    struct Deeper {
        Deeper() { ++depth; }
        ~Deeper() { --depth; }
    } deeper;
    for (AudioTransform* child : children) {
        if (HasChild(child)) child->NotifyUpdate();
    }
}

void AudioTransform::AddChild(AudioTransform* child) {
    if (!HasChild(child)) m_Children.push_back(child);
}

void AudioTransform::RemoveChild(AudioTransform* child) {
    std::erase(m_Children, child);
}

bool AudioTransform::HasChild(const AudioTransform* child) const {
    return std::find(m_Children.begin(), m_Children.end(), child) != m_Children.end();
}

}  // namespace velmo::audio
