#include "framework/audio/max_instance_strategy.hpp"

#include "framework/audio/detail/enum_value_error.hpp"
#include "framework/audio/fail_to_play_strategy.hpp"
#include "framework/audio/replace_newest_strategy.hpp"
#include "framework/audio/replace_oldest_strategy.hpp"

namespace velmo::audio {

std::unique_ptr<IMaxInstanceStrategy> MaxInstanceStrategyExtensions::GetImplementation(
    MaxInstanceStrategy strategy) {
    switch (strategy) {
        case MaxInstanceStrategy::FailToPlay:
            return std::make_unique<FailToPlayStrategy>();
        case MaxInstanceStrategy::ReplaceOldest:
            return std::make_unique<ReplaceOldestStrategy>();
        case MaxInstanceStrategy::ReplaceNewest:
            return std::make_unique<ReplaceNewestStrategy>();
    }
    detail::ThrowEnumValueNotDefined(static_cast<int32_t>(strategy));
}

}  // namespace velmo::audio
