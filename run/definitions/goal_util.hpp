#pragma once
// The reward of an episode goal in a stage.
#include <cstdint>

#include "run/constants/episode_goal.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"

namespace kvo::zeph {

class GoalUtil {
public:
    GoalUtil() = delete;

    // (episode multiplier × stage multiplier) × the goal's reward, to the nearest integer with
    // ties to even; a goal without a reward fails.
    static int32_t GetRewardForEpisodeStage(EpisodeType episode, EpisodeStageType stage, EpisodeGoal goal);
};

}  // namespace kvo::zeph
