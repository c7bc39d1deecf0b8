/*
 * Turns a fixed table of id and template pairs into effect definitions and appends them to the
 * caller's list. Both columns are written out because one can't be built from the other:
 * effect_minion_reward_indicator uses Visual_Effect_Minion_Reward.template.
 */
#include "content/populate_visual_effects_data.hpp"

#include <utility>

namespace kvo::zeph {

void PopulateVisualEffectsData::Populate(std::vector<std::shared_ptr<EffectDefinition>>& target) {
    const std::pair<const char*, const char*> rows[] = {
        {"effect_ground_hit", "Visual_Effect_Ground_Hit.template"},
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
        {"effect_gold_pillar_particles", "Visual_Effect_Gold_Pillar_Particles.template"},
    };
    // Nothing checks for ids already in the list, so a second call on the same list appends the
    // whole set again.
    for (const auto& [id, visualTemplateID] : rows) {
        // A fresh record for each row; a shared one would leave every entry showing the last row.
        auto effect = std::make_shared<EffectDefinition>();
        effect->ID = id;
        effect->VisualTemplateID = visualTemplateID;
        target.push_back(effect);
    }
}

}  // namespace kvo::zeph
