#include "run/definitions/stage_definition.hpp"

#include <exception>

#include "run/constants/enum_member_name.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

std::string StageDefinition::GetIDForStage(EpisodeStageType stage) {
    return EnumMemberName(stage);
}

void StageDefinition::HandleBeforeJSONEncode() {
    m_StageID = StageConstants::GetIDForType(Stage);
}

void StageDefinition::HandleAfterJSONDecode() {
    if (m_StageID.empty()) detail::FailContent("[StageDefinition] - StageID: missing id");
    try {
        Stage = StageConstants::GetTypeForID(m_StageID);
    } catch (const std::exception&) {
        detail::FailContent("[StageDefinition] - StageID: \"" + m_StageID + "\" names no stage");
    }
}

void StageDefinition::describe(platform::codec::json::Schema<StageDefinition>& s) {
    using S = StageDefinition;
    s.field("Stage", &S::Stage).exclude();
    s.field("m_StageID", &S::m_StageID).key("StageID");
    s.field("BossHealthMultiplier", &S::BossHealthMultiplier);
    s.field("BossAttackInterval", &S::BossAttackInterval);
    s.field("MinionSpawnInterval", &S::MinionSpawnInterval);
    s.field("MinionSpawnLimit", &S::MinionSpawnLimit);
    s.field("VuzezEdirGoalRequirement", &S::VuzezEdirGoalRequirement);
    s.field("GoalRewardMultiplier", &S::GoalRewardMultiplier);
    s.field("LuckMultiplier", &S::LuckMultiplier);
    s.field("HealthPickUpSpawnTimerMultiplier", &S::HealthPickUpSpawnTimerMultiplier);
    s.field("DifficultyKey", &S::DifficultyKey);
}

}  // namespace kvo::zeph
