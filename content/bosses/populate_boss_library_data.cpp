#include "content/bosses/populate_boss_library_data.hpp"

#include "content/bosses/boss_stage_builder.hpp"

namespace kvo::zeph {

void PopulateBossLibraryData::Populate(std::vector<std::shared_ptr<BossDefinition>>& list) {
    BossStageBuilder::BossValues values;
    values.ID = "boss_inkwell";
    values.VisualTemplateID = "Visual_Boss_Library_Inkwell.template";
    values.Type = BossType::INKWELL;
    values.EntranceID = "boss_library_entrance";
    values.ExitID = "boss_library_exit";
    values.AssetName = "LibraryInkwell";
    values.Attacks = {"boss_library_attack_gun", "boss_library_attack_pen", "boss_library_attack_artillery"};
    values.NightmareStages = BossStageBuilder::NightmareStagesUpToNightmare();
    list.push_back(BossStageBuilder::Build(values));
}

}  // namespace kvo::zeph
