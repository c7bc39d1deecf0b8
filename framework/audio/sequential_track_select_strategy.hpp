#pragma once
// Plays the tracks in order, wrapping from the last to the first.
#include "framework/audio/i_track_select_strategy.hpp"

namespace velmo::audio {

class SequentialTrackSelectStrategy : public ITrackSelectStrategy {
public:
    bool AreWeightsUsed() const override { return false; }
    int32_t GetFirstAudioIndex(const Tracks&) override { return 0; }
    int32_t GetNextAudioIndex(int32_t currentIndex, const Tracks& tracks) override {
        const int32_t count = static_cast<int32_t>(tracks.size());
        if (count == 0) return 0;
        return (currentIndex + 1) % count;
    }
};

}  // namespace velmo::audio
