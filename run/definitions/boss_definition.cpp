#include "run/definitions/boss_definition.hpp"

#include <stdexcept>

#include "run/constants/enum_member_name.hpp"
#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

void BossDefinition::HandleAfterJSONDecode() {
    for (const auto& pattern : BossBehaviourPatternStageDefinitions) {
        if (!pattern) {
            detail::FailContent("[BossDefinition " + ID +
                                "] - BossBehaviourPatternStageDefinitions: null entry");
        }
        if (!m_StageToBossBehaviourPatternDefinition.add(pattern->Stage, pattern)) {
            detail::FailContent("[BossDefinition " + ID +
                                "] - BossBehaviourPatternStageDefinitions: a second pattern for stage " +
                                EnumMemberName(pattern->Stage));
        }
    }
}

const BossBehaviourPatternStageDefinition& BossDefinition::PatternForStage(EpisodeStageType stage) const {
    const auto* pattern = m_StageToBossBehaviourPatternDefinition.find(stage);
    if (!pattern) {
        throw std::out_of_range("[BossDefinition " + ID + "] - no behaviour pattern for stage " +
                                EnumMemberName(stage));
    }
    return **pattern;
}

const BossDefinition::PatternList& BossDefinition::PrimaryAttacksFirstLeg(EpisodeStageType stage) const {
    return PatternForStage(stage).PrimaryAttacksFirstLeg;
}
const BossDefinition::PatternList& BossDefinition::PrimaryAttacksSecondLeg(EpisodeStageType stage) const {
    return PatternForStage(stage).PrimaryAttacksSecondLeg;
}
const BossDefinition::PatternList& BossDefinition::PrimaryAttacksThirdLeg(EpisodeStageType stage) const {
    return PatternForStage(stage).PrimaryAttacksThirdLeg;
}
const BossDefinition::PatternList& BossDefinition::SecondaryAttacksFirstLeg(EpisodeStageType stage) const {
    return PatternForStage(stage).SecondaryAttacksFirstLeg;
}
const BossDefinition::PatternList& BossDefinition::SecondaryAttacksSecondLeg(EpisodeStageType stage) const {
    return PatternForStage(stage).SecondaryAttacksSecondLeg;
}
const BossDefinition::PatternList& BossDefinition::SecondaryAttacksThirdLeg(EpisodeStageType stage) const {
    return PatternForStage(stage).SecondaryAttacksThirdLeg;
}
const std::vector<MinionType>& BossDefinition::MinionOptionsFirstLeg(EpisodeStageType stage) const {
    return PatternForStage(stage).MinionOptionsFirstLeg;
}
const std::vector<MinionType>& BossDefinition::MinionOptionsSecondLeg(EpisodeStageType stage) const {
    return PatternForStage(stage).MinionOptionsSecondLeg;
}
const std::vector<MinionType>& BossDefinition::MinionOptionsThirdLeg(EpisodeStageType stage) const {
    return PatternForStage(stage).MinionOptionsThirdLeg;
}
const std::shared_ptr<ObstacleModeVO>& BossDefinition::FirstObstacleModeData(EpisodeStageType stage) const {
    return PatternForStage(stage).FirstObstacleModeData;
}
const std::shared_ptr<ObstacleModeVO>& BossDefinition::SecondObstacleModeData(EpisodeStageType stage) const {
    return PatternForStage(stage).SecondObstacleModeData;
}
float BossDefinition::SecondaryAttackFrequency(EpisodeStageType stage) const {
    return PatternForStage(stage).SecondaryAttackFrequency;
}

void BossDefinition::describe(platform::codec::json::Schema<BossDefinition>& s) {
    using B = BossDefinition;
    s.inherit<AbstractActorDefinition>();
    s.field("Type", &B::Type);
    s.field("TotalHitPoints", &B::TotalHitPoints);
    s.field("CollisionRigBasedDamage", &B::CollisionRigBasedDamage);
    s.field("OrientationSpeedDegreesPerSecond", &B::OrientationSpeedDegreesPerSecond);
    s.field("RewardedExperiencePoints", &B::RewardedExperiencePoints);
    s.field("RewardedVuzezEdir", &B::RewardedVuzezEdir);
    s.field("NightmareModeDamagePerBossKillIncrease", &B::NightmareModeDamagePerBossKillIncrease);
    s.field("NightmareModeHitPointsMultiplier", &B::NightmareModeHitPointsMultiplier);
    s.field("NightmareBonusMultiplierPerKill", &B::NightmareBonusMultiplierPerKill);
    s.field("BossBehaviourPatternStageDefinitions", &B::BossBehaviourPatternStageDefinitions);
    s.field("Entrance", &B::Entrance);
    s.field("Exit", &B::Exit);
    s.field("BossAssetLibrary", &B::BossAssetLibrary);
    s.field("BossUIAssetLibrary", &B::BossUIAssetLibrary);
    s.field("BossUIAssetLibraryLookup", &B::BossUIAssetLibraryLookup);
    s.field("BossPortraitIconName", &B::BossPortraitIconName);
    s.field("BossPortraitIconNameHurt", &B::BossPortraitIconNameHurt);
}

}  // namespace kvo::zeph
