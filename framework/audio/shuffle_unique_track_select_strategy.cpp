#include "framework/audio/shuffle_unique_track_select_strategy.hpp"

#include <algorithm>

#include "platform/core/random.hpp"

namespace velmo::audio {

int32_t ShuffleUniqueTrackSelectStrategy::GetNextAudioIndex(int32_t, const Tracks& tracks) {
    // Entries of a cycle begun on a longer track list are no tracks any more.
    for (size_t i = m_RemainingIndexes.size(); i-- > 0;) {
        if (m_RemainingIndexes[i] < static_cast<int32_t>(tracks.size())) continue;
        m_RemainingIndexes.erase(m_RemainingIndexes.begin() + static_cast<std::ptrdiff_t>(i));
        m_RemainingWeights.erase(m_RemainingWeights.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (m_RemainingIndexes.empty()) {
        m_RemainingWeights.clear();
        for (size_t i = 0; i < tracks.size(); ++i) {
            m_RemainingIndexes.push_back(static_cast<int32_t>(i));
            m_RemainingWeights.push_back(tracks[i].Weight);
        }
    }
    if (m_RemainingIndexes.empty()) return 0;

    float totalWeight = 0.0f;
    for (float weight : m_RemainingWeights) totalWeight += weight;
    const float draw = platform::random().range(0.0f, 1.0f);

    const size_t count = m_RemainingIndexes.size();
    size_t picked = count;
    float runningWeight = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        runningWeight += m_RemainingWeights[i];
        if (runningWeight / totalWeight > draw) {
            picked = i;
            break;
        }
    }
    if (picked == count) {
        if (totalWeight > 0.0f) {
            // The draw reached the top of the range: the last entry that carries weight ends there.
            for (size_t i = count; i-- > 0;) {
                if (m_RemainingWeights[i] > 0.0f) {
                    picked = i;
                    break;
                }
            }
        }
        // No usable weights: the same draw picks uniformly among the remaining entries.
        if (picked == count)
            picked = std::min(static_cast<size_t>(draw * static_cast<float>(count)), count - 1);
    }

    const int32_t index = m_RemainingIndexes[picked];
    m_RemainingIndexes.erase(m_RemainingIndexes.begin() + static_cast<std::ptrdiff_t>(picked));
    m_RemainingWeights.erase(m_RemainingWeights.begin() + static_cast<std::ptrdiff_t>(picked));
    return index;
}

}  // namespace velmo::audio
