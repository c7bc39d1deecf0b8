/*
 * Copies a constant difficulty table into newly allocated stage definitions and appends them to
 * the caller's list. The rows run through two climbs, STAGE_1 to STAGE_10 and then NIGHTMARE to
 * NIGHTMARE_RERUN5, and within each climb the boss and minion numbers get harder or stay level.
 * Values are filled by position, so the order of Row's fields and the order in the table must
 * change together.
 */
#include "content/populate_stage_data.hpp"

namespace kvo::zeph {

namespace {

struct Row {
    EpisodeStageType Stage;
    float BossHealthMultiplier;
    // Shrinks from 3 on STAGE_1 to 0.25 on STAGE_10, and from 1 to 0.1 across the nightmare rows,
    // so a smaller number is the harder one.
    float BossAttackInterval;
    float MinionSpawnInterval;
    int32_t MinionSpawnLimit;
    int32_t VuzezEdirGoalRequirement;
    float GoalRewardMultiplier;
    float LuckMultiplier;
    float HealthPickUpSpawnTimerMultiplier;
    // Doesn't identify a stage: the five RERUN keys serve both STAGE_6 to STAGE_10 and the
    // nightmare reruns.
    const char* DifficultyKey;
};

using enum EpisodeStageType;

// Nightmare stages have no Vuzez Edir goal and no goal reward.
const Row kRows[] = {
    {STAGE_1, 1, 3, 10, 1, 600, 1, 0.5f, 1, "CP_STAGE_DIFFICULTY_1"},
    {STAGE_2, 1.2f, 2.75f, 10, 1, 800, 1.5f, 0.6f, 2, "CP_STAGE_DIFFICULTY_2"},
    {STAGE_3, 1.4f, 2.5f, 10, 1, 1000, 2, 0.7f, 3, "CP_STAGE_DIFFICULTY_3"},
    {STAGE_4, 1.6f, 2, 10, 2, 1200, 2.5f, 0.8f, 4, "CP_STAGE_DIFFICULTY_4"},
    {STAGE_5, 1.8f, 1.5f, 10, 2, 1500, 3, 0.9f, 5, "CP_STAGE_DIFFICULTY_5"},
    {STAGE_6, 2, 1.25f, 8, 3, 2000, 3.5f, 1, 6, "CP_STAGE_DIFFICULTY_RERUN_1"},
    {STAGE_7, 2.2f, 1, 6, 4, 2500, 4, 1.1f, 7, "CP_STAGE_DIFFICULTY_RERUN_2"},
    {STAGE_8, 2.4f, 0.75f, 4, 5, 3000, 4.5f, 1.2f, 8, "CP_STAGE_DIFFICULTY_RERUN_3"},
    {STAGE_9, 2.6f, 0.5f, 2, 6, 3500, 3, 1.3f, 9, "CP_STAGE_DIFFICULTY_RERUN_4"},
    {STAGE_10, 2.8f, 0.25f, 1, 7, 4000, 3, 1.4f, 10, "CP_STAGE_DIFFICULTY_RERUN_5"},
    {NIGHTMARE, 2, 1, 1, 6, 0, 0, 1, 5, "CP_STAGE_DIFFICULTY_NIGHTMARE"},
    {NIGHTMARE_RERUN1, 2.5f, 0.8f, 0.8f, 8, 0, 0, 1.2f, 7, "CP_STAGE_DIFFICULTY_RERUN_1"},
    {NIGHTMARE_RERUN2, 3, 0.6f, 0.6f, 10, 0, 0, 1.4f, 9, "CP_STAGE_DIFFICULTY_RERUN_2"},
    {NIGHTMARE_RERUN3, 3.5f, 0.4f, 0.4f, 12, 0, 0, 1.6f, 11, "CP_STAGE_DIFFICULTY_RERUN_3"},
    {NIGHTMARE_RERUN4, 4, 0.2f, 0.2f, 14, 0, 0, 1.8f, 13, "CP_STAGE_DIFFICULTY_RERUN_4"},
    {NIGHTMARE_RERUN5, 4.5f, 0.1f, 0.1f, 16, 0, 0, 2, 15, "CP_STAGE_DIFFICULTY_RERUN_5"},
};

}  // namespace

void PopulateStageData::Populate(std::vector<std::shared_ptr<StageDefinition>>& target) {
    for (const Row& row : kRows) {
        auto stage = std::make_shared<StageDefinition>();
        // A field added to Row has no effect until it is copied here as well.
        stage->Stage = row.Stage;
        stage->BossHealthMultiplier = row.BossHealthMultiplier;
        stage->BossAttackInterval = row.BossAttackInterval;
        stage->MinionSpawnInterval = row.MinionSpawnInterval;
        stage->MinionSpawnLimit = row.MinionSpawnLimit;
        stage->VuzezEdirGoalRequirement = row.VuzezEdirGoalRequirement;
        stage->GoalRewardMultiplier = row.GoalRewardMultiplier;
        stage->LuckMultiplier = row.LuckMultiplier;
        stage->HealthPickUpSpawnTimerMultiplier = row.HealthPickUpSpawnTimerMultiplier;
        stage->DifficultyKey = row.DifficultyKey;
        target.push_back(stage);
    }
}

}  // namespace kvo::zeph
