#include "framework/audio/loop_strategy.hpp"

#include "framework/audio/detail/enum_value_error.hpp"
#include "framework/audio/loop_change_track_strategy.hpp"
#include "framework/audio/loop_maintain_track_strategy.hpp"

namespace velmo::audio {

std::unique_ptr<ILoopStrategy> LoopStrategyExtensions::GetImplementation(LoopStrategy strategy) {
    switch (strategy) {
        case LoopStrategy::MaintainTrack:
            return std::make_unique<LoopMaintainTrackStrategy>();
        case LoopStrategy::ChangeTrack:
            return std::make_unique<LoopChangeTrackStrategy>();
    }
    detail::ThrowEnumValueNotDefined(static_cast<int32_t>(strategy));
}

}  // namespace velmo::audio
