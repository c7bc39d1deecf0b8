#pragma once
// Stays on the track it is given; starts on the first.
#include "framework/audio/i_track_select_strategy.hpp"

namespace velmo::audio {

class ManualTrackSelectStrategy : public ITrackSelectStrategy {
public:
    bool AreWeightsUsed() const override { return false; }
    int32_t GetFirstAudioIndex(const Tracks&) override { return 0; }
    int32_t GetNextAudioIndex(int32_t currentIndex, const Tracks&) override { return currentIndex; }
};

}  // namespace velmo::audio
