// A run started by the application reads the installed player record: the pre-game boost it
// consumes, the loadout whose fortune loads the gold material.
#include <gtest/gtest.h>

#include "app/app_data.hpp"
#include "framework/content/content_group.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {
namespace {

class RunPlayerRecordTest : public RunTest {
protected:
    UserData& record() { return *app().UserData(); }
    // Read from the character's definition, so the expected hit points follow the content when the
    // bonus is retuned.
    int32_t BoostBonus() {
        return app()
            .AppData()
            ->GameDefinition->GetCharacterDefinitionByType(CharacterType::NUBBO)
            ->PreGameBoostHealthBonus;
    }
};

TEST_F(RunPlayerRecordTest, TheBoostOfTheRecordRaisesTheHitPointsOnceAndIsConsumed) {
    ASSERT_TRUE(StartRun());
    const int32_t plain = driver->CharacterTotalHitPoints();
    // With a bonus of zero the comparisons below would pass even if the boost were never applied.
    ASSERT_GT(BoostBonus(), 0);
    // Clears the first run's screens and steps 3 frames before StartRun replaces the driver, so
    // the second run begins apart from the first.
    for (const char* group : {"GAME VIEW", "Gui VIEW"}) app().GetContentGroup(group)->Clear();
    StepRun(3);

    // Must come before StartRun, because starting the run is what consumes the boost.
    record().EnablePreGameBoost();
    ASSERT_TRUE(StartRun());
    EXPECT_EQ(driver->CharacterTotalHitPoints(), plain + BoostBonus());
    EXPECT_EQ(driver->CharacterHitPoints(), plain + BoostBonus());
    EXPECT_FALSE(record().HasPreGameBoost());
}

TEST_F(RunPlayerRecordTest, FortuneInTheLoadoutLoadsTheGoldMaterial) {
    const AbilityType loadout[] = {AbilityType::FORTUNE};
    // The loadout is set before the run starts, since the run reads it from the record.
    record().SetAbilityLoadout(loadout);
    ASSERT_TRUE(StartRun());
    // The material may arrive after StartRun has returned, so up to 120 further frames are
    // allowed.
    ASSERT_TRUE(stepUntil([this] { return registry().GameSession->GoldVuzezEdirMaterial() != nullptr; }, 120,
                          "gold material"));
}

}  // namespace
}  // namespace kvo::zeph::test
