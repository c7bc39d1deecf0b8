#pragma once
// The rules that pick a cue's first and next track.
#include <cstdint>
#include <memory>

namespace velmo::audio {

class ITrackSelectStrategy;

enum class TrackSelectStrategy : int32_t { Manual = 0, Sequential = 1, Shuffle = 2, ShuffleUnique = 3 };

class TrackSelectStrategyExtensions {
public:
    TrackSelectStrategyExtensions() = delete;
    // A new implementation; an undefined value throws std::out_of_range ("Enum value not defined").
    static std::unique_ptr<ITrackSelectStrategy> GetImplementation(TrackSelectStrategy strategy);
};

}  // namespace velmo::audio
