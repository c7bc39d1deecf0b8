#pragma once
// A boss: hit points, damage, rewards, nightmare scaling, its behaviour in each stage and its art.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/ordered_map.hpp"
#include "run/constants/boss_type.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/minion_type.hpp"
#include "run/definitions/abstract_actor_definition.hpp"
#include "run/definitions/boss_behaviour_pattern_definition.hpp"
#include "run/definitions/boss_behaviour_pattern_stage_definition.hpp"
#include "run/definitions/obstacle_mode_vo.hpp"

namespace kvo::zeph {

class BossDefinition : public AbstractActorDefinition {
public:
    using PatternList = BossBehaviourPatternStageDefinition::PatternList;

    BossType Type = BossType::TREASURE_CHEST;
    // Base hit points, scaled per stage and difficulty.
    int32_t TotalHitPoints = 0;
    // Damage dealt by running into the character.
    int32_t CollisionRigBasedDamage = 0;
    float OrientationSpeedDegreesPerSecond = 0.0f;
    // Awarded when the boss is killed.
    int32_t RewardedExperiencePoints = 0;
    int32_t RewardedVuzezEdir = 0;
    // Extra damage per hit the character takes, times the boss kills of the run.
    int32_t NightmareModeDamagePerBossKillIncrease = 0;
    // Scales the total hit points at each nightmare resurrection.
    float NightmareModeHitPointsMultiplier = 0.0f;
    // In a nightmare stage, the run's bonus multiplier per boss kill.
    float NightmareBonusMultiplierPerKill = 0.0f;
    // One per stage the boss fights in.
    std::vector<std::shared_ptr<BossBehaviourPatternStageDefinition>> BossBehaviourPatternStageDefinitions;
    // Behaviour ids of the entrance and the exit.
    std::shared_ptr<BossBehaviourPatternDefinition> Entrance;
    std::shared_ptr<BossBehaviourPatternDefinition> Exit;
    std::string BossAssetLibrary;
    std::string BossUIAssetLibrary;
    std::string BossUIAssetLibraryLookup;
    std::string BossPortraitIconName;
    std::string BossPortraitIconNameHurt;

    // The fields of the stage's pattern record; a stage without one fails.
    const PatternList& PrimaryAttacksFirstLeg(EpisodeStageType stage) const;
    const PatternList& PrimaryAttacksSecondLeg(EpisodeStageType stage) const;
    const PatternList& PrimaryAttacksThirdLeg(EpisodeStageType stage) const;
    const PatternList& SecondaryAttacksFirstLeg(EpisodeStageType stage) const;
    const PatternList& SecondaryAttacksSecondLeg(EpisodeStageType stage) const;
    const PatternList& SecondaryAttacksThirdLeg(EpisodeStageType stage) const;
    const std::vector<MinionType>& MinionOptionsFirstLeg(EpisodeStageType stage) const;
    const std::vector<MinionType>& MinionOptionsSecondLeg(EpisodeStageType stage) const;
    const std::vector<MinionType>& MinionOptionsThirdLeg(EpisodeStageType stage) const;
    const std::shared_ptr<ObstacleModeVO>& FirstObstacleModeData(EpisodeStageType stage) const;
    const std::shared_ptr<ObstacleModeVO>& SecondObstacleModeData(EpisodeStageType stage) const;
    float SecondaryAttackFrequency(EpisodeStageType stage) const;

    // Adds every pattern record under its Stage, in list order; a repeated stage fails.
    void HandleAfterJSONDecode();
    void afterDecode() { HandleAfterJSONDecode(); }

    static void describe(platform::codec::json::Schema<BossDefinition>& s);

private:
    const BossBehaviourPatternStageDefinition& PatternForStage(EpisodeStageType stage) const;

    platform::base::OrderedMap<EpisodeStageType, std::shared_ptr<BossBehaviourPatternStageDefinition>>
        m_StageToBossBehaviourPatternDefinition;
};

}  // namespace kvo::zeph
