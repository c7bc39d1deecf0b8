#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/definitions/skin_data_definition_extensions.hpp"
#include "tests/game/definitions/extensions_fake_application.hpp"

using namespace kvo::zeph;

namespace {

// Counts the reads of the player record and the seasonal events.
class CountingApplication : public test::FakeApplication {
public:
    int reads = 0;
    std::vector<std::string> GetActiveSeasonalEventIDs() override {
        ++reads;
        return FakeApplication::GetActiveSeasonalEventIDs();
    }
    bool IsWeaponSkinOwned(const std::string& skinID) override {
        ++reads;
        return FakeApplication::IsWeaponSkinOwned(skinID);
    }
};

class SkinDataExtensionsTest : public platform::testkit::EngineTest {
protected:
    CountingApplication app;

    void SetUp() override {
        EngineTest::SetUp();
        app.content = test::MakeTestGameDefinition();
        DefinitionContext::SetCurrent(&app);
        // A medium skin for every episode, and a second seasonal medium weapon.
        auto& sets = SkinData().EpisodeWeaponSets;
        for (const char* episode : {"episode_1", "episode_2", "episode_3", "episode_4"}) {
            if (!sets.contains(episode)) sets.set(episode, std::make_shared<WeaponSkinSetVO>());
            sets.at(episode)->SizeMap.set("weapon_size_medium", std::string("medium_of_") + episode);
        }
        auto pot = std::make_shared<WeaponDefinition>();
        pot->ID = "weapon_pot";
        pot->Size = WeaponSize::MEDIUM;
        pot->SeasonalOfferingId = "winter";
        app.content->WeaponDefinitions.push_back(pot);
    }
    void TearDown() override {
        DefinitionContext::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    SkinDataDefinition& SkinData() { return *app.content->SkinDataDefinition; }
};

TEST_F(SkinDataExtensionsTest, DefaultAndEpisodeSkins) {
    EXPECT_EQ(SkinDataDefinitionExtensions::GetDefaultWeaponSkinID(SkinData(), WeaponSize::LARGE),
              "weapon_anvil");
    EXPECT_EQ(SkinDataDefinitionExtensions::GetEpisodeWeaponSkinID(SkinData(), WeaponSize::SMALL,
                                                                   EpisodeType::CITY),
              "weapon_brick");
    EXPECT_THROW(SkinDataDefinitionExtensions::GetEpisodeWeaponSkinID(SkinData(), WeaponSize::LARGE,
                                                                      EpisodeType::CITY),
                 std::out_of_range);
    SkinData().EpisodeWeaponSets.erase("episode_3");
    EXPECT_THROW(SkinDataDefinitionExtensions::GetEpisodeWeaponSkinID(SkinData(), WeaponSize::MEDIUM,
                                                                      EpisodeType::JUNKYARD),
                 std::out_of_range);
}

TEST_F(SkinDataExtensionsTest, AllSkinsOfASizeAreMadeOnDemand) {
    auto sequence = SkinDataDefinitionExtensions::GetAllWeaponSkinIDsForSize(SkinData(), WeaponSize::MEDIUM);
    std::vector<std::string> walked;
    auto it = sequence.begin();
    walked.push_back(*it);
    for (int i = 1; i < 5; ++i) walked.push_back(*++it);
    EXPECT_EQ(walked, (std::vector<std::string>{"weapon_wrench", "medium_of_episode_1", "medium_of_episode_2",
                                                "medium_of_episode_3", "medium_of_episode_4"}));
    EXPECT_EQ(app.reads, 0) << "the player is read only when the seasonal part is reached";

    // Neither seasonal weapon is owned or offered: the walk ends.
    EXPECT_TRUE(++it == sequence.end());
    EXPECT_GT(app.reads, 0);

    struct Row {
        std::vector<std::string> events;
        std::set<std::string> owned;
        std::vector<std::string> seasonal;
    };
    const Row table[] = {
        {{"halloween"}, {}, {"weapon_pumpkin"}},
        {{}, {"weapon_pot"}, {"weapon_pot"}},
        {{"winter"}, {"weapon_pumpkin"}, {"weapon_pumpkin", "weapon_pot"}},
    };
    for (const Row& row : table) {
        app.activeEvents = row.events;
        app.ownedWeaponSkins = row.owned;
        auto all =
            SkinDataDefinitionExtensions::GetAllWeaponSkinIDsForSize(SkinData(), WeaponSize::MEDIUM).ToList();
        ASSERT_EQ(all.size(), 5 + row.seasonal.size());
        EXPECT_EQ(std::vector<std::string>(all.begin() + 5, all.end()), row.seasonal);
    }
}

TEST_F(SkinDataExtensionsTest, SkinsUnlockedAtAStage) {
    SkinData().WeaponSizeUnlockStages.set("weapon_size_medium", EpisodeStageType::STAGE_2);
    SkinData().WeaponSizeUnlockStages.set("weapon_size_large", EpisodeStageType::STAGE_1);
    SkinData().EpisodeWeaponSets.at("episode_2")->SizeMap.set("weapon_size_large", "weapon_anvil");
    EXPECT_EQ(SkinDataDefinitionExtensions::GetWeaponSkinIDsUnlockedAtStage(SkinData(), EpisodeType::CITY,
                                                                            EpisodeStageType::STAGE_1)
                  .ToList(),
              (std::vector<std::string>{"weapon_brick", "weapon_anvil"}));
    EXPECT_EQ(SkinDataDefinitionExtensions::GetWeaponSkinIDsUnlockedAtStage(SkinData(), EpisodeType::CITY,
                                                                            EpisodeStageType::STAGE_2)
                  .ToList(),
              (std::vector<std::string>{"medium_of_episode_2"}));
    EXPECT_TRUE(SkinDataDefinitionExtensions::GetWeaponSkinIDsUnlockedAtStage(SkinData(), EpisodeType::CITY,
                                                                              EpisodeStageType::NIGHTMARE)
                    .ToList()
                    .empty());
}

TEST_F(SkinDataExtensionsTest, RequirementTextOfAWeaponSkin) {
    app.copy["CP_COLLECTABLE_REQUIREMENT"] = "Find it in a run";
    app.copy["CP_WEAPON_SKIN_REQUIREMENT"] = "Finish {0} of {1}";
    EXPECT_EQ(SkinDataDefinitionExtensions::GetRequirementTextForWeaponSkin(SkinData(), "weapon_pumpkin"),
              "Find it in a run");
    // weapon_brick is episode_2's small skin, unlocked by STAGE_1 (value 0).
    EXPECT_EQ(SkinDataDefinitionExtensions::GetRequirementTextForWeaponSkin(SkinData(), "weapon_brick"),
              "Finish <title 0> of <CP_EPISODE_CITY>");
    try {
        SkinDataDefinitionExtensions::GetRequirementTextForWeaponSkin(SkinData(), "weapon_anvil");
        ADD_FAILURE() << "expected a failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "Failed to get requirement text for skin \"weapon_anvil\", not an episode skin.");
    }
}

}  // namespace
