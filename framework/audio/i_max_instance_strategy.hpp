#pragma once
// Admits or refuses a new instance of a cue, culling an active one where the rule says so.
#include <cstdint>
#include <functional>

namespace velmo::audio {

class IMaxInstanceStrategy {
public:
    // Takes the position of an active instance in the cue's list.
    using CullInstanceAtIndex = std::function<void(int32_t)>;

    virtual ~IMaxInstanceStrategy() = default;
    virtual bool TryAccomodateNewInstance(int32_t maxCount, int32_t currentCount,
                                          const CullInstanceAtIndex& cullInstanceAtIndex) = 0;
};

}  // namespace velmo::audio
