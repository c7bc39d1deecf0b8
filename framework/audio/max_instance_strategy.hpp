#pragma once
// What happens to a play of a cue beyond its instance limit.
#include <cstdint>
#include <memory>

namespace velmo::audio {

class IMaxInstanceStrategy;

enum class MaxInstanceStrategy : int32_t { FailToPlay = 0, ReplaceOldest = 1, ReplaceNewest = 2 };

class MaxInstanceStrategyExtensions {
public:
    MaxInstanceStrategyExtensions() = delete;
    // A new implementation; an undefined value throws std::out_of_range ("Enum value not defined").
    static std::unique_ptr<IMaxInstanceStrategy> GetImplementation(MaxInstanceStrategy strategy);
};

}  // namespace velmo::audio
