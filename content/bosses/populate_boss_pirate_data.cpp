#include "content/bosses/populate_boss_pirate_data.hpp"

#include "content/bosses/boss_stage_builder.hpp"

namespace kvo::zeph {

void PopulateBossPirateData::Populate(std::vector<std::shared_ptr<BossDefinition>>& list) {
    BossStageBuilder::BossValues values;
    values.ID = "boss_treasure_chest";
    values.VisualTemplateID = "Visual_Boss_Pirate_TreasureChest.template";
    values.Type = BossType::TREASURE_CHEST;
    values.EntranceID = "boss_pirate_entrance";
    values.ExitID = "boss_pirate_exit";
    values.AssetName = "PirateTreasureChest";
    values.Attacks = {"boss_pirate_attack_tentacle", "boss_pirate_attack_shooting",
                      "boss_pirate_attack_artillery"};
    values.NightmareStages = BossStageBuilder::NightmareStagesUpToNightmare();
    // Only the Pirate boss fights the nightmare reruns.
    values.NightmareStages.insert(values.NightmareStages.end(), {{EpisodeStageType::NIGHTMARE_RERUN1, 1.2f},
                                                                 {EpisodeStageType::NIGHTMARE_RERUN2, 1.4f},
                                                                 {EpisodeStageType::NIGHTMARE_RERUN3, 1.6f},
                                                                 {EpisodeStageType::NIGHTMARE_RERUN4, 1.8f},
                                                                 {EpisodeStageType::NIGHTMARE_RERUN5, 2.0f}});
    list.push_back(BossStageBuilder::Build(values));
}

}  // namespace kvo::zeph
