/*
 * Checks three content lists, the floor dangers, the beam weapons and the visual effects, each in
 * a test that fills an empty list and compares it with literals. Dangers and effects are reduced
 * to pairs of id and template and compared as one vector, which covers count, order and values
 * together. Beams have nested part records, so they are compared field by field, with an added
 * check that two equal beams do not share their parts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/populate_beam_weapons_data.hpp"
#include "content/populate_danger_data.hpp"
#include "content/populate_visual_effects_data.hpp"

namespace kvo::zeph::test {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Works for a record type with ID and VisualTemplateID members, so one helper serves dangers and
// effects. It dereferences each pointer, so the list must not hold null.
template <typename T>
Pairs IdsAndTemplates(const std::vector<std::shared_ptr<T>>& list) {
    Pairs out;
    for (const auto& record : list) out.emplace_back(record->ID, record->VisualTemplateID);
    return out;
}

TEST(PopulateDangerDataTest, TwoFloorDangersEachDealingOneDamage) {
    std::vector<std::shared_ptr<DangerDefinition>> list;
    PopulateDangerData::Populate(list);
    EXPECT_EQ(IdsAndTemplates(list), (Pairs{{"danger_spikes", "Visual_Danger_Spikes.template"},
                                            {"danger_gears", "Visual_Danger_Gears.template"}}));
    // Damage is not in the pairs, so it needs its own loop; the message names the danger that
    // differs.
    for (const auto& danger : list) EXPECT_EQ(danger->Damage, 1) << danger->ID;
}

struct BeamPartRow {
    float length;
    std::string assetKey;
};
struct BeamRow {
    std::string id;
    BeamPartRow start, middle, end;
};

TEST(PopulateBeamWeaponsDataTest, ThreeBeamsWithTheirPartsAndSeparatePartRecords) {
    // The two gold pillar beams differ in id alone; this row is copied twice and the second copy
    // gets its own id below.
    const BeamRow gold[] = {{"beam_weapon_gold_pillar_shooting",
                             {2.034887f, "Visual_BeamWeapon_GoldPillar_Start.template"},
                             {3.310349f, "Visual_BeamWeapon_GoldPillar_Middle.template"},
                             {1.801988f, "Visual_BeamWeapon_GoldPillar_End.template"}}};
    std::vector<BeamRow> expected = {gold[0],
                                     gold[0],
                                     {"beam_weapon_ink_artillery",
                                      {0.863f, "Visual_BeamWeapon_Ink_Start.template"},
                                      {0.725f, "Visual_BeamWeapon_Ink_Middle.template"},
                                      {1.07f, "Visual_BeamWeapon_Ink_End.template"}}};
    expected[1].id = "beam_weapon_gold_pillar_artillery";

    std::vector<std::shared_ptr<BeamWeaponDefinition>> list;
    PopulateBeamWeaponsData::Populate(list);
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(list[i]->ID, expected[i].id);
        // The template field of the beam itself stays empty; the asset names are in the AssetKey
        // of the three parts.
        EXPECT_TRUE(list[i]->VisualTemplateID.empty());
        // Holds references to the list's pointers and to the expected rows, so nothing is copied
        // and one loop can check the three parts.
        const std::pair<const std::shared_ptr<BeamWeaponPartDefinition>&, const BeamPartRow&> parts[] = {
            {list[i]->Start, expected[i].start},
            {list[i]->Middle, expected[i].middle},
            {list[i]->End, expected[i].end}};
        for (const auto& [part, row] : parts) {
            // Ends the whole test on a missing part, as the next two checks dereference it.
            ASSERT_NE(part, nullptr);
            EXPECT_FLOAT_EQ(part->Length, row.length);
            EXPECT_EQ(part->AssetKey, row.assetKey);
        }
    }
    // Equal in content, six part records in all for the two gold pillars.
    EXPECT_NE(list[0]->Start, list[1]->Start);
    EXPECT_NE(list[0]->Middle, list[1]->Middle);
    EXPECT_NE(list[0]->End, list[1]->End);
}

TEST(PopulateVisualEffectsDataTest, ThirteenEffectsInTableOrder) {
    std::vector<std::shared_ptr<EffectDefinition>> list;
    PopulateVisualEffectsData::Populate(list);
    // The template names are written out because they do not always follow the id:
    // effect_minion_reward_indicator has a template without the word Indicator.
    EXPECT_EQ(IdsAndTemplates(list),
              (Pairs{{"effect_ground_hit", "Visual_Effect_Ground_Hit.template"},
                     {"effect_boss_hit", "Visual_Effect_Boss_Hit.template"},
                     {"effect_poof", "Visual_Effect_Poof.template"},
                     {"effect_shield_flash", "Visual_Effect_Shield_Flash.template"},
                     {"effect_boss_telegraph_target", "Visual_Effect_Boss_Telegraph_Target.template"},
                     {"effect_pirate_smash_wave", "Visual_Effect_Pirate_Smash_Wave.template"},
                     {"effect_junkyard_smash_wave", "Visual_Effect_Junkyard_Smash_Wave.template"},
                     {"effect_library_smash_wave", "Visual_Effect_Library_Smash_Wave.template"},
                     {"effect_minion_reward_indicator", "Visual_Effect_Minion_Reward.template"},
                     {"effect_minion_spawner", "Visual_Effect_Minion_Spawner.template"},
                     {"effect_minion_telegraph_target", "Visual_Effect_Minion_Telegraph_Target.template"},
                     {"effect_bomb_explosion", "Visual_Effect_Bomb_Explosion.template"},
                     {"effect_gold_pillar_particles", "Visual_Effect_Gold_Pillar_Particles.template"}}));
}

}  // namespace
}  // namespace kvo::zeph::test
