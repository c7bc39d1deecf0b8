#pragma once
// The goals completed in each stage of an episode: one entry of goal bits per stage value.
#include <cstdint>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/episode_goal.hpp"
#include "run/constants/episode_stage_type.hpp"

namespace kvo::zeph {

class EpisodeGoalDataVO : public velmo::VAbstractDataVO {
public:
    // The entry at the stage's value shares a bit with the goal.
    bool HasCompletedGoalForStage(EpisodeStageType stage, EpisodeGoal goal) const;
    // ORs the goal into the stage's entry, growing the list with zeros; nightmare stages are ignored.
    void SetGoalCompleteForStage(EpisodeStageType stage, EpisodeGoal goal);
    // An existing entry becomes 0; a missing one stays missing.
    void ResetGoalsForStage(EpisodeStageType stage);
    // The first regular stage up to the current record's final act without a win, else NIGHTMARE.
    EpisodeStageType GetUnlockedStage() const;
    // The same against a given final act.
    EpisodeStageType GetUnlockedStage(EpisodeStageType finalAct) const;

    const std::vector<int32_t>& GoalData() const { return m_GoalData; }

    static void describe(platform::codec::json::Schema<EpisodeGoalDataVO>& s);

private:
    // Indexed by EpisodeStageType value.
    std::vector<int32_t> m_GoalData;
};

}  // namespace kvo::zeph
