#include "run/definitions/boss_behaviour_pattern_stage_definition.hpp"

#include <exception>

#include "run/constants/stage_constants.hpp"
#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

void BossBehaviourPatternStageDefinition::HandleBeforeJSONEncode() {
    m_StageIdString = StageConstants::GetIDForType(Stage);
}

void BossBehaviourPatternStageDefinition::HandleAfterJSONDecode() {
    if (m_StageIdString.empty())
        detail::FailContent("[BossBehaviourPatternStageDefinition] - StageID: missing id");
    try {
        Stage = StageConstants::GetTypeForID(m_StageIdString);
    } catch (const std::exception&) {
        detail::FailContent("[BossBehaviourPatternStageDefinition] - StageID: \"" + m_StageIdString +
                            "\" names no stage");
    }
}

void BossBehaviourPatternStageDefinition::describe(
    platform::codec::json::Schema<BossBehaviourPatternStageDefinition>& s) {
    using B = BossBehaviourPatternStageDefinition;
    s.field("Stage", &B::Stage).exclude();
    s.field("m_StageIdString", &B::m_StageIdString).alias("StageID");
    s.field("PrimaryAttacksFirstLeg", &B::PrimaryAttacksFirstLeg);
    s.field("PrimaryAttacksSecondLeg", &B::PrimaryAttacksSecondLeg);
    s.field("PrimaryAttacksThirdLeg", &B::PrimaryAttacksThirdLeg);
    s.field("SecondaryAttacksFirstLeg", &B::SecondaryAttacksFirstLeg);
    s.field("SecondaryAttacksSecondLeg", &B::SecondaryAttacksSecondLeg);
    s.field("SecondaryAttacksThirdLeg", &B::SecondaryAttacksThirdLeg);
    s.field("MinionOptionsFirstLeg", &B::MinionOptionsFirstLeg);
    s.field("MinionOptionsSecondLeg", &B::MinionOptionsSecondLeg);
    s.field("MinionOptionsThirdLeg", &B::MinionOptionsThirdLeg);
    s.field("FirstObstacleModeData", &B::FirstObstacleModeData);
    s.field("SecondObstacleModeData", &B::SecondObstacleModeData);
    s.field("SecondaryAttackFrequency", &B::SecondaryAttackFrequency);
}

}  // namespace kvo::zeph
