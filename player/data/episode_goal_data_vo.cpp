/*
 * Keeps the completed goals of each stage as bits in a list indexed by stage value, and works out
 * from them which stage is open next. Setting a goal grows the list on demand, while reading or
 * resetting past its end does nothing, so a short list simply means no goals yet. GetUnlockedStage
 * walks the regular stages in play order and asks HasCompletedGoalForStage for a win on each.
 */
#include "player/data/episode_goal_data_vo.hpp"

#include <memory>

#include "player/data/user_data.hpp"
#include "player/player_host.hpp"
#include "run/constants/stage_constants.hpp"

namespace kvo::zeph {

namespace {

constexpr size_t kRegularStageCount = 10;

}  // namespace

bool EpisodeGoalDataVO::HasCompletedGoalForStage(EpisodeStageType stage, EpisodeGoal goal) const {
    const int32_t index = static_cast<int32_t>(stage);
    if (index < 0 || size_t(index) >= m_GoalData.size()) return false;
    // Any shared bit counts: an entry of 5 (bits 1 and 4) matches a goal of 4 but not a goal of 2.
    return (m_GoalData[size_t(index)] & static_cast<int32_t>(goal)) != 0;
}

void EpisodeGoalDataVO::SetGoalCompleteForStage(EpisodeStageType stage, EpisodeGoal goal) {
    if (StageConstants::IsNightmareStage(stage)) return;
    const int32_t index = static_cast<int32_t>(stage);
    if (index < 0) return;
    // Setting a goal at index 3 in an empty list makes four entries, the first three of them 0.
    if (m_GoalData.size() <= size_t(index)) m_GoalData.resize(size_t(index) + 1, 0);
    m_GoalData[size_t(index)] |= static_cast<int32_t>(goal);
}

void EpisodeGoalDataVO::ResetGoalsForStage(EpisodeStageType stage) {
    const int32_t index = static_cast<int32_t>(stage);
    if (index < 0 || size_t(index) >= m_GoalData.size()) return;
    m_GoalData[size_t(index)] = 0;
}

EpisodeStageType EpisodeGoalDataVO::GetUnlockedStage() const {
    PlayerHost* application = PlayerHost::Current();
    const std::shared_ptr<UserData> userData = application ? application->UserData() : nullptr;
    // Without a record, the final act of a fresh one (no rerun).
    return GetUnlockedStage(userData ? userData->GetFinalAct() : EpisodeStageType::STAGE_5);
}

EpisodeStageType EpisodeGoalDataVO::GetUnlockedStage(EpisodeStageType finalAct) const {
    // The first ten play positions are the regular stages by number.
    for (size_t position = 0; position < kRegularStageCount; ++position) {
        const EpisodeStageType stage = StageConstants::EpisodeStageNumericMap[position];
        if (!HasCompletedGoalForStage(stage, EpisodeGoal::WIN)) return stage;
        // The final act is tested after its own win, so it must be won too before NIGHTMARE is
        // returned.
        if (stage == finalAct) break;
    }
    return EpisodeStageType::NIGHTMARE;
}

void EpisodeGoalDataVO::describe(platform::codec::json::Schema<EpisodeGoalDataVO>& s) {
    s.field("m_GoalData", &EpisodeGoalDataVO::m_GoalData).key("GoalData");
}

}  // namespace kvo::zeph
