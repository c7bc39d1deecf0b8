#include "run/definitions/character_definition_extensions.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/definitions/detail/application_content.hpp"
#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {
namespace {

constexpr const char* kCaller = "CharacterDefinitionExtensions";

int32_t Saturate(int64_t value) {
    return int32_t(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t CharacterDefinitionExtensions::GetHitPoints(const CharacterDefinition& character, int32_t level) {
    GameDefinition& content = detail::RequireGameDefinition(kCaller);
    const int32_t interval = detail::RequireRecord(content.XPDefinition, kCaller, "XPDefinition").XPInterval;
    const int64_t steps = interval == 0 ? 0 : int64_t(level) / int64_t(interval);
    return Saturate(int64_t(character.BaseHitPoints) + int64_t(character.HitPointsIncrease) * steps);
}

std::string CharacterDefinitionExtensions::GetEpisodeSkinID(const CharacterDefinition& character,
                                                            EpisodeType episode) {
    const std::string episodeID = EpisodeConstants::GetIDForType(episode);
    const std::string* skinID = character.EpisodeSkinIDs.find(episodeID);
    if (!skinID) {
        throw std::out_of_range("The given key '" + episodeID +
                                "' was not present in the dictionary EpisodeSkinIDs of " + character.ID() +
                                ".");
    }
    return *skinID;
}

std::vector<std::string> CharacterDefinitionExtensions::GetAllSkinIDs(const CharacterDefinition& character) {
    std::vector<std::string> ids;
    ids.emplace_back();
    for (const auto& entry : character.EpisodeSkinIDs) ids.push_back(entry.second);
    ids.insert(ids.end(), character.BonusSkinIDs.begin(), character.BonusSkinIDs.end());
    ids.push_back(character.GoldSkinID);
    ids.insert(ids.end(), character.PremiumSkinIDs.begin(), character.PremiumSkinIDs.end());
    ids.insert(ids.end(), character.PremiumMaterialSkinIDs.begin(), character.PremiumMaterialSkinIDs.end());
    return ids;
}

bool CharacterDefinitionExtensions::CheckGoldSkinRequirement(const CharacterDefinition& character) {
    DefinitionContext& app = detail::RequireContext(kCaller);
    if (app.IsCharacterSkinOwned(character.GoldSkinID)) return false;
    GameDefinition& content = detail::RequireGameDefinition(kCaller);
    const int32_t required =
        detail::RequireRecord(content.SkinDataDefinition, kCaller, "SkinDataDefinition").GoldSkinUnlockStat;
    if (app.GetDistanceTravelled(character.Type) < int64_t(required)) return false;
    app.GiveCharacterSkin(character.GoldSkinID);
    return true;
}

void CharacterDefinitionExtensions::GetNextUnlockDetails(const CharacterDefinition& character,
                                                         int32_t currentLevel, int32_t& nextUnlockLevel,
                                                         std::string& nextUnlockName) {
    DefinitionContext& app = detail::RequireContext(kCaller);
    GameDefinition& content = detail::RequireGameDefinition(kCaller);
    const XPDefinition& xp = detail::RequireRecord(content.XPDefinition, kCaller, "XPDefinition");
    if (currentLevel >= xp.CharacterMaxLevel) {
        throw std::invalid_argument(
            "Unable to get next unlock details for max level character. Level given: " +
            std::to_string(currentLevel));
    }
    if (xp.XPInterval < 1) {
        detail::FailContent("[XPDefinition] - XPInterval: must be at least 1 to step the unlock levels, is " +
                            std::to_string(xp.XPInterval));
    }
    const std::vector<int32_t>& skinLevels =
        detail::RequireRecord(content.SkinDataDefinition, kCaller, "SkinDataDefinition")
            .CharacterBonusSkinUnlockLevels;

    // The sorted list of every unlock is not built: its first entry above the level is the lower
    // of the next hit-point step and the lowest skin level above it (the step first on a tie).
    std::optional<int32_t> bestLevel;
    std::optional<size_t> bestSkin;
    const int64_t interval = xp.XPInterval;
    const int64_t nextStep =
        currentLevel < interval ? interval : (int64_t(currentLevel) / interval + 1) * interval;
    if (nextStep <= xp.CharacterMaxLevel) bestLevel = int32_t(nextStep);
    for (size_t i = 0; i < character.BonusSkinIDs.size() && i < skinLevels.size(); ++i) {
        const int32_t level = skinLevels[i];
        if (level > currentLevel && (!bestLevel || level < *bestLevel)) {
            bestLevel = level;
            bestSkin = i;
        }
    }
    if (!bestLevel) {
        platform::log::warning(platform::base::format(
            "No unlocks were found after level {0}, is this intentional?", currentLevel));
        nextUnlockLevel = -1;
        nextUnlockName.clear();
        return;
    }
    nextUnlockLevel = *bestLevel;
    if (!bestSkin) {
        nextUnlockName = app.GetCopy("CP_UNLOCK_HP_INCREASE");
        return;
    }
    const auto& skin = content.GetCharacterSkinDefinitionByID(character.BonusSkinIDs[*bestSkin]);
    nextUnlockName =
        platform::base::format(app.GetCopy("CP_UNLOCK_CHARACTER_SKIN"), app.GetCopy(skin->NameKey));
}

}  // namespace kvo::zeph
