#pragma once
// What the content rules read from the running application: its content, its copy texts and
// seasonal events, the installed player record, and the collectable loot table it holds.
// The application installs itself with SetCurrent; without one there is no application.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run/constants/character_type.hpp"
#include "run/constants/episode_stage_type.hpp"

namespace kvo::zeph {

class CollectableDefinition;
class GameDefinition;

// One entry of the collectable loot table: (cumulative chance, collectable).
using CollectableLootEntry = std::pair<float, std::shared_ptr<CollectableDefinition>>;

class DefinitionContext {
public:
    virtual ~DefinitionContext() = default;

    // The installed context, or null.
    static DefinitionContext* Current();
    // Installs the context (null removes it). The caller keeps it alive while installed.
    static void SetCurrent(DefinitionContext* context);

    // Application content (AppData.GameDefinition); null while the application has none.
    virtual std::shared_ptr<GameDefinition> GetGameDefinition() = 0;
    // The copy text of the key in the default locale; a missing key gives the key.
    virtual std::string GetCopy(const std::string& copyKey) = 0;
    // Whether an active seasonal event lists the id among its offerings.
    virtual bool IsSeasonalOfferingActive(const std::string& key) = 0;
    // The ids of the seasonal events active now.
    virtual std::vector<std::string> GetActiveSeasonalEventIDs() = 0;

    // The player record.
    virtual int32_t Prestige() = 0;
    virtual int32_t UnlockedAbilitySlotCount() = 0;
    virtual int32_t GetCharacterLevel(CharacterType character) = 0;
    virtual bool IsCharacterSkinOwned(const std::string& skinID) = 0;
    virtual void GiveCharacterSkin(const std::string& skinID) = 0;
    virtual bool IsEpisodeSkinAvailable(CharacterType character, const std::string& skinID) = 0;
    virtual bool IsWeaponSkinOwned(const std::string& skinID) = 0;
    virtual std::string GetEpisodeStageTitle(EpisodeStageType stage) = 0;
    // The distance the character has travelled over all its runs.
    virtual int64_t GetDistanceTravelled(CharacterType character) = 0;
    // Drops an in-app offer id from the player's unseen and unlocked offers.
    virtual void ForgetIAPOffer(const std::string& offerID) = 0;

    // The application's loot table; empty until first built.
    std::optional<std::vector<CollectableLootEntry>> CollectableLootTable;
};

}  // namespace kvo::zeph
