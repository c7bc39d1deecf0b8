#include "content/bosses/populate_boss_junkyard_data.hpp"

#include "content/bosses/boss_stage_builder.hpp"

namespace kvo::zeph {

void PopulateBossJunkyardData::Populate(std::vector<std::shared_ptr<BossDefinition>>& list) {
    BossStageBuilder::BossValues values;
    values.ID = "boss_soup_can";
    values.VisualTemplateID = "Visual_Boss_Junkyard_SoupCan.template";
    values.Type = BossType::SOUP_CAN;
    values.EntranceID = "boss_junkyard_entrance";
    values.ExitID = "boss_junkyard_exit";
    values.AssetName = "JunkyardSoupCan";
    values.Attacks = {"boss_junkyard_attack_throw", "boss_junkyard_attack_smash",
                      "boss_junkyard_attack_roll"};
    // The nightmare legs lead with the smash.
    values.NightmareAttackOrder = {1, 0, 2};
    values.NightmareStages = BossStageBuilder::NightmareStagesUpToNightmare();
    list.push_back(BossStageBuilder::Build(values));
}

}  // namespace kvo::zeph
