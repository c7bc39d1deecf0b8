#pragma once
// Weighted random picks with repeats: the same track can come twice in a row.
#include "framework/audio/i_track_select_strategy.hpp"

namespace velmo::audio {

class ShuffleTrackSelectStrategy : public ITrackSelectStrategy {
public:
    bool AreWeightsUsed() const override { return true; }
    int32_t GetFirstAudioIndex(const Tracks& tracks) override { return GetNextAudioIndex(0, tracks); }
    // Logs an error and gives 0 when no index qualifies.
    int32_t GetNextAudioIndex(int32_t currentIndex, const Tracks& tracks) override;
};

}  // namespace velmo::audio
