#include "framework/audio/shuffle_track_select_strategy.hpp"

#include <string>

#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"

namespace velmo::audio {

int32_t ShuffleTrackSelectStrategy::GetNextAudioIndex(int32_t, const Tracks& tracks) {
    float totalWeight = 0.0f;
    for (const CueDefinition::Track& track : tracks) totalWeight += track.Weight;
    const float targetWeight = platform::random().range(0.0f, totalWeight);
    float runningWeight = 0.0f;
    for (size_t i = 0; i < tracks.size(); ++i) {
        runningWeight += tracks[i].Weight;
        if (runningWeight >= targetWeight) return static_cast<int32_t>(i);
    }
    std::string weights;
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (i > 0) weights += ",";
        weights += platform::base::toString(tracks[i].Weight);
    }
    platform::log::error(platform::base::format(
        "Unexpected error getting shuffle Index. No valid index found for totalWeight {0}, targetWeight {1}, "
        "weights [{2}]",
        runningWeight, targetWeight, weights));
    return 0;
}

}  // namespace velmo::audio
