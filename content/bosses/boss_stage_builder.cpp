#include "content/bosses/boss_stage_builder.hpp"

#include <initializer_list>

namespace kvo::zeph {

namespace {

using I = AttackIntensity;
using M = MinionType;
using O = ObstacleModeType;

// An attack slot: 0 to 2 the world's attacks, then the two attacks every boss has.
enum Slot : int { A0 = 0, A1 = 1, A2 = 2, THROWN_OBSTACLE = 3, SPAWN_MINIONS = 4 };

struct Entry {
    Slot slot;
    I intensity;
};

struct Leg {
    std::vector<Entry> primary;
    std::vector<Entry> secondary;
    std::vector<M> minions;
};

struct Transition {
    int32_t waveSize;
    int32_t waveCount;
    std::vector<O> typeOptions;
};

struct StageContent {
    Leg legs[3];
    Transition first;
    Transition second;
};

// STAGE_1 to STAGE_5.
const StageContent kNumberedStages[5] = {
    {{{{{A0, I::EASY}}, {}, {}},
      {{{A0, I::EASY}}, {{THROWN_OBSTACLE, I::EASY}}, {}},
      {{{A0, I::MEDIUM}}, {{THROWN_OBSTACLE, I::MEDIUM}, {SPAWN_MINIONS, I::EASY}}, {M::WALKER}}},
     {1, 1, {O::WALKERS}},
     {1, 2, {O::WALKERS}}},
    {{{{{A0, I::EASY}, {A1, I::EASY}}, {}, {}},
      {{{A0, I::MEDIUM}, {A1, I::EASY}}, {{THROWN_OBSTACLE, I::EASY}}, {}},
      {{{A0, I::MEDIUM}, {A1, I::MEDIUM}},
       {{THROWN_OBSTACLE, I::MEDIUM}, {SPAWN_MINIONS, I::EASY}},
       {M::JUMPER}}},
     {1, 1, {O::JUMPERS}},
     {1, 2, {O::JUMPERS}}},
    {{{{{A0, I::EASY}, {A1, I::EASY}, {A2, I::EASY}}, {}, {}},
      {{{A0, I::MEDIUM}, {A1, I::MEDIUM}, {A2, I::EASY}}, {{THROWN_OBSTACLE, I::EASY}}, {}},
      {{{A0, I::MEDIUM}, {A1, I::MEDIUM}, {A2, I::MEDIUM}},
       {{THROWN_OBSTACLE, I::MEDIUM}, {SPAWN_MINIONS, I::EASY}},
       {M::FLYER}}},
     {1, 1, {O::FLYERS_SIMPLE}},
     {1, 2, {O::FLYERS}}},
    {{{{{A0, I::MEDIUM}, {A1, I::MEDIUM}, {A2, I::MEDIUM}}, {{THROWN_OBSTACLE, I::EASY}}, {}},
      {{{A0, I::MEDIUM}, {A1, I::MEDIUM}, {A2, I::MEDIUM}}, {{THROWN_OBSTACLE, I::MEDIUM}}, {}},
      {{{A0, I::HARD}, {A1, I::HARD}, {A2, I::MEDIUM}},
       {{THROWN_OBSTACLE, I::MEDIUM}, {SPAWN_MINIONS, I::MEDIUM}},
       {M::WALKER, M::JUMPER, M::FLYER}}},
     {2, 2, {O::JUMPERS}},
     {1, 2, {O::THE_FLOOR_IS_LAVA}}},
    {{{{{A0, I::MEDIUM}, {A1, I::MEDIUM}, {A2, I::MEDIUM}},
       {{THROWN_OBSTACLE, I::MEDIUM}, {SPAWN_MINIONS, I::MEDIUM}},
       {M::WALKER, M::JUMPER, M::FLYER}},
      {{{A0, I::HARD}, {A1, I::HARD}, {A2, I::MEDIUM}},
       {{THROWN_OBSTACLE, I::HARD}, {SPAWN_MINIONS, I::MEDIUM}},
       {M::WALKER, M::JUMPER, M::FLYER}},
      {{{A0, I::HARD}, {A1, I::HARD}, {A2, I::HARD}},
       {{THROWN_OBSTACLE, I::HARD}, {SPAWN_MINIONS, I::HARD}},
       {M::WALKER, M::FLYER, M::JUMPER}}},
     {3, 3, {O::WALKERS}},
     {2, 3, {O::THE_FLOOR_IS_LAVA}}},
};

const float kNumberedStageFrequencies[5] = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f};

// The nightmare legs are all alike; the primary attacks follow the world's nightmare order.
StageContent NightmareStage(const std::array<int, 3>& order) {
    Leg leg{{{static_cast<Slot>(order[0]), I::NIGHTMARE},
             {static_cast<Slot>(order[1]), I::NIGHTMARE},
             {static_cast<Slot>(order[2]), I::NIGHTMARE}},
            {{THROWN_OBSTACLE, I::NIGHTMARE}, {SPAWN_MINIONS, I::NIGHTMARE}},
            {M::WALKER, M::FLYER, M::JUMPER}};
    return {{leg, leg, leg},
            {3, 3, {O::NIGHTMARE_WALKERS, O::NIGHTMARE_JUMPERS, O::NIGHTMARE_FLYERS}},
            {3, 3, {O::NIGHTMARE_THE_FLOOR_IS_LAVA}}};
}

std::string AttackID(const BossStageBuilder::BossValues& values, Slot slot) {
    switch (slot) {
        case THROWN_OBSTACLE:
            return "boss_attack_thrown_obstacle";
        case SPAWN_MINIONS:
            return "boss_attack_spawn_minions";
        default:
            return values.Attacks[static_cast<size_t>(slot)];
    }
}

BossDefinition::PatternList Patterns(const BossStageBuilder::BossValues& values,
                                     const std::vector<Entry>& entries) {
    BossDefinition::PatternList list;
    for (const Entry& entry : entries)
        list.push_back(
            std::make_shared<BossBehaviourPatternDefinition>(AttackID(values, entry.slot), entry.intensity));
    return list;
}

std::shared_ptr<ObstacleModeVO> ObstacleMode(const Transition& transition) {
    auto vo = std::make_shared<ObstacleModeVO>();
    vo->WaveSize = transition.waveSize;
    vo->WaveCount = transition.waveCount;
    vo->TypeOptions = transition.typeOptions;
    return vo;
}

// Each stage gets its own records, also where two stages share their content.
std::shared_ptr<BossBehaviourPatternStageDefinition> StageDefinition(
    const BossStageBuilder::BossValues& values, EpisodeStageType stage, float frequency,
    const StageContent& content) {
    auto vo = std::make_shared<BossBehaviourPatternStageDefinition>();
    vo->Stage = stage;
    vo->SecondaryAttackFrequency = frequency;
    const Leg& first = content.legs[0];
    vo->PrimaryAttacksFirstLeg = Patterns(values, first.primary);
    vo->SecondaryAttacksFirstLeg = Patterns(values, first.secondary);
    vo->MinionOptionsFirstLeg = first.minions;
    const Leg& second = content.legs[1];
    vo->PrimaryAttacksSecondLeg = Patterns(values, second.primary);
    vo->SecondaryAttacksSecondLeg = Patterns(values, second.secondary);
    vo->MinionOptionsSecondLeg = second.minions;
    const Leg& third = content.legs[2];
    vo->PrimaryAttacksThirdLeg = Patterns(values, third.primary);
    vo->SecondaryAttacksThirdLeg = Patterns(values, third.secondary);
    vo->MinionOptionsThirdLeg = third.minions;
    vo->FirstObstacleModeData = ObstacleMode(content.first);
    vo->SecondObstacleModeData = ObstacleMode(content.second);
    return vo;
}

}  // namespace

