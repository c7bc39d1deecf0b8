#include "run/constants/stage_constants.hpp"

#include "platform/base/format.hpp"
#include "platform/core/log.hpp"

namespace kvo::zeph {

int32_t StageConstants::EpisodeStageToInt(EpisodeStageType stage) {
    for (size_t i = 0; i < EpisodeStageNumericMap.size(); ++i) {
        if (EpisodeStageNumericMap[i] == stage) return int32_t(i);
    }
    platform::log::error(
        platform::base::format("StageConstants.EpisodeStageToInt does not have an entry for {0}, please add "
                               "one (or remove this message if "
                               "the explicit int cast is working fine since everything is now synced)!",
                               EnumMemberName(stage)));
    return static_cast<int32_t>(stage);
}

bool StageConstants::IsNightmareStage(EpisodeStageType stage) {
    switch (stage) {
        case EpisodeStageType::NIGHTMARE:
        case EpisodeStageType::NIGHTMARE_RERUN1:
        case EpisodeStageType::NIGHTMARE_RERUN2:
        case EpisodeStageType::NIGHTMARE_RERUN3:
        case EpisodeStageType::NIGHTMARE_RERUN4:
        case EpisodeStageType::NIGHTMARE_RERUN5:
            return true;
        default:
            return false;
    }
}

}  // namespace kvo::zeph
