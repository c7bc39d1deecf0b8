#pragma once
// Engine fixture for the run-state records: a stand-in application (content and player record)
// installed for both context interfaces, a small content tree and a binding recorder.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/data/binding_event_args.hpp"
#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/testkit/engine_test.hpp"
#include "run/definitions/definition_context.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/session_player_context.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph::session_test {

class FakeApplication : public DefinitionContext, public SessionPlayerContext {
public:
    std::shared_ptr<GameDefinition> Content;
    std::map<CharacterType, int32_t> CharacterLevels;
    std::map<AbilityType, int32_t> AbilityLevels;
    std::vector<AbilityType> Loadout;
    bool PreGameBoost = false;
    bool BeatenAnyLevel = true;

    std::shared_ptr<GameDefinition> GetGameDefinition() override { return Content; }
    std::string GetCopy(const std::string& copyKey) override { return copyKey; }
    bool IsSeasonalOfferingActive(const std::string&) override { return false; }
    std::vector<std::string> GetActiveSeasonalEventIDs() override { return {}; }
    int32_t Prestige() override { return 0; }
    int32_t UnlockedAbilitySlotCount() override { return 3; }
    int32_t GetCharacterLevel(CharacterType character) override {
        auto it = CharacterLevels.find(character);
        return it == CharacterLevels.end() ? 1 : it->second;
    }
    bool IsCharacterSkinOwned(const std::string&) override { return false; }
    void GiveCharacterSkin(const std::string&) override {}
    bool IsEpisodeSkinAvailable(CharacterType, const std::string&) override { return false; }
    bool IsWeaponSkinOwned(const std::string&) override { return false; }
    std::string GetEpisodeStageTitle(EpisodeStageType) override { return {}; }
    int64_t GetDistanceTravelled(CharacterType) override { return 0; }
    void ForgetIAPOffer(const std::string&) override {}

    bool HasPreGameBoost() override { return PreGameBoost; }
    void ConsumePreGameBoost() override { PreGameBoost = false; }
    bool HasUserBeatenAnyLevel() override { return BeatenAnyLevel; }
    int32_t GetAbilityLevel(AbilityType type) override {
        auto it = AbilityLevels.find(type);
        return it == AbilityLevels.end() ? 1 : it->second;
    }
    std::vector<AbilityType> GetAbilityLoadout() override { return Loadout; }
};

class SessionTest : public platform::testkit::EngineTest {
protected:
    FakeApplication app;
    // (sender, binding name) in the order raised.
    std::vector<std::pair<const void*, std::string>> bindings;

    void SetUp() override {
        EngineTest::SetUp();
        setFrameDelta(0.25);
        app.Content = MakeContent();
        DefinitionContext::SetCurrent(&app);
        SessionPlayerContext::SetCurrent(&app);
    }
    void TearDown() override {
        if (auto timer = GameTimer::Instance()) timer->Dispose();
        DeltaTimeManager::Instance()->Dispose();
        if (GameDataManager* current = GameDataManager::Instance()) current->Dispose();
        registry.reset();
        DefinitionContext::SetCurrent(nullptr);
        SessionPlayerContext::SetCurrent(nullptr);
        EngineTest::TearDown();
    }

    static std::shared_ptr<GameDefinition> MakeContent() {
        auto content = std::make_shared<GameDefinition>();
        content->InitialSetup = std::make_shared<InitialSetupDefinition>();
        content->InitialSetup->InitialCharacterSpeed = 7.0f;
        content->InitialSetup->NewPlayerBossHealthMultiplier = 0.5f;
        content->InitialSetup->AbilityMaxLevel = 5;
        content->XPDefinition = std::make_shared<XPDefinition>();
        content->XPDefinition->XPInterval = 5;
        return content;
    }

    // Records every binding the record raises from now on.
    void Record(const velmo::VAbstractDataVO& record) {
        record.Bindings()->OnPropertyChanged.add([this](void* sender, const velmo::BindingEventArgs& args) {
            bindings.emplace_back(sender, args.PropertyName);
        });
    }
    std::vector<std::string> TakeBindingNames() {
        std::vector<std::string> names;
        for (auto& [sender, name] : bindings) names.push_back(name);
        bindings.clear();
        return names;
    }

    // A started run clock at factor 1.
    std::shared_ptr<GameTimer> StartClock() {
        GameTimer::CreateInstance();
        auto timer = GameTimer::Instance();
        timer->Start();
        return timer;
    }
    // A registry whose session holds the content.
    GameDataManager& StartRun() {
        registry = std::make_shared<GameDataManager>();
        registry->GameSession = std::make_shared<GameSession>(app.Content);
        return *registry;
    }
    std::shared_ptr<GameDataManager> registry;
};

}  // namespace kvo::zeph::session_test
