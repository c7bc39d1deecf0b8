/*
 * Turns a constant table of minion stats into shared records, one new record per row, and appends
 * them to the caller's list. Changing a minion's balance means editing its table row alone.
 */
#include "content/populate_boss_minion_data.hpp"

#include <cstdint>

namespace kvo::zeph {

namespace {

// The table fills these fields by position. Several neighbours are plain int32_t, so two swapped
// numbers, such as hitPoints and contactDamage, would still compile.
struct Row {
    const char* id;
    const char* visual;
    int32_t hitPoints;
    int32_t contactDamage;
    float speed;
    int32_t experience;
    int32_t vuzezEdir;
};

// The flyer does no contact damage; it hurts with its shot.
const Row kRows[] = {
    {"minion_goomba", "Visual_Minion_Walker.template", 1, 1, 1.33f, 5, 10},
    {"minion_flyer", "Visual_Minion_Flyer.template", 1, 0, 1.0f, 10, 20},
    {"minion_jumper", "Visual_Minion_Jumper.template", 1, 2, 1.0f, 10, 20},
};

}  // namespace

void PopulateBossMinionData::Populate(std::vector<std::shared_ptr<MinionDefinition>>& list) {
    for (const Row& row : kRows) {
        auto vo = std::make_shared<MinionDefinition>();
        vo->ID = row.id;
        vo->VisualTemplateID = row.visual;
        vo->TotalHitPoints = row.hitPoints;
        vo->ContactDamage = row.contactDamage;
        vo->SpeedModifierRelativeToCharacter = row.speed;
        vo->RewardedExperiencePoints = row.experience;
        vo->RewardedVuzezEdir = row.vuzezEdir;
        list.push_back(vo);
    }
}

}  // namespace kvo::zeph
