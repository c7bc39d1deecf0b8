#include "framework/audio/track_select_strategy.hpp"

#include "framework/audio/detail/enum_value_error.hpp"
#include "framework/audio/manual_track_select_strategy.hpp"
#include "framework/audio/sequential_track_select_strategy.hpp"
#include "framework/audio/shuffle_track_select_strategy.hpp"
#include "framework/audio/shuffle_unique_track_select_strategy.hpp"

namespace velmo::audio {

std::unique_ptr<ITrackSelectStrategy> TrackSelectStrategyExtensions::GetImplementation(
    TrackSelectStrategy strategy) {
    switch (strategy) {
        case TrackSelectStrategy::Manual:
            return std::make_unique<ManualTrackSelectStrategy>();
        case TrackSelectStrategy::Sequential:
            return std::make_unique<SequentialTrackSelectStrategy>();
        case TrackSelectStrategy::Shuffle:
            return std::make_unique<ShuffleTrackSelectStrategy>();
        case TrackSelectStrategy::ShuffleUnique:
            return std::make_unique<ShuffleUniqueTrackSelectStrategy>();
    }
    detail::ThrowEnumValueNotDefined(static_cast<int32_t>(strategy));
}

}  // namespace velmo::audio