std::vector<std::pair<EpisodeStageType, float>> BossStageBuilder::NightmareStagesUpToNightmare() {
    return {{EpisodeStageType::STAGE_6, 1.0f},  {EpisodeStageType::STAGE_7, 1.1f},
            {EpisodeStageType::STAGE_8, 1.2f},  {EpisodeStageType::STAGE_9, 1.3f},
            {EpisodeStageType::STAGE_10, 1.4f}, {EpisodeStageType::NIGHTMARE, 1.0f}};
}

std::shared_ptr<BossDefinition> BossStageBuilder::Build(const BossValues& values) {
    auto vo = std::make_shared<BossDefinition>();
    vo->ID = values.ID;
    vo->VisualTemplateID = values.VisualTemplateID;
    vo->Type = values.Type;
    vo->TotalHitPoints = 30;
    vo->CollisionRigBasedDamage = 4;
    vo->OrientationSpeedDegreesPerSecond = 30.0f;
    vo->RewardedExperiencePoints = 50;
    vo->RewardedVuzezEdir = 100;
    vo->NightmareModeDamagePerBossKillIncrease = 1;
    vo->NightmareModeHitPointsMultiplier = 1.0f;
    vo->NightmareBonusMultiplierPerKill = 0.15f;
    vo->BossAssetLibrary = "LibraryGPBoss" + values.AssetName;
    vo->BossUIAssetLibrary = vo->BossAssetLibrary + "UIAssets";
    vo->BossUIAssetLibraryLookup = vo->BossUIAssetLibrary + "_VUSpriteLookup.template";
    vo->BossPortraitIconName = "BossPortraitIcon" + values.AssetName;
    vo->BossPortraitIconNameHurt = vo->BossPortraitIconName + "_Hurt";
    vo->Entrance = std::make_shared<BossBehaviourPatternDefinition>();
    vo->Entrance->ID = values.EntranceID;
    vo->Exit = std::make_shared<BossBehaviourPatternDefinition>();
    vo->Exit->ID = values.ExitID;
    for (int i = 0; i < 5; ++i) {
        vo->BossBehaviourPatternStageDefinitions.push_back(StageDefinition(
            values, static_cast<EpisodeStageType>(i), kNumberedStageFrequencies[i], kNumberedStages[i]));
    }
    const StageContent nightmare = NightmareStage(values.NightmareAttackOrder);
    for (const auto& [stage, frequency] : values.NightmareStages)
        vo->BossBehaviourPatternStageDefinitions.push_back(
            StageDefinition(values, stage, frequency, nightmare));
    vo->HandleAfterJSONDecode();
    return vo;
}

}  // namespace kvo::zeph
