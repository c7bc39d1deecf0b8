#pragma once
// The content rules' view of the running application: its content model, copy texts, seasonal
// state and player record. The application installs it at start and removes it on disposal.
#include <memory>
#include <string>
#include <vector>

#include "run/definitions/definition_context.hpp"

namespace kvo::zeph {

class ZEPHApplication;

class ApplicationContentContext : public DefinitionContext {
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

private:
    ZEPHApplication& m_Application;
};

}  // namespace kvo::zeph
