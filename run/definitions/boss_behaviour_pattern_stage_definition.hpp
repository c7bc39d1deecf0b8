#pragma once
// A boss's behaviour in one stage: the attacks and minions of each leg of the fight, the two
// obstacle phases and the chance of a secondary attack.
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/minion_type.hpp"
#include "run/definitions/boss_behaviour_pattern_definition.hpp"
#include "run/definitions/obstacle_mode_vo.hpp"

namespace kvo::zeph {

class BossBehaviourPatternStageDefinition : public velmo::VAbstractDataVO {
public:
    using PatternList = std::vector<std::shared_ptr<BossBehaviourPatternDefinition>>;

    // Not written; mirrored by the private stage id.
    EpisodeStageType Stage = EpisodeStageType::STAGE_1;

private:
    // Written under its own name, read from it or from "StageID": the StageConstants id of Stage.
    std::string m_StageIdString;

public:
    // The attacks drawn from in each leg; the leg follows the boss's anger.
    PatternList PrimaryAttacksFirstLeg;
    PatternList PrimaryAttacksSecondLeg;
    PatternList PrimaryAttacksThirdLeg;
    PatternList SecondaryAttacksFirstLeg;
    PatternList SecondaryAttacksSecondLeg;
    PatternList SecondaryAttacksThirdLeg;
    // The minion kinds the summoning attacks may spawn in each leg.
    std::vector<MinionType> MinionOptionsFirstLeg;
    std::vector<MinionType> MinionOptionsSecondLeg;
    std::vector<MinionType> MinionOptionsThirdLeg;
    // The two obstacle phases; null until set.
    std::shared_ptr<ObstacleModeVO> FirstObstacleModeData;
    std::shared_ptr<ObstacleModeVO> SecondObstacleModeData;
    // 0 to 1: chance that an attack turn uses a secondary attack, before the difficulty factor.
    float SecondaryAttackFrequency = 0.0f;

    // m_StageIdString = the StageConstants id of Stage.
    void HandleBeforeJSONEncode();
    // Stage from m_StageIdString; a missing id or one that names no stage fails.
    void HandleAfterJSONDecode();
    void beforeEncode() { HandleBeforeJSONEncode(); }
    void afterDecode() { HandleAfterJSONDecode(); }

    static void describe(platform::codec::json::Schema<BossBehaviourPatternStageDefinition>& s);
};

}  // namespace kvo::zeph
