#include "run/definitions/skin_data_definition_extensions.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/base/format.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/constants/weapon_constants.hpp"
#include "run/definitions/detail/application_content.hpp"

namespace kvo::zeph {
namespace {

constexpr const char* kCaller = "SkinDataDefinitionExtensions";

const std::string& SizeEntry(const WeaponSkinSetVO* set, const std::string& setName,
                             const std::string& sizeID) {
    if (!set) throw std::out_of_range("[" + std::string(kCaller) + "] - no weapon skin set " + setName);
    const std::string* weaponID = set->SizeMap.find(sizeID);
    if (!weaponID) {
        throw std::out_of_range("The given key '" + sizeID +
                                "' was not present in the dictionary SizeMap of " + setName + ".");
    }
    return *weaponID;
}

const WeaponSkinSetVO* EpisodeSet(const SkinDataDefinition& skinData, const std::string& episodeID) {
    const auto* set = skinData.EpisodeWeaponSets.find(episodeID);
    if (!set) {
        throw std::out_of_range("The given key '" + episodeID +
                                "' was not present in the dictionary EpisodeWeaponSets.");
    }
    return set->get();
}

}  // namespace

std::string SkinDataDefinitionExtensions::GetDefaultWeaponSkinID(const SkinDataDefinition& skinData,
                                                                 WeaponSize size) {
    return SizeEntry(skinData.DefaultWeaponSet.get(), "DefaultWeaponSet",
                     WeaponConstants::GetIDForSize(size));
}

std::string SkinDataDefinitionExtensions::GetEpisodeWeaponSkinID(const SkinDataDefinition& skinData,
                                                                 WeaponSize size, EpisodeType episode) {
    const std::string episodeID = EpisodeConstants::GetIDForType(episode);
    return SizeEntry(EpisodeSet(skinData, episodeID), episodeID, WeaponConstants::GetIDForSize(size));
}

LazySequence<std::string> SkinDataDefinitionExtensions::GetAllWeaponSkinIDsForSize(
    const SkinDataDefinition& skinData, WeaponSize size) {
    struct Walk {
        int part = 0;  // 0 default skin, 1 episode skins, 2 seasonal weapons
        size_t next = 0;
        std::shared_ptr<GameDefinition> content;
        std::vector<std::string> activeEvents;
    };
    auto walk = std::make_shared<Walk>();
    const SkinDataDefinition* data = &skinData;
    return LazySequence<std::string>([walk, data, size]() -> std::optional<std::string> {
        if (walk->part == 0) {
            walk->part = 1;
            return GetDefaultWeaponSkinID(*data, size);
        }
        if (walk->part == 1) {
            if (walk->next < EpisodeConstants::EPISODE_ORDER.size()) {
                return GetEpisodeWeaponSkinID(*data, size, EpisodeConstants::EPISODE_ORDER[walk->next++]);
            }
            walk->part = 2;
            walk->next = 0;
            DefinitionContext& app = detail::RequireContext(kCaller);
            walk->content = app.GetGameDefinition();
            if (!walk->content)
                throw std::logic_error(
                    "[SkinDataDefinitionExtensions] - the application has no GameDefinition");
            walk->activeEvents = app.GetActiveSeasonalEventIDs();
        }
        DefinitionContext& app = detail::RequireContext(kCaller);
        const auto& weapons = walk->content->WeaponDefinitions;
        while (walk->next < weapons.size()) {
            const auto& weapon = weapons[walk->next++];
            if (!weapon || weapon->Size != size || weapon->SeasonalOfferingId.empty()) continue;
            const bool offered = std::find(walk->activeEvents.begin(), walk->activeEvents.end(),
                                           weapon->SeasonalOfferingId) != walk->activeEvents.end();
            if (app.IsWeaponSkinOwned(weapon->ID) || offered) return weapon->ID;
        }
        return std::nullopt;
    });
}

LazySequence<std::string> SkinDataDefinitionExtensions::GetWeaponSkinIDsUnlockedAtStage(
    const SkinDataDefinition& skinData, EpisodeType episode, EpisodeStageType stage) {
    auto next = std::make_shared<size_t>(0);
    const SkinDataDefinition* data = &skinData;
    return LazySequence<std::string>([next, data, episode, stage]() -> std::optional<std::string> {
        const auto& entries = data->WeaponSizeUnlockStages.items();
        while (*next < entries.size()) {
            const auto& [sizeID, unlockStage] = entries[(*next)++];
            if (unlockStage != stage) continue;
            const std::string episodeID = EpisodeConstants::GetIDForType(episode);
            return SizeEntry(EpisodeSet(*data, episodeID), episodeID, sizeID);
        }
        return std::nullopt;
    });
}

std::string SkinDataDefinitionExtensions::GetRequirementTextForWeaponSkin(const SkinDataDefinition& skinData,
                                                                          const std::string& skinID) {
    DefinitionContext& app = detail::RequireContext(kCaller);
    GameDefinition& content = detail::RequireGameDefinition(kCaller);
    if (content.GetWeaponDefinitionByID(skinID)->IsCollectableWeapon)
        return app.GetCopy("CP_COLLECTABLE_REQUIREMENT");
    for (const auto& [episodeID, set] : skinData.EpisodeWeaponSets) {
        if (!set) continue;
        for (const auto& [sizeID, weaponID] : set->SizeMap) {
            if (weaponID != skinID) continue;
            const EpisodeStageType* stage = skinData.WeaponSizeUnlockStages.find(sizeID);
            if (!stage) {
                throw std::out_of_range("The given key '" + sizeID +
                                        "' was not present in the dictionary WeaponSizeUnlockStages.");
            }
            const auto& episode = content.GetEpisodeDefinitionByID(episodeID);
            return platform::base::format(app.GetCopy("CP_WEAPON_SKIN_REQUIREMENT"),
                                          app.GetEpisodeStageTitle(*stage), app.GetCopy(episode->TitleKey));
        }
    }
    throw std::invalid_argument("Failed to get requirement text for skin \"" + skinID +
                                "\", not an episode skin.");
}

}  // namespace kvo::zeph
