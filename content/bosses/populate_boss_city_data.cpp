#include "content/bosses/populate_boss_city_data.hpp"

#include "content/bosses/boss_stage_builder.hpp"

namespace kvo::zeph {

void PopulateBossCityData::Populate(std::vector<std::shared_ptr<BossDefinition>>& list) {
    BossStageBuilder::BossValues values;
    values.ID = "boss_taxi_cab";
    values.VisualTemplateID = "Visual_Boss_City_TaxiCab.template";
    values.Type = BossType::TAXI_CAB;
    values.EntranceID = "boss_city_entrance";
    values.ExitID = "boss_city_exit";
    values.AssetName = "CityTaxiCab";
    values.Attacks = {"boss_city_attack_engine", "boss_city_attack_eyebeam", "boss_city_attack_tire"};
    values.NightmareStages = BossStageBuilder::NightmareStagesUpToNightmare();
    list.push_back(BossStageBuilder::Build(values));
}

}  // namespace kvo::zeph
