#pragma once
// A stand-in application for the content rules: the test content, copy texts that read as
// "<key>" unless set, and a player record held in plain fields.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/testkit/engine_test.hpp"
#include "run/definitions/definition_context.hpp"
#include "run/definitions/game_definition.hpp"
#include "tests/game/definitions/test_content.hpp"

namespace kvo::zeph::test {

class FakeApplication : public DefinitionContext {
public:
    std::shared_ptr<GameDefinition> content;
    std::map<std::string, std::string> copy;
    std::set<std::string> activeOfferings;
    std::vector<std::string> activeEvents;
    int32_t prestige = 0;
    int32_t unlockedSlots = 3;
    std::map<CharacterType, int32_t> levels;
    std::set<std::string> ownedSkins;
    std::vector<std::string> givenSkins;
    std::set<std::pair<CharacterType, std::string>> availableEpisodeSkins;
    std::set<std::string> ownedWeaponSkins;
    std::map<CharacterType, int64_t> distance;

    std::shared_ptr<GameDefinition> GetGameDefinition() override { return content; }
    std::string GetCopy(const std::string& key) override {
        auto it = copy.find(key);
        return it == copy.end() ? "<" + key + ">" : it->second;
    }
    bool IsSeasonalOfferingActive(const std::string& key) override { return activeOfferings.count(key) != 0; }
    std::vector<std::string> GetActiveSeasonalEventIDs() override { return activeEvents; }
    int32_t Prestige() override { return prestige; }
    int32_t UnlockedAbilitySlotCount() override { return unlockedSlots; }
    int32_t GetCharacterLevel(CharacterType character) override {
        auto it = levels.find(character);
        return it == levels.end() ? 1 : it->second;
    }
    bool IsCharacterSkinOwned(const std::string& skinID) override {
        return skinID.empty() || ownedSkins.count(skinID) != 0;
    }
    void GiveCharacterSkin(const std::string& skinID) override {
        givenSkins.push_back(skinID);
        ownedSkins.insert(skinID);
    }
    bool IsEpisodeSkinAvailable(CharacterType character, const std::string& skinID) override {
        return availableEpisodeSkins.count({character, skinID}) != 0;
    }
    bool IsWeaponSkinOwned(const std::string& skinID) override { return ownedWeaponSkins.count(skinID) != 0; }
    std::string GetEpisodeStageTitle(EpisodeStageType stage) override {
        return "<title " + std::to_string(int(stage)) + ">";
    }
    int64_t GetDistanceTravelled(CharacterType character) override {
        auto it = distance.find(character);
        return it == distance.end() ? 0 : it->second;
    }
    void ForgetIAPOffer(const std::string&) override {}
};

// A fresh engine with the fake application installed over the test content.
class ExtensionsTest : public platform::testkit::EngineTest {
protected:
    FakeApplication app;

    void SetUp() override {
        EngineTest::SetUp();
        app.content = MakeTestGameDefinition();
        DefinitionContext::SetCurrent(&app);
    }
    void TearDown() override {
        DefinitionContext::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    GameDefinition& content() { return *app.content; }
};

}  // namespace kvo::zeph::test
