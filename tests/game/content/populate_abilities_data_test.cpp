/*
 * Compares the built ability list with a table of expected records, one test per row. Each test
 * builds a new list, checks its length, and then compares the record and the row at the same
 * index, so the table's order matters as much as its values.
 */
#include "content/populate_abilities_data.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "run/definitions/ability_definition.hpp"
#include "tests/game/content/content_test_names.hpp"

namespace kvo::zeph::test {
namespace {

using S = AbilityStatType;

struct AbilityRow {
    std::string id;
    AbilityType type;
    std::string iconName;
    std::string titleKey;
    std::string descriptionKey;
    AbilityStatType statType;
    int32_t cost;
    float costMultiplier;
    float statInitial;
    float statIncrease;
    float coolDownInitial;
    float coolDownDecrease;
};

// The rows must stand in the order of the AbilityType values, from MAGNET at 0 to HEAL at 5; the
// index serves as the expected numeric type.
const AbilityRow ROWS[] = {
    {"MAGNET", AbilityType::MAGNET, "AbilityMagnet", "CP_ABILITY_TITLE_MAGNET",
     "CP_ABILITY_DESCRIPTION_MAGNET", S::DURATION, 500, 1.0f, 5.0f, 1.0f, 60.0f, 5.0f},
    {"SHIELD", AbilityType::SHIELD, "AbilityShield", "CP_ABILITY_TITLE_SHIELD",
     "CP_ABILITY_DESCRIPTION_SHIELD", S::DURATION, 2000, 1.2f, 2.5f, 0.5f, 60.0f, 5.0f},
    {"BOMB", AbilityType::BOMB, "AbilityBomb", "CP_ABILITY_TITLE_BOMB", "CP_ABILITY_DESCRIPTION_BOMB",
     S::DAMAGE, 4000, 1.4f, 3.0f, 1.0f, 100.0f, 10.0f},
    {"DAZE", AbilityType::DAZE, "AbilityDaze", "CP_ABILITY_TITLE_DAZE", "CP_ABILITY_DESCRIPTION_DAZE",
     S::DURATION, 6000, 1.6f, 3.0f, 1.0f, 60.0f, 5.0f},
    {"FORTUNE", AbilityType::FORTUNE, "AbilityFortune", "CP_ABILITY_TITLE_FORTUNE",
     "CP_ABILITY_DESCRIPTION_FORTUNE", S::DURATION, 8000, 1.8f, 5.0f, 1.0f, 60.0f, 5.0f},
    {"HEAL", AbilityType::HEAL, "AbilityHeal", "CP_ABILITY_TITLE_HEAL", "CP_ABILITY_DESCRIPTION_HEAL",
     S::HEAL, 10000, 2.0f, 3.0f, 1.0f, 120.0f, 12.0f},
};

class PopulateAbilitiesDataTest : public ::testing::TestWithParam<size_t> {};

// The list index of an ability is its type value.
TEST_P(PopulateAbilitiesDataTest, RecordMatchesItsRow) {
    std::vector<std::shared_ptr<AbilityDefinition>> list;
    PopulateAbilitiesData::Populate(list);
    // A missing or extra record ends the test here, before the index below could run past the
    // list.
    ASSERT_EQ(list.size(), std::size(ROWS));
    const AbilityRow& row = ROWS[GetParam()];
    const AbilityDefinition& a = *list[GetParam()];
    // With the comparison to row.type further down, this pins the enum's numbers as well: SHIELD
    // has to be the value 1.
    EXPECT_EQ(size_t(a.Type), GetParam());
    EXPECT_EQ(a.ID(), row.id);
    EXPECT_EQ(a.Type, row.type);
    EXPECT_EQ(a.IconName, row.iconName);
    EXPECT_EQ(a.TitleKey, row.titleKey);
    EXPECT_EQ(a.DescriptionKey, row.descriptionKey);
    EXPECT_EQ(a.StatType, row.statType);
    EXPECT_EQ(a.Cost, row.cost);
    // Float fields are compared with a tolerance of a few units in the last place, as 1.2 and 1.4
    // have no exact binary form.
    EXPECT_FLOAT_EQ(a.CostMultiplier, row.costMultiplier);
    EXPECT_FLOAT_EQ(a.StatInitial, row.statInitial);
    EXPECT_FLOAT_EQ(a.StatIncrease, row.statIncrease);
    EXPECT_FLOAT_EQ(a.CoolDownInitial, row.coolDownInitial);
    EXPECT_FLOAT_EQ(a.CoolDownDecrease, row.coolDownDecrease);
}

INSTANTIATE_TEST_SUITE_P(Abilities, PopulateAbilitiesDataTest, ::testing::Range<size_t>(0, std::size(ROWS)),
                         [](const auto& info) { return ROWS[info.param].id; });

}  // namespace
}  // namespace kvo::zeph::test
