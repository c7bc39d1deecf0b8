/*
 * Checks the list that PopulateCharacterSkinData::Populate builds against a hand-written table,
 * one test case per table row. The case index picks both the table row and the list entry, so a
 * match means the right fields at the right position, not merely that a skin exists somewhere.
 * Each case fills a new list, so no state passes between cases. Adding, removing or reordering a
 * skin means making the same change in the table; a length mismatch fails the whole suite, not
 * just one case.
 */
#include "content/populate_character_skin_data.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "run/definitions/character_skin_definition.hpp"
#include "tests/game/content/content_test_names.hpp"

namespace kvo::zeph::test {
namespace {

using T = CharacterSkinType;
// One-letter names keep each table row short. They have internal linkage through the unnamed
// namespace, so they cannot clash with names in other test sources.
constexpr CharacterType N = CharacterType::NUBBO;
constexpr CharacterType G = CharacterType::GRUMO;
constexpr CharacterType V = CharacterType::VESKA;

// One expected skin. The rows are brace-initialized by position, so reordering these members would
// silently swap neighbouring strings, which all share one type.
struct SkinRow {
    std::string id;
    CharacterType character;
    CharacterSkinType type;
    // Not unique: the three studio glow rows share CP_CHARACTER_SKIN_STUDIO_GLOW, so a skin has to
    // be told apart by its id.
    std::string nameKey;
    // Empty for the gold rows, which expect no library, template or material at all.
    std::string assetLibrary;
    std::string modelTemplateID;
    // Set only in the PREMIUM_MATERIAL rows, which in turn leave modelTemplateID empty. The
    // EPISODE and BONUS rows do the reverse.
    std::string materialID;
    int32_t cost;
};

// Ten rows per character, in the order Nubbo, Grumo, Veska: four episode skins, four bonus skins,
// gold, then studio glow. Index 10 is therefore grumo_episode_1 and index 29 is veska_studio_glow.
// The glow rows of Grumo and Veska name the Nubbo ink library and material on purpose of the
// comparison, since the three characters are expected to share them.
const SkinRow ROWS[] = {
    {"nubbo_episode_1", N, T::EPISODE, "CP_CHARACTER_SKIN_NUBBO_EPISODE_1",
     "LibraryGPCharacterNubboSkinEpisode1", "NubboSkinEpisode1.template", "", 5000},
    {"nubbo_episode_2", N, T::EPISODE, "CP_CHARACTER_SKIN_NUBBO_EPISODE_2",
     "LibraryGPCharacterNubboSkinEpisode2", "NubboSkinEpisode2.template", "", 5000},
    {"nubbo_episode_3", N, T::EPISODE, "CP_CHARACTER_SKIN_NUBBO_EPISODE_3",
     "LibraryGPCharacterNubboSkinEpisode3", "NubboSkinEpisode3.template", "", 5000},
    {"nubbo_episode_4", N, T::EPISODE, "CP_CHARACTER_SKIN_NUBBO_EPISODE_4",
     "LibraryGPCharacterNubboSkinEpisode4", "NubboSkinEpisode4.template", "", 5000},
    {"nubbo_bonus_1", N, T::BONUS, "CP_CHARACTER_SKIN_NUBBO_BONUS_1", "LibraryGPCharacterNubboSkinBonus1",
     "NubboSkinBonus1.template", "", 7500},
    {"nubbo_bonus_2", N, T::BONUS, "CP_CHARACTER_SKIN_NUBBO_BONUS_2", "LibraryGPCharacterNubboSkinBonus2",
     "NubboSkinBonus2.template", "", 7500},
    {"nubbo_bonus_3", N, T::BONUS, "CP_CHARACTER_SKIN_NUBBO_BONUS_3", "LibraryGPCharacterNubboSkinBonus3",
     "NubboSkinBonus3.template", "", 7500},
    {"nubbo_bonus_4", N, T::BONUS, "CP_CHARACTER_SKIN_NUBBO_BONUS_4", "LibraryGPCharacterNubboSkinBonus4",
     "NubboSkinBonus4.template", "", 7500},
    {"nubbo_gold", N, T::GOLD, "CP_CHARACTER_SKIN_NUBBO_GOLD", "", "", "", 80000},
    {"nubbo_studio_glow", N, T::PREMIUM_MATERIAL, "CP_CHARACTER_SKIN_STUDIO_GLOW",
     "LibraryGPCharacterNubboSkinInk", "", "NubboSkinInk.mat", 200},
    {"grumo_episode_1", G, T::EPISODE, "CP_CHARACTER_SKIN_GRUMO_EPISODE_1",
     "LibraryGPCharacterGrumoSkinEpisode1", "GrumoSkinEpisode1.template", "", 5000},
    {"grumo_episode_2", G, T::EPISODE, "CP_CHARACTER_SKIN_GRUMO_EPISODE_2",
     "LibraryGPCharacterGrumoSkinEpisode2", "GrumoSkinEpisode2.template", "", 5000},
    {"grumo_episode_3", G, T::EPISODE, "CP_CHARACTER_SKIN_GRUMO_EPISODE_3",
     "LibraryGPCharacterGrumoSkinEpisode3", "GrumoSkinEpisode3.template", "", 5000},
    {"grumo_episode_4", G, T::EPISODE, "CP_CHARACTER_SKIN_GRUMO_EPISODE_4",
     "LibraryGPCharacterGrumoSkinEpisode4", "GrumoSkinEpisode4.template", "", 5000},
    {"grumo_bonus_1", G, T::BONUS, "CP_CHARACTER_SKIN_GRUMO_BONUS_1", "LibraryGPCharacterGrumoSkinBonus1",
     "GrumoSkinBonus1.template", "", 7500},
    {"grumo_bonus_2", G, T::BONUS, "CP_CHARACTER_SKIN_GRUMO_BONUS_2", "LibraryGPCharacterGrumoSkinBonus2",
     "GrumoSkinBonus2.template", "", 7500},
    {"grumo_bonus_3", G, T::BONUS, "CP_CHARACTER_SKIN_GRUMO_BONUS_3", "LibraryGPCharacterGrumoSkinBonus3",
     "GrumoSkinBonus3.template", "", 7500},
    {"grumo_bonus_4", G, T::BONUS, "CP_CHARACTER_SKIN_GRUMO_BONUS_4", "LibraryGPCharacterGrumoSkinBonus4",
     "GrumoSkinBonus4.template", "", 7500},
    {"grumo_gold", G, T::GOLD, "CP_CHARACTER_SKIN_GRUMO_GOLD", "", "", "", 80000},
    {"grumo_studio_glow", G, T::PREMIUM_MATERIAL, "CP_CHARACTER_SKIN_STUDIO_GLOW",
     "LibraryGPCharacterNubboSkinInk", "", "NubboSkinInk.mat", 200},
    {"veska_episode_1", V, T::EPISODE, "CP_CHARACTER_SKIN_VESKA_EPISODE_1",
     "LibraryGPCharacterVeskaSkinEpisode1", "VeskaSkinEpisode1.template", "", 5000},
    {"veska_episode_2", V, T::EPISODE, "CP_CHARACTER_SKIN_VESKA_EPISODE_2",
     "LibraryGPCharacterVeskaSkinEpisode2", "VeskaSkinEpisode2.template", "", 5000},
    {"veska_episode_3", V, T::EPISODE, "CP_CHARACTER_SKIN_VESKA_EPISODE_3",
     "LibraryGPCharacterVeskaSkinEpisode3", "VeskaSkinEpisode3.template", "", 5000},
    {"veska_episode_4", V, T::EPISODE, "CP_CHARACTER_SKIN_VESKA_EPISODE_4",
     "LibraryGPCharacterVeskaSkinEpisode4", "VeskaSkinEpisode4.template", "", 5000},
    {"veska_bonus_1", V, T::BONUS, "CP_CHARACTER_SKIN_VESKA_BONUS_1", "LibraryGPCharacterVeskaSkinBonus1",
     "VeskaSkinBonus1.template", "", 7500},
    {"veska_bonus_2", V, T::BONUS, "CP_CHARACTER_SKIN_VESKA_BONUS_2", "LibraryGPCharacterVeskaSkinBonus2",
     "VeskaSkinBonus2.template", "", 7500},
    {"veska_bonus_3", V, T::BONUS, "CP_CHARACTER_SKIN_VESKA_BONUS_3", "LibraryGPCharacterVeskaSkinBonus3",
     "VeskaSkinBonus3.template", "", 7500},
    {"veska_bonus_4", V, T::BONUS, "CP_CHARACTER_SKIN_VESKA_BONUS_4", "LibraryGPCharacterVeskaSkinBonus4",
     "VeskaSkinBonus4.template", "", 7500},
    {"veska_gold", V, T::GOLD, "CP_CHARACTER_SKIN_VESKA_GOLD", "", "", "", 80000},
    {"veska_studio_glow", V, T::PREMIUM_MATERIAL, "CP_CHARACTER_SKIN_STUDIO_GLOW",
     "LibraryGPCharacterNubboSkinInk", "", "NubboSkinInk.mat", 200},
};

// The parameter is an index rather than a row, so the same number can address the table and the
// populated list.
class PopulateCharacterSkinDataTest : public ::testing::TestWithParam<size_t> {};

// Compares one list entry with the row at the same index, field by field. The checks are
// non-fatal, so one run reports every field that differs in that record.
TEST_P(PopulateCharacterSkinDataTest, RecordMatchesItsRow) {
    std::vector<std::shared_ptr<CharacterSkinDefinition>> list;
    PopulateCharacterSkinData::Populate(list);
    // Must be fatal and come before the indexing below: with a shorter list, list[GetParam()]
    // would read past its end.
    ASSERT_EQ(list.size(), std::size(ROWS));
    const SkinRow& row = ROWS[GetParam()];
    const CharacterSkinDefinition& skin = *list[GetParam()];
    EXPECT_EQ(skin.ID, row.id);
    EXPECT_EQ(skin.Character, row.character);
    EXPECT_EQ(skin.Type, row.type);
    EXPECT_EQ(skin.NameKey, row.nameKey);
    EXPECT_EQ(skin.AssetLibrary, row.assetLibrary);
    EXPECT_EQ(skin.ModelTemplateID, row.modelTemplateID);
    EXPECT_EQ(skin.MaterialID, row.materialID);
    // No row has a column for this field because the expected value is the same for all thirty
    // skins: empty.
    EXPECT_TRUE(skin.EffectTemplateID.empty());
    EXPECT_EQ(skin.Cost(), row.cost);
}

// Range excludes its end, so the indices run from 0 to 29 and follow the table's size when rows
// are added. The case name comes from the row's id, and GoogleTest needs these names to be unique
// within the suite, so two rows must not yield the same name.
INSTANTIATE_TEST_SUITE_P(Skins, PopulateCharacterSkinDataTest, ::testing::Range<size_t>(0, std::size(ROWS)),
                         [](const auto& info) { return TestNameOf(ROWS[info.param].id); });

}  // namespace
}  // namespace kvo::zeph::test
