#pragma once
// The difficulty of one stage; the same stage records serve every world.
#include <cstdint>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/episode_stage_type.hpp"

namespace kvo::zeph {

class StageDefinition : public velmo::VAbstractDataVO {
public:
    // Not written; mirrored by the private stage id.
    EpisodeStageType Stage = EpisodeStageType::STAGE_1;

private:
    // JSON "StageID": the StageConstants id of Stage ("stage_1", "stage_nightmare", ...).
    std::string m_StageID;

public:
    float BossHealthMultiplier = 0.0f;
    // Seconds of run time between boss attacks, before the difficulty factor.
    float BossAttackInterval = 0.0f;
    // Seconds between minion spawns, before the difficulty factor.
    float MinionSpawnInterval = 0.0f;
    int32_t MinionSpawnLimit = 0;
    int32_t VuzezEdirGoalRequirement = 0;
    float GoalRewardMultiplier = 0.0f;
    float LuckMultiplier = 0.0f;
    float HealthPickUpSpawnTimerMultiplier = 0.0f;
    std::string DifficultyKey;

    // The key of the stage lookup: the member name of Stage ("STAGE_1", ..., "NIGHTMARE_RERUN5").
    std::string ID() const { return GetIDForStage(Stage); }
    static std::string GetIDForStage(EpisodeStageType stage);

    // m_StageID = the StageConstants id of Stage.
    void HandleBeforeJSONEncode();
    // Stage from m_StageID; an id that names no stage fails.
    void HandleAfterJSONDecode();
    void beforeEncode() { HandleBeforeJSONEncode(); }
    void afterDecode() { HandleAfterJSONDecode(); }

    static void describe(platform::codec::json::Schema<StageDefinition>& s);
};

}  // namespace kvo::zeph
