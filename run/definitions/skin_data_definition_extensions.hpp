#pragma once
// The weapon skins of each size: the default and episode skins, the ones a stage unlocks, the
// full list the player may choose from and the requirement text of a skin.
#include <string>

#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"
#include "run/constants/weapon_size.hpp"
#include "run/definitions/lazy_sequence.hpp"
#include "run/definitions/skin_data_definition.hpp"

namespace kvo::zeph {

class SkinDataDefinitionExtensions {
public:
    SkinDataDefinitionExtensions() = delete;

    // The default set's skin of the size; a missing size fails.
    static std::string GetDefaultWeaponSkinID(const SkinDataDefinition& skinData, WeaponSize size);
    // The episode set's skin of the size; a missing episode or size fails.
    static std::string GetEpisodeWeaponSkinID(const SkinDataDefinition& skinData, WeaponSize size,
                                              EpisodeType episode);
    // On demand: the default skin of the size, the size's skin of each episode in EPISODE_ORDER,
    // then every weapon of that size with a seasonal offering that the player owns or whose
    // offering is an active event (the player and the events are read on reaching that part).
    // The definition must outlive the walk.
    static LazySequence<std::string> GetAllWeaponSkinIDsForSize(const SkinDataDefinition& skinData,
                                                                WeaponSize size);
    // On demand: the episode set's skin of every size whose unlock stage is the stage, in the
    // order of WeaponSizeUnlockStages.
    static LazySequence<std::string> GetWeaponSkinIDsUnlockedAtStage(const SkinDataDefinition& skinData,
                                                                     EpisodeType episode,
                                                                     EpisodeStageType stage);
    // The collectable requirement for a collectable weapon, else the episode and stage that
    // unlock the skin; a skin of no episode set fails.
    static std::string GetRequirementTextForWeaponSkin(const SkinDataDefinition& skinData,
                                                       const std::string& skinID);
};

}  // namespace kvo::zeph
