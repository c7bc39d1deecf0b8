#pragma once
// At the limit, culls the latest registered instance (position maxCount - 1); always admits.
#include "framework/audio/i_max_instance_strategy.hpp"

namespace velmo::audio {

class ReplaceNewestStrategy : public IMaxInstanceStrategy {
public:
    bool TryAccomodateNewInstance(int32_t maxCount, int32_t currentCount,
                                  const CullInstanceAtIndex& cullInstanceAtIndex) override {
        if (currentCount >= maxCount && cullInstanceAtIndex) cullInstanceAtIndex(maxCount - 1);
        return true;
    }
};

}  // namespace velmo::audio
