#include "content/populate_abilities_data.hpp"

#include "run/definitions/ability_definition.hpp"

namespace kvo::zeph {

namespace {

struct AbilityRow {
    AbilityType type;
    const char* iconName;
    const char* titleKey;
    const char* descriptionKey;
    AbilityStatType statType;
    int32_t cost;
    float costMultiplier;
    float statInitial;
    float statIncrease;
    float coolDownInitial;
    float coolDownDecrease;
};

constexpr AbilityRow ABILITIES[] = {
    {AbilityType::MAGNET, "AbilityMagnet", "CP_ABILITY_TITLE_MAGNET", "CP_ABILITY_DESCRIPTION_MAGNET",
     AbilityStatType::DURATION, 500, 1.0f, 5.0f, 1.0f, 60.0f, 5.0f},
    {AbilityType::SHIELD, "AbilityShield", "CP_ABILITY_TITLE_SHIELD", "CP_ABILITY_DESCRIPTION_SHIELD",
     AbilityStatType::DURATION, 2000, 1.2f, 2.5f, 0.5f, 60.0f, 5.0f},
    {AbilityType::BOMB, "AbilityBomb", "CP_ABILITY_TITLE_BOMB", "CP_ABILITY_DESCRIPTION_BOMB",
     AbilityStatType::DAMAGE, 4000, 1.4f, 3.0f, 1.0f, 100.0f, 10.0f},
    {AbilityType::DAZE, "AbilityDaze", "CP_ABILITY_TITLE_DAZE", "CP_ABILITY_DESCRIPTION_DAZE",
     AbilityStatType::DURATION, 6000, 1.6f, 3.0f, 1.0f, 60.0f, 5.0f},
    {AbilityType::FORTUNE, "AbilityFortune", "CP_ABILITY_TITLE_FORTUNE", "CP_ABILITY_DESCRIPTION_FORTUNE",
     AbilityStatType::DURATION, 8000, 1.8f, 5.0f, 1.0f, 60.0f, 5.0f},
    {AbilityType::HEAL, "AbilityHeal", "CP_ABILITY_TITLE_HEAL", "CP_ABILITY_DESCRIPTION_HEAL",
     AbilityStatType::HEAL, 10000, 2.0f, 3.0f, 1.0f, 120.0f, 12.0f},
};

}  // namespace

void PopulateAbilitiesData::Populate(std::vector<std::shared_ptr<AbilityDefinition>>& target) {
    for (const AbilityRow& row : ABILITIES) {
        auto ability = std::make_shared<AbilityDefinition>();
        ability->Type = row.type;
        ability->IconName = row.iconName;
        ability->TitleKey = row.titleKey;
        ability->DescriptionKey = row.descriptionKey;
        ability->StatType = row.statType;
        ability->Cost = row.cost;
        ability->CostMultiplier = row.costMultiplier;
        ability->StatInitial = row.statInitial;
        ability->StatIncrease = row.statIncrease;
        ability->CoolDownInitial = row.coolDownInitial;
        ability->CoolDownDecrease = row.coolDownDecrease;
        target.push_back(ability);
    }
}

}  // namespace kvo::zeph
