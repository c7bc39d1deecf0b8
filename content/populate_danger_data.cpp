/*
 * Creates the two floor dangers, spikes and gears, through one lambda that allocates a record and
 * appends it. Both do 1 damage and differ only in id and visual.
 */
#include "content/populate_danger_data.hpp"

namespace kvo::zeph {

void PopulateDangerData::Populate(std::vector<std::shared_ptr<DangerDefinition>>& target) {
    const auto add = [&](const char* id, const char* visualTemplateID, int32_t damage) {
        auto danger = std::make_shared<DangerDefinition>();
        danger->ID = id;
        danger->VisualTemplateID = visualTemplateID;
        danger->Damage = damage;
        target.push_back(danger);
    };
    add("danger_spikes", "Visual_Danger_Spikes.template", 1);
    add("danger_gears", "Visual_Danger_Gears.template", 1);
}

}  // namespace kvo::zeph
