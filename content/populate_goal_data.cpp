/*
 * Stores three fixed rewards, 50, 100 and 250, in the caller's record under the keys that
 * EpisodeConstants returns for the goals.
 */
#include "content/populate_goal_data.hpp"

#include "run/constants/episode_constants.hpp"
#include "run/definitions/goal_data_definition.hpp"

namespace kvo::zeph {

void PopulateGoalData::Populate(GoalDataDefinition& vo) {
    vo.GoalRewards.set(EpisodeConstants::GetIDForGoal(EpisodeGoal::WIN), 50);
    vo.GoalRewards.set(EpisodeConstants::GetIDForGoal(EpisodeGoal::VUZEZ_EDIR), 100);
    vo.GoalRewards.set(EpisodeConstants::GetIDForGoal(EpisodeGoal::NO_DAMAGE), 250);
}

}  // namespace kvo::zeph
