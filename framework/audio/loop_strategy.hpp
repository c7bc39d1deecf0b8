#pragma once
// Whether a new loop pass of a cue takes the next track.
#include <cstdint>
#include <memory>

namespace velmo::audio {

class ILoopStrategy;

enum class LoopStrategy : int32_t { MaintainTrack = 0, ChangeTrack = 1 };

class LoopStrategyExtensions {
public:
    LoopStrategyExtensions() = delete;
    // A new implementation; an undefined value throws std::out_of_range ("Enum value not defined").
    static std::unique_ptr<ILoopStrategy> GetImplementation(LoopStrategy strategy);
};

}  // namespace velmo::audio
