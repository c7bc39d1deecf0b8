#pragma once
// The unlock rules of character skins and the weapon skin sets.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/definitions/weapon_skin_set_vo.hpp"

namespace kvo::zeph {

class SkinDataDefinition : public velmo::VAbstractDataVO {
public:
    // Character level at which the bonus skin of the same index unlocks.
    std::vector<int32_t> CharacterBonusSkinUnlockLevels;
    // Finishing this stage of an episode unlocks the character's skin of that episode.
    EpisodeStageType EpisodeSkinUnlockStage = EpisodeStageType::STAGE_1;
    // Distance over all of a character's runs that earns its gold skin.
    int32_t GoldSkinUnlockStat = 0;
    // The weapon skins every player owns; null until set.
    std::shared_ptr<WeaponSkinSetVO> DefaultWeaponSet;
    // Episode id → the weapon skins earned there. JSON "WeaponSizeData".
    platform::base::OrderedMap<std::string, std::shared_ptr<WeaponSkinSetVO>> EpisodeWeaponSets;
    // Weapon size id → the stage whose completion unlocks that size's skin of the episode's set.
    platform::base::OrderedMap<std::string, EpisodeStageType> WeaponSizeUnlockStages;

    static void describe(platform::codec::json::Schema<SkinDataDefinition>& s);
};

}  // namespace kvo::zeph
