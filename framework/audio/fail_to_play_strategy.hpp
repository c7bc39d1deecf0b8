#pragma once
// Refuses a play at the limit; never culls.
#include "framework/audio/i_max_instance_strategy.hpp"

namespace velmo::audio {

class FailToPlayStrategy : public IMaxInstanceStrategy {
public:
    bool TryAccomodateNewInstance(int32_t maxCount, int32_t currentCount,
                                  const CullInstanceAtIndex&) override {
        return currentCount < maxCount;
    }
};

}  // namespace velmo::audio
