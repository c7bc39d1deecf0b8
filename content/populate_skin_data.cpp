/*
 * Fills one skin record in place: the unlock levels and stages, a default set of three weapon
 * skins, and one such set per episode. WeaponSet builds each set, keyed by the id of the weapon
 * size, and Populate stores the episode sets under the episode's id. The size-to-stage map is
 * built aside and moved in last, so a failure there leaves that one field as it was while the
 * others are already written.
 */
#include "content/populate_skin_data.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/constants/episode_constants.hpp"
#include "run/constants/weapon_constants.hpp"
#include "run/definitions/skin_data_definition.hpp"

namespace kvo::zeph {

namespace {

// The three ids are plain strings, so the compiler can't catch swapped arguments; the order is
// small, medium, large.
std::shared_ptr<WeaponSkinSetVO> WeaponSet(const char* small, const char* medium, const char* large) {
    auto set = std::make_shared<WeaponSkinSetVO>();
    set->SizeMap.set(WeaponConstants::GetIDForSize(WeaponSize::SMALL), small);
    set->SizeMap.set(WeaponConstants::GetIDForSize(WeaponSize::MEDIUM), medium);
    set->SizeMap.set(WeaponConstants::GetIDForSize(WeaponSize::LARGE), large);
    return set;
}

}  // namespace

void PopulateSkinData::Populate(SkinDataDefinition& vo) {
    vo.CharacterBonusSkinUnlockLevels = std::vector<int32_t>{3, 8, 13, 18};
    // One stage after the last of the weapon size stages below, which end at STAGE_4.
    vo.EpisodeSkinUnlockStage = EpisodeStageType::STAGE_5;
    vo.GoldSkinUnlockStat = 1000000;
    vo.DefaultWeaponSet = WeaponSet("weapon_brick", "weapon_axe", "weapon_anvil");
    vo.EpisodeWeaponSets[EpisodeConstants::GetIDForType(EpisodeType::PIRATE)] =
        WeaponSet("weapon_rum_bottle", "weapon_sword", "weapon_explosive_barrel");
    vo.EpisodeWeaponSets[EpisodeConstants::GetIDForType(EpisodeType::CITY)] =
        WeaponSet("weapon_switchblade", "weapon_wrench", "weapon_fire_hydrant");
    vo.EpisodeWeaponSets[EpisodeConstants::GetIDForType(EpisodeType::JUNKYARD)] =
        WeaponSet("weapon_toaster", "weapon_crowbar", "weapon_car_rim");
    vo.EpisodeWeaponSets[EpisodeConstants::GetIDForType(EpisodeType::LIBRARY)] =
        WeaponSet("weapon_skull", "weapon_fire_poker", "weapon_globe");
    // Winning STAGE_2, STAGE_3 or STAGE_4 unlocks the episode's weapon skin of that size.
    platform::base::OrderedMap<std::string, EpisodeStageType> sizeStages;
    const std::pair<WeaponSize, EpisodeStageType> stages[] = {{WeaponSize::SMALL, EpisodeStageType::STAGE_2},
                                                              {WeaponSize::MEDIUM, EpisodeStageType::STAGE_3},
                                                              {WeaponSize::LARGE, EpisodeStageType::STAGE_4}};
    for (const auto& [size, stage] : stages) {
        const std::string id = WeaponConstants::GetIDForSize(size);
        // add returns false when the key is already present, which here means that two sizes share
        // an id.
        if (!sizeStages.add(id, stage))
            throw std::logic_error("[PopulateSkinData] - repeated weapon size " + id);
    }
    vo.WeaponSizeUnlockStages = std::move(sizeStages);
}

}  // namespace kvo::zeph
