#pragma once
// The content rules' and the run records' view of the running application: its content model,
// copy texts, seasonal state and player record. The application installs it at start and removes
// it on disposal.
#include <memory>
#include <string>
#include <vector>

#include "run/definitions/definition_context.hpp"
#include "run/sessions/session_player_context.hpp"

namespace kvo::zeph {

class ZEPHApplication;

class ApplicationContentContext : public DefinitionContext, public SessionPlayerContext {
public:
    explicit ApplicationContentContext(ZEPHApplication& application) : m_Application(application) {}

    std::shared_ptr<GameDefinition> GetGameDefinition() override;
    std::string GetCopy(const std::string& copyKey) override;
    bool IsSeasonalOfferingActive(const std::string& key) override;
    std::vector<std::string> GetActiveSeasonalEventIDs() override;

    // Without an installed player record these answer as for a new player.
    int32_t Prestige() override;
    int32_t UnlockedAbilitySlotCount() override;
    int32_t GetCharacterLevel(CharacterType character) override;
    bool IsCharacterSkinOwned(const std::string& skinID) override;
    void GiveCharacterSkin(const std::string& skinID) override;
    bool IsEpisodeSkinAvailable(CharacterType character, const std::string& skinID) override;
    bool IsWeaponSkinOwned(const std::string& skinID) override;
    std::string GetEpisodeStageTitle(EpisodeStageType stage) override;
    int64_t GetDistanceTravelled(CharacterType character) override;
    void ForgetIAPOffer(const std::string& offerID) override;

    // The run's reads of the record: boost, progress, ability levels and loadout.
    bool HasPreGameBoost() override;
    void ConsumePreGameBoost() override;
    bool HasUserBeatenAnyLevel() override;
    int32_t GetAbilityLevel(AbilityType type) override;
    std::vector<AbilityType> GetAbilityLoadout() override;

private:
    ZEPHApplication& m_Application;
};

}  // namespace kvo::zeph
