#include "run/definitions/goal_util.hpp"

#include <stdexcept>
#include <string>

#include "platform/math/math_util.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/definitions/detail/application_content.hpp"

namespace kvo::zeph {
namespace {

constexpr const char* kCaller = "GoalUtil";

}  // namespace

int32_t GoalUtil::GetRewardForEpisodeStage(EpisodeType episode, EpisodeStageType stage, EpisodeGoal goal) {
    GameDefinition& content = detail::RequireGameDefinition(kCaller);
    const auto& rewards =
        detail::RequireRecord(content.GoalDataDefinition, kCaller, "GoalDataDefinition").GoalRewards;
    const std::string goalID = EpisodeConstants::GetIDForGoal(goal);
    const int32_t* reward = rewards.find(goalID);
    if (!reward) {
        throw std::out_of_range("The given key '" + goalID +
                                "' was not present in the dictionary GoalRewards.");
    }
    const float multiplier = content.GetEpisodeDefinitionByType(episode)->GoalRewardMultiplier *
                             content.GetStageDefinitionByType(stage)->GoalRewardMultiplier;
    return platform::roundToInt(multiplier * static_cast<float>(*reward));
}

}  // namespace kvo::zeph
