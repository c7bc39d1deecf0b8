#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "run/definitions/ability_definition_extensions.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "tests/game/definitions/extensions_fake_application.hpp"

using namespace kvo::zeph;

namespace {

class AbilityExtensionsTest : public test::ExtensionsTest {
protected:
    const AbilityDefinition& Magnet() { return *content().GetAbilityDefinitionByType(AbilityType::MAGNET); }
    const AbilityDefinition& Heal() { return *content().GetAbilityDefinitionByType(AbilityType::HEAL); }
};

TEST_F(AbilityExtensionsTest, UpgradesAlternateBetweenStatAndCooldown) {
    // StatInitial 3, StatIncrease 1, CoolDownInitial 20, CoolDownDecrease 2, five levels.
    const float stats[] = {3, 4, 4, 5, 5};
    const float cooldowns[] = {20, 20, 18, 18, 16};
    for (int level = 1; level <= 5; ++level) {
        EXPECT_FLOAT_EQ(AbilityDefinitionExtensions::GetStatForLevel(Magnet(), level), stats[level - 1])
            << level;
        EXPECT_FLOAT_EQ(AbilityDefinitionExtensions::GetCoolDownForLevel(Magnet(), level),
                        cooldowns[level - 1])
            << level;
        EXPECT_FLOAT_EQ(AbilityDefinitionExtensions::GetDurationForLevel(Magnet(), level), stats[level - 1]);
    }
}

TEST_F(AbilityExtensionsTest, LevelsOutsideTheCurveLogAndGiveZero) {
    EXPECT_FLOAT_EQ(AbilityDefinitionExtensions::GetStatForLevel(Magnet(), 0), 0.0f);
    EXPECT_TRUE(logs().contains("Undefined stat for level 0; level must be between 1 and 5."));
    EXPECT_FLOAT_EQ(AbilityDefinitionExtensions::GetCoolDownForLevel(Magnet(), 6), 0.0f);
    EXPECT_TRUE(logs().contains("Undefined cool down for level 6; level must be between 1 and 5."));
    EXPECT_EQ(AbilityDefinitionExtensions::GetUpgradeCostForLevel(Magnet(), 1), 0);
    EXPECT_TRUE(logs().contains("Undefined cost for level 1; level must be between 2 and 5."));
}

TEST_F(AbilityExtensionsTest, CooldownTakesTheDifficultyMultiplier) {
    auto registry = std::make_shared<GameDataManager>();
    registry->GameSession = std::make_shared<GameSession>(app.content);
    registry->GameSession->DifficultyScalingTier = 16;
    EXPECT_FLOAT_EQ(AbilityDefinitionExtensions::GetCoolDownForLevel(Magnet(), 3), 1.2f * 18.0f);
    registry->Dispose();
}

TEST_F(AbilityExtensionsTest, DurationByAbilityType) {
    AbilityDefinition bomb;
    bomb.Type = AbilityType::BOMB;
    EXPECT_FLOAT_EQ(AbilityDefinitionExtensions::GetDurationForLevel(bomb, 4),
                    AbilityDefinitionExtensions::DEFAULT_DURATION);
    EXPECT_FLOAT_EQ(AbilityDefinitionExtensions::GetDurationForLevel(Heal(), 1), 3.0f);  // HealDuration
    AbilityDefinition odd;
    odd.Type = static_cast<AbilityType>(17);
    try {
        AbilityDefinitionExtensions::GetDurationForLevel(odd, 1);
        ADD_FAILURE() << "expected a failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "Tried to determine if ability type 17 is duration based, but no code path satisfies!");
    }
}

TEST_F(AbilityExtensionsTest, UpgradeCostFollowsTheScaledCurve) {
    // AbilityCostInitial 100, AbilityCostStepScale 1.5, AbilityCostStepInterval 1; 2 significant digits.
    content().InitialSetup->AbilityMaxLevel = 6;
    struct Row {
        const AbilityDefinition* ability;
        int level;
        int32_t cost;
    };
    const Row table[] = {
        {&Magnet(), 2, 100}, {&Magnet(), 3, 150}, {&Magnet(), 4, 220},  // 225 → 22.5 → 22
        {&Magnet(), 5, 340},                                            // 337.5 → 33.75 → 34
        {&Heal(), 2, 150},   {&Heal(), 6, 760},                         // 759.375 → 76
    };
    for (const Row& row : table) {
        EXPECT_EQ(AbilityDefinitionExtensions::GetUpgradeCostForLevel(*row.ability, row.level), row.cost)
            << row.ability->ID() << " level " << row.level;
    }
}

TEST_F(AbilityExtensionsTest, InitialSetupIsCachedOnceTheContentExists) {
    auto content = app.content;
    const AbilityDefinition& magnet = Magnet();
    app.content = nullptr;
    EXPECT_EQ(AbilityDefinitionExtensions::InitialSetup(), nullptr);
    EXPECT_EQ(AbilityDefinitionExtensions::GetUpgradeCostForLevel(magnet, 2), 0);
    EXPECT_TRUE(logs().contains("Unable to determine cost without InitialSetupDefinition"));

    app.content = content;
    const auto first = content->InitialSetup;
    EXPECT_EQ(AbilityDefinitionExtensions::InitialSetup(), first);
    content->InitialSetup = std::make_shared<InitialSetupDefinition>();
    EXPECT_EQ(AbilityDefinitionExtensions::InitialSetup(), first);
}

}  // namespace
