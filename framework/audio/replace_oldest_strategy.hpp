#pragma once
// At the limit, culls the earliest registered instance; always admits.
#include "framework/audio/i_max_instance_strategy.hpp"

namespace velmo::audio {

class ReplaceOldestStrategy : public IMaxInstanceStrategy {
public:
    bool TryAccomodateNewInstance(int32_t maxCount, int32_t currentCount,
                                  const CullInstanceAtIndex& cullInstanceAtIndex) override {
        if (currentCount >= maxCount && cullInstanceAtIndex) cullInstanceAtIndex(0);
        return true;
    }
};

}  // namespace velmo::audio
