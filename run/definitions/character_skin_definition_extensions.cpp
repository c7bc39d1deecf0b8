#include "run/definitions/character_skin_definition_extensions.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/detail/application_content.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {
namespace {

constexpr const char* kCaller = "CharacterSkinDefinitionExtensions";

const SkinDataDefinition& SkinData(GameDefinition& content) {
    return detail::RequireRecord(content.SkinDataDefinition, kCaller, "SkinDataDefinition");
}

}  // namespace

bool CharacterSkinDefinitionExtensions::IsLocked(const CharacterSkinDefinition& skin) {
    if (detail::RequireContext(kCaller).IsCharacterSkinOwned(skin.ID)) return false;
    return !IsAvailable(skin);
}

bool CharacterSkinDefinitionExtensions::IsAvailable(const CharacterSkinDefinition& skin) {
    switch (skin.Type) {
        case CharacterSkinType::EPISODE:
            return IsEpisodeSkinAvailable(skin);
        case CharacterSkinType::BONUS:
            return IsBonusSkinAvailable(skin);
        case CharacterSkinType::GOLD:
            return false;
        case CharacterSkinType::PREMIUM:
        case CharacterSkinType::PREMIUM_MATERIAL:
            return true;
    }
    throw std::invalid_argument("Failed to determine availability of skin type " + EnumMemberName(skin.Type));
}

bool CharacterSkinDefinitionExtensions::IsEpisodeSkinAvailable(const CharacterSkinDefinition& skin) {
    return detail::RequireContext(kCaller).IsEpisodeSkinAvailable(skin.Character, skin.ID);
}

bool CharacterSkinDefinitionExtensions::IsBonusSkinAvailable(const CharacterSkinDefinition& skin) {
    return detail::RequireContext(kCaller).GetCharacterLevel(skin.Character) >= GetUnlockLevel(skin);
}

int32_t CharacterSkinDefinitionExtensions::GetUnlockLevel(const CharacterSkinDefinition& skin) {
    GameDefinition& content = detail::RequireGameDefinition(kCaller);
    const auto& bonusSkins = content.GetCharacterDefinitionByType(skin.Character)->BonusSkinIDs;
    const auto& levels = SkinData(content).CharacterBonusSkinUnlockLevels;
    const auto found = std::find(bonusSkins.begin(), bonusSkins.end(), skin.ID);
    const int64_t index = found == bonusSkins.end() ? -1 : int64_t(found - bonusSkins.begin());
    if (index >= 0 && index < int64_t(levels.size())) return levels[size_t(index)];
    platform::log::error(platform::base::format(
        "Unable to determine if bonus skin is available. Skin index: {0} Level list size: {1}", index,
        int64_t(levels.size())));
    return std::numeric_limits<int32_t>::max();
}

std::string CharacterSkinDefinitionExtensions::GetRequirementText(const CharacterSkinDefinition& skin) {
    switch (skin.Type) {
        case CharacterSkinType::EPISODE:
            return GetEpisodeRequirementText(skin);
        case CharacterSkinType::BONUS:
            return GetLevelRequirementText(skin);
        case CharacterSkinType::GOLD:
            return GetStatRequirementText(skin);
        case CharacterSkinType::PREMIUM:
            return std::string();
        default:
            break;
    }
    throw std::invalid_argument("Failed to get requirement text for skin type " + EnumMemberName(skin.Type));
}

std::string CharacterSkinDefinitionExtensions::GetEpisodeRequirementText(
    const CharacterSkinDefinition& skin) {
    DefinitionContext& app = detail::RequireContext(kCaller);
    GameDefinition& content = detail::RequireGameDefinition(kCaller);
    const auto& character = content.GetCharacterDefinitionByType(skin.Character);
    const auto entry = std::find_if(character->EpisodeSkinIDs.begin(), character->EpisodeSkinIDs.end(),
                                    [&](const auto& pair) { return pair.second == skin.ID; });
    if (entry == character->EpisodeSkinIDs.end()) {
        throw std::invalid_argument("Sequence contains no matching element: " + character->ID() +
                                    " has no episode skin \"" + skin.ID + "\"");
    }
    const auto& episode = content.GetEpisodeDefinitionByID(entry->first);
    return platform::base::format(app.GetCopy("CP_EPISODE_SKIN_REQUIREMENT"),
                                  app.GetEpisodeStageTitle(SkinData(content).EpisodeSkinUnlockStage),
                                  app.GetCopy(episode->TitleKey), app.GetCopy(character->NameKey));
}

std::string CharacterSkinDefinitionExtensions::GetLevelRequirementText(const CharacterSkinDefinition& skin) {
    return platform::base::format(detail::RequireContext(kCaller).GetCopy("CP_BONUS_SKIN_REQUIREMENT"),
                                  GetUnlockLevel(skin));
}

std::string CharacterSkinDefinitionExtensions::GetStatRequirementText(const CharacterSkinDefinition& skin) {
    DefinitionContext& app = detail::RequireContext(kCaller);
    GameDefinition& content = detail::RequireGameDefinition(kCaller);
    const auto& character = content.GetCharacterDefinitionByType(skin.Character);
    const int64_t remaining =
        int64_t(SkinData(content).GoldSkinUnlockStat) - app.GetDistanceTravelled(skin.Character);
    return platform::base::format(app.GetCopy("CP_GOLD_SKIN_REQUIREMENT"),
                                  QuantityUtil::FormatQuantityLongForm(remaining),
                                  app.GetCopy(character->NameKey));
}

}  // namespace kvo::zeph
