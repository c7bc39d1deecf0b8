#pragma once
// Weighted random cycles without repeats: every track plays once per cycle before any repeats.
// The cycle state belongs to the cue, so all adapters playing one cue share it.
#include <vector>

#include "framework/audio/i_track_select_strategy.hpp"

namespace velmo::audio {

class ShuffleUniqueTrackSelectStrategy : public ITrackSelectStrategy {
public:
    bool AreWeightsUsed() const override { return true; }
    int32_t GetFirstAudioIndex(const Tracks& tracks) override { return GetNextAudioIndex(0, tracks); }
    // Always a remaining track of the cycle, also when the draw is exactly 1 or all remaining
    // weights are 0; 0 for a cue without tracks.
    int32_t GetNextAudioIndex(int32_t currentIndex, const Tracks& tracks) override;

private:
    std::vector<int32_t> m_RemainingIndexes;
    std::vector<float> m_RemainingWeights;
};

}  // namespace velmo::audio
